# The desktop's elementary functions are the browser's: musl's, as emscripten's C library has
# them, taken from Debian's musl-dev (its static libc.a) instead of glibc's libm. glibc's sinf and
# hypotf differ from musl's in the last bit for some arguments (both are within one ulp), and
# one bit in a ball's position after a few hundred contacts is another draw: with musl's on both,
# the desktop and the browser draw the same balls, step for step.
#
# The object made here is linked into every executable that links the game: it defines the
# functions below, and the shared Bullet library binds to the executable's definitions ahead of
# libm's. Everything else in it (musl's kernels and tables) is made local, so nothing but these
# names can clash with the C library; what the kernels call that is exact (memcpy, floor, fabs,
# sqrt) comes from glibc as before.
find_file(BOMBO_MUSL_LIBC NAMES libc.a
  PATHS /usr/lib/${CMAKE_SYSTEM_PROCESSOR}-linux-musl /usr/lib/musl/lib
  NO_DEFAULT_PATH)
if(NOT BOMBO_MUSL_LIBC)
  message(FATAL_ERROR "bombo: musl's libc.a is missing; the desktop takes the browser's maths "
                      "functions from it. Install the Debian package musl-dev (bash tools/deps.sh "
                      "does).")
endif()
find_program(BOMBO_AR NAMES ar REQUIRED)
find_program(BOMBO_LD NAMES ld REQUIRED)
find_program(BOMBO_OBJCOPY NAMES objcopy REQUIRED)

# The functions the simulation reaches, in the game's code and in Bullet's, float and double.
set(BOMBO_MUSL_FUNCTIONS
    sinf cosf sincosf tanf asinf acosf atanf atan2f hypotf powf expf logf
    sin cos sincos tan asin acos atan atan2 hypot pow exp log)
# Their members in libc.a, and the members those call: the kernels, the argument reductions,
# the tables and the error helpers.
set(BOMBO_MUSL_MEMBERS ${BOMBO_MUSL_FUNCTIONS}
    __sindf __cosdf __tandf __sin __cos __tan __rem_pio2f __rem_pio2 __rem_pio2_large scalbn
    __math_divzero __math_divzerof __math_invalid __math_invalidf __math_oflow __math_oflowf
    __math_uflow __math_uflowf __math_xflow __math_xflowf
    exp_data exp2f_data log_data logf_data pow_data powf_data)
list(TRANSFORM BOMBO_MUSL_MEMBERS APPEND .lo)

set(BOMBO_MUSL_DIR ${CMAKE_BINARY_DIR}/musl-maths)
set(BOMBO_MUSL_MATHS ${BOMBO_MUSL_DIR}/musl-maths.o)
string(REPLACE ";" "\n" BOMBO_MUSL_KEEP "${BOMBO_MUSL_FUNCTIONS}")
file(WRITE ${BOMBO_MUSL_DIR}/public.txt "${BOMBO_MUSL_KEEP}\n")
add_custom_command(OUTPUT ${BOMBO_MUSL_MATHS}
  COMMAND ${CMAKE_COMMAND} -E rm -rf members
  COMMAND ${CMAKE_COMMAND} -E make_directory members
  COMMAND ${CMAKE_COMMAND} -E chdir members ${BOMBO_AR} x ${BOMBO_MUSL_LIBC} ${BOMBO_MUSL_MEMBERS}
  COMMAND ${CMAKE_COMMAND} -E chdir members ${BOMBO_LD} -r -o ../combined.o ${BOMBO_MUSL_MEMBERS}
  COMMAND ${BOMBO_OBJCOPY} --keep-global-symbols=public.txt combined.o musl-maths.o
  DEPENDS ${BOMBO_MUSL_LIBC} ${CMAKE_CURRENT_LIST_FILE}
  WORKING_DIRECTORY ${BOMBO_MUSL_DIR}
  COMMENT "Taking musl's maths functions from ${BOMBO_MUSL_LIBC}")
add_custom_target(bombo_musl_maths DEPENDS ${BOMBO_MUSL_MATHS})
