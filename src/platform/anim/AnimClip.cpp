#include "platform/anim/AnimClip.h"

#include <algorithm>

namespace bombo {

glm::vec4 AnimTrack::Sample(float time) const {
  if (keys.empty()) return glm::vec4(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key after `time`; the one before it is at or before `time`, so the span is never
  // zero even when two keys share a time.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const auto prev = next - 1;
  const float fraction = (time - prev->time) / (next->time - prev->time);
  return glm::mix(prev->value, next->value, fraction);
}

AnimClip AnimClip::Tween(std::string name, float length, std::string path, AnimProperty property,
                         glm::vec4 from, glm::vec4 to) {
  AnimClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.tracks.push_back({std::move(path), property, {{0.0f, from}, {length, to}}});
  return clip;
}

}  // namespace bombo
