#pragma once

#include <string>

namespace bombo {

class DrawHistory;

// The player's history as `bombo --history` prints it: the last draws kept, newest first, then
// how often each number came out over every draw kept.
class HistoryReport {
 public:
  static constexpr int kShown = 50;

  static std::string Table(const DrawHistory& history);
};

}  // namespace bombo
