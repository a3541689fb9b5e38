#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bombo {

// What SQLite's recovery gives back from a damaged store's file: every row still in its pages,
// those of tables whose schema is lost too (matched to the store's tables by their shape),
// written into databases of the store's own tables, in a folder of its own outside the data
// folder that goes with this object. The damaged file and its companions are only copied, never
// opened: the copies are what is read, once with the write-ahead log beside the file and once
// without it (a log of another file, or of an older state, can hide rows the file still holds).
class StoreRecovery {
 public:
  explicit StoreRecovery(const std::filesystem::path& file);
  ~StoreRecovery();
  StoreRecovery(const StoreRecovery&) = delete;
  StoreRecovery& operator=(const StoreRecovery&) = delete;

  // The databases to read, the most complete first; none when nothing could be copied.
  const std::vector<std::filesystem::path>& Databases() const { return databases_; }
  // Why a recovery failed, for the log (empty when each ran).
  const std::string& Trouble() const { return trouble_; }

 private:
  void Recover(const std::filesystem::path& copy, const std::filesystem::path& out);

  std::filesystem::path folder_;
  std::vector<std::filesystem::path> databases_;
  std::string trouble_;
};

}  // namespace bombo
