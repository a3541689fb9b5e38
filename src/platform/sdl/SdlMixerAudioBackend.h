#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace bombo {

// Sound out of the computer's speakers through SDL2_mixer: every voice on a mixer channel of its
// own, its volume the channel's, the master volume the mixer's. Each clip is converted to the
// device's format once, on its first voice, and kept.
class SdlMixerAudioBackend final : public AudioBackend {
 public:
  // Only Open can make one.
  class Key {
    friend class SdlMixerAudioBackend;
    Key() = default;
  };

  // Used by Open, once the device is open with this format.
  SdlMixerAudioBackend(Key, int rate, Uint16 format, int channels);
  // Opens the default sound device; null, with SDL's reason in `error`, when there is none.
  static std::unique_ptr<SdlMixerAudioBackend> Open(std::string* error = nullptr);
  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  // Plays the clip from its start on a free channel.
  void StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume,
                  bool loop) override;
  // Halts the voice's channel and frees it.
  void StopVoice(VoiceId voice) override;
  // Sets the voice's channel volume.
  void SetVoiceVolume(VoiceId voice, float volume) override;
  // Sets the mixer's master volume.
  void SetMasterVolume(float volume) override;
  // Pauses or resumes every channel.
  void SetPaused(bool paused) override;

  // The mixer channel a voice plays on, or -1 when it has none (stopped, or a clip with no
  // samples).
  int ChannelOf(VoiceId voice) const;
  // Whether the voice's channel is still sounding.
  bool Sounding(VoiceId voice) const;
  // How many clips have been converted and kept.
  std::size_t ConvertedClips() const { return chunks_.size(); }
  // The mixer's master volume, 0..128.
  int MixerMasterVolume() const;

 private:
  struct Converted {
    std::shared_ptr<const AudioClip> clip;  // keeps the key alive
    std::vector<std::uint8_t> bytes;        // the device-format samples the chunk points into
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  int TakeChannel();

  int rate_;
  Uint16 format_;
  int deviceChannels_;
  bool paused_ = false;
  std::map<const AudioClip*, Converted> chunks_;
  std::map<VoiceId, int> voices_;
  std::vector<int> freeChannels_;
  int allocated_ = 0;
};

}  // namespace bombo
