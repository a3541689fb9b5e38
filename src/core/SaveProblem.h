#pragma once

#include <string_view>

namespace bombo {

// Why the player's progress is not being saved; None while it is.
enum class SaveProblem {
  None,
  ReadOnly,   // the file or its directory cannot be written
  DiskFull,   // no room left for the file to grow
  Busy,       // another program holds the file's lock
  OtherCopy,  // another copy of the game uses the same data directory
  NoPlace,    // the data directory cannot be made or used at all
  NewerGame,  // the file was written by a newer version of the game
  Damaged,    // the file is damaged and could not be replaced
  Failed,     // any other failure of the file
};

// The reason in a few words, for the log and the terminal ("the save file is read-only").
std::string_view SaveProblemText(SaveProblem problem);

}  // namespace bombo
