/*
 * Builds a clip around a length stored as given; AudioPlayer refuses to start zero, negative or
 * non-finite ones.
 */
#include "platform/audio/AudioClip.h"

namespace bombo {

AudioClip AudioClip::Silent(std::string name, double length) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.sampleRate = 44100;
  clip.channels = 1;
  return clip;
}

}  // namespace bombo
