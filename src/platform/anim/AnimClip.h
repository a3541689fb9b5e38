#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace bombo {

// What a track of a clip drives on its target object.
enum class AnimProperty {
  LocalPosition,  // xyz, in the parent's units
  LocalEuler,     // xyz, degrees, through SceneObject::SetLocalEuler
  LocalScale,     // x
  Color,          // xyzw: the interface element's colour if there is one, else the visual's
  Fill,           // x: the interface element's fill fraction
  Active,         // x: above 0.5 shows the target, else hides it
};

// One key of a track: the value the property has at `time` seconds into the clip.
struct Keyframe {
  float time = 0.0f;
  glm::vec4 value{0.0f};
};

// One property of one object over the length of a clip, linear between its keys.
struct AnimTrack {
  // The target below the animator's object, as a path of child names ("Arm/Ball"); "" is the
  // animator's object itself. A path that finds nothing leaves the track idle.
  std::string path;
  AnimProperty property = AnimProperty::LocalPosition;
  // In time order (the animator sorts them when the clip's state is added).
  std::vector<Keyframe> keys;

  // The value at `time`: linear between the keys around it, the first or last key outside them,
  // zero when there are no keys.
  glm::vec4 Sample(float time) const;
};

// A named moment of a clip that calls into game code when playback reaches it.
struct AnimEvent {
  float time = 0.0f;
  std::string name;
  std::function<void()> action;
};

// A piece of animation as an artist would author it: tracks that move things, events that call
// game code, a length, and whether it starts over when it reaches the end.
struct AnimClip {
  std::string name;
  float length = 0.0f;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  // In time order (the animator sorts them, keeping the order of events at the same time).
  std::vector<AnimEvent> events;

  // A clip that plays once, taking one property of `path` from `from` to `to` over `length`.
  static AnimClip Tween(std::string name, float length, std::string path, AnimProperty property,
                        glm::vec4 from, glm::vec4 to);
};

}  // namespace bombo
