#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DamagedStore.h"
#include "FileModes.h"
#include "SqlRows.h"
#include "TempDir.h"
#include "core/FinishedDraw.h"
#include "core/Log.h"
#include "core/Prefs.h"

namespace bombo {
namespace {

// The status of a child that could not mount its tmpfs (no CAP_SYS_ADMIN where the tests run).
constexpr int kNoTmpfs = 102;

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real game, run as a player runs it: `bombo --headless --save` on a data directory an
// earlier run left, with whatever has gone wrong with it meanwhile; on seed 1, so that each run
// plays the same match.
struct Player {
  test::TempDir dir;
  std::filesystem::path data = dir / "data";
  std::filesystem::path state = dir / "state";  // where the log goes
  std::vector<std::string> args{"--headless", "--save", "--seed", "1", "--data-dir", data.string()};
  bool asAUser = true;           // file modes apply, even when the tests run as root
  bool noHome = false;           // HOME and the XDG folders unset, the working directory deleted
  bool noDisplay = false;        // no display the window could be shown on
  // HOME as this (nullopt: as the tests have it; "": unset), XDG_DATA_HOME unset and the working
  // folder `here`, when set.
  std::optional<std::string> home;
  std::filesystem::path here = dir / "here";
  rlim_t fileSizeLimit = 0;  // the system's limit on a file's size (ulimit -f), when not 0
  std::uintmax_t diskBytes = 0;  // play on a full disk of this size (a tmpfs), when not 0
  std::uintmax_t diskRoom = 0;   // the bytes left free on it
  std::filesystem::path disk = dir / "disk";
  std::unique_ptr<Prefs> firstCopy;
  test::LockHolder holder{file()};  // another program holding the store's lock
  // What the run gave.
  int status = -1;
  std::string out, err;

  std::filesystem::path file() const { return data / "prefs.sqlite3"; }
  std::filesystem::path lock() const { return data / "prefs.sqlite3.lock"; }
  std::string Query(const std::string& sql) { return test::SqlRows(file(), sql); }
  float Stored(const char* key) {
    Log quiet;
    test::FileModesApply modes;
    return Prefs::Open(data, quiet)->GetFloat(key);
  }
  int StoredInt(const std::string& key) {
    Log quiet;
    return Prefs::Open(data, quiet)->GetInt(key);
  }
  void EarlierRun(const std::function<void(Prefs&)>& more = {}) {
    Log quiet;
    auto prefs = Prefs::Open(data, quiet);
    prefs->SetFloat("PrimerPuntos", 1.0f);
    prefs->SetFloat("Puntos", 997.5f);
    prefs->SetInt("GuardarBoleto", 1);
    prefs->SetInt("apuesta7", 1);
    if (more) more(*prefs);
    ASSERT_TRUE(prefs->Commit());
  }

  void Play() {
    const auto outFile = dir / "out.txt", errFile = dir / "err.txt";
    const auto gone = dir / "gone";
    std::filesystem::create_directories(gone);
    std::filesystem::create_directories(disk);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int o = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(o, STDOUT_FILENO);
      dup2(e, STDERR_FILENO);
      setenv("XDG_STATE_HOME", state.c_str(), 1);
      unsetenv("BOMBO_DATA_DIR");
      if (noDisplay)
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
      if (noHome) {
        for (const char* name : {"HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) unsetenv(name);
        if (chdir(gone.c_str()) != 0 || rmdir(gone.c_str()) != 0) _exit(100);
      }
      if (home) {
        if (home->empty())
          unsetenv("HOME");
        else
          setenv("HOME", home->c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        std::filesystem::create_directories(here);
        std::filesystem::permissions(here, std::filesystem::perms::all);
        if (chdir(here.c_str()) != 0) _exit(100);
      }
      if (fileSizeLimit) {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
      }
      if (diskBytes) _exit(OnAFullDisk());
      Exec(args);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    out = Read(outFile);
    err = Read(errFile);
  }

  [[noreturn]] void Exec(std::vector<std::string> line) {
    if (asAUser) test::FileModesApply::DropForChild();
    std::vector<char*> argv{const_cast<char*>(BOMBO_EXECUTABLE)};
    for (auto& arg : line) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // A game that never ends is stopped (and fails its case) rather than holding up the tests.
    alarm(120);
    execv(BOMBO_EXECUTABLE, argv.data());
    _exit(101);
  }

  // In the child: the data directory's files on a tmpfs of diskBytes that a filler has filled
  // to the last byte, in a mount namespace of the child's own; the game plays on it, and what it
  // leaves there comes back to the data directory. Returns the game's exit status.
  int OnAFullDisk() {
    const std::string size = "size=" + std::to_string(diskBytes);
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
        mount("tmpfs", disk.c_str(), "tmpfs", 0, size.c_str()) != 0)
      return kNoTmpfs;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(data, ec))
      std::filesystem::copy(entry.path(), disk / entry.path().filename(), ec);
    {
      std::ofstream filler(disk / "filler", std::ios::binary);
      const std::string block(4096, '\0');
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
      }
    }
    if (diskRoom) {
      const auto full = std::filesystem::file_size(disk / "filler", ec);
      std::filesystem::resize_file(disk / "filler", full > diskRoom ? full - diskRoom : 0, ec);
    }
    auto line = args;
    for (auto& arg : line)
      if (arg == data.string()) arg = disk.string();
    const pid_t game = fork();
    if (game == 0) Exec(line);
    int raw = 0;
    waitpid(game, &raw, 0);
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"}) {
      std::filesystem::remove(data / name, ec);
      if (std::filesystem::exists(disk / name, ec))
        std::filesystem::copy_file(disk / name, data / name, ec);
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  }

  ~Player() {
    chmod(data.c_str(), 0700);
    chmod(file().c_str(), 0644);
  }

  void DamageTheIndex() { test::DamageThePrefsIndex(file()); }
};

struct Case {
  const char* name;
  std::function<void(Player&)> before;
  int status;                               // the exit status
  std::vector<std::string> says;            // on stdout and stderr, each somewhere
  std::function<void(Player&)> afterwards;  // what the store holds then
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

void Contains(const Player& p, const std::string& words) {
  EXPECT_TRUE(p.out.find(words) != std::string::npos || p.err.find(words) != std::string::npos)
      << "nowhere: " << words << "\n--- stdout\n"
      << p.out << "--- stderr\n"
      << p.err;
}

// Nothing of the run was stored, and nothing stored before it was lost.
void KeptTheEarlierRun(Player& p) {
  EXPECT_EQ(p.Stored("Puntos"), 997.5f);
  EXPECT_EQ(p.StoredInt("GuardarBoleto"), 1);
  EXPECT_EQ(p.StoredInt("apuesta7"), 1);
}
// The run's ticket price came off the earlier balance and its ticket was saved.
void StoredTheRun(Player& p) {
  EXPECT_NE(p.out.find("Points: 997.5 -> "), std::string::npos) << p.out;
  EXPECT_LT(p.Stored("Puntos"), 997.5f);
  EXPECT_EQ(p.StoredInt("GuardarBoleto"), 1);
}

const char* kNotSaved = "bombo: progress is not being saved";

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"FirstRun",
       {},
       0,
       {"Points: 1000.0 -> 997.5", "Saved ticket: yes"},
       [](Player& p) { EXPECT_EQ(p.Stored("Puntos"), 997.5f); }},
      {"ReadOnlyFile",
       [](Player& p) {
         p.EarlierRun();
         chmod(p.file().c_str(), 0444);
       },
       3,
       {"Points: 997.5 -> 995.0",
        "Saved ticket: no (not stored: the save file or its folder is read-only)", kNotSaved},
       KeptTheEarlierRun},
      {"ReadOnlyFolder",
       [](Player& p) {
         p.EarlierRun();
         chmod(p.data.c_str(), 0555);
       },
       3,
       {"Points: 997.5 -> 995.0", "not stored: the save file or its folder is read-only",
        kNotSaved},
       KeptTheEarlierRun},
      {"DamagedIndex",
       [](Player& p) {
         p.EarlierRun();
         p.DamageTheIndex();
       },
       0,
       {"Points: 997.5 -> 995.0", "Saved ticket: yes",
        "bombo: the save file was damaged; kept 0 draws and 4 settings, lost nothing; the damaged "
        "file is kept as "},
       [](Player& p) {
         StoredTheRun(p);
         EXPECT_EQ(p.Query("PRAGMA integrity_check"), "ok\n");
       }},
      {"LockHeldByAnotherProgram",
       [](Player& p) {
         p.EarlierRun();
         p.holder.Hold();
       },
       3,
       {"Points: 997.5 -> 995.0", "not stored: another program is holding the save file",
        kNotSaved},
       [](Player& p) {
         p.holder.Release();
         KeptTheEarlierRun(p);
       }},
      {"SecondCopy",
       [](Player& p) {
         p.EarlierRun();
         Log quiet;
         p.firstCopy = Prefs::Open(p.data, quiet);
       },
       3,
       {"Points: 997.5 -> 995.0", "not stored: another copy of the game is using the same save",
        kNotSaved},
       [](Player& p) {
         p.firstCopy.reset();
         KeptTheEarlierRun(p);
       }},
      // A lock that cannot be taken: neither copy writes, and each says so as a second copy does.
      {"LockIsAFolder",
       [](Player& p) {
         p.EarlierRun();
         std::filesystem::remove(p.lock());
         std::filesystem::create_directory(p.lock());
         Log quiet;
         p.firstCopy = Prefs::Open(p.data, quiet);
       },
       3,
       {"Points: 997.5 -> 995.0", "not stored: the save's lock file cannot be used", kNotSaved},
       [](Player& p) {
         EXPECT_FALSE(p.firstCopy->Persistent());
         p.firstCopy.reset();
         KeptTheEarlierRun(p);
       }},
      {"LockIsASymbolicLink",
       [](Player& p) {
         p.EarlierRun();
         std::filesystem::remove(p.lock());
         std::ofstream(p.dir / "elsewhere") << "";
         std::filesystem::create_symlink(p.dir / "elsewhere", p.lock());
       },
       3,
       {"Points: 997.5 -> 995.0", "not stored: the save's lock file cannot be used", kNotSaved},
       KeptTheEarlierRun},
      {"LockWithoutPermission",
       [](Player& p) {
         p.EarlierRun();
         chmod(p.lock().c_str(), 0);
       },
       3,
       {"Points: 997.5 -> 995.0", "not stored: the save's lock file cannot be used", kNotSaved},
       KeptTheEarlierRun},
      {"KilledMatchLeftovers",
       [](Player& p) {
         // A match killed after its draw: matches and Fibonacci positions of another ticket.
         p.EarlierRun([](Prefs& prefs) {
           for (int k = 0; k <= 25; ++k) prefs.SetInt("PreFibona" + std::to_string(k), 25 - k % 25);
         });
       },
       0,
       {"Saved ticket: yes"},
       [](Player& p) {
         StoredTheRun(p);
         for (int k = 0; k <= 25; ++k) {
           const int n = p.StoredInt("Fibona" + std::to_string(k));
           if (n > 0) {
             EXPECT_EQ(p.StoredInt("aciertos" + std::to_string(n)), 1) << "Fibona" << k;
           }
         }
       }},
      {"NoHomeNoWorkingDirectoryWithDataDir",
       [](Player& p) { p.noHome = true; },
       0,
       {"bombo: cannot write the log (no home folder); going on without it", "Saved ticket: yes"},
       [](Player& p) { EXPECT_EQ(p.Stored("Puntos"), 997.5f); }},
      {"NoHomeNoWorkingDirectoryNoDataDir",
       [](Player& p) {
         p.noHome = true;
         p.args = {"--headless", "--save", "--seed", "1"};
       },
       3,
       {"not stored: there is no usable folder for the save", kNotSaved},
       [](Player&) {}},
      {"FullDiskAtStart",
       [](Player& p) {
         p.EarlierRun();
         p.diskBytes = 256 * 1024;
       },
       3,
       {"Points: 997.5 -> 995.0", "Saved ticket: no (not stored: the disk is full)", kNotSaved},
       KeptTheEarlierRun},
      {"LogIsASymbolicLink",
       [](Player& p) {
         std::filesystem::create_directories(p.state / "bombo");
         std::ofstream(p.dir / "target") << "";
         std::filesystem::create_symlink(p.dir / "target", p.state / "bombo" / "bombo.log");
       },
       0,
       {"bombo: cannot write the log", "Saved ticket: yes"},
       [](Player& p) { EXPECT_EQ(Read(p.dir / "target"), ""); }},
      // Without a display the game says so and plays the match as --headless does, rather than
      // drawing into a window nobody sees until it is killed.
      {"NoDisplay",
       [](Player& p) {
         p.args = {"--seed", "1", "--data-dir", p.data.string()};
         p.noDisplay = true;
       },
       0,
       {"bombo: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set): playing one "
        "match without a window, as --headless does",
        "Points: 1000.0 -> 997.5"},
       [](Player& p) { EXPECT_EQ(p.Stored("Puntos"), 997.5f); }},
      // Messages that name the real cause.
      {"StoreIsASymbolicLink",
       [](Player& p) {
         p.EarlierRun();
         std::filesystem::rename(p.file(), p.dir / "elsewhere.sqlite3");
         std::filesystem::create_symlink(p.dir / "elsewhere.sqlite3", p.file());
       },
       3,
       {"prefs.sqlite3 is a symbolic link, which the game does not follow",
        "nothing of this run is stored"},
       [](Player& p) {
         EXPECT_EQ(test::SqlRows(p.dir / "elsewhere.sqlite3",
                                 "SELECT value FROM prefs WHERE key = 'Puntos'"),
                   "997.5\n");
       }},
      // 505 characters: SQLite would take the name, but not those of the files beside it.
      {"PathTooLongForSQLite",
       [](Player& p) {
         const auto room = 505 - (p.dir.path().string().size() + 2 + std::string("/prefs.sqlite3").size());
         p.data = p.dir / std::string(room / 2, 'a') / std::string(room - room / 2, 'b');
         p.args = {"--headless", "--save", "--seed", "1", "--data-dir", p.data.string()};
       },
       3,
       {"there is no usable folder for the save: the path of the save file is 505 characters "
        "long, and SQLite takes at most 497 for it (with the files beside it)"},
       [](Player&) {}},
      {"NoHome",
       [](Player& p) {
         p.home = "";
         p.args = {"--headless", "--save", "--seed", "1"};
       },
       0,
       {"bombo: HOME is not set; the save is kept in ", "here/.local/share/bombo",
        "Saved ticket: yes"},
       [](Player& p) {
         EXPECT_TRUE(std::filesystem::exists(p.here / ".local/share/bombo/prefs.sqlite3"));
       }},
      {"HomeIsAFile",
       [](Player& p) {
         std::ofstream(p.dir / "file") << "x";
         p.home = (p.dir / "file").string();
         p.args = {"--headless", "--save", "--seed", "1"};
       },
       0,
       {"is not a folder; the save is kept in ", "here/.local/share/bombo", "Saved ticket: yes"},
       [](Player& p) {
         EXPECT_TRUE(std::filesystem::exists(p.here / ".local/share/bombo/prefs.sqlite3"));
       }},
      // The system refuses a file past 16 KiB: the game says so rather than being killed by it.
      {"FileSizeLimit",
       [](Player& p) {
         p.EarlierRun();
         p.fileSizeLimit = 16 * 1024;
       },
       3,
       {"the save file is larger than this system allows"},
       [](Player& p) { EXPECT_EQ(p.Stored("Puntos"), 997.5f); }},
      {"TruncatedStore",
       [](Player& p) {
         p.EarlierRun();
         std::filesystem::resize_file(p.file(), 1);
         std::filesystem::remove(p.data / "prefs.sqlite3-wal");
       },
       0,
       {"Points: 1000.0 -> 997.5", "Saved ticket: yes"},
       [](Player& p) {
         EXPECT_NE(Read(p.state / "bombo" / "bombo.log")
                       .find("prefs.sqlite3 held only 1 bytes, no store; starting a fresh one"),
                   std::string::npos);
       }},
  };
  return cases;
}

class HeadlessStore : public ::testing::TestWithParam<Case> {};

TEST_P(HeadlessStore, SaysWhatItCouldNotStoreAndLosesNothingStoredBefore) {
  const Case& c = GetParam();
  Player p;
  if (c.before) c.before(p);
  p.Play();
  if (p.status == kNoTmpfs) GTEST_SKIP() << "no tmpfs can be mounted here (needs CAP_SYS_ADMIN)";
  EXPECT_EQ(p.status, c.status) << "--- stdout\n" << p.out << "--- stderr\n" << p.err;
  for (const auto& words : c.says) Contains(p, words);
  if (c.status == 0) {
    EXPECT_EQ(p.err.find(kNotSaved), std::string::npos) << p.err;
  }
  c.afterwards(p);
}

INSTANTIATE_TEST_SUITE_P(Faults, HeadlessStore, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// On a disk with little room left some commits land and later ones do not: at the end the game
// says truthfully what the store holds, whatever the room.
TEST(HeadlessStoreNearlyFull, SaysWhatWasStoredAndWhatWasNot) {
  int balanceStored = 0;
  for (std::uintmax_t room : {16u << 10, 48u << 10, 96u << 10, 112u << 10, 128u << 10, 160u << 10,
                              200u << 10, 256u << 10}) {
    SCOPED_TRACE("room " + std::to_string(room));
    Player p;
    p.EarlierRun();
    p.diskBytes = 512 * 1024;
    p.diskRoom = room;
    p.Play();
    if (p.status == kNoTmpfs) GTEST_SKIP() << "no tmpfs can be mounted here (needs CAP_SYS_ADMIN)";
    const float stored = p.Stored("Puntos");
    if (p.status == 0) {
      EXPECT_EQ(stored, 995.0f);
      continue;
    }
    ASSERT_EQ(p.status, 3) << p.err;
    if (stored == 995.0f) {
      ++balanceStored;
      Contains(p, "stored: the balance of 995.0; not stored: ");
    } else {
      EXPECT_EQ(stored, 997.5f);
      EXPECT_TRUE(p.err.find("the save keeps its earlier balance") != std::string::npos ||
                  p.err.find("nothing of this run is stored") != std::string::npos)
          << p.err;
    }
    EXPECT_EQ(p.err.find("lost"), std::string::npos) << p.err;
  }
  EXPECT_GT(balanceStored, 0) << "no room kept the balance and lost the rest";
}

// The files of a folder with their bytes: what a command that only reads must leave as it was.
std::map<std::string, std::string> Files(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    files[entry.path().filename().string()] = Read(entry.path());
  return files;
}

// An earlier run that kept three draws besides its settings.
void EarlierRunWithDraws(Player& p) {
  p.EarlierRun([](Prefs& prefs) {
    for (std::uint64_t seed : {11u, 22u, 33u}) {
      FinishedDraw draw;
      draw.time = 1'798'124'400;
      draw.seed = seed;
      draw.numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
      draw.marks = draw.numbers;
      draw.matches = draw.numbers;
      draw.balance = 997.5;
      prefs.KeepDraw(draw);
    }
  });
}

struct HistoryCase {
  const char* name;
  std::function<void(Player&)> before;
  int status;
  std::vector<std::string> says;  // on stdout and stderr, each somewhere
  int draws;                      // the draws printed
};

void PrintTo(const HistoryCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<HistoryCase>& HistoryCases() {
  static const std::vector<HistoryCase> cases = {
      {"Healthy", EarlierRunWithDraws, 0, {"The last 3 of 3 draws"}, 3},
      {"DamagedPrefsIndex",
       [](Player& p) {
         EarlierRunWithDraws(p);
         p.DamageTheIndex();
       },
       0,
       {"The last 3 of 3 draws"},
       3},
      {"ReadOnlyFolder",
       [](Player& p) {
         EarlierRunWithDraws(p);
         chmod(p.data.c_str(), 0555);
       },
       0,
       {"The last 3 of 3 draws"},
       3},
      {"ReadOnlyFile",
       [](Player& p) {
         EarlierRunWithDraws(p);
         chmod(p.file().c_str(), 0444);
       },
       0,
       {"The last 3 of 3 draws"},
       3},
      {"SymbolicLink",
       [](Player& p) {
         EarlierRunWithDraws(p);
         std::filesystem::rename(p.file(), p.dir / "elsewhere.sqlite3");
         std::filesystem::create_symlink(p.dir / "elsewhere.sqlite3", p.file());
       },
       1,
       {"prefs.sqlite3 is a symbolic link, which the game does not follow", "No draws kept yet."},
       0},
      {"NotAStore",
       [](Player& p) {
         EarlierRunWithDraws(p);
         std::ofstream(p.file(), std::ios::trunc) << std::string(8192, 'x');
       },
       1,
       {"prefs.sqlite3 cannot be read: file is not a database", "No draws kept yet."},
       0},
      {"NoStoreYet", [](Player&) {}, 0, {"No draws kept yet."}, 0},
      // A killed copy left its last commit in the log, without the log's index: the log is read
      // (the draw it took out is gone), and no index is made beside it.
      {"LogLeftByAKill",
       [](Player& p) {
         EarlierRunWithDraws(p);
         sqlite3* db = nullptr;
         sqlite3_open(p.file().c_str(), &db);
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         test::SqlRows(db, "DELETE FROM draws WHERE seed = 33");
         sqlite3_close(db);
         std::filesystem::remove(p.data / "prefs.sqlite3-shm");
         ASSERT_TRUE(std::filesystem::exists(p.data / "prefs.sqlite3-wal"));
       },
       0,
       {"The last 2 of 2 draws"},
       2},
  };
  return cases;
}

class HistoryOnly : public ::testing::TestWithParam<HistoryCase> {};

// `bombo --history` reads and never writes: whatever state the store is in, it prints every draw
// it can read, says what it could not, and leaves every file as it found it (creating none).
TEST_P(HistoryOnly, PrintsWhatItCanReadAndChangesNothing) {
  const HistoryCase& c = GetParam();
  Player p;
  p.args = {"--history", "--data-dir", p.data.string()};
  c.before(p);
  const bool hadData = std::filesystem::exists(p.data);
  const auto before = hadData ? Files(p.data) : std::map<std::string, std::string>{};
  p.Play();
  EXPECT_EQ(p.status, c.status) << "--- stdout\n" << p.out << "--- stderr\n" << p.err;
  for (const auto& words : c.says) Contains(p, words);
  int printed = 0;
  for (const char* seed : {"        11 ", "        22 ", "        33 "})
    printed += p.out.find(seed) != std::string::npos;
  EXPECT_EQ(printed, c.draws) << p.out;
  EXPECT_EQ(std::filesystem::exists(p.data), hadData);
  if (hadData) {
    EXPECT_EQ(Files(p.data), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, HistoryOnly, ::testing::ValuesIn(HistoryCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Without --seed every headless match draws afresh, as a window's does, and says which seed it
// drew (the draw's seed); with one it plays that seed, and says nothing of it.
TEST(HeadlessSeed, AFreshOneWithoutSeedAndSaysWhichTheAskedOneWithIt) {
  std::set<std::string> seeds;
  for (int run = 0; run < 2; ++run) {
    Player p;
    p.args = {"--headless", "--data-dir", p.data.string()};
    p.Play();
    ASSERT_EQ(p.status, 0) << p.err;
    const auto at = p.out.find("Seed: ");
    ASSERT_NE(at, std::string::npos) << p.out;
    const std::string seed = p.out.substr(at + 6, p.out.find(',', at) - at - 6);
    EXPECT_NE(p.out.find("Draw seed: " + seed + "\n"), std::string::npos) << p.out;
    seeds.insert(seed);
  }
  EXPECT_EQ(seeds.size(), 2u) << "two runs drew the same seed";

  Player p;
  p.args = {"--headless", "--seed", "5", "--data-dir", p.data.string()};
  p.Play();
  ASSERT_EQ(p.status, 0) << p.err;
  EXPECT_EQ(p.out.find("Seed: "), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("Draw seed: 5\n"), std::string::npos) << p.out;
}

}  // namespace
}  // namespace bombo
