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
  NoLock,     // the lock that keeps a second copy out cannot be taken (a folder, a symlink...)
  NoPlace,    // the data directory cannot be made or used at all
  NewerGame,  // the file was written by a newer version of the game
  Damaged,    // the file is damaged and could not be replaced
  NotKept,    // the file is written, but the browser refuses to keep the copy in its storage
  NoAnswer,   // the file is written, but the browser has not answered for the copy in time
  Cleared,    // the browser's storage was cleared under the game, which writes it all again
  Failed,     // any other failure of the file
};

// The reason in a few words, for the log and the terminal ("the save file is read-only"). The
// English notice the player reads says the same, so the label table takes its words from here;
// constexpr, so that the table is filled before any code runs.
constexpr std::string_view SaveProblemText(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::None:
      return "progress is being saved";
    case SaveProblem::ReadOnly:
      return "the save file or its folder is read-only";
    case SaveProblem::DiskFull:
      return "the disk is full";
    case SaveProblem::Busy:
      return "another program is holding the save file";
    case SaveProblem::OtherCopy:
      return "another copy of the game is using the same save";
    case SaveProblem::NoLock:
      return "the save's lock file cannot be used";
    case SaveProblem::NoPlace:
      return "there is no usable folder for the save";
    case SaveProblem::NewerGame:
      return "the save was written by a newer version of the game";
    case SaveProblem::Damaged:
      return "the save file is damaged";
    case SaveProblem::NotKept:
      return "the browser refused to store it";
    case SaveProblem::NoAnswer:
      return "the browser does not answer";
    case SaveProblem::Cleared:
      return "the browser's storage was cleared";
    case SaveProblem::Failed:
      return "the save file cannot be written";
  }
  return "the save file cannot be written";
}

// Whether the problem is of the copy the browser keeps, not of the file: the file takes every
// write while it lasts.
constexpr bool OfTheCopy(SaveProblem problem) {
  return problem == SaveProblem::NotKept || problem == SaveProblem::NoAnswer ||
         problem == SaveProblem::Cleared;
}

}  // namespace bombo
