// The browser build ships its sounds as Ogg Vorbis, a tenth of the WAVs' download; they are
// decoded once, when loaded, into the same 16-bit clips the desktop reads from WAV files.
#include <vorbis/vorbisfile.h>

#include <cstdio>

#include "platform/audio/ClipFiles.h"

namespace bombo {

std::optional<AudioClip> ReadClipFile(const std::filesystem::path& file, std::string name) {
  auto ogg = file;
  ogg += ".ogg";
  OggVorbis_File vorbis;
  if (ov_fopen(ogg.c_str(), &vorbis) != 0) return std::nullopt;
  const vorbis_info* info = ov_info(&vorbis, -1);
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = info ? static_cast<int>(info->rate) : 0;
  clip.channels = info ? info->channels : 0;
  char buffer[16384];
  int section = 0;
  bool broken = clip.sampleRate <= 0 || (clip.channels != 1 && clip.channels != 2);
  while (!broken) {
    // Little-endian signed 16-bit samples, as the clips hold them.
    const long read = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section);
    if (read == 0) break;
    if (read < 0) {
      broken = true;
      break;
    }
    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
    clip.samples.insert(clip.samples.end(), samples, samples + read / 2);
  }
  ov_clear(&vorbis);
  if (broken) return std::nullopt;
  clip.length = static_cast<double>(clip.samples.size() / static_cast<std::size_t>(clip.channels)) /
                clip.sampleRate;
  return clip;
}

}  // namespace bombo
