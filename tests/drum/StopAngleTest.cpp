#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "JuegoGame.h"
#include "platform/scene/Component.h"

namespace bombo {
namespace {

// Turns a paddle set to an angle about the drum's axis, in its own direction and at its own
// speed, and stops it there, as the turns mode may.
class StopAt : public Component {
 public:
  float direction = 1.0f;  // the inner set turns anticlockwise (+1), the outer one clockwise (-1)
  void TurnTo(float to) {
    degrees = to;
    arrived_ = false;
  }
  bool Arrived() const { return arrived_; }

  void OnPhysicsStep() override {
    const glm::vec3 x = Object().LocalRotation() * glm::vec3(1, 0, 0);
    const float now = glm::degrees(std::atan2(x.y, x.x));
    const float left = std::fmod((degrees - now) * direction + 720.0f, 360.0f);
    const float step = 110.0f * FixedDeltaTime();
    if (arrived_ || left < 0.01f || left > 359.99f) {  // there, give or take rounding
      arrived_ = true;
      return;
    }
    const float turn = std::min(left, step) * direction;
    Object().MoveRotation(Object().Rotation() *
                          glm::angleAxis(glm::radians(turn), glm::vec3(0, 0, 1)));
  }

 private:
  float degrees = 0.0f;
  bool arrived_ = true;
};

struct Stop {
  float inner;   // degrees from the inner set's rest orientation
  float outer;   // degrees from the outer set's
  bool stirred;  // the balls tumbled just before; else eleven lay still, as late in a draw
};

// Every 15 degrees of the outer set over a full turn; for each, the inner set at eight angles
// 45 degrees apart, which with its three blades 120 degrees apart stands at every 15 degrees of
// its own pattern.
std::vector<Stop> Stops() {
  std::vector<Stop> stops;
  for (bool stirred : {true, false})
    for (int outer = 0; outer < 360; outer += 15)
      for (int k = 0; k < 8; ++k)
        stops.push_back(
            {static_cast<float>((outer + 45 * k) % 360), static_cast<float>(outer), stirred});
  return stops;
}

class StopAngle : public ::testing::TestWithParam<Stop> {};

// The paddles stop at some angle and the extractor opens: a ball must reach its trigger, whatever
// the angle (the turns mode stops the paddles anywhere). Either all the balls tumbled before, or
// the eleven left late in a draw lay still and the blades, starting from rest, lift the pile on
// their way to the angle, as a request in the turns mode does.
TEST_P(StopAngle, ABallReachesTheExtractorWhereverThePaddlesStop) {
  const Stop stop = GetParam();
  test::JuegoGame g(static_cast<std::uint64_t>(stop.outer * 24 + stop.inner) + 1, 2,
                    stop.stirred ? 0 : 1);
  g.StartMatch();
  auto& inner = g.Object("Palas/PalaInt").AddComponent<StopAt>();
  auto& outer = g.Object("Palas/PalaExt").AddComponent<StopAt>();
  outer.direction = -1.0f;
  g.scene().CreatePending();
  auto turnTo = [&](float innerDegrees, float outerDegrees) {
    inner.TurnTo(innerDegrees);
    outer.TurnTo(outerDegrees);
    g.Until([&] { return inner.Arrived() && outer.Arrived(); }, 8.0, "the paddles at the angle");
  };
  if (stop.stirred) {
    g.rotor().rRotacion = {0.0f, 0.0f, 110.0f};
    g.rotor().rRotacion1 = {0.0f, 0.0f, -110.0f};
    g.rotor().palasOnOff = true;
    g.driver.RunFor(4.0);
  } else {
    turnTo(0.0f, 0.0f);
    for (int number = 1; number <= 14; ++number)
      g.Object("Bolas/" + std::to_string(number)).Destroy();
    g.driver.RunFor(2.5);
  }
  g.rotor().palasOnOff = false;
  turnTo(stop.inner, stop.outer);
  g.driver.RunFor(2.5);  // the balls settle in the pockets between the blades
  g.saca().ActivarTrigerVueltas();
  const bool taken = g.driver.RunUntil([&] { return g.saca().bola.Get() != nullptr; }, 2.0);
  std::string where;
  const SceneObject& balls = *g.scene().FindWithTag("bolaPadre");
  for (std::size_t i = 0; i < balls.ChildCount(); ++i) {
    const glm::vec3 p = balls.Child(i)->Position();
    // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict inside
    // `const char* + std::string`.
    where += ' ';
    where += std::to_string(static_cast<int>(glm::degrees(std::atan2(p.y, p.x))));
    where += '@';
    where += std::to_string(glm::length(glm::vec2(p))).substr(0, 4);
  }
  EXPECT_TRUE(taken) << "no ball reached the extractor; the balls (degrees@radius):" << where;
}

INSTANTIATE_TEST_SUITE_P(FullTurns, StopAngle, ::testing::ValuesIn(Stops()), [](const auto& info) {
  return std::string(info.param.stirred ? "stirred" : "fromRest") + "_inner" +
         std::to_string(static_cast<int>(info.param.inner)) + "_outer" +
         std::to_string(static_cast<int>(info.param.outer));
});

}  // namespace
}  // namespace bombo
