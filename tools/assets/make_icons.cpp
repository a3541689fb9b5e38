// Draws the game's icons into <out>/<name>.png: one of the drum's balls, glossy, with its number,
// on the title's wall colour; at the sizes a browser asks of an installable page (192 and 512,
// each also as a maskable icon whose ball keeps inside the circle every mask leaves), an Apple
// touch icon and two favicon sizes. Drawn with cairo, the number in DejaVu Sans Bold as the
// balls' labels are. Usage: bombo_make_icons OUT_DIR
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

namespace {

struct Colour {
  double r, g, b;
};

// The title's back wall as the page shows it, and ball 7's yellow (the drum's second five).
constexpr Colour kWall{0.25, 0.05, 0.09};
constexpr Colour kBall{0.98, 0.80, 0.15};
constexpr Colour kInk{0.10, 0.14, 0.24};

enum class Shape {
  Rounded,    // a rounded square on a clear ground, as a launcher shows an icon of its own
  FullBleed,  // the wall to every edge: a maskable icon, the Apple touch icon
  BallOnly,   // the ball alone: the favicon, too small for a ground
};

void RoundedSquare(cairo_t* cr, double size, double radius) {
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, size - radius, radius, radius, -pi / 2, 0);
  cairo_arc(cr, size - radius, size - radius, radius, 0, pi / 2);
  cairo_arc(cr, radius, size - radius, radius, pi / 2, pi);
  cairo_arc(cr, radius, radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

// The ball at (cx, cy) of radius r: its colour shaded to a sphere's, a white band round the
// number as the labels sit on the balls, and a highlight.
void Ball(cairo_t* cr, double cx, double cy, double r) {
  const double pi = std::numbers::pi;
  cairo_pattern_t* body =
      cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
  cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.97, 0.80);
  cairo_pattern_add_color_stop_rgb(body, 0.35, kBall.r, kBall.g, kBall.b);
  cairo_pattern_add_color_stop_rgb(body, 1, kBall.r * 0.55, kBall.g * 0.45, kBall.b * 0.3);
  cairo_arc(cr, cx, cy, r, 0, 2 * pi);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);

  cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * pi);
  cairo_set_source_rgb(cr, 0.98, 0.98, 0.96);
  cairo_fill(cr);

  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, r * 0.72);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, "7", &ink);
  cairo_move_to(cr, cx - ink.x_bearing - ink.width / 2, cy - ink.y_bearing - ink.height / 2);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_show_text(cr, "7");

  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.42, cy - r * 0.52);
  cairo_rotate(cr, -pi / 6);
  cairo_scale(cr, r * 0.30, r * 0.15);
  cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
}

bool Icon(const std::filesystem::path& file, int size, Shape shape) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  const double s = size;
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, s);
  cairo_pattern_add_color_stop_rgb(wall, 0, kWall.r * 1.5, kWall.g * 1.5, kWall.b * 1.5);
  cairo_pattern_add_color_stop_rgb(wall, 1, kWall.r * 0.8, kWall.g * 0.8, kWall.b * 0.8);
  // Full bleed, the ball keeps inside the middle 80 % circle that every mask leaves.
  double radius = s * 0.36;
  if (shape == Shape::Rounded)
    RoundedSquare(cr, s, s * 0.18);
  else if (shape == Shape::FullBleed)
    cairo_rectangle(cr, 0, 0, s, s);
  else
    radius = s * 0.48;
  if (shape != Shape::BallOnly) {
    cairo_set_source(cr, wall);
    cairo_fill(cr);
  }
  cairo_pattern_destroy(wall);
  Ball(cr, s / 2, s / 2, radius);
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: bombo_make_icons OUT_DIR\n", stderr);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  struct {
    const char* name;
    int size;
    Shape shape;
  } const icons[] = {
      {"icon-192", 192, Shape::Rounded},
      {"icon-512", 512, Shape::Rounded},
      {"icon-maskable-192", 192, Shape::FullBleed},
      {"icon-maskable-512", 512, Shape::FullBleed},
      {"apple-touch-icon", 180, Shape::FullBleed},
      {"favicon-32", 32, Shape::BallOnly},
      {"favicon-16", 16, Shape::BallOnly},
  };
  for (const auto& icon : icons) {
    if (!Icon(out / (std::string(icon.name) + ".png"), icon.size, icon.shape)) {
      std::fprintf(stderr, "bombo_make_icons: cannot write %s\n", icon.name);
      return 1;
    }
  }
  // Cairo and fontconfig keep the font looked up for the number until told to let go; a leak
  // checker (the sanitizer build runs this tool too) counts what they still hold at exit.
  cairo_debug_reset_static_data();
  FcFini();
  return 0;
}
