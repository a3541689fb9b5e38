#include <gtest/gtest.h>

#include <string>

#include "JuegoGame.h"
#include "ShellGame.h"
#include "TempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "presentation/Idioma.h"
#include "presentation/Menu.h"

namespace bombo {
namespace {

using test::JuegoGame;
using test::ShellGame;
using test::TempDir;

constexpr const char* kOn = "interruptor_on";
constexpr const char* kOff = "interruptor_off";

// The settings menu of the game scene, with the drum's running sound audible.
struct Settings : JuegoGame {
  Settings() {
    drum().SetClip(game.Audio().AddClip("sfx/bombo", AudioClip::Silent("", 2.0)));
    drum().SetLoop(true);
  }
  Menu& menu() { return Get<Menu>("Canvas/Menu"); }
  AudioPlayer& drum() { return *Object("Bombo").Audio(); }
  std::string Face(const std::string& button) { return Button("Menu/" + button).Sprite(); }
  UiElement& Slider(const char* name) { return Button(std::string("Menu/") + name); }
  float Fill(const char* slider) {
    return Object(std::string("Canvas/Menu/") + slider + "/Relleno").Ui()->Fill();
  }
  // Presses a slider at `value` of its width, as a player's finger would.
  void PressSlider(const char* name, float value) {
    UiElement& slider = Slider(name);
    const glm::vec4 rect = slider.ReferenceRect();
    ASSERT_TRUE(slider.PressSliderAt({rect.x + rect.z * value, rect.y + rect.w * 0.5f}));
  }
};

// The first run after the title scene wrote its defaults.
TEST(Menu, AfterTheFirstRunDefaultsEverySwitchIsOnAndBothSlidersStandAtHalf) {
  TempDir dir;
  ShellGame g(dir, "", kTitulo);
  g.game.LoadScene(kJuego);
  g.driver.Frame();
  ASSERT_EQ(g.scene().Name(), kJuego);
  for (const char* button : {"BtnVolumen", "BtnAudio", "BtnFx"})
    EXPECT_EQ(g.Object(std::string("Canvas/Menu/") + button).Ui()->Sprite(), kOn) << button;
  for (const char* slider : {"SliderAudio", "SliderFx"}) {
    EXPECT_EQ(g.Object(std::string("Canvas/Menu/") + slider).Ui()->Value(), 0.5f) << slider;
    EXPECT_EQ(g.Object(std::string("Canvas/Menu/") + slider + "/Relleno").Ui()->Fill(), 0.5f);
  }
  EXPECT_EQ(g.game.Audio().MasterVolume(), 1.0f);
  EXPECT_TRUE(g.log.Contains("Volumen 1"));
}

// Each switch toggles its stored key and its face; turning voice or effects on turns master
// sound on as well.
struct Toggle {
  const char* name;
  const char* button;
  float masterBefore;  // "VolumenTotal"
  int voiceBefore;     // "BtnAudio"
  int effectsBefore;   // "BtnFx"
  float masterAfter;
  int voiceAfter;
  int effectsAfter;
  const char* face;  // of the pressed switch
  bool drumPlaying;
  friend void PrintTo(const Toggle& t, std::ostream* out) { *out << t.name; }
};

class Switches : public ::testing::TestWithParam<Toggle> {};

TEST_P(Switches, StoreTheirSettingAndShowIt) {
  const Toggle& t = GetParam();
  Settings g;
  g.prefs->SetFloat("VolumenTotal", t.masterBefore);
  g.prefs->SetInt("BtnAudio", t.voiceBefore);
  g.prefs->SetInt("BtnFx", t.effectsBefore);
  g.prefs->SetFloat("VolumenFx", 0.7f);
  g.game.Audio().SetMasterVolume(t.masterBefore);
  ASSERT_TRUE(g.Press(std::string("Menu/") + t.button));
  EXPECT_EQ(g.prefs->GetFloat("VolumenTotal"), t.masterAfter);
  EXPECT_EQ(g.prefs->GetInt("BtnAudio"), t.voiceAfter);
  EXPECT_EQ(g.prefs->GetInt("BtnFx"), t.effectsAfter);
  EXPECT_EQ(g.Face(t.button), t.face);
  if (t.masterAfter != t.masterBefore) {
    EXPECT_EQ(g.Face("BtnVolumen"), t.masterAfter == 1.0f ? kOn : kOff);
  }
  EXPECT_EQ(g.game.Audio().MasterVolume(), t.masterAfter);
  EXPECT_EQ(g.drum().IsPlaying(), t.drumPlaying);
  if (t.drumPlaying) {
    EXPECT_FLOAT_EQ(g.drum().Volume(), 0.7f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, Switches,
    ::testing::Values(
        Toggle{"masterOff", "BtnVolumen", 1.0f, 0, 0, 0.0f, 0, 0, kOff, false},
        Toggle{"masterOn", "BtnVolumen", 0.0f, 0, 0, 1.0f, 0, 0, kOn, false},
        Toggle{"voiceOff", "BtnAudio", 1.0f, 0, 0, 1.0f, 1, 0, kOff, false},
        Toggle{"voiceOn", "BtnAudio", 1.0f, 1, 0, 1.0f, 0, 0, kOn, false},
        Toggle{"voiceOnTurnsMasterOn", "BtnAudio", 0.0f, 1, 0, 1.0f, 0, 0, kOn, false},
        Toggle{"effectsOff", "BtnFx", 1.0f, 0, 0, 1.0f, 0, 1, kOff, false},
        Toggle{"effectsOn", "BtnFx", 1.0f, 0, 1, 1.0f, 0, 0, kOn, true},
        Toggle{"effectsOnTurnsMasterOn", "BtnFx", 0.0f, 0, 1, 1.0f, 0, 0, kOn, true},
        // A master volume another program left plays as on; the switch turns it off.
        Toggle{"strangeMasterOff", "BtnVolumen", 0.3f, 0, 0, 0.0f, 0, 0, kOff, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Menu, EffectsOffStopsTheDrumAtOnceAndSilencesTheMenusOwnSounds) {
  Settings g;
  g.menu().cliAud = {g.game.Audio().AddClip("sfx/menu_entra", AudioClip::Silent("", 0.3)),
                     g.game.Audio().AddClip("sfx/menu_medio", AudioClip::Silent("", 0.3)),
                     g.game.Audio().AddClip("sfx/menu_sale", AudioClip::Silent("", 0.3))};
  g.drum().Play();
  ASSERT_TRUE(g.Press("Menu/BtnFx"));
  EXPECT_FALSE(g.drum().IsPlaying());
  g.game.Audio().ClearPlayed();
  g.menu().AudioAniEntra();
  g.menu().AudioAnimaMedio();
  g.menu().AudioAnimaSale();
  EXPECT_TRUE(g.game.Audio().Played().empty());
  ASSERT_TRUE(g.Press("Menu/BtnFx"));
  g.game.Audio().ClearPlayed();
  g.menu().AudioAniEntra();
  g.menu().AudioAnimaMedio();
  g.menu().AudioAnimaSale();
  ASSERT_EQ(g.game.Audio().Played().size(), 3u);
  EXPECT_EQ(g.game.Audio().Played()[0].clip, "sfx/menu_entra");
  EXPECT_EQ(g.game.Audio().Played()[1].clip, "sfx/menu_medio");
  EXPECT_EQ(g.game.Audio().Played()[2].clip, "sfx/menu_sale");
  EXPECT_TRUE(g.drum().IsPlaying());  // effects on again: the drum runs
}

TEST(Menu, TheSlidersMoveTheirBarsAndOnlyKeepingStoresTheVolumes) {
  Settings g;
  g.prefs->SetFloat("VolumenAudio", 0.5f);
  g.prefs->SetFloat("VolumenFx", 0.5f);
  g.prefs->SetInt("BtnFx", 1);  // effects off: the drum stays stopped
  g.prefs->SetFloat("VolumenTotal", 1.0f);
  g.drum().SetVolume(0.5f);
  g.PressSlider("SliderAudio", 0.25f);
  g.PressSlider("SliderFx", 0.8f);
  EXPECT_NEAR(g.Fill("SliderAudio"), 0.25f, 0.01f);
  EXPECT_NEAR(g.Fill("SliderFx"), 0.8f, 0.01f);
  EXPECT_EQ(g.prefs->GetFloat("VolumenAudio"), 0.5f);  // nothing stored yet
  EXPECT_EQ(g.prefs->GetFloat("VolumenFx"), 0.5f);
  // Pressing the effects slider turned effects on, and its drag sets the drum's volume at once.
  EXPECT_EQ(g.prefs->GetInt("BtnFx"), 0);
  EXPECT_NEAR(g.drum().Volume(), 0.8f, 0.01f);

  g.menu().GuardarAudio();
  EXPECT_TRUE(g.log.Contains("Guardar"));
  EXPECT_NEAR(g.prefs->GetFloat("VolumenAudio"), 0.25f, 0.01f);
  EXPECT_NEAR(g.prefs->GetFloat("VolumenFx"), 0.8f, 0.01f);
  EXPECT_NEAR(g.Object("Canvas/Menu").Audio()->Volume(), 0.8f, 0.01f);
}

TEST(Menu, DraggingTheEffectsSliderWithEffectsOffChangesOnlyTheDrumsVolume) {
  Settings g;
  g.prefs->SetInt("BtnFx", 1);
  g.prefs->SetFloat("VolumenFx", 0.5f);
  g.drum().SetVolume(0.5f);
  g.Slider("SliderFx").SetValue(0.9f);  // a drag: no press
  EXPECT_FLOAT_EQ(g.drum().Volume(), 0.9f);
  EXPECT_FALSE(g.drum().IsPlaying());
  EXPECT_EQ(g.prefs->GetFloat("VolumenFx"), 0.5f);
  EXPECT_EQ(g.prefs->GetInt("BtnFx"), 1);
  g.Slider("SliderFx").SetValue(0.3f);
  g.menu().GuardarAudio();
  EXPECT_FLOAT_EQ(g.prefs->GetFloat("VolumenFx"), 0.3f);
  EXPECT_FLOAT_EQ(g.drum().Volume(), 0.3f);  // the drag's, not set again by keeping
  g.drum().SetVolume(0.6f);
  g.menu().GuardarAudio();
  EXPECT_FLOAT_EQ(g.drum().Volume(), 0.6f);  // effects off: keeping leaves the drum alone
}

TEST(Menu, PressingTheVoiceSliderTurnsVoiceAndMasterSoundOn) {
  Settings g;
  g.prefs->SetInt("BtnAudio", 1);
  g.prefs->SetFloat("VolumenTotal", 0.0f);
  g.PressSlider("SliderAudio", 0.6f);
  EXPECT_EQ(g.prefs->GetInt("BtnAudio"), 0);
  EXPECT_EQ(g.prefs->GetFloat("VolumenTotal"), 1.0f);
  EXPECT_EQ(g.Face("BtnAudio"), kOn);
  EXPECT_EQ(g.Face("BtnVolumen"), kOn);
}

TEST(Menu, TheMenuButtonSlidesThePanelAndOpeningRefreshesTheMasterFace) {
  Settings g;
  Animator& panel = *g.Object("Canvas/Menu").Anim();
  const float closedX = g.Object("Canvas/Menu").LocalPosition().x;
  g.Object("Canvas/BtnMenu").SetActive(true);  // the match controller shows it in a match
  g.prefs->SetFloat("VolumenTotal", 0.0f);
  ASSERT_TRUE(g.Press("BtnMenu"));
  EXPECT_TRUE(panel.GetBool("menu"));
  EXPECT_EQ(g.Face("BtnVolumen"), kOff);
  g.driver.RunFor(1.0);
  EXPECT_LT(g.Object("Canvas/Menu").LocalPosition().x + 1.0f, closedX);  // on the screen
  ASSERT_TRUE(g.Press("BtnMenu"));
  EXPECT_FALSE(panel.GetBool("menu"));
  g.driver.RunFor(1.0);
  EXPECT_EQ(g.Object("Canvas/Menu").LocalPosition().x, closedX);
}

// The switches are stored as 0 or 1, their faces' indices; anything else, which another
// program might leave, shows off (as every sound reads it) and never indexes the faces.
TEST(Menu, ASwitchStoredOutsideZeroAndOneShowsOff) {
  for (int stored : {2, -1, 1000}) {
    TempDir dir;
    test::SeedStore(dir, [&](Prefs& prefs) {
      prefs.SetInt("BtnAudio", stored);
      prefs.SetInt("BtnFx", stored);
    });
    ShellGame g(dir, "", kJuego);
    EXPECT_EQ(g.Object("Canvas/Menu/BtnAudio").Ui()->Sprite(), kOff) << stored;
    EXPECT_EQ(g.Object("Canvas/Menu/BtnFx").Ui()->Sprite(), kOff) << stored;
    ASSERT_TRUE(g.Press("Canvas/Menu/BtnAudio"));  // switches it on
    EXPECT_EQ(g.prefs->GetInt("BtnAudio"), 0);
    EXPECT_EQ(g.Object("Canvas/Menu/BtnAudio").Ui()->Sprite(), kOn);
  }
}

// A master volume that no writer of the game leaves, such as 0.3, plays as on: the ball
// numbers are spoken and the master switch shows on.
TEST(Menu, AStrangeStoredMasterVolumeNeverLeavesTheGameMute) {
  TempDir dir;
  test::SeedStore(dir, [](Prefs& prefs) { prefs.SetFloat("VolumenTotal", 0.3f); });
  ShellGame g(dir, "", kJuego);
  EXPECT_EQ(g.game.Audio().MasterVolume(), 1.0f);
  EXPECT_EQ(g.Object("Canvas/Menu/BtnVolumen").Ui()->Sprite(), kOn);
  g.game.Audio().AddClip("0/9", AudioClip::Silent("", 0.7));
  g.Get<Idioma>("Canvas/Idioma").CargarAudio("9");
  ASSERT_FALSE(g.game.Audio().Played().empty());
  EXPECT_EQ(g.game.Audio().Played().back().clip, "0/9");
  EXPECT_EQ(g.prefs->GetFloat("VolumenTotal"), 0.3f);  // kept until the player switches
}

// With the master sound off, the voice and effects switches and bars look out of use; on again,
// they look as before.
TEST(Menu, WithTheSoundOffTheVoiceAndEffectsControlsLookOutOfUse) {
  Settings g;
  UiElement& voice = *g.Object("Canvas/Menu/BtnAudio").Ui();
  UiElement& effects = *g.Object("Canvas/Menu/BtnFx").Ui();
  UiElement& bar = *g.Object("Canvas/Menu/SliderFx/Relleno").Ui();
  // A store without the title's defaults reads the master sound as off.
  EXPECT_LT(voice.Color().a, 0.6f);
  ASSERT_TRUE(g.Press("Menu/BtnVolumen"));
  const glm::vec4 barOn = bar.Color();
  EXPECT_EQ(voice.Color(), glm::vec4(1.0f));
  ASSERT_TRUE(g.Press("Menu/BtnVolumen"));
  EXPECT_LT(voice.Color().a, 0.6f);
  EXPECT_LT(effects.Color().a, 0.6f);
  EXPECT_LT(bar.Color().a, barOn.a);
  ASSERT_TRUE(g.Press("Menu/BtnFx"));  // still pressable: effects off, and the sound stays off
  ASSERT_TRUE(g.Press("Menu/BtnFx"));  // effects on again turns the sound on
  EXPECT_EQ(voice.Color(), glm::vec4(1.0f));
  EXPECT_EQ(effects.Color(), glm::vec4(1.0f));
  EXPECT_EQ(bar.Color(), barOn);
}

}  // namespace
}  // namespace bombo
