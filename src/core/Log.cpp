/*
 * Sends each line to up to three places: a file, stderr and a list in memory. The public calls
 * lock one mutex, so lines from several threads do not mix, and RotateIfFull relies on its caller
 * holding it. ToFile and Info share written_, the running size that decides when the file is
 * rotated.
 */
#include "core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace bombo {

namespace {

// Opens the log file itself, never what a symbolic link at its path points to.
std::FILE* OpenNoFollow(const std::filesystem::path& file, int mode, const char* stdioMode) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | mode, 0644);
  if (fd < 0) return nullptr;
  std::FILE* stream = fdopen(fd, stdioMode);
  // The stream owns fd only when fdopen succeeds.
  if (!stream) close(fd);
  return stream;
}

}  // namespace

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::ToFile(const std::filesystem::path& file, std::size_t maxBytes) {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  file_ = OpenNoFollow(file, O_APPEND, "a");
  if (!file_) return false;
  path_ = file;
  maxBytes_ = maxBytes;
  auto size = std::filesystem::file_size(file, ec);
  // Counts what is already in the file, so a full one is rotated before the first new line.
  written_ = ec ? 0 : static_cast<std::size_t>(size);
  RotateIfFull();
  return file_ != nullptr;
}

void Log::ToStderr(bool on) {
  std::lock_guard lock(mutex_);
  stderr_ = on;
}

void Log::Capture(bool on) {
  std::lock_guard lock(mutex_);
  capture_ = on;
}

void Log::Info(std::string_view line) {
  std::lock_guard lock(mutex_);
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushed line by line, so a crash does not lose lines still in the stdio buffer.
    std::fflush(file_);
    written_ += line.size() + 1;
    RotateIfFull();
  }
  if (stderr_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (capture_) captured_.emplace_back(line);
}

std::vector<std::string> Log::Captured() const {
  std::lock_guard lock(mutex_);
  return captured_;
}

void Log::ClearCaptured() {
  std::lock_guard lock(mutex_);
  captured_.clear();
}

bool Log::Contains(std::string_view line) const {
  std::lock_guard lock(mutex_);
  return std::find(captured_.begin(), captured_.end(), line) != captured_.end();
}

// Keeps the log to two files of at most maxBytes each: the current one and "<file>.1".
void Log::RotateIfFull() {
  // Checked after a write, so a line is never split: with maxBytes_ 100 and 95 written, a line of
  // 5 characters and its newline make 101, and the file is rotated with that line in it.
  if (!file_ || written_ < maxBytes_) return;
  std::fclose(file_);
  std::error_code ec;
  auto old = path_;
  old += ".1";
  std::filesystem::rename(path_, old, ec);
  file_ = OpenNoFollow(path_, O_TRUNC, "w");
  written_ = 0;
}

}  // namespace bombo
