/*
 * Calls the handlers of the prize presentation directly, without playing a match. A test puts the
 * prize into puntos by hand, runs a handler inside the scene's Invoke, and reads the result from
 * the record of played sounds, the balance, the prize text or the animator's premios number.
 */
#include <gtest/gtest.h>

#include "TicketGame.h"

namespace bombo {
namespace {

using test::TicketGame;
using test::WithStored;

// Searches from the newest record back, so a repeated clip gives its latest play, and null means
// it never played. The pointer leads into the played list: read it before more sounds are added.
const AudioSystem::PlayRecord* LastOf(TicketGame& g, const std::string& clip) {
  const auto& played = g.game.Audio().Played();
  for (auto it = played.rbegin(); it != played.rend(); ++it)
    if (it->clip == clip) return &*it;
  return nullptr;
}

TEST(Presentation, TheClosingSoundPlaysAtAFifthWhateverTheEffectsVolume) {
  // With the volume at zero, a sound that followed the setting would be recorded at 0; 0.2 shows a
  // fixed level.
  TicketGame g(WithStored([](Prefs& prefs) { prefs.SetFloat("VolumenFx", 0.0f); }));
  g.puntos().premio = 25;
  g.scene().Invoke([&] { g.premios().AudioPuntoFin(); });
  const auto* record = LastOf(g, "sfx/premio4");
  ASSERT_NE(record, nullptr);
  EXPECT_FLOAT_EQ(record->volume, 0.2f);
}

TEST(Presentation, ItsSoundsIgnoreTheEffectsSwitch) {
  TicketGame g(WithStored([](Prefs& prefs) {
    // BtnFx 1 switches the effects off; the sounds still play, at the stored volume.
    prefs.SetInt("BtnFx", 1);
    prefs.SetFloat("VolumenFx", 0.7f);
  }));
  for (auto [handler, clip] : {std::pair{&AudioPremios::AudioPunto, "sfx/premio0"},
                               std::pair{&AudioPremios::AudioLanzar, "sfx/premio1"},
                               std::pair{&AudioPremios::AudioPuntoGana, "sfx/premio3"}}) {
    // handler is copied into the capture because structured bindings cannot be captured by
    // reference before C++20.
    g.scene().Invoke([&, handler = handler] { (g.premios().*handler)(); });
    const auto* record = LastOf(g, clip);
    ASSERT_NE(record, nullptr) << clip;
    EXPECT_FLOAT_EQ(record->volume, 0.7f) << clip;
  }
}

// Each crediting handler adds the prize again: the presentation calls exactly one of them.
TEST(Presentation, EveryCreditingHandlerAddsThePrizeAgain) {
  TicketGame g;
  g.puntos().premio = 1600;
  g.scene().Invoke([&] {
    g.premios().AudioPuntoGana();
    g.premios().AudioPuntoFin();
    g.premios().SumaLosPuntos();
  });
  EXPECT_EQ(g.puntos().puntos, 1000.0f + 3 * 1600.0f);
  EXPECT_EQ(g.Stored(), 1000.0f + 3 * 1600.0f);
}

TEST(Presentation, TheNumberShownIsThePrizeInPlainDecimal) {
  TicketGame g;
  // Large enough that a default stream would write a float of this value as 2.5e+06.
  g.puntos().premio = 2500000;
  g.scene().Invoke([&] { g.premios().AudioLanzar(); });
  EXPECT_EQ(g.Text("Canvas/BoletoFinal/Tablero/Resultado/TexPremio/Text").Text(), "2500000");
}

TEST(Presentation, TwoAsksForTheSecondPhaseWithinASecondMoveItOnce) {
  TicketGame g;
  Animator& anim = g.presentation();
  g.scene().Invoke([&] { g.premios().AnimaLosPuntos(); });
  g.driver.RunFor(0.5);
  g.scene().Invoke([&] { g.premios().AnimaLosPuntos(); });
  g.Until([&] { return anim.GetInt("premios") == 2; }, 1.0, "the second phase");
  // 5 is a marker: a second move, due about 1.5 s after the first ask, would overwrite it with 2
  // during the run below.
  anim.SetInt("premios", 5);  // whatever the animation does next
  g.driver.RunFor(1.5);
  EXPECT_EQ(anim.GetInt("premios"), 5);  // the second ask was cancelled by the first run
  g.scene().Invoke([&] { g.premios().FinAnima(); });
  EXPECT_EQ(anim.GetInt("premios"), 0);
}

}  // namespace
}  // namespace bombo
