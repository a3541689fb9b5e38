#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace bombo {

// A back end that plays nothing and only keeps track of what it was told: the headless game's
// output, and what tests look at to see what a window would hear.
class SilentAudioBackend final : public AudioBackend {
 public:
  // A voice as it was started, with its latest volume.
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
  };

  // Keeps the voice as sounding.
  void StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume,
                  bool loop) override;
  // Forgets the voice.
  void StopVoice(VoiceId voice) override;
  // Notes the voice's new volume.
  void SetVoiceVolume(VoiceId voice, float volume) override;
  // Notes the master volume.
  void SetMasterVolume(float volume) override { master_ = volume; }
  // Notes whether everything is paused.
  void SetPaused(bool paused) override { paused_ = paused; }

  // The voices started and not stopped, by id.
  const std::map<VoiceId, Voice>& Voices() const { return voices_; }
  // How many voices were ever started.
  std::size_t StartCount() const { return starts_; }
  // The master volume last set.
  float MasterVolume() const { return master_; }
  // Whether everything is paused.
  bool Paused() const { return paused_; }

 private:
  std::map<VoiceId, Voice> voices_;
  std::size_t starts_ = 0;
  float master_ = 1.0f;
  bool paused_ = false;
};

}  // namespace bombo
