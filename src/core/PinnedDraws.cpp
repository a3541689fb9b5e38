/*
 * Turns the pinned draws' text into pins and back, and hashes the raw text into the fingerprint.
 * The parsed table and the fingerprint are each built on first use and then kept for the whole
 * run.
 */
#include "core/PinnedDraws.h"

#include <cstdio>
#include <sstream>

namespace bombo {

// The table, as the build reads it from src/core/pinned-draws.tsv (PinnedDrawsTable.cpp.in).
std::string_view PinnedDrawsTable();

std::uint64_t PinnedDraws::Hash(std::string_view bytes, std::uint64_t hash) {
  // Unsigned, so that a byte above 127 is not sign-extended into the upper bits of the hash.
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::vector<PinnedDraws::Pin> PinnedDraws::Parse(std::string_view text) {
  std::vector<Pin> pins;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Pin pin;
    std::string poses;
    fields >> pin.seed >> pin.turns >> poses >> pin.trace;
    // Throws when the field is missing or does not start as a hex number.
    pin.poses = std::stoull(poses, nullptr, 16);
    for (int n; fields >> n;) pin.numbers.push_back(n);
    pins.push_back(std::move(pin));
  }
  return pins;
}

const std::vector<PinnedDraws::Pin>& PinnedDraws::Table() {
  static const std::vector<Pin> table = Parse(PinnedDrawsTable());
  return table;
}

// Comment lines count too: editing one changes the fingerprint though the pins stay equal.
const std::string& PinnedDraws::Fingerprint() {
  static const std::string fingerprint = [] {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(Hash(PinnedDrawsTable())));
    return std::string(hex);
  }();
  return fingerprint;
}

std::string PinnedDraws::Line(const Pin& pin) {
  char poses[17];
  std::snprintf(poses, sizeof poses, "%016llx", static_cast<unsigned long long>(pin.poses));
  std::string line = std::to_string(pin.seed) + "\t" + std::to_string(pin.turns) + "\t" + poses +
                     "\t" + pin.trace + "\t";
  for (std::size_t i = 0; i < pin.numbers.size(); ++i) {
    // Parse splits on any whitespace, so it reads these spaces and the tabs alike.
    if (i) line += ' ';
    line += std::to_string(pin.numbers[i]);
  }
  return line;
}

}  // namespace bombo
