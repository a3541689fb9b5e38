/*
 * Checks when the interface's own sounds play and how loud: the menu button, the button click and
 * the flag panels. The Sounds fixture gives the components named silent clips and stores an
 * effects volume of 0.4, so each test can read from the audio system's record which clips played,
 * in what order and at what volume. The menu button and the click follow the effects switch at
 * each press, whereas the flag panel goes by the result of its last CargaVolumen.
 */
#include <gtest/gtest.h>

#include <string>

#include "JuegoGame.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "presentation/AudioBanderas.h"
#include "presentation/AudioBotones.h"
#include "presentation/AudioMenuBtn.h"

namespace bombo {
namespace {

using test::JuegoGame;

// The interface's sounds with clips of their own, so that what plays is recorded.
struct Sounds : JuegoGame {
  // The base has already opened the scene, so the components exist and only their clips are
  // replaced.
  Sounds() {
    AudioSystem& audio = game.Audio();
    audio.SetMasterVolume(1.0f);
    menuBtn().clipOn = audio.AddClip("sfx/menu_on", AudioClip::Silent("", 0.3));
    menuBtn().clipOff = audio.AddClip("sfx/menu_off", AudioClip::Silent("", 0.3));
    botones().audMi->SetClip(audio.AddClip("sfx/boton", AudioClip::Silent("", 0.3)));
    // Both flag panels carry the component. The clips go in the order launch, grow, shrink, which
    // AudioLanza, AudioAgranda and AudioEncoje rely on.
    for (const char* panel : {"Canvas/Banderas", "Canvas/Menu/BanderasMenu"})
      Get<AudioBanderas>(panel).cliAudio = {
          audio.AddClip("sfx/bandera_lanza", AudioClip::Silent("", 0.3)),
          audio.AddClip("sfx/bandera_agranda", AudioClip::Silent("", 0.3)),
          audio.AddClip("sfx/bandera_encoje", AudioClip::Silent("", 0.3))};
    // Stored after the scene opened, so a sound recorded at 0.4 shows that the volume was read
    // later than that.
    prefs->SetFloat("VolumenFx", 0.4f);
    audio.ClearPlayed();
  }
  AudioMenuBtn& menuBtn() { return Get<AudioMenuBtn>("Canvas/Menu/AudioMenuBtn"); }
  AudioBotones& botones() { return Get<AudioBotones>("Canvas/AudioBotones"); }
  AudioBanderas& banderas() { return Get<AudioBanderas>("Canvas/Banderas"); }
  // Clip names in the order they were played, so that comparing whole lists also catches extra or
  // repeated sounds.
  std::vector<std::string> Clips() {
    std::vector<std::string> clips;
    for (const auto& played : game.Audio().Played()) clips.push_back(played.clip);
    return clips;
  }
};

// The menu button's sounds and the click follow the effects switch: off, their player is set
// to volume 0, which also silences a sound already playing.
struct Click {
  const char* name;
  // Takes the fixture as an argument because the cases are built before any test has a game.
  std::function<void(Sounds&)> press;
  std::function<AudioPlayer&(Sounds&)> player;
  const char* clip;
  friend void PrintTo(const Click& c, std::ostream* out) { *out << c.name; }
};

class EffectsSwitch : public ::testing::TestWithParam<Click> {};

TEST_P(EffectsSwitch, PlaysAtTheEffectsVolumeOrSilencesItsPlayer) {
  Sounds g;
  GetParam().press(g);
  ASSERT_EQ(g.Clips(), std::vector<std::string>{GetParam().clip});
  EXPECT_FLOAT_EQ(g.game.Audio().Played()[0].volume, 0.4f);
  AudioPlayer& player = GetParam().player(g);
  // The sound must still be running here, or the volume of 0 below would not show that a playing
  // sound is silenced.
  ASSERT_TRUE(player.IsPlaying());
  // 1 switches effects off; 0 is on.
  g.prefs->SetInt("BtnFx", 1);
  g.game.Audio().ClearPlayed();
  GetParam().press(g);
  EXPECT_TRUE(g.Clips().empty());
  EXPECT_EQ(player.Volume(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, EffectsSwitch,
    ::testing::Values(
        Click{"menuOn", [](Sounds& g) { g.menuBtn().AudioMenuOn(); },
              [](Sounds& g) -> AudioPlayer& { return *g.menuBtn().audMi; }, "sfx/menu_on"},
        Click{"menuOff", [](Sounds& g) { g.menuBtn().AudioMenuOff(); },
              [](Sounds& g) -> AudioPlayer& { return *g.menuBtn().audMi; }, "sfx/menu_off"},
        Click{"buttonClick", [](Sounds& g) { g.botones().BtnAudio(); },
              [](Sounds& g) -> AudioPlayer& { return *g.botones().audMi; }, "sfx/boton"}),
    [](const auto& info) { return std::string(info.param.name); });

// The volume is in place once the scene opens, before any click has set it.
TEST(AudioBotones, StartsAtTheStoredEffectsVolume) {
  JuegoGame g;
  EXPECT_EQ(g.Get<AudioBotones>("Canvas/AudioBotones").audMi->Volume(),
            g.prefs->GetFloat("VolumenFx"));
}

// The flag panel's sounds follow what its last CargaVolumen found: effects and master sound on.
TEST(AudioBanderas, PlaysOnlyAfterACheckThatFoundEffectsAndMasterSoundOn) {
  Sounds g;
  AudioBanderas& sounds = g.banderas();
  sounds.AudioLanza();  // on at creation
  EXPECT_EQ(g.Clips(), std::vector<std::string>{"sfx/bandera_lanza"});

  g.prefs->SetInt("BtnFx", 1);
  // Keeps the answer "off" for the calls that follow, whatever the switch says later.
  sounds.CargaVolumen();
  g.prefs->SetInt("BtnFx", 0);  // changed after the check: still silent
  g.game.Audio().ClearPlayed();
  sounds.AudioLanza();
  sounds.AudioAgranda();
  sounds.AudioEncoje();
  EXPECT_TRUE(g.Clips().empty());

  // Effects are on again by now, so only the master volume can silence the sound: 0.5 does not
  // count as on.
  g.game.Audio().SetMasterVolume(0.5f);
  sounds.CargaVolumen();
  sounds.AudioAgranda();
  EXPECT_TRUE(g.Clips().empty());

  g.game.Audio().SetMasterVolume(1.0f);
  // Without this new check the panel would stay silent, still holding the answer found at 0.5.
  sounds.CargaVolumen();
  sounds.AudioAgranda();
  sounds.AudioEncoje();
  EXPECT_EQ(g.Clips(), (std::vector<std::string>{"sfx/bandera_agranda", "sfx/bandera_encoje"}));
  EXPECT_FLOAT_EQ(g.game.Audio().Played()[0].volume, 0.4f);
}

// The panel's animation calls them: out it launches and grows, back in it shrinks.
TEST(AudioBanderas, TheFlagPanelsAnimationPlaysItsSounds) {
  Sounds g;
  ASSERT_TRUE(g.Press("BtnBanderas"));
  // Lets the panel's animation run through, since the sounds are called from it and not from the
  // press.
  g.driver.RunFor(1.0);
  ASSERT_TRUE(g.Press("BtnBanderas"));
  g.driver.RunFor(1.0);
  std::vector<std::string> flags;
  // Keeps only the panel's sounds, as the button presses may record others.
  for (const auto& clip : g.Clips())
    if (clip.starts_with("sfx/bandera")) flags.push_back(clip);
  EXPECT_EQ(flags, (std::vector<std::string>{"sfx/bandera_lanza", "sfx/bandera_agranda",
                                             "sfx/bandera_encoje"}));
}

}  // namespace
}  // namespace bombo
