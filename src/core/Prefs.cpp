#include "core/Prefs.h"

#include <algorithm>

#include "core/Log.h"
#include "core/SqliteStorage.h"

namespace bombo {

Prefs::Prefs(Log& log) : log_(log) {}

Prefs::Prefs(Log& log, std::unique_ptr<PrefsStorage> storage, std::vector<PrefEntry> stored)
    : log_(log), storage_(std::move(storage)) {
  for (auto& entry : stored) values_.insert_or_assign(std::move(entry.key), entry.value);
}

Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& dataDir, Log& log) {
  auto opened = SqliteStorage::Open(dataDir, log);
  if (!opened) return std::make_unique<Prefs>(log);
  return std::make_unique<Prefs>(log, std::move(opened->storage), std::move(opened->entries));
}

std::int32_t Prefs::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  if (const auto* value = std::get_if<std::int32_t>(&it->second)) return *value;
  log_.Info("Prefs: " + std::string(key) + " holds a float, read as int 0");
  return 0;
}

float Prefs::GetFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  if (const auto* value = std::get_if<float>(&it->second)) return *value;
  log_.Info("Prefs: " + std::string(key) + " holds an int, read as float 0");
  return 0.0f;
}

void Prefs::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }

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

bool Prefs::HasKey(std::string_view key) const { return values_.contains(key); }

std::vector<PrefEntry> Prefs::Entries() const {
  std::vector<PrefEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  std::sort(entries.begin(), entries.end(),
            [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return entries;
}

bool Prefs::Commit() {
  if (dirty_.empty()) return true;
  if (!storage_) {
    dirty_.clear();
    return true;
  }
  std::vector<PrefEntry> changed;
  changed.reserve(dirty_.size());
  for (const auto& key : dirty_) changed.push_back({key, values_.find(key)->second});
  if (!storage_->Write(changed)) {
    if (!failing_) log_.Info("Prefs: could not save; will try again every frame");
    failing_ = true;
    return false;
  }
  if (failing_) log_.Info("Prefs: saving works again");
  failing_ = false;
  dirty_.clear();
  return true;
}

}  // namespace bombo
