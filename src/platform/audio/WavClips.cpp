/*
 * Resolves an extensionless clip path to a WAV file and has it decoded.
 */
#include "platform/audio/ClipFiles.h"

#include "platform/audio/WavReader.h"

namespace bombo {

std::optional<AudioClip> ReadClipFile(const std::filesystem::path& file, std::string name) {
  auto wav = file;
  // Appending keeps a dotted name whole: "hit.2" becomes "hit.2.wav".
  wav += ".wav";
  return ReadWavFile(wav, std::move(name));
}

}  // namespace bombo
