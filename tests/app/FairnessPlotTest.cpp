#include "app/FairnessPlot.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"

namespace bombo {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The simulation's table as the CSV holds it: number, drawn, first, and the expected counts.
FairnessPlot::Data FromCsv(const std::string& csv, long draws) {
  FairnessPlot::Data data;
  data.draws = draws;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    long number = 0, drawn = 0, first = 0;
    if (std::sscanf(line.c_str(), "%ld,%ld,%ld", &number, &drawn, &first) != 3) continue;
    data.drawn.push_back(drawn);
    data.first.push_back(first);
  }
  return data;
}

// Fifty real draws: the table, the SVG picture, and the same counts drawn as a PNG, each a valid
// file of its kind.
TEST(FairnessPlot, FiftyDrawsGiveATableAnSvgAndAPng) {
  test::TempDir dir;
  const auto svg = dir / "fairness.svg", csv = dir / "fairness.csv", png = dir / "fairness.png";
  const auto out = dir / "out.txt";
  const std::string command = std::string(BOMBO_EXECUTABLE) + " --simulate 50 --seed 1 --plot '" +
                              svg.string() + "' --csv '" + csv.string() + "' > '" + out.string() +
                              "'";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::string table = Read(csv);
  EXPECT_EQ(table.rfind("number,drawn,first,expected_drawn,expected_first,level,first_five,"
                        "expected_first_five\n1,",
                        0),
            0u);
  // Each number's loading level and how often it was among the first five.
  long firstFive = 0;
  std::istringstream rows(table);
  std::string row;
  std::getline(rows, row);
  while (std::getline(rows, row)) {
    int number = 0;
    long count = 0;
    char level[16] = {};
    ASSERT_EQ(std::sscanf(row.c_str(), "%d,%*d,%*d,%*f,%*f,%15[a-z],%ld", &number, level, &count),
              3)
        << row;
    EXPECT_STREQ(level, number <= 10 ? "bottom" : number <= 20 ? "middle" : "top") << row;
    firstFive += count;
  }
  EXPECT_EQ(firstFive, 50 * 5);
  // The table's lines for the loading levels and the loading order, beside the others.
  const std::string printed = Read(out);
  for (const char* line :
       {"\nfirst ball by loading level: bottom ", "\nfirst five by loading level: bottom ",
        "(fair 40 / 40 / 20), chi-square ", "\nmixing: loading order forgotten after "})
    EXPECT_NE(printed.find(line), std::string::npos) << line;
  const auto data = FromCsv(table, 50);
  ASSERT_EQ(data.drawn.size(), 25u);
  long drawn = 0, first = 0;
  for (std::size_t i = 0; i < 25; ++i) drawn += data.drawn[i], first += data.first[i];
  EXPECT_EQ(drawn, 50 * 15);
  EXPECT_EQ(first, 50);

  const std::string picture = Read(svg);
  EXPECT_EQ(picture.rfind("<?xml", 0), 0u);
  EXPECT_NE(picture.find("<svg"), std::string::npos);
  EXPECT_NE(picture.find("</svg>"), std::string::npos);

  std::string error;
  ASSERT_TRUE(FairnessPlot::Write(png, data, error)) << error;
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 1000);
  EXPECT_EQ(cairo_image_surface_get_height(image), 640);
  cairo_surface_destroy(image);
}

TEST(FairnessPlot, RefusesAnotherKindOfPictureAndNoCounts) {
  test::TempDir dir;
  FairnessPlot::Data data;
  data.drawn.assign(25, 30);
  data.first.assign(25, 2);
  std::string error;
  EXPECT_FALSE(FairnessPlot::Write(dir / "fairness.jpg", data, error));
  EXPECT_EQ(error, "the picture's name must end in .svg or .png");
  EXPECT_FALSE(std::filesystem::exists(dir / "fairness.jpg"));
  EXPECT_FALSE(FairnessPlot::Write(dir / "none.svg", FairnessPlot::Data{}, error));
  EXPECT_FALSE(FairnessPlot::Write(dir / "missing" / "fairness.png", data, error));
}

// The labels of a panel's count scale, left of its axis, as the runs of rows from `top` to
// `bottom` that hold ink: each run's first and last row.
std::vector<std::pair<int, int>> ScaleLabels(const std::filesystem::path& png, int top,
                                             int bottom) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  const unsigned char* pixels = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  std::vector<std::pair<int, int>> runs;
  bool inRun = false;
  for (int row = top; row <= bottom; ++row) {
    bool ink = false;
    // Left of the labels' right edge (the axis at 70, the labels end 6 before it).
    for (int x = 0; x < 64 && !ink; ++x) {
      const unsigned char* p = pixels + row * stride + x * 4;
      ink = p[0] + p[1] + p[2] < 3 * 128;
    }
    if (ink && !inRun) runs.push_back({row, row});
    if (ink) runs.back().second = row;
    inRun = ink;
  }
  cairo_surface_destroy(image);
  return runs;
}

// The scale of the counts keeps its labels apart, however close the highest count comes to the
// expected one (over many draws it lies just above it): each label is a run of rows of its own,
// with room between them, and the zero and the expected count are always labelled.
TEST(FairnessPlot, TheLabelsOfTheScaleNeverTouch) {
  struct Case {
    const char* name;
    long draws;
    long highest;  // the count of number 1; the others share the rest
  };
  for (const Case& c : {Case{"fifty draws", 50, 39}, Case{"2000 draws", 2000, 1256},
                        Case{"2000 draws, a little higher", 2000, 1262},
                        Case{"2000 draws, all at the expected count", 2000, 1200}}) {
    SCOPED_TRACE(c.name);
    FairnessPlot::Data data;
    data.draws = c.draws;
    const long total = c.draws * 15;
    data.drawn.assign(25, (total - c.highest) / 24);
    data.drawn[0] = c.highest;
    data.first.assign(25, c.draws / 25);
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(FairnessPlot::Write(dir / "fairness.png", data, error)) << error;
    // The top panel, from below the picture's title to its "0".
    const auto labels = ScaleLabels(dir / "fairness.png", 45, 300);
    ASSERT_GE(labels.size(), 2u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_LE(labels[i].second - labels[i].first, 12)
          << "two labels as one, from row " << labels[i].first;
      if (i > 0) {
        EXPECT_GE(labels[i].first - labels[i - 1].second, 3) << "row " << labels[i].first;
      }
    }
  }
}

// The colour of the picture at a pixel, as red, green and blue.
struct Rgb {
  int r, g, b;
};
Rgb PixelAt(const std::filesystem::path& png, int x, int y) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  const unsigned char* p =
      cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image) + x * 4;
  const Rgb rgb{p[2], p[1], p[0]};
  cairo_surface_destroy(image);
  return rgb;
}

// The plot shows what it tests: the band of one number is drawn tall enough to see a deviation
// against (not a hairline on an axis from zero), and a bar is red only beyond the band that allows
// for the 25 numbers tested at once; a count between the two bands, which a fair machine shows for
// one of its numbers in about a fifth of runs, stays blue.
TEST(FairnessPlot, RedOnlyBeyondTheBandForAllTwentyFiveOnAnAxisThatShowsDeviations) {
  FairnessPlot::Data data;
  data.draws = 2000;
  const double sigma = std::sqrt(2000.0 * 0.6 * 0.4);  // about 21.9
  data.drawn.assign(25, 1200);
  data.drawn[0] = 1200 + static_cast<long>(3.0 * sigma);  // beyond one number's band only
  data.drawn[1] = 1200 + static_cast<long>(4.0 * sigma);  // beyond the band of all 25
  data.drawn[2] = 1200 - static_cast<long>(3.0 * sigma);
  data.first.assign(25, 80);
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(FairnessPlot::Write(dir / "fairness.png", data, error)) << error;
  // The bars' feet, just above the top panel's axis; each bar is a slot of the 910 px plot wide.
  const auto png = dir / "fairness.png";
  const auto foot = [&](int number) {
    return PixelAt(png, static_cast<int>(70 + 36.4 * (number - 0.5)), 270);
  };
  const auto red = [](Rgb c) { return c.r > 180 && c.b < 100; };
  const auto blue = [](Rgb c) { return c.b > 160 && c.r < 100; };
  EXPECT_TRUE(blue(foot(1))) << "three standard deviations high, red";
  EXPECT_TRUE(red(foot(2))) << "four standard deviations high, not red";
  EXPECT_TRUE(blue(foot(3))) << "three standard deviations low, red";
  EXPECT_TRUE(blue(foot(4)));
  // One number's band, shaded between two bars: a good part of the panel's height.
  int shaded = 0;
  for (int row = 60; row < 275; ++row) {
    const Rgb c = PixelAt(png, static_cast<int>(70 + 36.4 * 4.0), row);
    shaded += c.g > c.r + 10 && c.g > c.b + 10;
  }
  EXPECT_GT(shaded, 60) << "the band is a hairline";
}

}  // namespace
}  // namespace bombo
