#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bombo {

// A sound as loaded or made in code: 16-bit PCM frames, interleaved when stereo.
struct AudioClip {
  std::string name;
  double length = 0.0;                // seconds
  int sampleRate = 0;                 // frames per second
  int channels = 0;                   // 1 or 2
  std::vector<std::int16_t> samples;  // empty for a clip that only has a length

  // A clip of `length` seconds with no samples: it sounds as silence but times like a real one,
  // which is all the headless game and the tests need.
  static AudioClip Silent(std::string name, double length);
};

}  // namespace bombo
