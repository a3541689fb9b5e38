/*
 * Plays generated clips through a real SdlMixerAudioBackend and checks the outcome both in the
 * backend's own answers and in SDL_mixer's channel state. Most tests drive the backend directly
 * with voice ids they pick themselves, and ChannelOf turns such an id into the channel to ask the
 * mixer about. The last test hands the backend over to a Game and starts the sound through an
 * AudioPlayer instead.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/SdlMixerAudioBackend.h"

namespace bombo {
namespace {

// A second of a 440 Hz tone at 22050 frames a second, mono: a format the device does not use,
// so it must be converted.
std::shared_ptr<const AudioClip> Tone(std::string name = "tone") {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = 22050;
  clip->channels = 1;
  clip->length = 1.0;
  // The step 0.1254 is 2π × 440 / 22050, the phase gained per frame; a peak of 8000 stays well
  // inside the 16-bit range of ±32767.
  for (int i = 0; i < 22050; ++i)
    clip->samples.push_back(static_cast<std::int16_t>(8000 * std::sin(i * 0.1254)));
  return clip;
}

// The tests run without a sound card: SDL's dummy driver mixes in real time and plays nowhere.
class SdlMixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Open, since SDL reads the variable when audio is initialised; the 1
    // overrides a driver already set in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    backend_ = SdlMixerAudioBackend::Open(&why);
    // A fatal failure here skips the test body, so the tests can use backend_ without checking it.
    ASSERT_NE(backend_, nullptr) << why;
  }
  // Each test has its own fixture object, so the clip counts and channels of one test don't carry
  // over to the next.
  std::unique_ptr<SdlMixerAudioBackend> backend_;
};

TEST_F(SdlMixerAudioBackendTest, EachVoicePlaysOnAChannelOfItsOwn) {
  auto clip = Tone();
  backend_->StartVoice(1, clip, 1.0f, false);
  backend_->StartVoice(2, clip, 0.5f, true);
  EXPECT_GE(backend_->ChannelOf(1), 0);
  EXPECT_GE(backend_->ChannelOf(2), 0);
  EXPECT_NE(backend_->ChannelOf(1), backend_->ChannelOf(2));
  EXPECT_TRUE(backend_->Sounding(1));
  EXPECT_TRUE(backend_->Sounding(2));
  // A volume of -1 only queries the channel. The mixer's scale ends at 128, so 0.5 reads back as
  // 64 and 0.25 as 32.
  EXPECT_EQ(Mix_Volume(backend_->ChannelOf(2), -1), MIX_MAX_VOLUME / 2);
  backend_->SetVoiceVolume(2, 0.25f);
  EXPECT_EQ(Mix_Volume(backend_->ChannelOf(2), -1), 32);
}

TEST_F(SdlMixerAudioBackendTest, AClipIsConvertedOnceForAllItsVoices) {
  auto clip = Tone();
  // SDL_mixer allocates eight channels by default, so this many voices at once also needs room
  // beyond those.
  for (VoiceId voice = 1; voice <= 20; ++voice) backend_->StartVoice(voice, clip, 1.0f, false);
  EXPECT_EQ(backend_->ConvertedClips(), 1u);
  backend_->StartVoice(21, Tone("other"), 1.0f, false);
  EXPECT_EQ(backend_->ConvertedClips(), 2u);
  for (VoiceId voice = 1; voice <= 21; ++voice) EXPECT_TRUE(backend_->Sounding(voice)) << voice;
}

TEST_F(SdlMixerAudioBackendTest, AStoppedVoiceFreesItsChannel) {
  auto clip = Tone();
  backend_->StartVoice(1, clip, 1.0f, true);
  // Kept before the stop, because afterwards the voice no longer maps to a channel.
  const int channel = backend_->ChannelOf(1);
  backend_->StopVoice(1);
  EXPECT_EQ(backend_->ChannelOf(1), -1);
  EXPECT_FALSE(Mix_Playing(channel));
  backend_->StopVoice(1);  // already stopped: nothing happens
  backend_->StartVoice(2, clip, 1.0f, false);
  EXPECT_EQ(backend_->ChannelOf(2), channel);
}

TEST_F(SdlMixerAudioBackendTest, TheMasterVolumeIsTheMixers) {
  backend_->SetMasterVolume(0.5f);
  EXPECT_EQ(backend_->MixerMasterVolume(), 64);
  backend_->SetMasterVolume(0.0f);
  EXPECT_EQ(backend_->MixerMasterVolume(), 0);
  backend_->SetMasterVolume(1.0f);
  EXPECT_EQ(backend_->MixerMasterVolume(), MIX_MAX_VOLUME);
}

TEST_F(SdlMixerAudioBackendTest, PausingHaltsEveryVoiceAndNewOnesWait) {
  auto clip = Tone();
  backend_->StartVoice(1, clip, 1.0f, true);
  backend_->SetPaused(true);
  EXPECT_TRUE(Mix_Paused(backend_->ChannelOf(1)));
  backend_->StartVoice(2, clip, 1.0f, false);
  EXPECT_TRUE(Mix_Paused(backend_->ChannelOf(2)));
  backend_->SetPaused(false);
  EXPECT_FALSE(Mix_Paused(backend_->ChannelOf(1)));
  EXPECT_FALSE(Mix_Paused(backend_->ChannelOf(2)));
}

TEST_F(SdlMixerAudioBackendTest, AClipWithNoSamplesTakesNoChannel) {
  // The clip has a length of one second but no samples, so there is nothing to hand to the mixer.
  backend_->StartVoice(1, std::make_shared<AudioClip>(AudioClip::Silent("quiet", 1.0)), 1.0f,
                       false);
  EXPECT_EQ(backend_->ChannelOf(1), -1);
  EXPECT_FALSE(backend_->Sounding(1));
}

TEST_F(SdlMixerAudioBackendTest, TheGamesSoundPlayersReachTheMixer) {
  Log log;
  Prefs prefs(log);
  // Taken before the move, which leaves backend_ null; the pointer is used only while game is
  // alive.
  auto* backend = backend_.get();
  Game game(log, prefs, 1, std::move(backend_));
  game.AddScene("sound", [](Scene& scene) {
    AudioPlayer& player = scene.Create("speaker").AddAudio();
    player.SetClip(scene.GetGame().Audio().AddClip("tone", AudioClip(*Tone())));
    player.SetVolume(0.5f);
    player.Play();
  });
  game.LoadScene("sound");
  game.Frame(1.0 / 60.0);
  EXPECT_EQ(backend->ConvertedClips(), 1u);
  bool sounding = false;
  // The voice id is not chosen by this test, so it looks through the first nine.
  for (VoiceId voice = 1; voice < 10; ++voice) sounding = sounding || backend->Sounding(voice);
  EXPECT_TRUE(sounding);
  game.Audio().Pause(true);
  game.Audio().SetMasterVolume(0.0f);
  EXPECT_EQ(backend->MixerMasterVolume(), 0);
}

}  // namespace
}  // namespace bombo
