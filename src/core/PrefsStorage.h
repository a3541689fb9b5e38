#pragma once

#include <chrono>
#include <span>
#include <string>

#include "core/PrefValue.h"
#include "core/SaveProblem.h"

namespace bombo {

// Where the store's values are kept between runs.
class PrefsStorage {
 public:
  virtual ~PrefsStorage() = default;
  // Writes every entry in one durable transaction, waiting at most `patience` for a lock another
  // program holds. Anything but None leaves what was stored before untouched.
  virtual SaveProblem Write(std::span<const PrefEntry> entries,
                            std::chrono::milliseconds patience) = 0;
  // After Write found the file damaged: moves it aside and starts a fresh one holding
  // `everything`.
  virtual SaveProblem StartAfresh(std::span<const PrefEntry> everything) = 0;
  // The last failure in the file's own words, for the log.
  virtual std::string LastError() const = 0;
};

}  // namespace bombo
