#include "core/Prefs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Log.h"
#include "core/SqliteStorage.h"

namespace bombo {

Prefs::Prefs(Log& log) : log_(log) {}

Prefs::Prefs(Log& log, std::unique_ptr<PrefsStorage> storage, std::vector<PrefEntry> stored,
             SaveProblem problem)
    : log_(log), storage_(std::move(storage)), problem_(storage_ ? SaveProblem::None : problem) {
  for (auto& entry : stored) values_.insert_or_assign(std::move(entry.key), entry.value);
}

Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& dataDir, Log& log) {
  auto opened = SqliteStorage::Open(dataDir, log);
  auto prefs = std::make_unique<Prefs>(log, std::move(opened.storage), std::move(opened.entries),
                                       opened.problem);
  prefs->salvage_ = std::move(opened.salvage);
  prefs->cause_ = std::move(opened.why);
  return prefs;
}

std::int32_t Prefs::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  if (const auto* value = std::get_if<std::int32_t>(&it->second)) return *value;
  const float f = std::get<float>(it->second);
  const bool whole =
      std::isfinite(f) && std::trunc(f) == f && f >= -2147483648.0f && f < 2147483648.0f;
  const std::int32_t read = whole ? static_cast<std::int32_t>(f) : 0;
  LogOnce(key,
          "Prefs: " + std::string(key) + " holds a float, read as int " + std::to_string(read));
  return read;
}

float Prefs::GetFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  if (const auto* value = std::get_if<float>(&it->second)) return *value;
  // A float holds every whole number up to 2^24 exactly.
  const std::int32_t i = std::get<std::int32_t>(it->second);
  const float read = i >= -(1 << 24) && i <= (1 << 24) ? static_cast<float>(i) : 0.0f;
  LogOnce(key,
          "Prefs: " + std::string(key) + " holds an int, read as float " + std::to_string(read));
  return read;
}

void Prefs::LogOnce(std::string_view key, const std::string& line) const {
  if (loggedKinds_.contains(key)) return;
  loggedKinds_.emplace(key);
  log_.Info(line);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
  Set(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
  Set(key, value);
}

void Prefs::Set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    if (it->second.index() != value.index())
      log_.Info("Prefs: " + std::string(key) + " changes its kind");
    it->second = value;
  }
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

bool Prefs::HasKey(std::string_view key) const {
  return values_.contains(key);
}

std::vector<PrefEntry> Prefs::Entries() const {
  std::vector<PrefEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  std::sort(entries.begin(), entries.end(),
            [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return entries;
}

void Prefs::KeepDraw(FinishedDraw draw) {
  draws_.push_back(std::move(draw));
}

bool Prefs::Commit(std::chrono::milliseconds patience) {
  if (dirty_.empty() && draws_.empty()) return true;
  if (!storage_) {
    dirty_.clear();
    draws_.clear();
    return true;
  }
  std::vector<PrefEntry> changed;
  changed.reserve(dirty_.size());
  for (const auto& key : dirty_) changed.push_back({key, values_.find(key)->second});
  auto problem = storage_->Write(changed, draws_, patience);
  // A damaged file found by a write: every value of this run goes into a fresh one.
  if (problem == SaveProblem::Damaged) problem = storage_->StartAfresh(Entries(), draws_);
  // A write the file took and the copy refuses is not saved, but it is not retried either: the
  // copy takes the whole file again with the next write it keeps.
  Report(problem == SaveProblem::None ? copyProblem_ : problem);
  if (problem != SaveProblem::None) return false;
  dirty_.clear();
  draws_.clear();
  return true;
}

// Logs a change of what stops the saving: once when it starts, once when it is over.
void Prefs::Report(SaveProblem problem) {
  if (problem == problem_) return;
  // The copy's refusal is not the file's: the file has nothing to say about it.
  const bool ofTheFile = problem != SaveProblem::None && !OfTheCopy(problem);
  cause_ = ofTheFile ? storage_->LastError() : "";
  if (problem == SaveProblem::None)
    log_.Info("Prefs: saving works again");
  else if (!ofTheFile)
    log_.Info("Prefs: could not save (" + std::string(SaveProblemText(problem)) +
              "); the browser is asked again until it keeps a copy");
  else
    log_.Info("Prefs: could not save (" + std::string(SaveProblemText(problem)) + ": " +
              storage_->LastError() + "); will try again every frame");
  if (problem_ == SaveProblem::None || problem == SaveProblem::None)
    problemSince_ = std::chrono::steady_clock::now();
  problem_ = problem;
}

void Prefs::CopyProblem(SaveProblem problem) {
  if (!storage_ || copyProblem_ == problem) return;
  copyProblem_ = problem;
  // A problem of the file itself stays what is said until the file takes a write again.
  if (problem_ == SaveProblem::None || OfTheCopy(problem_)) Report(problem);
}

std::chrono::steady_clock::duration Prefs::ProblemFor() const {
  if (problem_ == SaveProblem::None) return {};
  return std::chrono::steady_clock::now() - problemSince_;
}

}  // namespace bombo
