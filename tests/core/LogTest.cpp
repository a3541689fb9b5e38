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

}  // namespace
}  // namespace bombo
