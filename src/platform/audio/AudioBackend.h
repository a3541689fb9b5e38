#pragma once

#include <cstdint>
#include <memory>

namespace bombo {

struct AudioClip;

// Names one sound being played: a player's clip or one of its one-shots.
using VoiceId = std::uint64_t;

// Where the sound goes: a device, or nowhere. The audio system keeps time and decides what
// plays; the back end is only told, so the game behaves the same whatever it is.
class AudioBackend {
 public:
  virtual ~AudioBackend();

  // A voice starts `clip` from its beginning at `volume` (0..1, before the master volume).
  virtual void StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume,
                          bool loop) = 0;
  // A voice ends: stopped, restarted as a new voice, or out of clip in the system's time. A
  // back end that already finished it ignores the call.
  virtual void StopVoice(VoiceId voice) = 0;
  // A voice's volume changes (0..1, before the master volume).
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  // The volume every voice is scaled by changes (0..1).
  virtual void SetMasterVolume(float volume) = 0;
  // Every voice halts where it is, or carries on.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace bombo
