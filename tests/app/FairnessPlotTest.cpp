#include "app/FairnessPlot.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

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
  const std::string command = std::string(BOMBO_EXECUTABLE) + " --simulate 50 --seed 1 --plot '" +
                              svg.string() + "' --csv '" + csv.string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::string table = Read(csv);
  EXPECT_EQ(table.rfind("number,drawn,first,expected_drawn,expected_first\n1,", 0), 0u);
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

}  // namespace
}  // namespace bombo
