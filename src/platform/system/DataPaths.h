#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bombo {

// Where the game keeps the player's data: `override` (from --data-dir), else $BOMBO_DATA_DIR,
// else $XDG_DATA_HOME/bombo, else ~/.local/share/bombo, else (no HOME, or one that is not a
// folder the game can write in) .local/share/bombo below the working folder, which `note` then
// names with the reason; empty when there is no home and no working folder.
std::filesystem::path DataDirectory(const std::optional<std::filesystem::path>& override,
                                    std::string* note = nullptr);

// The folder of the running program's file, from /proc/self/exe; empty when it cannot be told.
std::filesystem::path ExecutableDirectory();

// Where the game's run-time assets (sounds, fonts, pictures) are: $BOMBO_ASSETS_DIR when set,
// else the first folder that exists of <exeDir>/assets, <exeDir>/../assets and
// <exeDir>/../../assets (the build tree, for build/src/app/bombo), <exeDir>/../share/bombo (an
// installed tree moved elsewhere) and the install prefix's share/bombo. Empty when none exists.
std::filesystem::path AssetsDirectory(const std::filesystem::path& exeDir);

// The game's log file: $XDG_STATE_HOME/bombo/bombo.log, else ~/.local/state/bombo/bombo.log;
// empty when there is no home.
std::filesystem::path LogFile();

}  // namespace bombo
