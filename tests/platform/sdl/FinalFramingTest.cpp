#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_access.hpp>

#include "JuegoGame.h"
#include "platform/scene/CameraView.h"
#include "platform/sdl/DrawList.h"
#include "scenes/Measures.h"

namespace bombo {
namespace {

namespace m = measures;

// A match of fifteen marks drawn automatically to its end, at rest in the final framing with the
// statistics shown.
void ToTheEnd(test::JuegoGame& g) {
  g.StartMatch(false);
  for (int n = 1; n <= 15; ++n) ASSERT_TRUE(g.Press("Boleto/" + std::to_string(n)));
  ASSERT_TRUE(g.Press("Boleto/BtnJugar"));
  g.Until([&] { return !g.boleto().mover; }, 5.0, "the ticket parked");
  ASSERT_TRUE(g.Press("BtnAuto"));
  g.Until([&] { return g.Reveals() == 1; }, 300.0, "the statistics");
  g.driver.RunFor(1.0);
}

// The final framing looks at the rack close up: the whole rack and its fifteen balls are drawn,
// and nothing of the drum's side of the machine (the drum, its paddles, tubes and stand, the
// nozzle and its rail, the chute, the balls left in the drum), which at every window shape
// would stand cut at the edge of the screen. A restart brings the machine back.
TEST(FinalFraming, DrawsTheRackWholeAndNothingOfTheDrumsSide) {
  test::JuegoGame g;
  ToTheEnd(g);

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

// Whether the segment from `from` to `to` passes through the mesh drawn by `model` (a unit box,
// or its bounding box for any other mesh): a ray against the box in the mesh's own space.
bool Crosses(const glm::mat4& model, glm::vec3 from, glm::vec3 to) {
  const glm::mat4 inverse = glm::inverse(model);
  const glm::vec3 a(inverse * glm::vec4(from, 1.0f)), b(inverse * glm::vec4(to, 1.0f));
  const glm::vec3 d = b - a;
  float enter = 0.0f, leave = 0.999f;  // short of the point itself
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-9f) {
      if (std::abs(a[axis]) > 0.5f) return false;
      continue;
    }
    float t0 = (-0.5f - a[axis]) / d[axis], t1 = (0.5f - a[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// Whether the segment passes through a ball drawn by `model` (a unit sphere).
bool CrossesBall(const glm::mat4& model, glm::vec3 from, glm::vec3 to) {
  const glm::vec3 centre(model[3]);
  const float radius = glm::length(glm::vec3(model[0])) * 0.5f;
  const glm::vec3 d = to - from;
  const float t = std::clamp(glm::dot(centre - from, d) / glm::dot(d, d), 0.0f, 0.999f);
  return glm::distance(from + d * t, centre) < radius;
}

struct Shape {
  const char* name;
  glm::vec2 window;
  float digits;  // how tall the rack's place numbers stand at the least, in pixels
};

// Seen from the final framing at every shape, the rack reads whole: every place label shown
// and every racked ball's number lie in the window with nothing drawn in front of them (no
// shelf, rail, post, leg, the other tier or its glass; a ball is seen through its own tier's
// front glass and nothing else), the labels' digits as tall as the shape allows (upright, 20
// pixels; wide, the rack on its legs stands whole above the match buttons, which holds them to
// 12 pixels in a window 1280 wide), and each ball sits on its place's label, not drifting
// towards the entrance.
TEST(FinalFraming, EveryNumberOfTheRackReadsAndEachBallSitsOnItsLabel) {
  test::JuegoGame g;
  ToTheEnd(g);
  const Shape shapes[] = {{"1280x720", {1280, 720}, 12.0f},
                          {"800x600", {800, 600}, 12.0f * 800.0f / 1280.0f},  // a small window
                          {"2560x1080", {2560, 1080}, 18.0f},
                          {"1080x2340", {1080, 2340}, 20.0f}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    g.game.SetScreen(shape.window);
    g.driver.RunFor(0.5);
    const CameraView view = CameraView::Of(g.scene(), shape.window);
    const glm::vec3 eye = view.Eye();
    const glm::vec3 right = glm::vec3(glm::row(view.View(), 0));
    const glm::vec3 up = glm::vec3(glm::row(view.View(), 1));
    DrawList list;
    list.Gather(g.scene(), eye, 0.0f, [](std::string_view) { return -1; });
    // What a number at `at` would be hidden by: each drawn piece or ball in front of it.
    const auto hiders = [&](glm::vec3 at, const MeshInstance* own, int& glass) {
      int opaque = 0;
      glass = 0;
      for (const auto& item : list.Opaque()) opaque += Crosses(item.instance.model, eye, at);
      for (const auto& item : list.SeeThrough()) glass += Crosses(item.instance.model, eye, at);
      for (const auto& ball : list.Balls())
        if (&ball != own) opaque += CrossesBall(ball.model, eye, at);
      return opaque;
    };
    const auto inWindow = [&](glm::vec3 at) {
      const glm::vec2 p = view.ToWindow(at);
      return p.x >= 0.0f && p.y >= 0.0f && p.x <= shape.window.x && p.y <= shape.window.y;
    };

    // The place labels: their centres and the ends of their digits.
    std::vector<std::vector<glm::vec3>> tiers;  // each shown row's labels, from its stop
    for (const char* row : {"Canvas1_8Bajo", "Canvas9_15", "Canvas1_8"}) {
      const SceneObject& labels = g.Object(row);
      if (!labels.ActiveInHierarchy()) continue;
      tiers.emplace_back();
      for (std::size_t i = 0; i < labels.ChildCount(); ++i) {
        const SceneObject& label = *labels.Child(i);
        const glm::vec3 at = label.Position();
        tiers.back().push_back(at);
        const float height = DrawList::kLabelHeight * label.WorldScale();
        // The digits' ink stands 0.72 of a label's height (as measured in the pictures).
        const float digits = std::abs(view.ToWindow(at + up * height * 0.5f).y -
                                      view.ToWindow(at - up * height * 0.5f).y) *
                             0.72f;
        EXPECT_GE(digits, shape.digits)
            << "label " << label.Name() << "'s digits are too small to read";
        const float half = height * 0.4f;
        for (glm::vec3 spot :
             {at, at + right * half, at - right * half, at + up * half, at - up * half}) {
          int glass = 0;
          EXPECT_TRUE(inWindow(spot)) << "label " << label.Name() << " out of the window";
          EXPECT_EQ(hiders(spot, nullptr, glass), 0) << "label " << label.Name() << " is hidden";
          EXPECT_EQ(glass, 0) << "label " << label.Name() << " lies behind glass";
        }
      }
    }
    ASSERT_EQ(tiers.size(), 2u) << "the two tiers' labels";

    // The racked balls: the number on each one's face towards the eye.
    std::vector<std::vector<glm::vec3>> balls(2);  // lower, upper; each from its stop
    ASSERT_EQ(list.Balls().size(), 15u);
    for (const MeshInstance& ball : list.Balls()) {
      const glm::vec3 centre(ball.model[3]);
      const float radius = glm::length(glm::vec3(ball.model[0])) * 0.5f;
      balls[centre.y > (m::kUpperTierY + m::kLowerTierY) * 0.5f].push_back(centre);
      const glm::vec3 face = centre + glm::normalize(eye - centre) * radius * 0.95f;
      const float half = radius * 0.45f;
      for (glm::vec3 spot :
           {face, face + up * half, face - up * half, face + right * half, face - right * half}) {
        int glass = 0;
        EXPECT_TRUE(inWindow(spot)) << "a racked ball out of the window";
        EXPECT_EQ(hiders(spot, &ball, glass), 0)
            << "the number of the ball at " << centre.x << ", " << centre.y << " is hidden";
        EXPECT_LE(glass, 1) << "the ball at " << centre.x << ", " << centre.y
                            << " is seen through more glass than its tier's front";
      }
    }

    // Each ball on its label: as far along the window as the label of its place.
    for (std::size_t tier = 0; tier < 2; ++tier) {
      auto& row = balls[tier];
      std::sort(row.begin(), row.end(), [](glm::vec3 a, glm::vec3 b) { return a.x > b.x; });
      ASSERT_EQ(row.size(), tier == 0 ? 8u : 7u);
      ASSERT_GE(tiers[tier].size(), row.size());
      for (std::size_t i = 0; i < row.size(); ++i) {
        const float diameter = std::abs(view.ToWindow(row[i] + right * m::kBallRadius).x -
                                        view.ToWindow(row[i] - right * m::kBallRadius).x);
        EXPECT_NEAR(view.ToWindow(row[i]).x, view.ToWindow(tiers[tier][i]).x, diameter * 0.2f)
            << "place " << i + 1 << " of the " << (tier ? "upper" : "lower") << " tier";
      }
    }
  }
}

}  // namespace
}  // namespace bombo
