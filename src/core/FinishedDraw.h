#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DrawPress.h"

namespace bombo {

// A finished draw as the player's history keeps it: one row of the store's `draws` table.
struct FinishedDraw {
  std::int64_t time = 0;  // when the draw ended, in seconds since 1970 (UTC)
  std::uint64_t seed = 0;
  int speed = 0;             // the speed level played
  int turns = 0;             // the turns setting played
  std::vector<int> numbers;  // the fifteen in the order they came out
  std::vector<int> marks;    // the ticket's, ascending
  std::vector<int> matches;  // the marked numbers drawn, ascending
  double price = 0.0;        // what the ticket cost (0 in the free mode)
  int prize = 0;
  double balance = 0.0;  // the balance once the prize is in
  // Every press that reached the draw machine, from the draw's start; none when the draw cannot
  // be played again (kept before draws kept their presses, or begun by a restart before a
  // restart set the machine at rest as a fresh scene has it).
  std::optional<std::vector<DrawPress>> presses;
  // The row's checksum does not match its fields: something changed them on the disk, so the
  // draw is shown as damaged, and never played again.
  bool damaged = false;
  // The fingerprint of the physics that drew it (PinnedDraws::Fingerprint); none when it was
  // kept before draws carried theirs.
  std::optional<std::string> physics;
};

}  // namespace bombo
