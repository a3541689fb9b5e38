// Puts two pictures side by side, each scaled to the same height and captioned, into one PNG:
// the before-and-after pictures of the README. Written with cairo, which the build already has.
// Usage: bombo_side_by_side OUT.png HEIGHT LEFT.png LEFT_CAPTION RIGHT.png RIGHT_CAPTION

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr double kGap = 16.0;
constexpr double kCaption = 34.0;

// Paints `picture` scaled to `height` with its top-left corner at (x, kCaption); returns its
// width as drawn.
double Paint(cairo_t* cr, cairo_surface_t* picture, double x, double height) {
  const double scale = height / cairo_image_surface_get_height(picture);
  cairo_save(cr);
  cairo_translate(cr, x, kCaption);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_restore(cr);
  return cairo_image_surface_get_width(picture) * scale;
}

void Caption(cairo_t* cr, const char* text, double x) {
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 20.0);
  cairo_move_to(cr, x + 4.0, kCaption - 10.0);
  cairo_show_text(cr, text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s OUT.png HEIGHT LEFT.png CAPTION RIGHT.png CAPTION\n", argv[0]);
    return 2;
  }
  const double height = std::atof(argv[2]);
  cairo_surface_t* left = cairo_image_surface_create_from_png(argv[3]);
  cairo_surface_t* right = cairo_image_surface_create_from_png(argv[5]);
  if (height <= 0.0 || cairo_surface_status(left) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_status(right) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "%s: cannot read the pictures\n", argv[0]);
    return 1;
  }
  const auto widthOf = [height](cairo_surface_t* s) {
    return cairo_image_surface_get_width(s) * height / cairo_image_surface_get_height(s);
  };
  const int width = static_cast<int>(widthOf(left) + widthOf(right) + kGap + 0.5);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width,
                                                    static_cast<int>(height + kCaption + 0.5));
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_paint(cr);
  const double second = Paint(cr, left, 0.0, height) + kGap;
  Paint(cr, right, second, height);
  Caption(cr, argv[4], 0.0);
  Caption(cr, argv[6], second);
  const bool written = cairo_surface_write_to_png(out, argv[1]) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  for (cairo_surface_t* s : {out, left, right}) cairo_surface_destroy(s);
  if (!written) std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
  return written ? 0 : 1;
}
