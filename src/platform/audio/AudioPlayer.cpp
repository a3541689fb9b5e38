/*
 * Keeps one main voice and a list of one-shots, timing each by the seconds passed to Advance
 * rather than by asking the back end. Play and PlayOneShot both go through Start, which records
 * the sound and then obtains a voice id from the audio system. Voices end through Stop, StopMain
 * or Advance, each of which also tells the system. The system holds a plain pointer to this player
 * between constructor and destructor, so it must outlive the player.
 */
#include "platform/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace bombo {
namespace {

// The test for not a number comes first because std::clamp would pass such a value through.
float Clamp01(float value) {
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// Frame times summed in floating point can fall a hair short of the clip's length (ten 0.1 s
// frames make 0.9999...): a clip should still end on the frame that reaches its length.
constexpr double kEndSlack = 1e-9;

// Also keeps a zero length from reaching the fmod in Advance, where it would turn a looping
// voice's time into not a number.
bool Audible(const AudioClip& clip) {
  return std::isfinite(clip.length) && clip.length > 0.0;
}

}  // namespace

AudioPlayer::AudioPlayer(SceneObject& owner)
    : owner_(owner), system_(owner.GetScene().GetGame().Audio()) {
  system_.Register(*this);
}

AudioPlayer::~AudioPlayer() {
  Stop();
  system_.Unregister(*this);
}

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip != clip_) StopMain();
  clip_ = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  if (main_) system_.SetVoiceVolume(main_->id, volume_ * main_->scale);
  // Each voice keeps its own scale, so a one-shot started at 0.4 sounds at 0.2 once the volume is
  // 0.5.
  for (const Voice& voice : oneShots_) system_.SetVoiceVolume(voice.id, volume_ * voice.scale);
}

void AudioPlayer::Play() {
  if (!clip_ || !owner_.ActiveInHierarchy()) return;
  StopMain();
  main_ = Start(clip_, 1.0f, loop_);
}

void AudioPlayer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || !owner_.ActiveInHierarchy()) return;
  if (auto voice = Start(std::move(clip), Clamp01(volumeScale), false))
    oneShots_.push_back(std::move(*voice));
}

void AudioPlayer::Stop() {
  StopMain();
  for (const Voice& voice : oneShots_) system_.StopVoice(voice.id);
  oneShots_.clear();
}

std::optional<AudioPlayer::Voice> AudioPlayer::Start(std::shared_ptr<const AudioClip> clip,
                                                     float scale, bool loop) {
  const float volume = volume_ * scale;
  system_.Record(*clip, volume, owner_.Name());
  if (!Audible(*clip)) return std::nullopt;
  // The voice takes its copy of the clip before the next line moves the pointer away.
  Voice voice{0, clip, scale, loop, 0.0};
  voice.id = system_.StartVoice(std::move(clip), volume, loop);
  return voice;
}

void AudioPlayer::StopMain() {
  if (!main_) return;
  system_.StopVoice(main_->id);
  main_.reset();
}

void AudioPlayer::Advance(double seconds) {
  // Moves a voice on; false once it has run out.
  const auto advance = [seconds](Voice& voice) {
    voice.time += seconds;
    const double length = voice.clip->length;
    if (voice.loop) {
      // Keeps the overshoot so loops don't drift: at 1.9 s of a 2 s clip, a 0.3 s step gives 2.2,
      // which wraps to 0.2.
      voice.time = std::fmod(voice.time, length);
      return true;
    }
    return voice.time < length - kEndSlack;
  };
  if (main_ && !advance(*main_)) StopMain();
  std::erase_if(oneShots_, [&](Voice& voice) {
    if (advance(voice)) return false;
    system_.StopVoice(voice.id);
    return true;
  });
}

}  // namespace bombo
