#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bombo {

// The fairness of many draws in a picture: for each number, how often it was drawn and how often
// it came first, against the count a fair machine expects, the band 99 % of fair machines' counts
// of one number fall in and the wider band all 25 counts fall in together 99 times in 100 (a bar
// beyond it is red: with 25 numbers tested at once, the narrower band is left by one of them in
// about a fifth of fair runs), with both tests' p-values in the title and the notes (the loading
// levels with theirs) underneath. Each panel's axis starts near its lowest count, so that a
// deviation shows. Drawn with cairo: an SVG or a PNG by the file's extension.
class FairnessPlot {
 public:
  struct Data {
    long draws = 0;
    int drawnPerDraw = 15;
    std::vector<long> drawn;  // by number, 1 to 25 at index 0 to 24
    std::vector<long> first;
    double pDrawn = 1.0;
    double pFirst = 1.0;
    std::string settings;            // the speed and turns played, for the title
    std::vector<std::string> notes;  // lines under the panels (the loading levels)
  };

  // Writes the picture; false (with why in `error`) when the extension is neither .svg nor .png or
  // the file cannot be written.
  static bool Write(const std::filesystem::path& file, const Data& data, std::string& error);
};

}  // namespace bombo
