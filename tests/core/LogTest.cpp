#include "core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempDir.h"

namespace bombo {
namespace {

TEST(Log, CapturesLinesInOrder) {
  Log log;
  log.Capture(true);
  log.Info("Bola");
  log.Info("FueraBombo 7");
  EXPECT_EQ(log.Captured(), (std::vector<std::string>{"Bola", "FueraBombo 7"}));
  EXPECT_TRUE(log.Contains("FueraBombo 7"));
  EXPECT_FALSE(log.Contains("FueraBombo"));
}

TEST(Log, TheFileStaysWithinItsBound) {
  test::TempDir dir;
  const auto file = dir / "state" / "bombo.log";
  {
    Log log;
    ASSERT_TRUE(log.ToFile(file, 1000));
    for (int i = 0; i < 500; ++i) log.Info("line " + std::to_string(i));
  }
  auto old = file;
  old += ".1";
  EXPECT_LE(std::filesystem::file_size(file), 1000u);
  EXPECT_LE(std::filesystem::file_size(old), 1010u);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("line 499\n"), std::string::npos);
}

// A symbolic link at the log's path (left by someone else, pointing anywhere) is never written
// through: the log is not opened and the link's target stays as it was.
TEST(Log, NeverWritesThroughASymbolicLink) {
  test::TempDir dir;
  std::ofstream(dir / "target") << "theirs\n";
  std::filesystem::create_directories(dir / "state");
  std::filesystem::create_symlink(dir / "target", dir / "state" / "bombo.log");
  {
    Log log;
    EXPECT_FALSE(log.ToFile(dir / "state" / "bombo.log"));
    log.Info("Bola");
  }
  std::ifstream in(dir / "target");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "theirs\n");
}

}  // namespace
}  // namespace bombo
