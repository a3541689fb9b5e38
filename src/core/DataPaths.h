#pragma once

#include <filesystem>
#include <optional>

namespace bombo {

// Where the game keeps the player's data: `override` (from --data-dir), else $BOMBO_DATA_DIR,
// else $XDG_DATA_HOME/bombo, else ~/.local/share/bombo.
std::filesystem::path DataDirectory(const std::optional<std::filesystem::path>& override);

// The game's log file: $XDG_STATE_HOME/bombo/bombo.log, else ~/.local/state/bombo/bombo.log.
std::filesystem::path LogFile();

}  // namespace bombo
