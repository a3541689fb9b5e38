/*
 * Plays one automatic match and compares the strip with the test's own record of the balls, taken
 * at the extractor. That record then keys the other checks: the stored match flag, the place's
 * colour and the glow on the racked ball of that name. A restart must leave the strip blank.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JuegoGame.h"
#include "core/Prefs.h"
#include "presentation/TiraSorteo.h"

namespace bombo {
namespace {

using test::JuegoGame;

// The strip shows the drawn numbers in the order the extractor took them; the matches are lit
// on it and in the rack; a restart empties it.
TEST(DrawStrip, ShowsTheDrawInOrderAndLightsTheMatches) {
  JuegoGame g;
  g.StartMatch();
  // Thirteen marks leave twelve of the 25 numbers unmarked, so fifteen distinct balls match at
  // least three: lit and unlit places both occur.
  for (int n = 1; n <= 13; ++n) ASSERT_TRUE(g.Press("Boleto/" + std::to_string(n)));
  ASSERT_TRUE(g.Press("Boleto/BtnJugar"));
  ASSERT_TRUE(g.Press("BtnAuto"));
  std::vector<std::string> taken;
  // The condition also does the recording. The same ball can be seen on several checks, so a name
  // is added only while fewer are held than CuentaBolas counts.
  g.Until(
      [&] {
        if (SceneObject* ball = g.saca().bola.Get();
            ball && static_cast<int>(taken.size()) < g.saca().CuentaBolas)
          taken.push_back(ball->Name());
        return g.Racked() == 15;
      },
      300.0, "fifteen balls racked");
  g.driver.RunFrames(2);
  ASSERT_EQ(taken.size(), 15u);
  int lit = 0;
  for (int i = 0; i < 15; ++i) {
    const std::string place = "TiraSorteo/Bola" + std::to_string(i + 1);
    EXPECT_EQ(g.Object("Canvas/" + place + "/Text").Ui()->Text(),
              taken[static_cast<std::size_t>(i)])
        << "place " << i + 1;
    const bool match = g.prefs->GetInt("preAciertos" + taken[static_cast<std::size_t>(i)]) == 1;
    EXPECT_EQ(g.Object("Canvas/" + place).Ui()->Color(),
              match ? TiraSorteo::kAcierto : TiraSorteo::kSorteada)
        << "place " << i + 1;
    SceneObject* ball = nullptr;
    for (SceneObject* racked : g.scene().FindAllWithTag("bolaOff"))
      if (racked->Name() == taken[static_cast<std::size_t>(i)]) ball = racked;
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Find("Brillo") != nullptr, match) << "ball " << ball->Name();
    lit += match;
  }
  EXPECT_EQ(lit, g.boleto().counAcier);
  EXPECT_GT(lit, 0);

  ASSERT_TRUE(g.PressRestart());
  g.Until([&] { return g.Shown("BtnPlay"); }, 20.0, "Play after the restart");
  for (int i = 1; i <= 15; ++i)
    EXPECT_EQ(g.Object("Canvas/TiraSorteo/Bola" + std::to_string(i) + "/Text").Ui()->Text(), "");
}

}  // namespace
}  // namespace bombo
