#include <gtest/gtest.h>

#include "JuegoGame.h"
#include "platform/scene/Visual.h"

namespace bombo {
namespace {

using test::JuegoGame;
using test::JuegoSetup;

// Nothing on screen that is not part of the game: the paddles' turn markers ride on the paddles
// for the turn counter, unseen (a player takes a small sphere circling in the drum for a stray
// ball), and the frame-rate meter is the developer's, shown only when the game is asked for it.
TEST(StrayParts, TheTurnMarkersAreNotDrawnAndTheFrameRateMeterIsOffUnlessAskedFor) {
  JuegoGame g;
  g.StartMatch(false);
  const auto markers = g.scene().FindAllWithTag("palas");
  ASSERT_EQ(markers.size(), 2u);
  for (SceneObject* marker : markers) {
    const Visual* visual = marker->GetVisual();
    EXPECT_TRUE(!visual || visual->mesh == Visual::Mesh::None) << marker->Name() << " is drawn";
    EXPECT_NE(marker->Body(), nullptr) << marker->Name() << " no longer counts turns";
  }
  EXPECT_FALSE(g.Shown("Fps"));

  JuegoSetup asked;
  asked.beforeLoad = [](test::TestGame& t) { t.game.ShowFrameRate(true); };
  JuegoGame shown(asked);
  shown.driver.Frame();
  EXPECT_TRUE(shown.Shown("Fps"));
}

}  // namespace
}  // namespace bombo
