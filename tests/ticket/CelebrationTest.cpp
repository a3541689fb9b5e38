#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TicketGame.h"
#include "platform/scene/Visual.h"
#include "ticket/Celebracion.h"

namespace bombo {
namespace {

using test::StoreDraw;
using test::TicketGame;

// What a finished draw's celebration showed and played, watched frame by frame from the result.
struct Seen {
  int sparks = 0;       // the most sparks in the air at once
  bool flash = false;   // the whole screen flashed gold
  float swell = 1.0f;   // how far the prize's panel swelled
  float cheer = -1.0f;  // the cheer's volume, or -1 when none was heard
  float light = 0.0f;   // how far the gold light behind a matched ball grew, in its diameters
};

Seen Celebrated(int matches) {
  TicketGame g;
  g.prefs->SetFloat("VolumenFx", 0.8f);
  StoreDraw(g, matches);
  // A matched ball in the rack, lit as the strip of drawn numbers lights it.
  SceneObject& ball = *g.scene().FindAllWithTag("bola").front();
  ball.SetTag("bolaOff");
  SceneObject& light = g.scene().Create("Brillo", &ball);
  Visual& disc = light.AddVisual();
  disc.mesh = Visual::Mesh::Cylinder;
  disc.size = {ball.GetVisual()->size.x * 1.5f, ball.GetVisual()->size.x * 1.5f, 0.006f};
  const float base = disc.size.x;
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  Seen seen;
  SceneObject& holder = g.Object("Canvas/Celebracion");
  SceneObject& panel = g.Object("Canvas/Premios");
  for (int frame = 0; frame < 60 * 12; ++frame) {
    g.driver.Frame();
    int sparks = 0;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
      SceneObject& child = *holder.Child(i);
      if (!child.ActiveSelf()) continue;
      if (child.Name() == "Fogonazo")
        seen.flash = true;
      else
        ++sparks;
    }
    seen.sparks = std::max(seen.sparks, sparks);
    seen.swell = std::max(seen.swell, panel.LocalScale());
    seen.light = std::max(seen.light, disc.size.x / base);
  }
  for (const auto& played : g.game.Audio().Played())
    if (played.clip == "sfx/ovacion") seen.cheer = played.volume;
  // Over: nothing of it is left on screen, the light back to its size.
  for (std::size_t i = 0; i < holder.ChildCount(); ++i)
    EXPECT_FALSE(holder.Child(i)->ActiveSelf()) << holder.Child(i)->Name() << " stays";
  EXPECT_FLOAT_EQ(panel.LocalScale(), 1.0f);
  EXPECT_FLOAT_EQ(disc.size.x, base);
  return seen;
}

// A won prize is celebrated as large as it is: 11 matches a modest swell of the prize's panel;
// from 12 on sparks, the matched balls' gold light beating and a cheer, more and louder with
// every match; 15 the whole screen flashes gold too. A draw that pays nothing stays quiet.
TEST(Celebration, EachMatchMoreCelebratesMoreAndNoPrizeNothing) {
  const Seen none = Celebrated(10);
  EXPECT_EQ(none.sparks, 0);
  EXPECT_FALSE(none.flash);
  EXPECT_FLOAT_EQ(none.swell, 1.0f);
  EXPECT_EQ(none.cheer, -1.0f);
  EXPECT_FLOAT_EQ(none.light, 1.0f);

  Seen before = none;
  for (int matches = 11; matches <= 15; ++matches) {
    SCOPED_TRACE(std::to_string(matches) + " matches");
    const Seen seen = Celebrated(matches);
    EXPECT_GT(seen.swell, before.swell) << "the prize's panel swells no more than for one less";
    EXPECT_EQ(seen.sparks, Celebracion::Chispas(matches - 10));
    EXPECT_EQ(seen.flash, matches == 15);
    if (matches == 11) {
      EXPECT_EQ(seen.sparks, 0) << "a modest flash";
      EXPECT_EQ(seen.cheer, -1.0f);
    } else {
      EXPECT_GT(seen.sparks, before.sparks);
      EXPECT_GT(seen.cheer, before.cheer) << "no louder than for one match less";
      EXPECT_GT(seen.light, before.light);
    }
    before = seen;
  }
  EXPECT_FLOAT_EQ(before.cheer, 0.8f) << "15 matches cheer at the effects volume";
}

// With the effects switched off, no cheer is heard; the rest of the celebration is seen.
TEST(Celebration, TheCheerIsAnEffectAndKeepsToTheEffectsSwitch) {
  TicketGame g;
  g.prefs->SetInt("BtnFx", 1);
  StoreDraw(g, 15);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  g.driver.RunFor(8.0);
  int cheers = 0;
  for (const auto& played : g.game.Audio().Played()) {
    if (played.clip != "sfx/ovacion") continue;
    ++cheers;
    EXPECT_EQ(played.volume, 0.0f);
  }
  EXPECT_LE(cheers, 1);
  EXPECT_TRUE(g.log.Contains("Celebracion 5"));
}

}  // namespace
}  // namespace bombo
