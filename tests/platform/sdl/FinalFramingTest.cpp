#include <gtest/gtest.h>

#include <string>

#include "JuegoGame.h"
#include "platform/scene/CameraView.h"
#include "platform/sdl/DrawList.h"
#include "scenes/Measures.h"

namespace bombo {
namespace {

namespace m = measures;

// The final framing looks at the rack close up: the whole rack and its fifteen balls are drawn,
// and nothing of the drum's side of the machine (the drum, its paddles, tubes and stand, the
// nozzle and its rail, the chute, the balls left in the drum), which at every window shape
// would stand cut at the edge of the screen. A restart brings the machine back.
TEST(FinalFraming, DrawsTheRackWholeAndNothingOfTheDrumsSide) {
  test::JuegoGame g;
  g.StartMatch(false);
  for (int n = 1; n <= 15; ++n) ASSERT_TRUE(g.Press("Boleto/" + std::to_string(n)));
  ASSERT_TRUE(g.Press("Boleto/BtnJugar"));
  g.Until([&] { return !g.boleto().mover; }, 5.0, "the ticket parked");
  ASSERT_TRUE(g.Press("BtnAuto"));
  g.Until([&] { return g.Reveals() == 1; }, 300.0, "the statistics");
  g.driver.RunFor(1.0);

  const auto drawn = [&] {
    DrawList list;
    list.Gather(g.scene(), CameraView::Of(g.scene(), {1280, 720}).Eye(), 0.0f,
                [](std::string_view) { return -1; });
    return list;
  };
  // Drawn above the floor on the drum's side of the chute's end.
  const auto drumSide = [](const DrawList& list) {
    int found = 0;
    for (const auto* items : {&list.Opaque(), &list.SeeThrough()})
      for (const auto& item : *items) {
        const glm::vec3 at(item.instance.model[3]);
        found += at.x < m::kChuteTo.x - 0.05f && at.y > m::kFloorY + 0.05f;
      }
    for (const auto& ball : list.Balls()) found += ball.model[3].x < m::kChuteTo.x - 0.05f;
    return found;
  };
  const DrawList final = drawn();
  EXPECT_EQ(drumSide(final), 0) << "pieces of the drum's side are drawn in the final framing";
  EXPECT_EQ(final.Balls().size(), 15u) << "the rack's fifteen balls";

  g.PressRestart();
  g.Until([&] { return g.Shown("BtnPlay"); }, 60.0, "a new match");
  EXPECT_GT(drumSide(drawn()), 20) << "the machine is not drawn again";
}

}  // namespace
}  // namespace bombo
