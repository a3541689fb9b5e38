/*
 * Keeps a table of voices by id in step with the start, stop and volume calls, without making a
 * sound.
 */
#include "platform/audio/SilentAudioBackend.h"

namespace bombo {

void SilentAudioBackend::StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                                    float volume, bool loop) {
  // Starting an id again replaces its voice but still counts as another start.
  voices_.insert_or_assign(voice, Voice{std::move(clip), volume, loop});
  ++starts_;
}

void SilentAudioBackend::StopVoice(VoiceId voice) {
  voices_.erase(voice);
}

void SilentAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

}  // namespace bombo
