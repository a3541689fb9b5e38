/*
 * Runs the language component inside real game scenes and checks its captions, flags, flag panels,
 * stored choice and spoken numbers. A language is one index from 0 to 3, used alike for the
 * caption words, the flag sprites, the stored key "IdiomaSelec" and the first part of a clip name
 * such as "2/7". Caption checks go through ExpectLanguage, which compares the scene with
 * kCaptions. Speech checks register silent clips, call CargarAudio and read the audio system's
 * record of what played. Tests that need a chosen store before the scene opens, or a second launch
 * on it, use ShellGame over a TempDir.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "JuegoGame.h"
#include "ShellGame.h"
#include "TempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "presentation/Idioma.h"

namespace bombo {
namespace {

using test::JuegoGame;
using test::ShellGame;
using test::TempDir;

// The caption table: each caption in Spanish, English, French and Portuguese, as the game must
// show it, letter for letter.
struct Caption {
  // Used only in failure messages, to name the field that the member pointer below stands for.
  const char* field;
  // A pointer to member, so that one table can be walked over the Idioma of whichever scene is
  // open.
  UiElement* Idioma::*text;
  // Indexed by language: 0 Spanish, 1 English, 2 French, 3 Portuguese. kFlags and LanguageName
  // keep the same order.
  std::array<const char*, 4> words;
};

// The comparison is exact, so line breaks, leading spaces and accents count, and a caption changed
// in the game must be changed here too. Fields with equal words, such as texApuestaVer and
// texApuesta, keep a row each because each is a separate pointer to a text.
const Caption kCaptions[] = {
    {"texVerBoleto",
     &Idioma::texVerBoleto,
     {"Ver Voleto", "See Ticket", "Voir Ticket", "Ver Bilhete"}},
    {"texBorrar",
     &Idioma::texBorrar,
     {"B\nO\nR\nR\nA\nR", "D\nE\nL\nE\nT\nE", "S\nU\nP\nP\nI\nM\nE\nR", "E\nX\nC\nL\nU\nI\nR"}},
    {"texApuestaVer", &Idioma::texApuestaVer, {"Apuesta", "Bet", "Pari", "Aposta"}},
    {"texResulVer",
     &Idioma::texResulVer,
     {"ESTADISTICA", "STATISTICS", "STATISTIQUES", "ESTATISTICAS"}},
    {"texGuardar",
     &Idioma::texGuardar,
     {"G\nU\nA\nR\nD\nA\nR", "G\nU\nA\nR\nD\nA\nR", "G\nU\nA\nR\nD\nA\nR", "S\nA\nL\nV\nE"}},
    {"texApuesta", &Idioma::texApuesta, {"Apuesta", "Bet", "Pari", "Aposta"}},
    {"texModoAle",
     &Idioma::texModoAle,
     {"Modo\nAleatorio", "Random\nMode", "Mode\nAléatoire", "Modo\nAleatório"}},
    {"texModoLibre",
     &Idioma::texModoLibre,
     {"Modo\nLibre", "Free\nMode", "Mode\nLibre", "Modo\nLivre"}},
    {"texPuntos", &Idioma::texPuntos, {"Puntos", "Points", "Points", "Pontos"}},
    {"texApuestas", &Idioma::texApuestas, {"Apuesta", "Bet", "Pari", "Aposta"}},
    {"texEstadis",
     &Idioma::texEstadis,
     {"ESTADISTICA", "STATISTICS", "STATISTIQUES", "ESTATISTICAS"}},
    {"texPremio", &Idioma::texPremio, {"PREMIO", "PRIZE", "PRIX", "PRÊMIO"}},
    {"texAcierPremio", &Idioma::texAcierPremio, {"ACIERTOS", "HITS", "LES COUPS", "EXITOS"}},
    {"texAcierGano", &Idioma::texAcierGano, {"PREMIO", "PRIZE", "PRIX", "PRÊMIO"}},
    {"texAcierPunto", &Idioma::texAcierPunto, {"PUNTOS", "POINTS", "POINTS", "PONTOS"}},
    {"texAvisoPubli",
     &Idioma::texAvisoPubli,
     {" Consigue\n Puntos Viendo\n       Publicidad", " Get Points\n Watching\n       Advertising",
      " Obtenez des\n points en\n       regardant\n       la publicité",
      " Ganhe pontos\n assistindo\n       publicidade"}},
    {"texNoPremio",
     &Idioma::texNoPremio,
     {"Su Boleto\nNo Ha Sido\nPremiado.\nSuerte La\nProxima Vez",
      "Your Ticket\nHas Not Been\nAwarded.\nGood Luck\nNext Time",
      "Votre Billet\nN'a Pas Été\nAttribué.Bonne\nChance La\nProchaine Fois",
      "Seu Ingresso\nNão Foi\nConcedido.\nBoa Sorte Na\nPróxima Vez"}},
    {"texVueltas", &Idioma::texVueltas, {"VUELTAS", "RETURNS", "RETOUR", "RETORNOS"}},
    {"texSpeed", &Idioma::texSpeed, {"VELOCIDAD", "SPEED", "RAPIDITÉ", "VELOCIDADE"}},
};

// Sprite names by language index; both language buttons must carry the same one.
const std::array<const char*, 4> kFlags{"bandera_es", "bandera_en", "bandera_fr", "bandera_pt"};

// Needs a scene with "Canvas/Idioma" and its component, since both lookups are dereferenced
// directly.
Idioma& IdiomaOf(Scene& scene) {
  return *scene.Find("Canvas/Idioma")->GetComponent<Idioma>();
}

// Every caption shows `language`'s words, on a text of the scene, and both language buttons
// its flag.
void ExpectLanguage(Scene& scene, int language) {
  Idioma& idioma = IdiomaOf(scene);
  for (const Caption& caption : kCaptions) {
    UiElement* text = idioma.*caption.text;
    // A failed ASSERT leaves only this helper: the remaining captions and flags go unchecked, but
    // the calling test carries on.
    ASSERT_NE(text, nullptr) << caption.field;
    EXPECT_EQ(text->Text(), caption.words[static_cast<std::size_t>(language)]) << caption.field;
    // Catches a field bound to an element outside the canvas, which could hold the right words and
    // still not be the scene's text.
    EXPECT_TRUE(text->Owner().IsUnder(*scene.Find("Canvas"))) << caption.field;
  }
  EXPECT_EQ(scene.Find("Canvas/BtnBanderas")->Ui()->Sprite(),
            kFlags[static_cast<std::size_t>(language)]);
  EXPECT_EQ(scene.Find("Canvas/Menu/BtnBanderasMenu")->Ui()->Sprite(),
            kFlags[static_cast<std::size_t>(language)]);
}

// Opens the game screen's flag panel as a player would and picks a flag.
template <class G>
void ChooseByFlag(G& g, int language) {
  ASSERT_TRUE(g.Object("Canvas/BtnBanderas").Ui()->Press());
  // The press only starts the panel's animation, so the flag is pressed once its panel has become
  // active.
  g.Until([&] { return g.Object("Canvas/Banderas/Panel").ActiveInHierarchy(); }, 2.0,
          "the flag panel out");
  // The flags are named by index: language 2 presses "Bandera2".
  ASSERT_TRUE(g.Object("Canvas/Banderas/Panel/Bandera" + std::to_string(language)).Ui()->Press());
}

class Languages : public ::testing::TestWithParam<int> {};

TEST_P(Languages, AFlagWritesEveryCaptionLetterForLetterAndTheNextLaunchKeepsIt) {
  const int language = GetParam();
  // Declared outside the block so that the store outlives the first game and the second one opens
  // on it.
  TempDir dir;
  {
    ShellGame first(dir, "", kJuego);
    // Another language first, so that the flag has something to change.
    IdiomaOf(first.scene()).SelecIdioma((language + 1) % 4);
    ChooseByFlag(first, language);
    EXPECT_EQ(first.prefs->GetInt("IdiomaSelec"), language);
    ExpectLanguage(first.scene(), language);
  }
  // The first game is destroyed by now, so the language shown here can only have come through the
  // store.
  ShellGame next(dir, "", kJuego);
  ExpectLanguage(next.scene(), language);
}

// Turns the index into the test's suffix, for example 2 into "French". GoogleTest accepts only
// letters, digits and underscores in it.
std::string LanguageName(const ::testing::TestParamInfo<int>& info) {
  static constexpr std::array<const char*, 4> kNames{"Spanish", "English", "French", "Portuguese"};
  return kNames[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, Languages, ::testing::Values(0, 1, 2, 3), LanguageName);

TEST(Idioma, TheFirstRunShowsSpanishAndItsFlag) {
  JuegoGame g;
  // The scene is already open, so this also shows that falling back to Spanish stores nothing.
  EXPECT_FALSE(g.prefs->HasKey("IdiomaSelec"));
  ExpectLanguage(g.scene(), 0);
}

// The game writes only 0 to 3; another program might leave anything.
class StoredOutOfRange : public ::testing::TestWithParam<int> {};

TEST_P(StoredOutOfRange, ShowsSpanishSpeaksSpanishAndKeepsTheStoredValueUntilAFlagIsChosen) {
  const int stored = GetParam();
  TempDir dir;
  // Seeded before the game is built, so that the scene reads the odd value as it opens.
  test::SeedStore(dir, [&](Prefs& prefs) { prefs.SetInt("IdiomaSelec", stored); });
  ShellGame g(dir, "", kJuego);
  ExpectLanguage(g.scene(), 0);
  g.game.Audio().SetMasterVolume(1.0f);
  // Only the Spanish clip is added. With 4 stored, a name built from the raw value would be "4/7"
  // and the check for "0/7" would fail.
  g.game.Audio().AddClip("0/7", AudioClip::Silent("", 0.8));
  IdiomaOf(g.scene()).CargarAudio("7");
  ASSERT_FALSE(g.game.Audio().Played().empty());
  EXPECT_EQ(g.game.Audio().Played().back().clip, "0/7");
  // Gives the running scene time to overwrite the stored value, which it must not do.
  g.driver.RunFrames(10);
  EXPECT_EQ(g.prefs->GetInt("IdiomaSelec"), stored);
  IdiomaOf(g.scene()).SelecIdioma(3);
  EXPECT_EQ(g.prefs->GetInt("IdiomaSelec"), 3);
  ExpectLanguage(g.scene(), 3);
}

// -1 and 4 lie just outside each end of the range 0 to 3; 7 and 1000 lie well past it.
INSTANTIATE_TEST_SUITE_P(Indices, StoredOutOfRange, ::testing::Values(-1, 4, 7, 1000));

TEST(Idioma, AnIndexOutsideTheTableChangesNoCaption) {
  JuegoGame g;
  Idioma& idioma = IdiomaOf(g.scene());
  // Starts from English, not Spanish, so that a bad index that fell back to 0 would show up as a
  // change.
  idioma.SelecIdioma(1);
  // Both entry points get each index, the one that writes captions and the one that also stores
  // the choice.
  for (int index : {-1, 4, 99}) {
    idioma.IdiomaTexto(index);
    idioma.SelecIdioma(index);
  }
  EXPECT_EQ(g.prefs->GetInt("IdiomaSelec"), 1);
  ExpectLanguage(g.scene(), 1);
}

TEST(Idioma, TheFlagPanelsToggleAndChoosingALanguageClosesBoth) {
  JuegoGame g;
  Idioma& idioma = IdiomaOf(g.scene());
  Animator& banderas = *g.Object("Canvas/Banderas").Anim();
  Animator& menu = *g.Object("Canvas/Menu/BanderasMenu").Anim();
  // Hiding must set the state, not toggle it, or these calls would open the closed panels.
  idioma.GuardaBanderas();
  idioma.EscondeBanderasMenu();
  EXPECT_FALSE(banderas.GetBool("banderas"));  // closed panels stay closed
  EXPECT_FALSE(menu.GetBool("banderaMenu"));
  idioma.SacarBanderas();
  EXPECT_TRUE(banderas.GetBool("banderas"));
  idioma.SacarBanderas();
  EXPECT_FALSE(banderas.GetBool("banderas"));  // twice: back as it was

  // Both out; choosing the language in use rewrites the same captions and closes both.
  idioma.SacarBanderas();
  ASSERT_TRUE(g.Press("Menu/BtnBanderasMenu"));
  EXPECT_TRUE(menu.GetBool("banderaMenu"));
  // The animator's flag changes at once, but the panels become active only as the animation runs.
  g.driver.RunFor(1.0);
  EXPECT_TRUE(g.Object("Canvas/Banderas/Panel").ActiveInHierarchy());
  EXPECT_TRUE(g.Object("Canvas/Menu/BanderasMenu/Panel").ActiveInHierarchy());
  // Pressed in the menu's panel, yet the game screen's panel must close too.
  ASSERT_TRUE(g.Object("Canvas/Menu/BanderasMenu/Panel/Bandera0").Ui()->Press());
  EXPECT_FALSE(banderas.GetBool("banderas"));
  EXPECT_FALSE(menu.GetBool("banderaMenu"));
  ExpectLanguage(g.scene(), 0);
  g.driver.RunFor(1.0);
  EXPECT_FALSE(g.Object("Canvas/Banderas/Panel").ActiveInHierarchy());
  EXPECT_FALSE(g.Object("Canvas/Menu/BanderasMenu/Panel").ActiveInHierarchy());
}

// A spoken number plays only with the voice on and the master volume exactly 1.0, at the voice
// volume; otherwise nothing plays and the voice's player keeps its volume.
struct Speech {
  const char* name;
  // Stored the other way round from its name: 0 is voice on, 1 is voice off.
  int voiceSwitch;  // "BtnAudio"
  float master;
  bool spoken;
  friend void PrintTo(const Speech& c, std::ostream* out) { *out << c.name; }
};

class SpokenNumber : public ::testing::TestWithParam<Speech> {};

TEST_P(SpokenNumber, FollowsTheVoiceSwitchAndTheMasterVolume) {
  const Speech& speech = GetParam();
  JuegoGame g;
  Idioma& idioma = IdiomaOf(g.scene());
  // French, so that the clip asked for must be "2/7" and not the default language's "0/7".
  idioma.SelecIdioma(2);
  g.game.Audio().AddClip("2/7", AudioClip::Silent("", 0.8));
  g.prefs->SetInt("BtnAudio", speech.voiceSwitch);
  g.prefs->SetFloat("VolumenAudio", 0.35f);
  g.game.Audio().SetMasterVolume(speech.master);
  AudioPlayer& voice = *g.Object("Canvas/Idioma").Audio();
  // Differs from the stored 0.35, so the volume read afterwards tells whether CargarAudio touched
  // the player.
  voice.SetVolume(0.9f);
  // Drops whatever the setup played, so that the record holds only what CargarAudio causes.
  g.game.Audio().ClearPlayed();
  idioma.CargarAudio("7");
  if (speech.spoken) {
    ASSERT_EQ(g.game.Audio().Played().size(), 1u);
    const auto& played = g.game.Audio().Played().front();
    EXPECT_EQ(played.clip, "2/7");
    EXPECT_FLOAT_EQ(played.volume, 0.35f);
    // The number comes from the player on the component's own object.
    EXPECT_EQ(played.object, "Idioma");
    EXPECT_TRUE(voice.IsPlaying());
  } else {
    EXPECT_TRUE(g.game.Audio().Played().empty());
    EXPECT_FLOAT_EQ(voice.Volume(), 0.9f);
    EXPECT_FALSE(voice.IsPlaying());
  }
}

// The half case tells "exactly 1.0" apart from "above zero": a master volume of 0.5 must still
// silence the voice.
INSTANTIATE_TEST_SUITE_P(Settings, SpokenNumber,
                         ::testing::Values(Speech{"voiceOnMasterOn", 0, 1.0f, true},
                                           Speech{"voiceOff", 1, 1.0f, false},
                                           Speech{"masterOff", 0, 0.0f, false},
                                           Speech{"masterHalf", 0, 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Idioma, ANewBallCutsOffTheNumberStillSpokenAndAMissingClipIsSilent) {
  JuegoGame g;
  Idioma& idioma = IdiomaOf(g.scene());
  g.game.Audio().SetMasterVolume(1.0f);
  // Long clips, so that the first is still playing when the second is asked for five frames later.
  g.game.Audio().AddClip("0/3", AudioClip::Silent("", 1.5));
  g.game.Audio().AddClip("0/4", AudioClip::Silent("", 1.5));
  idioma.CargarAudio("3");
  g.driver.RunFrames(5);
  idioma.CargarAudio("4");
  AudioPlayer& voice = *g.Object("Canvas/Idioma").Audio();
  EXPECT_EQ(voice.Clip()->name, "0/4");
  EXPECT_LT(voice.Time(), 0.05);  // from its beginning
  // The player must drop "0/4" too, rather than let the previous number run on for the wrong ball.
  idioma.CargarAudio("26");       // no such clip
  EXPECT_EQ(voice.Clip(), nullptr);
  EXPECT_FALSE(voice.IsPlaying());
}

// The extractor speaks each ball it takes, in the chosen language.
TEST(Idioma, EveryDrawnBallIsSpokenInFrench) {
  JuegoGame g;
  IdiomaOf(g.scene()).SelecIdioma(2);
  // Which ball comes out is not fixed, so each of the 25 gets a clip, "2/1" to "2/25".
  for (int n = 1; n <= 25; ++n)
    g.game.Audio().AddClip("2/" + std::to_string(n), AudioClip::Silent("", 0.8));
  g.prefs->SetFloat("VolumenAudio", 0.6f);
  g.game.Audio().SetMasterVolume(1.0f);
  g.StartMatch();
  g.game.Audio().ClearPlayed();
  ASSERT_TRUE(g.Press("BtnManual"));
  g.Until([&] { return g.saca().CuentaBolas == 1; }, 20.0, "a ball taken");
  // The ball's object is named by its number, so a ball "7" must have played "2/7".
  const std::string ball = g.saca().bola.Get()->Name();
  bool spoken = false;
  // Searches the whole record, since the match may play other sounds around the number. The volume
  // must be the stored 0.6 as well.
  for (const auto& played : g.game.Audio().Played())
    spoken = spoken || (played.clip == "2/" + ball && played.volume == 0.6f);
  EXPECT_TRUE(spoken) << "ball " << ball;
}

}  // namespace
}  // namespace bombo
