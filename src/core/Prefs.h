#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/FinishedDraw.h"
#include "core/PrefValue.h"
#include "core/PrefsStorage.h"
#include "core/StoreSalvage.h"

namespace bombo {

class Log;

// The game's persistent key-value store and save format. Writes land in memory at once; the frame
// loop calls Commit() at the end of every frame, which writes what changed in one transaction.
class Prefs {
 public:
  // A store that lives in memory only (tests, or a data directory that cannot be used).
  explicit Prefs(Log& log);
  // A store backed by `storage`, starting from the entries it already held. Without a storage it
  // runs in memory from `stored`, and `problem` says why nothing is saved.
  Prefs(Log& log, std::unique_ptr<PrefsStorage> storage, std::vector<PrefEntry> stored,
        SaveProblem problem = SaveProblem::None);
  // Opens "prefs.sqlite3" in `dataDir`, creating both on first use. When the file cannot be
  // written the store plays on in memory from what it could read, and Problem() says why.
  static std::unique_ptr<Prefs> Open(const std::filesystem::path& dataDir, Log& log);

  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  ~Prefs();

  // The int under `key`; 0 when it was never written. A float there (left by another program)
  // reads as itself when it is a whole number that fits, else as 0; either is logged once.
  std::int32_t GetInt(std::string_view key) const;
  // The float under `key`; 0.0 when it was never written. An int there reads as itself when a
  // float holds it exactly, else as 0.0; either is logged once.
  float GetFloat(std::string_view key) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;

  // Every key with its value, sorted by key.
  std::vector<PrefEntry> Entries() const;

  // Adds a finished draw to the player's history with the next commit, in the same transaction
  // as the values written before it (its prize among them): a killed game keeps both or neither.
  // A store that lives in memory keeps no history.
  void KeepDraw(FinishedDraw draw);
  std::size_t PendingDraws() const { return draws_.size(); }

  // Writes the changes and the draws kept since the last successful commit, waiting at most
  // `patience` for a lock another program holds (a frame waits for nothing). A failed write keeps
  // them pending for the next call. Returns true when nothing is left pending. Every durable write
  // of the player's data during play comes through here.
  bool Commit(std::chrono::milliseconds patience = {});
  std::size_t PendingCount() const { return dirty_.size(); }
  // False when the store runs in memory only.
  bool Persistent() const { return storage_ != nullptr; }
  // Why the player's progress is not being saved now; None while every commit lands (and for a
  // store that is meant to live in memory).
  SaveProblem Problem() const { return problem_; }
  // What caused the problem, in more words than Problem() ("... is a symbolic link").
  const std::string& ProblemCause() const { return cause_; }
  // Whether the value under `key` is written and not yet committed.
  bool Pending(std::string_view key) const { return dirty_.contains(key); }
  // What the store carried over from a damaged file when it opened (Happened() false if none).
  const StoreSalvage& Salvage() const { return salvage_; }
  // How long the current problem has lasted (a lock held for a moment is no news).
  std::chrono::steady_clock::duration ProblemFor() const;
  // Where the platform keeps a copy of the file (the browser's own storage), its word on that
  // copy: None while it keeps the writes; else why it does not (NotKept, NoAnswer, Cleared),
  // and the writes are then not being saved however well the file takes them.
  void CopyProblem(SaveProblem problem);

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, PrefValue, StringHash, std::equal_to<>>;

  void Set(std::string_view key, PrefValue value);
  void Report(SaveProblem problem);
  void LogOnce(std::string_view key, const std::string& line) const;

  Log& log_;
  std::unique_ptr<PrefsStorage> storage_;
  Map values_;
  std::unordered_set<std::string, StringHash, std::equal_to<>> dirty_;
  std::vector<FinishedDraw> draws_;
  SaveProblem problem_ = SaveProblem::None;
  SaveProblem copyProblem_ = SaveProblem::None;
  StoreSalvage salvage_;
  std::string cause_;
  std::chrono::steady_clock::time_point problemSince_ = std::chrono::steady_clock::now();
  mutable std::unordered_set<std::string, StringHash, std::equal_to<>> loggedKinds_;
};

}  // namespace bombo
