#pragma once

#include <chrono>
#include <span>
#include <string>

#include "core/FinishedDraw.h"
#include "core/PrefValue.h"
#include "core/SaveProblem.h"

namespace bombo {

// Where the store's values are kept between runs.
class PrefsStorage {
 public:
  virtual ~PrefsStorage() = default;
  // Writes every entry and adds every draw to the history in one durable transaction, waiting at
  // most `patience` for a lock another program holds. Anything but None leaves what was stored
  // before untouched.
  virtual SaveProblem Write(std::span<const PrefEntry> entries, std::span<const FinishedDraw> draws,
                            std::chrono::milliseconds patience) = 0;
  // After Write found the file damaged: moves it aside and starts a fresh one holding
  // `everything` and `draws` besides whatever the damaged file still gives.
  virtual SaveProblem StartAfresh(std::span<const PrefEntry> everything,
                                  std::span<const FinishedDraw> draws) = 0;
  // The last failure in the file's own words, for the log.
  virtual std::string LastError() const = 0;
};

}  // namespace bombo
