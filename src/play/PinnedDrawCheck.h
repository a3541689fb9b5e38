#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/PinnedDraws.h"

namespace bombo {

// Plays the pinned draws (core/PinnedDraws.h) on the physics this build runs, headless, and says
// where they part from the table: the desktop's suite and the browser's page run the same check.
class PinnedDrawCheck {
 public:
  // The automatic draw of `seed` at `turns`, played headless: its fifteen numbers, the hash of
  // every body's pose after each of its first PinnedDraws::kSteps steps and its trace.
  static PinnedDraws::Pin Play(std::uint64_t seed, int turns,
                               const std::filesystem::path& assets = {});
  // What differs between the pinned `want` and the played `got`, naming the first step whose
  // poses differ ("seed 1: the poses differ from step 23 on; …"), or "" when nothing does.
  static std::string Compare(const PinnedDraws::Pin& want, const PinnedDraws::Pin& got);
  // Every pin played and compared: one line a pin, "seed S: as pinned" or what differs.
  // `agreed` says whether every pin agreed.
  static std::string CheckAll(bool& agreed, const std::filesystem::path& assets = {});
};

}  // namespace bombo
