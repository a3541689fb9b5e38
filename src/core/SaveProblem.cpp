/*
 * Gives the phrase for a problem as a view of a string literal, so it stays valid for the whole
 * run and needs no freeing. The phrases have no capital or full stop, which lets Prefs::Report set
 * them inside a longer log line.
 */
#include "core/SaveProblem.h"

namespace bombo {

std::string_view SaveProblemText(SaveProblem problem) {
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
    case SaveProblem::NoPlace:
      return "there is no usable folder for the save";
    case SaveProblem::NewerGame:
      return "the save was written by a newer version of the game";
    case SaveProblem::Damaged:
      return "the save file is damaged";
    case SaveProblem::Failed:
      return "the save file cannot be written";
  }
  return "the save file cannot be written";
}

}  // namespace bombo
