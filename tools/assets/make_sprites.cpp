// Draws the game's interface pictures into <out>/<name>.png: the four language flags and the two
// faces of a switch. Plain shapes computed pixel by pixel, written as PNGs by cairo.
// Usage: bombo_make_sprites OUT_DIR

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

constexpr Rgba kClear{0, 0, 0, 0};

// A picture of `width` by `height` whose pixel colours `paint` gives, sampled at pixel centres
// in units where the picture runs from 0 to 1 across and down.
struct Picture {
  int width;
  int height;
  std::function<Rgba(float x, float y)> paint;
};

// Paints the picture into a cairo image and writes it as a PNG; false when the file would not
// take it. Cairo keeps its pixels premultiplied by their alpha, native-endian ARGB.
bool WritePng(const Picture& picture, const std::filesystem::path& file) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < picture.width; ++x) {
      const Rgba c =
          picture.paint((static_cast<float>(x) + 0.5f) / static_cast<float>(picture.width),
                        (static_cast<float>(y) + 0.5f) / static_cast<float>(picture.height));
      const auto premultiplied = [&c](std::uint8_t v) -> std::uint32_t { return v * c.a / 255u; };
      row[x] = (std::uint32_t{c.a} << 24) | (premultiplied(c.r) << 16) | (premultiplied(c.g) << 8) |
               premultiplied(c.b);
    }
  }
  cairo_surface_mark_dirty(surface);
  const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

// --- the flags, 3:2

Picture Spain() {
  return {120, 80, [](float, float y) {
            const bool yellow = y >= 0.25f && y < 0.75f;
            return yellow ? Rgba{241, 191, 0, 255} : Rgba{170, 21, 27, 255};
          }};
}

Picture UnitedStates() {
  return {120, 80, [](float x, float y) {
            const Rgba red{178, 34, 52, 255}, white{255, 255, 255, 255}, blue{60, 59, 110, 255};
            if (x < 0.4f && y < 7.0f / 13.0f) {
              // The canton with rows of stars as dots.
              const float sx = x / 0.4f * 6.0f, sy = y / (7.0f / 13.0f) * 5.0f;
              const float dx = sx - std::floor(sx) - 0.5f, dy = sy - std::floor(sy) - 0.5f;
              return dx * dx + dy * dy < 0.06f ? white : blue;
            }
            return static_cast<int>(y * 13.0f) % 2 == 0 ? red : white;
          }};
}

Picture France() {
  return {120, 80, [](float x, float) {
            if (x < 1.0f / 3.0f) return Rgba{0, 35, 149, 255};
            if (x < 2.0f / 3.0f) return Rgba{255, 255, 255, 255};
            return Rgba{237, 41, 57, 255};
          }};
}

Picture Brazil() {
  return {120, 80, [](float x, float y) {
            const float cx = (x - 0.5f) * 1.5f, cy = y - 0.5f;  // square units
            const float r = std::sqrt(cx * cx + cy * cy);
            if (r < 0.26f) {
              // The blue globe with its white band.
              const float band = cy + 0.35f * cx * cx - 0.02f + cx * 0.1f;
              return std::fabs(band) < 0.035f ? Rgba{255, 255, 255, 255} : Rgba{0, 39, 118, 255};
            }
            if (std::fabs(cx) / 0.64f + std::fabs(cy) / 0.41f < 1.0f) return Rgba{255, 223, 0, 255};
            return Rgba{0, 156, 59, 255};
          }};
}

// --- the switch faces: a rounded track with its knob at the right (on) or the left (off)

Picture Switch(bool on) {
  return {128, 64, [on](float x, float y) {
            const float px = x * 2.0f, py = y;  // square units: 2 across, 1 down
            const float radius = 0.46f;
            const float ex = std::fmax(std::fabs(px - 1.0f) - (1.0f - radius - 0.04f), 0.0f);
            const float ey = py - 0.5f;
            if (ex * ex + ey * ey > radius * radius) return kClear;
            const float knobX = on ? 1.52f : 0.48f;
            const float kx = px - knobX, ky = py - 0.5f;
            if (kx * kx + ky * ky < 0.36f * 0.36f) return Rgba{250, 250, 250, 255};
            return on ? Rgba{52, 199, 89, 255} : Rgba{142, 142, 147, 255};
          }};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: bombo_make_sprites OUT_DIR\n", stderr);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const std::pair<const char*, Picture> pictures[] = {
      {"bandera_es", Spain()},          {"bandera_en", UnitedStates()},
      {"bandera_fr", France()},         {"bandera_pt", Brazil()},
      {"interruptor_on", Switch(true)}, {"interruptor_off", Switch(false)},
  };
  for (const auto& [name, picture] : pictures) {
    if (!WritePng(picture, out / (std::string(name) + ".png"))) {
      std::fprintf(stderr, "bombo_make_sprites: cannot write %s\n", name);
      return 1;
    }
  }
  return 0;
}
