/*
 * Turns the bytes of a WAV file into a clip in two stages: a walk over the chunks notes where the
 * format and the samples lie, then the format is checked and the samples are copied out.
 * ReadWavFile loads the whole file into memory and passes it to ParseWav. The small byte helpers
 * check no bounds, so ParseWav compares lengths before it calls them.
 */
#include "platform/audio/WavReader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace bombo {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
// WAVE_FORMAT_EXTENSIBLE: some tools write it even for plain PCM; the sub-format says which.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Puts the low byte first whatever the machine's own byte order: the bytes 0x44 0xAC give 0xAC44,
// which is 44100.
std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

bool TagIs(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
  for (std::size_t i = 0; i < 4; ++i)
    if (bytes[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
  return true;
}

}  // namespace

std::optional<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, std::string name) {
  if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) return {};

  std::optional<std::span<const std::uint8_t>> format;
  std::optional<std::span<const std::uint8_t>> data;
  std::size_t at = 12;
  // A chunk header takes 8 bytes, a tag and a size; a shorter tail is ignored.
  while (at + 8 <= bytes.size()) {
    const std::size_t size = U32(bytes, at + 4);
    const std::size_t start = at + 8;
    const std::size_t available = bytes.size() - start;
    if (TagIs(bytes, at, "fmt ")) {
      // A cut format chunk is refused, while a cut data chunk below still yields the samples that
      // are there.
      if (size > available) return {};
      format = bytes.subspan(start, size);
    } else if (TagIs(bytes, at, "data")) {
      data = bytes.subspan(start, std::min(size, available));
    }
    if (size > available) break;
    // Chunks are padded to an even length.
    at = start + size + (size & 1u);
  }
  // The fields read below end at byte 16 of the format chunk.
  if (!format || !data || format->size() < 16) return {};

  std::uint16_t tag = U16(*format, 0);
  if (tag == kFormatExtensible) {
    // The sub-format GUID starts 8 bytes into the extension; its first two bytes are the tag.
    if (format->size() < 40) return {};
    tag = U16(*format, 24);
  }
  const int channels = U16(*format, 2);
  const std::uint32_t rate = U32(*format, 4);
  const int blockAlign = U16(*format, 12);
  const int bits = U16(*format, 14);
  // The block size must be 2 for mono or 4 for stereo, which also keeps the division below from
  // dividing by zero.
  if (tag != kFormatPcm || bits != 16 || (channels != 1 && channels != 2) || rate == 0 ||
      rate > 1'000'000 || blockAlign != channels * 2)
    return {};

  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = static_cast<int>(rate);
  clip.channels = channels;
  // Whole division drops a partial last frame: 10 bytes of stereo give 2 frames, so 4 samples.
  const std::size_t frames = data->size() / static_cast<std::size_t>(blockAlign);
  clip.samples.resize(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] = static_cast<std::int16_t>(U16(*data, i * 2));
  clip.length = static_cast<double>(frames) / rate;
  return clip;
}

std::optional<AudioClip> ReadWavFile(const std::filesystem::path& file, std::string name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  if (in.bad()) return {};
  return ParseWav(bytes, std::move(name));
}

}  // namespace bombo
