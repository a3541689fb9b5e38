#pragma once

#include <string>
#include <vector>

#include "core/FinishedDraw.h"

namespace bombo {

// The player's history as `bombo --history` prints it: the last draws kept, newest first, then
// how often each number came out over every draw kept.
class HistoryReport {
 public:
  static constexpr int kShown = 50;

  // `draws` oldest first, as the store keeps them.
  static std::string Table(const std::vector<FinishedDraw>& draws);
};

}  // namespace bombo
