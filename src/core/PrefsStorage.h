#pragma once

#include <span>

#include "core/PrefValue.h"

namespace bombo {

// Where the store's values are kept between runs.
class PrefsStorage {
 public:
  virtual ~PrefsStorage() = default;
  // Writes every entry in one durable transaction; false leaves what was stored before untouched.
  virtual bool Write(std::span<const PrefEntry> entries) = 0;
};

}  // namespace bombo
