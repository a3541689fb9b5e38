#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace bombo {

// One stored value: every key holds either a 32-bit int or a 32-bit float.
using PrefValue = std::variant<std::int32_t, float>;

// A key with its value, as the store keeps it.
struct PrefEntry {
  std::string key;
  PrefValue value;

  bool operator==(const PrefEntry&) const = default;
};

}  // namespace bombo
