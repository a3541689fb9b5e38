// Draws the game's interface pictures into <out>/<name>.png: the four language flags and the two
// faces of a switch. Plain shapes computed pixel by pixel, written as uncompressed RGBA PNGs, so
// the build needs no image library.
// Usage: bombo_make_sprites OUT_DIR

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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

std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& png, const char* type,
           const std::vector<std::uint8_t>& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Put32(png, Crc(body.data(), body.size()));
}

// The picture as a PNG: RGBA, 8 bits a channel, the pixels in stored deflate blocks.
std::vector<std::uint8_t> Encode(const Picture& picture) {
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < picture.width; ++x) {
      const Rgba c =
          picture.paint((static_cast<float>(x) + 0.5f) / static_cast<float>(picture.width),
                        (static_cast<float>(y) + 0.5f) / static_cast<float>(picture.height));
      raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
    }
  }
  std::vector<std::uint8_t> zlib{0x78, 0x01};
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    const std::size_t size = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + size == raw.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<std::uint8_t>(size & 0xFF));
    zlib.push_back(static_cast<std::uint8_t>(size >> 8));
    zlib.push_back(static_cast<std::uint8_t>(~size & 0xFF));
    zlib.push_back(static_cast<std::uint8_t>((~size >> 8) & 0xFF));
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                raw.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
    if (last) break;
  }
  Put32(zlib, (b << 16) | a);

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(picture.width));
  Put32(header, static_cast<std::uint32_t>(picture.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", {});
  return png;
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
    const auto png = Encode(picture);
    std::ofstream file(out / (std::string(name) + ".png"), std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file) {
      std::fprintf(stderr, "bombo_make_sprites: cannot write %s\n", name);
      return 1;
    }
  }
  return 0;
}
