/*
 * Builds small folder trees and checks which assets folder is chosen for a binary in them. The
 * search depends on BOMBO_ASSETS_DIR, so each of those tests sets or clears it through ScopedEnv,
 * or a value from the caller's shell would decide the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempDir.h"
#include "platform/system/DataPaths.h"

namespace bombo {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
 public:
  // The old value is copied because setenv may invalidate the pointer from getenv. A null value
  // means the variable is unset.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AssetsDirectory, ABuildTreeFindsTheAssetsTwoLevelsUp) {
  test::TempDir build;
  ScopedEnv unset("BOMBO_ASSETS_DIR", nullptr);
  fs::create_directories(build / "src" / "app");
  fs::create_directories(build / "assets");
  // The expected path is made canonical because the temporary folder may itself be reached through
  // a symbolic link.
  EXPECT_EQ(AssetsDirectory(build / "src" / "app"), fs::canonical(build / "assets"));
}

TEST(AssetsDirectory, TheFolderBesideTheBinaryComesFirst) {
  test::TempDir tree;
  ScopedEnv unset("BOMBO_ASSETS_DIR", nullptr);
  fs::create_directories(tree / "bin" / "assets");
  fs::create_directories(tree / "assets");
  EXPECT_EQ(AssetsDirectory(tree / "bin"), fs::canonical(tree / "bin" / "assets"));
}

TEST(AssetsDirectory, AnInstalledTreeFindsShareBombo) {
  test::TempDir prefix;
  ScopedEnv unset("BOMBO_ASSETS_DIR", nullptr);
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "bombo");
  EXPECT_EQ(AssetsDirectory(prefix / "bin"), fs::canonical(prefix / "share" / "bombo"));
}

TEST(AssetsDirectory, TheEnvironmentOverridesTheSearch) {
  test::TempDir tree;
  fs::create_directories(tree / "bin" / "assets");
  // This folder is never created: the variable's value is returned as it stands, unchecked and not
  // made canonical.
  ScopedEnv set("BOMBO_ASSETS_DIR", (tree / "elsewhere").c_str());
  EXPECT_EQ(AssetsDirectory(tree / "bin"), tree / "elsewhere");
}

TEST(ExecutableDirectory, IsTheFolderOfTheRunningTest) {
  const fs::path dir = ExecutableDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(fs::is_directory(dir));
  // Ties the test to a binary named core_tests; renaming that target breaks it.
  EXPECT_TRUE(fs::exists(dir / "core_tests"));
}

}  // namespace
}  // namespace bombo
