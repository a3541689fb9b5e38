/*
 * Plays clips through SDL2_mixer by tying each started voice to one channel from a pool.
 * StartVoice gets the clip's converted chunk, takes a free channel and records the pair; StopVoice
 * undoes this and returns the channel. The pool and the voice map must agree: a channel is either
 * free or held by one voice. A clip that plays to its end still holds its channel until StopVoice
 * is called for its voice.
 */
#include "platform/sdl/SdlMixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"

namespace bombo {

namespace {

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64; NaN and infinities give full volume. Clamping
// also matters because the mixer takes a negative volume as a query and would change nothing.
int MixerVolume(float volume) {
  if (!std::isfinite(volume)) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // Small buffers keep a ball's knock close to its collision.
  if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may have opened with another format than the one requested, so clips are converted
  // to what the mixer reports.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  return std::make_unique<SdlMixerAudioBackend>(Key{}, rate, format, channels);
}

SdlMixerAudioBackend::SdlMixerAudioBackend(Key, int rate, Uint16 format, int channels)
    : rate_(rate), format_(format), deviceChannels_(channels) {
  // Drops the mixer's default channels so that its count matches `allocated_`, which starts at 0.
  Mix_AllocateChannels(0);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  // The order matters: channels stop before their chunks are freed, and chunks go before the bytes
  // they point into and before the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns null for a clip that is empty, has an unusable layout or fails to convert. That result
// is kept too, so such a clip is not tried again.
Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto found = chunks_.find(clip.get()); found != chunks_.end()) return found->second.chunk;
  Converted converted;
  converted.clip = clip;
  if (!clip->samples.empty() && clip->sampleRate > 0 &&
      (clip->channels == 1 || clip->channels == 2)) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate,
                          format_, static_cast<Uint8>(deviceChannels_), rate_) >= 0) {
      const auto bytes = static_cast<int>(clip->samples.size() * sizeof(std::int16_t));
      // SDL converts in place and may need `len_mult` times the source size on the way; `len_cvt`
      // is the length it ends with.
      converted.bytes.resize(static_cast<std::size_t>(bytes) *
                             static_cast<std::size_t>(cvt.len_mult));
      std::memcpy(converted.bytes.data(), clip->samples.data(), static_cast<std::size_t>(bytes));
      cvt.buf = converted.bytes.data();
      cvt.len = bytes;
      if (SDL_ConvertAudio(&cvt) == 0) {
        converted.bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
        // The chunk points into our bytes; freeing it leaves them to us.
        converted.chunk =
            Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
      }
    }
  }
  Mix_Chunk* chunk = converted.chunk;
  // Moving the vector keeps its heap buffer, so the chunk's pointer into it stays valid.
  chunks_.emplace(clip.get(), std::move(converted));
  return chunk;
}

int SdlMixerAudioBackend::TakeChannel() {
  if (freeChannels_.empty()) {
    // The pool starts at 8 and then doubles: 8, 16, 32. New channels are pushed highest first, so
    // the lowest is taken first.
    const int more = std::max(8, allocated_);
    Mix_AllocateChannels(allocated_ + more);
    for (int channel = allocated_ + more - 1; channel >= allocated_; --channel)
      freeChannels_.push_back(channel);
    allocated_ += more;
  }
  const int channel = freeChannels_.back();
  freeChannels_.pop_back();
  return channel;
}

void SdlMixerAudioBackend::StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip,
                                      float volume, bool loop) {
  // Restarting a voice first gives back its old channel, which would otherwise be lost when the
  // map entry is overwritten.
  StopVoice(voice);
  if (!clip) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  const int channel = TakeChannel();
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    freeChannels_.push_back(channel);
    return;
  }
  // A voice started during a pause waits at its beginning.
  if (paused_) Mix_Pause(channel);
  voices_[voice] = channel;
}

void SdlMixerAudioBackend::StopVoice(VoiceId voice) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  Mix_HaltChannel(found->second);
  freeChannels_.push_back(found->second);
  voices_.erase(found);
}

void SdlMixerAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  if (auto found = voices_.find(voice); found != voices_.end())
    Mix_Volume(found->second, MixerVolume(volume));
}

void SdlMixerAudioBackend::SetMasterVolume(float volume) {
  Mix_MasterVolume(MixerVolume(volume));
}

void SdlMixerAudioBackend::SetPaused(bool paused) {
  // Remembered because Mix_Pause acts only on channels already playing; StartVoice checks it for
  // later ones.
  paused_ = paused;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
  auto found = voices_.find(voice);
  return found == voices_.end() ? -1 : found->second;
}

bool SdlMixerAudioBackend::Sounding(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

int SdlMixerAudioBackend::MixerMasterVolume() const {
  return Mix_MasterVolume(-1);
}

}  // namespace bombo
