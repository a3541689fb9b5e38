#include "app/FairnessPlot.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace bombo {

namespace {

constexpr double kWidth = 1000.0;
constexpr double kHeight = 640.0;
constexpr double kLeft = 70.0;
constexpr double kRight = 20.0;
constexpr double kZ99 = 2.5758;  // two-sided 99 % of a normal distribution
// Two-sided 99 % for all 25 numbers at once (Bonferroni: 1 % shared among 25 tests): a fair
// machine leaves this band with any of its 25 counts in one run of 100.
constexpr double kZ99Of25 = 3.5401;
constexpr double kLabelGap = 3.0;  // the least room between two labels of the scale

struct SurfaceClose {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextClose {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// One panel: the counts as bars, the expected count as a line, the band 99 % of one number's
// counts fall in shaded, and the band all 25 fall in together 99 times in 100 drawn dashed; a bar
// beyond that one is red. The axis starts below the lowest count and the wider band, not at
// zero, so that a deviation shows at the size of the band.
void Panel(cairo_t* cr, double top, double height, const std::vector<long>& counts,
           double probability, long draws, const char* title) {
  const double expected = static_cast<double>(draws) * probability;
  const double sigma = std::sqrt(static_cast<double>(draws) * probability * (1 - probability));
  const double spread = kZ99 * sigma, spreadOf25 = kZ99Of25 * sigma;
  const double most = static_cast<double>(*std::max_element(counts.begin(), counts.end()));
  const double least = static_cast<double>(*std::min_element(counts.begin(), counts.end()));
  const double upper = std::max(most, expected + spreadOf25);
  const double lower = std::min(least, expected - spreadOf25);
  const double margin = std::max(1.0, (upper - lower) * 0.1);
  const double highest = upper + margin;
  const double lowest = std::max(0.0, lower - margin);
  const double plotWidth = kWidth - kLeft - kRight;
  const double slot = plotWidth / static_cast<double>(counts.size());
  auto y = [&](double value) {
    return top + height - (std::max(value, lowest) - lowest) / (highest - lowest) * height;
  };

  // The band a fair machine's count of one number falls in 99 times in 100, and its expected
  // count.
  cairo_set_source_rgba(cr, 0.2, 0.6, 0.2, 0.18);
  cairo_rectangle(cr, kLeft, y(expected + spread), plotWidth,
                  y(expected - spread) - y(expected + spread));
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.1, 0.45, 0.1);
  cairo_set_line_width(cr, 2.0);
  cairo_move_to(cr, kLeft, y(expected));
  cairo_line_to(cr, kLeft + plotWidth, y(expected));
  cairo_stroke(cr);

  for (std::size_t i = 0; i < counts.size(); ++i) {
    const double value = static_cast<double>(counts[i]);
    const bool outside = std::abs(value - expected) > spreadOf25;
    if (outside)
      cairo_set_source_rgb(cr, 0.85, 0.3, 0.2);
    else
      cairo_set_source_rgb(cr, 0.25, 0.45, 0.8);
    cairo_rectangle(cr, kLeft + slot * (static_cast<double>(i) + 0.15), y(value), slot * 0.7,
                    y(lowest) - y(value));
    cairo_fill(cr);
    const std::string text = std::to_string(i + 1);
    const char* label = text.c_str();
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label, &extents);
    cairo_move_to(cr, kLeft + slot * (static_cast<double>(i) + 0.5) - extents.width / 2,
                  top + height + 16);
    cairo_show_text(cr, label);
  }
  // The band for all 25 at once, over the bars.
  const double dashes[] = {6.0, 4.0};
  cairo_set_source_rgb(cr, 0.1, 0.45, 0.1);
  cairo_set_line_width(cr, 1.5);
  cairo_set_dash(cr, dashes, 2, 0.0);
  for (double edge : {expected - spreadOf25, expected + spreadOf25}) {
    cairo_move_to(cr, kLeft, y(edge));
    cairo_line_to(cr, kLeft + plotWidth, y(edge));
  }
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0.0);
  // The axis with its scale: where it starts, the expected count and the highest count shown,
  // each at a tick. Over many draws the highest count lies just above the expected one; its
  // label would then touch the expected count's and is left out, its tick still marking the
  // place.
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, kLeft, top);
  cairo_line_to(cr, kLeft, top + height);
  cairo_line_to(cr, kLeft + plotWidth, top + height);
  cairo_stroke(cr);
  double below = top + height + kLabelGap + 100.0;  // the top of the label under the next one
  for (double value : {lowest, expected, most}) {
    cairo_move_to(cr, kLeft - 4, y(value));
    cairo_line_to(cr, kLeft, y(value));
    cairo_stroke(cr);
    char label[24];
    std::snprintf(label, sizeof label, "%.0f", value);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label, &extents);
    const double baseline = y(value) + 4;
    if (baseline + extents.y_bearing + extents.height > below - kLabelGap) continue;
    cairo_move_to(cr, kLeft - 6 - extents.width, baseline);
    cairo_show_text(cr, label);
    below = baseline + extents.y_bearing;
  }
  cairo_move_to(cr, kLeft + 8, top + 14);
  cairo_show_text(cr, title);
}

void Draw(cairo_t* cr, const FairnessPlot::Data& data) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 18);
  cairo_set_source_rgb(cr, 0, 0, 0);
  char title[256];
  std::snprintf(title, sizeof title,
                "Fairness of %ld draws%s: all balls p = %.4f, first ball p = %.4f", data.draws,
                data.settings.c_str(), data.pDrawn, data.pFirst);
  cairo_move_to(cr, kLeft, 30);
  cairo_show_text(cr, title);
  cairo_set_font_size(cr, 12);
  const int numbers = static_cast<int>(data.drawn.size());
  Panel(cr, 60, 215, data.drawn, static_cast<double>(data.drawnPerDraw) / numbers, data.draws,
        "times drawn (line: expected; shaded: 99 % band of one number; dashed: 99 % band of all "
        "25 at once, Bonferroni; red: beyond it)");
  Panel(cr, 330, 215, data.first, 1.0 / numbers, data.draws,
        "times drawn first (bands and red as above)");
  double baseline = 592;
  for (const auto& note : data.notes) {
    cairo_move_to(cr, kLeft, baseline);
    cairo_show_text(cr, note.c_str());
    baseline += 20;
  }
}

}  // namespace

bool FairnessPlot::Write(const std::filesystem::path& file, const Data& data, std::string& error) {
  const auto extension = file.extension().string();
  const bool svg = extension == ".svg", png = extension == ".png";
  if (!svg && !png) {
    error = "the picture's name must end in .svg or .png";
    return false;
  }
  if (data.drawn.empty() || data.drawn.size() != data.first.size()) {
    error = "no counts to draw";
    return false;
  }
  std::unique_ptr<cairo_surface_t, SurfaceClose> surface(
      svg ? cairo_svg_surface_create(file.c_str(), kWidth, kHeight)
          : cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kWidth),
                                       static_cast<int>(kHeight)));
  {
    std::unique_ptr<cairo_t, ContextClose> cr(cairo_create(surface.get()));
    Draw(cr.get(), data);
  }
  cairo_status_t status = cairo_surface_status(surface.get());
  if (status == CAIRO_STATUS_SUCCESS && png)
    status = cairo_surface_write_to_png(surface.get(), file.c_str());
  cairo_surface_finish(surface.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
  surface.reset();
  // The picture is the only thing the game draws with cairo: its font caches go with it.
  cairo_debug_reset_static_data();
  if (status != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace bombo
