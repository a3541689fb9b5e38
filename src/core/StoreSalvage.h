#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace bombo {

// What the game carried over from a damaged store into the fresh one it started: the damaged
// file stays beside the new one, under `damaged`.
struct StoreSalvage {
  std::filesystem::path damaged;  // empty: no damaged store was found
  bool nothingRead = false;       // the file could not be read at all (not a store any more)
  long settingsKept = 0;
  long settingsLost = 0;  // rows of settings the damage made unreadable (-1: some, how many the
                          // file cannot tell)
  long drawsKept = 0;
  long drawsLost = 0;  // the same for draws
  // The balance the last kept draw left, when the balance's own row was lost.
  std::optional<double> balanceFromDraw;
  std::chrono::steady_clock::time_point when = std::chrono::steady_clock::now();

  bool Happened() const { return !damaged.empty(); }
  // What was kept and what was lost, in a sentence for the terminal.
  std::string Said() const {
    return "the save file was damaged; " + Kept() + "; the damaged file is kept as " +
           damaged.string();
  }
  // "kept 6 draws and 130 settings, lost nothing".
  std::string Kept() const {
    std::string text;
    if (nothingRead) {
      text += "nothing in it could be read, so the game starts afresh";
    } else {
      text += "kept " + std::to_string(drawsKept) + " draws and " + std::to_string(settingsKept) +
              " settings, ";
      text += drawsLost || settingsLost
                  ? "lost " + Count(drawsLost) + " draws and " + Count(settingsLost) + " settings"
                  : "lost nothing";
      if (balanceFromDraw) {
        char balance[32];
        std::snprintf(balance, sizeof balance, "%.1f", *balanceFromDraw);
        text += std::string("; the balance was lost, so it is the last kept draw's: ") + balance;
      }
    }
    return text;
  }

 private:
  static std::string Count(long n) { return n < 0 ? "some" : std::to_string(n); }
};

}  // namespace bombo
