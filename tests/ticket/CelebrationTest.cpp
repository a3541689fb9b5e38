#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "TicketGame.h"
#include "platform/scene/CameraView.h"
#include "platform/scene/Visual.h"
#include "platform/ui/UiElement.h"
#include "presentation/Etiquetas.h"
#include "presentation/Idioma.h"
#include "presentation/TiraSorteo.h"
#include "scenes/Measures.h"
#include "ticket/Celebracion.h"

namespace bombo {
namespace {

using test::StoreDraw;
using test::TicketGame;

// What a finished draw's celebration showed and played, watched frame by frame from the result.
struct Seen {
  int sparks = 0;          // the most sparks in the air at once
  bool flash = false;      // the whole screen flashed gold
  float flashPeak = 0.0f;  // how strongly, at its brightest
  glm::vec4 panel{0.0f};   // the prize panel's colour a second in
  float halo = 0.0f;       // how wide the rim of light round it was, in reference pixels
  float swell = 1.0f;      // how far the prize's panel swelled
  float cheer = -1.0f;     // the cheer's volume, or -1 when none was heard
  float light = 0.0f;      // how far the gold light behind a matched ball grew, in its diameters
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
  disc.glows = true;
  disc.size = glm::vec3(ball.GetVisual()->size.x * TiraSorteo::kBrilloPorBola);
  const float base = disc.size.x;
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  Seen seen;
  SceneObject& holder = g.Object("Canvas/Celebracion");
  SceneObject& panel = g.Object("Canvas/Premios");
  int shown = 0;  // frames the prize's panel was in view
  for (int frame = 0; frame < 60 * 12; ++frame) {
    g.driver.Frame();
    int sparks = 0;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
      SceneObject& child = *holder.Child(i);
      if (!child.ActiveSelf()) continue;
      if (child.Name() == "Fogonazo") {
        seen.flash = true;
        seen.flashPeak = std::max(seen.flashPeak, child.Ui()->Color().a);
      } else
        ++sparks;
    }
    seen.sparks = std::max(seen.sparks, sparks);
    seen.swell = std::max(seen.swell, panel.LocalScale());
    seen.light = std::max(seen.light, disc.size.x / base);
    // Half a second into the prize's presentation.
    const SceneObject& prize = g.Object("Canvas/Premios/Destello");
    if (prize.ActiveInHierarchy() && ++shown == 30) {
      seen.panel = prize.Ui()->Color();
      const SceneObject& rim = g.Object("Canvas/Premios/Destello/Halo/Arriba");
      if (rim.ActiveInHierarchy()) seen.halo = rim.Ui()->Size().y;
    }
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
// from 12 on a flash of the whole screen, sparks, the matched balls' gold light beating and a
// cheer, more, brighter and louder with every match. The prize's panel is opaque, brighter and
// haloed wider with every match: not one see-through box for every prize. A draw
// that pays nothing stays quiet.
TEST(Celebration, EachMatchMoreCelebratesMoreAndNoPrizeNothing) {
  const Seen none = Celebrated(10);
  EXPECT_EQ(none.sparks, 0);
  EXPECT_FALSE(none.flash);
  EXPECT_FLOAT_EQ(none.swell, 1.0f);
  EXPECT_EQ(none.cheer, -1.0f);
  EXPECT_FLOAT_EQ(none.light, 1.0f);
  EXPECT_EQ(none.halo, 0.0f);

  const auto brightness = [](glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  Seen before = none;
  for (int matches = 11; matches <= 15; ++matches) {
    SCOPED_TRACE(std::to_string(matches) + " matches");
    const Seen seen = Celebrated(matches);
    EXPECT_GT(seen.swell, before.swell) << "the prize's panel swells no more than for one less";
    EXPECT_EQ(seen.sparks, Celebracion::Chispas(matches - 10));
    EXPECT_EQ(seen.flash, matches >= 12);
    EXPECT_FLOAT_EQ(seen.panel.a, 1.0f) << "a see-through prize panel";
    EXPECT_GT(seen.halo, before.halo);
    if (matches == 11) {
      EXPECT_EQ(seen.sparks, 0) << "a modest flash";
      EXPECT_EQ(seen.cheer, -1.0f);
    } else {
      EXPECT_GT(seen.sparks, before.sparks);
      EXPECT_GT(seen.cheer, before.cheer) << "no louder than for one match less";
      EXPECT_GT(seen.light, before.light);
      EXPECT_GT(brightness(seen.panel), brightness(before.panel)) << "no brighter";
      if (matches > 12) {
        EXPECT_GT(seen.flashPeak, before.flashPeak) << "a flash no stronger";
      }
    }
    before = seen;
  }
  EXPECT_FLOAT_EQ(before.cheer, 0.8f) << "15 matches cheer at the effects volume";
}

// The headline over a finished draw's prize in a language, as the celebration runs and after it,
// while the prize stays in view: its words and its ribbon's height, empty when none shows.
struct Headline {
  std::string during, after;
  float height = 0.0f;
  int shown = 0;  // how many headlines showed at once, at most
};
Headline HeadlineOf(int matches, int idioma) {
  TicketGame g;
  g.Get<Idioma>("Canvas/Idioma").SelecIdioma(idioma);
  StoreDraw(g, matches);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  Headline seen;
  const auto look = [&](std::string& text) {
    int shown = 0;
    for (const char* name : {"Canvas/Premios/Titular14", "Canvas/Premios/Titular15"}) {
      SceneObject& ribbon = g.Object(name);
      if (!ribbon.ActiveInHierarchy()) continue;
      ++shown;
      text = ribbon.Find("Text")->Ui()->Text();
      seen.height = ribbon.Ui()->ReferenceRect().w;
    }
    seen.shown = std::max(seen.shown, shown);
  };
  for (int frame = 0; frame < 60 * 2; ++frame) {
    g.driver.Frame();
    look(seen.during);
  }
  g.driver.RunFor(8.0);  // the celebration over, the prize counted and standing calm
  look(seen.after);
  return seen;
}

// The big wins get a headline of their own, in the player's language, the larger for the larger
// win, standing with the prize as long as it is in view; 11 to 13 matches and no prize get none.
TEST(Celebration, FourteenAndFifteenMatchesHaveAHeadlineOfTheirOwnInEachLanguage) {
  for (int matches : {10, 11, 12, 13}) {
    const Headline seen = HeadlineOf(matches, 0);
    EXPECT_EQ(seen.shown, 0) << matches << " matches: \"" << seen.during << "\"";
  }
  for (int idioma = 0; idioma < Etiquetas::kIdiomas; ++idioma) {
    SCOPED_TRACE("language " + std::to_string(idioma));
    const Headline fourteen = HeadlineOf(14, idioma), fifteen = HeadlineOf(15, idioma);
    EXPECT_EQ(fourteen.during, Etiquetas::Texto(Etiqueta::CasiPleno, idioma));
    EXPECT_EQ(fifteen.during, Etiquetas::Texto(Etiqueta::Pleno, idioma));
    EXPECT_EQ(fourteen.after, fourteen.during) << "the headline left with the celebration";
    EXPECT_EQ(fifteen.after, fifteen.during) << "the headline left with the celebration";
    EXPECT_EQ(fourteen.shown, 1);
    EXPECT_EQ(fifteen.shown, 1);
    EXPECT_GT(fifteen.height, fourteen.height) << "15 matches headlined no larger than 14";
  }
}

// The shown interface elements in the order they are drawn (later on top).
void DrawingOrder(const SceneObject& object, std::map<const UiElement*, int>& order) {
  if (!object.ActiveSelf()) return;
  if (const UiElement* ui = object.Ui()) order.emplace(ui, static_cast<int>(order.size()));
  for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawingOrder(*object.Child(i), order);
}

bool Overlap(glm::vec4 a, glm::vec4 b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// The celebration never lies over what the player reads: every spark and the flash are drawn
// under each panel and text of the interface they cross; no spark crosses a text, even under a
// see-through panel, nor one of the rack's numbers or its balls', drawn by the 3D view under the
// interface; and the flash is over in a blink instead of veiling the whole screen while the prize
// is counted.
TEST(Celebration, NothingOfItLiesOverWhatThePlayerReads) {
  TicketGame g;
  StoreDraw(g, 15);
  for (const char* row : {"Canvas1_8", "Canvas9_15", "Canvas1_8Bajo"})
    g.Object(row).SetActive(true);
  g.scene().Invoke([&] { g.boletoFinal().LeerApuesta(); });
  SceneObject& holder = g.Object("Canvas/Celebracion");
  int sparksSeen = 0, flashFrames = 0;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    g.driver.Frame();
    std::map<const UiElement*, int> order;
    DrawingOrder(g.scene().Root(), order);
    const CameraView view = CameraView::Of(g.scene(), g.game.Screen());
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
      const SceneObject& piece = *holder.Child(i);
      if (!piece.ActiveSelf() || piece.Ui()->Color().a <= 0.0f) continue;
      const bool flash = piece.Name() == "Fogonazo";
      flash ? ++flashFrames : ++sparksSeen;
      const glm::vec4 rect = piece.Ui()->ReferenceRect();
      for (const auto& [element, at] : order) {
        if (element->Owner().IsUnder(holder)) continue;
        // A spark seen through a see-through panel would still cross the words on it.
        if (!flash && !element->Text().empty()) {
          EXPECT_FALSE(Overlap(rect, element->ReferenceRect()))
              << piece.Name() << " on \"" << element->Text() << "\" at frame " << frame;
        }
        if (at > order.at(piece.Ui())) continue;
        if (element->Text().empty() && element->Color().a <= 0.0f) continue;
        EXPECT_FALSE(Overlap(rect, element->ReferenceRect()))
            << piece.Name() << " over " << element->Owner().Name() << " at frame " << frame;
      }
      if (flash) continue;
      const glm::vec2 centre{rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
      const auto clear = [&](const SceneObject& number, float radius) {
        const glm::vec3 where = number.Position();
        const glm::vec2 label = view.ToReference(where);
        const float reach =
            glm::distance(view.ToReference(where + glm::vec3(0.0f, radius, 0.0f)), label);
        EXPECT_GE(glm::distance(centre, label), reach)
            << piece.Name() << " over the rack's " << number.Name() << " at frame " << frame;
      };
      for (const char* row : {"Canvas1_8", "Canvas9_15", "Canvas1_8Bajo"}) {
        SceneObject& labels = g.Object(row);
        for (std::size_t n = 0; n < labels.ChildCount(); ++n)
          clear(*labels.Child(n), measures::kBallRadius);
      }
      for (const SceneObject* ball : g.scene().FindAllWithTag("bolaOff"))
        clear(*ball, ball->GetVisual()->size.x * 0.5f);
    }
  }
  EXPECT_GT(sparksSeen, 0) << "no sparks flew";
  EXPECT_GT(flashFrames, 0) << "15 matches flash";
  EXPECT_LE(flashFrames, 60 * 0.3) << "the flash lingers as a veil";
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
