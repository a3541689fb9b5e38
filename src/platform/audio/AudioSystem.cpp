/*
 * Connects players to a replaceable back end, and keeps the clip cache, the clock and the record
 * of sounds played. Update moves every registered player on by real time; players call back here
 * to start, stop and adjust voices, and those calls are forwarded. Master volume and pause state
 * are kept here as well as sent on, so that a new back end can be brought to the same state. There
 * is always a back end, a silent one when none is given.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/ClipFiles.h"
#include "platform/audio/SilentAudioBackend.h"

namespace bombo {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, std::filesystem::path resourceDir)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()),
      resourceDir_(std::move(resourceDir)) {
  backend_->SetMasterVolume(master_);
}

AudioSystem::~AudioSystem() = default;

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view path) {
  // A null entry counts as found: a file that failed to load is not tried again, though AddClip
  // can still replace the entry.
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  std::string key(path);
  std::shared_ptr<const AudioClip> clip;
  if (auto loaded = ReadClipFile(resourceDir_ / key, key))
    clip = std::make_shared<const AudioClip>(std::move(*loaded));
  clips_.emplace(std::move(key), clip);
  return clip;
}

std::shared_ptr<const AudioClip> AudioSystem::AddClip(std::string path, AudioClip clip) {
  if (clip.name.empty()) clip.name = path;
  auto shared = std::make_shared<const AudioClip>(std::move(clip));
  clips_.insert_or_assign(std::move(path), shared);
  return shared;
}

void AudioSystem::SetMasterVolume(float volume) {
  // Not a number means full volume here, unlike a player's own volume, where it means 0.
  master_ = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterVolume(master_);
}

void AudioSystem::Update(double realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds <= 0.0) return;
  // The clock runs on during a pause, so sounds recorded then still get current times, while
  // voices stay where they are.
  now_ += realSeconds;
  if (paused_) return;
  // Advance must not create or destroy players, since that would change the list during this walk.
  for (AudioPlayer* player : players_) player->Advance(realSeconds);
}

void AudioSystem::Pause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  backend_->SetPaused(paused);
}

std::unique_ptr<AudioBackend> AudioSystem::SwapBackend(std::unique_ptr<AudioBackend> next) {
  // Stopping comes before the exchange so that the old back end, which knows these voices, is the
  // one told to end them. They are not restarted on the new one.
  for (AudioPlayer* player : players_) player->Stop();
  std::unique_ptr<AudioBackend> old =
      std::exchange(backend_, next ? std::move(next) : std::make_unique<SilentAudioBackend>());
  backend_->SetMasterVolume(master_);
  backend_->SetPaused(paused_);
  return old;
}

void AudioSystem::Register(AudioPlayer& player) {
  players_.push_back(&player);
}

void AudioSystem::Unregister(AudioPlayer& player) {
  std::erase(players_, &player);
}

VoiceId AudioSystem::StartVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  // Taking a new number for each voice keeps a late stop for a finished sound from ending a newer
  // one.
  const VoiceId voice = nextVoice_++;
  backend_->StartVoice(voice, std::move(clip), volume, loop);
  return voice;
}

void AudioSystem::StopVoice(VoiceId voice) {
  backend_->StopVoice(voice);
}

void AudioSystem::SetVoiceVolume(VoiceId voice, float volume) {
  backend_->SetVoiceVolume(voice, volume);
}

void AudioSystem::Record(const AudioClip& clip, float volume, const std::string& object) {
  played_.push_back({now_, clip.name, volume, object});
}

}  // namespace bombo
