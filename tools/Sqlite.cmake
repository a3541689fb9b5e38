# SQLite for both builds, compiled from Debian's source package (tools/sqlite-sources.sh prepares
# it once, outside the checkout) rather than taken from Debian's shared library, which leaves out
# what the store's salvage reads a damaged file with: the page reader (sqlite_dbpage) and the
# recovery extension (sqlite3_recover_*). The options are Debian's own, plus those.
enable_language(C)
execute_process(
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/sqlite-sources.sh
  OUTPUT_VARIABLE BOMBO_SQLITE_LINES RESULT_VARIABLE BOMBO_SQLITE_RC)
if(NOT BOMBO_SQLITE_RC EQUAL 0)
  message(FATAL_ERROR "bombo: cannot prepare SQLite's sources (tools/sqlite-sources.sh)")
endif()
string(STRIP "${BOMBO_SQLITE_LINES}" BOMBO_SQLITE_LINES)
string(REGEX REPLACE ".*\n" "" BOMBO_SQLITE_DIR "${BOMBO_SQLITE_LINES}")

add_library(bombo_sqlite STATIC
  ${BOMBO_SQLITE_DIR}/sqlite3.c
  ${BOMBO_SQLITE_DIR}/sqlite3recover.c
  ${BOMBO_SQLITE_DIR}/dbdata.c)
# Third-party C: none of the game's warnings or sanitizers, the optimisation Debian builds it with.
set_target_properties(bombo_sqlite PROPERTIES COMPILE_OPTIONS "-w;-O2;-fno-strict-aliasing"
                                              POSITION_INDEPENDENT_CODE ON)
target_compile_definitions(bombo_sqlite PRIVATE
  SQLITE_CORE SQLITE_SECURE_DELETE SQLITE_ENABLE_COLUMN_METADATA SQLITE_ENABLE_DBSTAT_VTAB
  SQLITE_ENABLE_DBPAGE_VTAB SQLITE_OMIT_LOOKASIDE=1 SQLITE_LIKE_DOESNT_MATCH_BLOBS
  SQLITE_USE_URI=1 SQLITE_MAX_SCHEMA_RETRY=25 SQLITE_ENABLE_UNLOCK_NOTIFY
  SQLITE_DEFAULT_PAGE_SIZE=4096 SQLITE_MAX_DEFAULT_PAGE_SIZE=32768)
if(EMSCRIPTEN)
  # The browser's store is used from one thread, and loads no extensions.
  target_compile_definitions(bombo_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
else()
  target_compile_definitions(bombo_sqlite PRIVATE SQLITE_THREADSAFE=1)
  target_link_libraries(bombo_sqlite PUBLIC Threads::Threads ${CMAKE_DL_LIBS} m)
endif()
target_include_directories(bombo_sqlite PUBLIC ${BOMBO_SQLITE_DIR})
