/*
 * Turns "key = value" text into a map of strings and answers lookups from it. Every way of loading
 * ends in Parse, which skips a line it cannot use instead of reporting it, so callers cannot tell
 * a missing file from an empty one. Values stay as text: splitting a list or reading a number is
 * done anew at each lookup, and a failure there shows only as the fallback.
 */
#include "platform/system/ConfigFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace bombo {
namespace {

std::string_view Trim(std::string_view text) {
  // '\r' counts as space because files are read in binary, which leaves it at the end of CRLF
  // lines.
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

}  // namespace

ConfigFile ConfigFile::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

ConfigFile ConfigFile::LoadSettings(const std::filesystem::path& resourceDir) {
  if (resourceDir.empty()) return {};
  return Load(resourceDir / kSettingsFileName);
}

ConfigFile ConfigFile::Parse(std::string_view text) {
  ConfigFile file;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // The last line may lack a newline. Then text must be emptied here, since npos + 1 wraps to 0
    // and the loop would take the same line forever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    // Only the first '=' splits, so "a = b=c" gives key "a" and value "b=c".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) continue;
    file.values_.insert_or_assign(std::string(key), std::string(Trim(line.substr(equals + 1))));
  }
  return file;
}

bool ConfigFile::Has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::string ConfigFile::Get(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : std::string(fallback);
}

std::vector<std::string> ConfigFile::GetList(std::string_view key,
                                             const std::vector<std::string>& fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  std::vector<std::string> items;
  // "x, ,y" gives "x" and "y". A key that is present but blank gives an empty list, not the
  // fallback.
  std::string_view rest = it->second;
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view item = Trim(rest.substr(0, comma));
    if (!item.empty()) items.emplace_back(item);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return items;
}

double ConfigFile::GetSeconds(std::string_view key, double fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string& text = it->second;
  double seconds = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // from_chars stops at the first character it cannot use, so "1.5s" parses as 1.5 and is turned
  // down only by the end test.
  if (error != std::errc() || end != text.data() + text.size()) return fallback;
  // from_chars also accepts "inf" and "nan", which must not get through as a duration.
  return std::isfinite(seconds) && seconds >= 0.0 ? seconds : fallback;
}

}  // namespace bombo
