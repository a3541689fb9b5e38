#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

namespace bombo {

// Decodes a RIFF/WAVE file of 16-bit PCM, mono or stereo, into a clip named `name`. Chunks
// other than "fmt " and "data" are skipped; a data chunk that claims more bytes than the file
// holds is cut to the whole frames present (as streaming writers leave it). Anything else, or
// no fmt or data chunk, gives nothing.
std::optional<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, std::string name);

// Reads and decodes a WAV file as ParseWav does; nothing when it cannot be read.
std::optional<AudioClip> ReadWavFile(const std::filesystem::path& file, std::string name);

}  // namespace bombo
