#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bombo {

// The name of the game's build-time settings file in its resource folder.
inline constexpr const char* kSettingsFileName = "bombo.conf";

// A settings file of "key = value" lines, read once. Blank lines and lines starting with '#'
// are skipped; keys and values lose their surrounding spaces; a key given twice keeps its last
// value. The game's build-time settings (advert units, the promoted application) live in one.
class ConfigFile {
 public:
  // An empty file: every lookup gives its fallback.
  ConfigFile() = default;
  // Reads `path`; a file that cannot be read gives an empty ConfigFile.
  static ConfigFile Load(const std::filesystem::path& path);
  // The game's settings file in `resourceDir`; empty when no folder is given, so that a game
  // without resources never reads a file of the working directory.
  static ConfigFile LoadSettings(const std::filesystem::path& resourceDir);
  // Parses the text of a settings file.
  static ConfigFile Parse(std::string_view text);

  // Whether the file gives `key` a value (an empty one counts).
  bool Has(std::string_view key) const;
  // The value of `key`, or `fallback` when the file does not give it.
  std::string Get(std::string_view key, std::string_view fallback = {}) const;
  // The comma-separated items of `key`, each without surrounding spaces, empty items left out;
  // `fallback` when the file does not give it.
  std::vector<std::string> GetList(std::string_view key,
                                   const std::vector<std::string>& fallback = {}) const;
  // The value of `key` read as a number of seconds, 0 or more; `fallback` when it is absent or
  // is not such a number.
  double GetSeconds(std::string_view key, double fallback) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace bombo
