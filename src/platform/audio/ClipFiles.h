#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"

namespace bombo {

// Reads the sound `file` (a path without its extension) in the form this system's build ships
// its sounds: WAV on the desktop (WavClips.cpp), Ogg Vorbis in the browser, where the download
// is what counts. Nothing when it cannot be read.
std::optional<AudioClip> ReadClipFile(const std::filesystem::path& file, std::string name);

}  // namespace bombo
