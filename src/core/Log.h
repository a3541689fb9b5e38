#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace bombo {

// The game's debug log: plain informational lines, to a size-bounded file, to stderr on request,
// and to an in-memory capture that tests read line by line. Safe to call from any thread.
class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Appends every line to `file`; when it grows past `maxBytes` it is renamed to "<file>.1".
  // Returns false (and logs nothing to the file) when the file cannot be opened, or is a
  // symbolic link: the game never writes through one.
  bool ToFile(const std::filesystem::path& file, std::size_t maxBytes = 1u << 20);
  // Echoes every line on stderr.
  void ToStderr(bool on);
  // Keeps every line in memory for Captured().
  void Capture(bool on);

  // Writes one line.
  void Info(std::string_view line);

  // The lines written since Capture(true) or the last ClearCaptured().
  std::vector<std::string> Captured() const;
  void ClearCaptured();
  // True when a captured line equals `line` exactly.
  bool Contains(std::string_view line) const;

 private:
  void RotateIfFull();

  mutable std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  std::size_t maxBytes_ = 0;
  std::size_t written_ = 0;
  bool stderr_ = false;
  bool capture_ = false;
  std::vector<std::string> captured_;
};

}  // namespace bombo
