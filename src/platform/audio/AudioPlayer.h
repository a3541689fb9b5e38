#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace bombo {

class AudioSystem;
class SceneObject;

// The sound source of one scene object: a clip it plays, once or looping, at its volume, and
// one-shot sounds played over it. It plays by the audio system's real-time clock, and only
// while its object is shown: hiding the object stops it.
class AudioPlayer {
 public:
  // A silent player for `owner`, known to its game's audio system until destroyed.
  explicit AudioPlayer(SceneObject& owner);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Sets the clip Play plays; a different clip stops the one playing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  // The clip Play plays; may be null.
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // Sets the volume, clamped to 0..1 (not a number counts as 0); sounds playing follow it.
  void SetVolume(float volume);
  // The volume, 0..1.
  float Volume() const { return volume_; }
  // Sets whether Play repeats the clip until stopped; applies from the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  // Whether Play repeats the clip until stopped.
  bool Loop() const { return loop_; }

  // Plays the clip from its beginning, cutting off what it played. Does nothing, and records
  // nothing, without a clip or while the object is hidden. A clip of no length is recorded but
  // never plays.
  void Play();
  // Plays `clip` once over whatever plays, at the volume times `volumeScale` (clamped to 0..1,
  // not a number counts as 0); recorded like Play, and ignored in the same cases.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot; safe when nothing plays.
  void Stop();
  // Whether the clip Play started is still sounding: until its length has passed in real time,
  // or until stopped when looping.
  bool IsPlaying() const { return main_.has_value(); }
  // How far into the clip Play started the player is, in seconds; 0 when not playing.
  double Time() const { return main_ ? main_->time : 0.0; }
  // How many one-shots are still sounding.
  std::size_t OneShotCount() const { return oneShots_.size(); }

 private:
  friend class AudioSystem;

  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float scale = 1.0f;
    bool loop = false;
    double time = 0.0;
  };

  // Moves every voice on by `seconds`; voices whose clip ran out end.
  void Advance(double seconds);
  // Records the sound and starts a voice for it, unless the clip has no length.
  std::optional<Voice> Start(std::shared_ptr<const AudioClip> clip, float scale, bool loop);
  void StopMain();

  SceneObject& owner_;
  AudioSystem& system_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
};

}  // namespace bombo
