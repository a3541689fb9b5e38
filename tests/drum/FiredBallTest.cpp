#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BallChecks.h"
#include "JuegoGame.h"

namespace bombo {
namespace {

// A ball fired at 5 m/s from the drum's centre, past the turning paddles, at the shell and the
// plates, in 48 directions: it must bounce off whatever it meets and never pass through a blade or
// out of the drum, which a ball without swept collision would at this speed.
TEST(FiredBall, NoBallPassesThroughTheShellOrTheBlades) {
  test::JuegoGame g(7, 4, 0);
  g.StartMatch();
  g.driver.RunFor(4.0);  // the loading opening is closed
  for (int number = 2; number <= 25; ++number)
    g.Object("Bolas/" + std::to_string(number)).Destroy();
  g.driver.Frame();
  const SceneObject& ballSet = *g.scene().FindWithTag("bolaPadre");
  SceneObject& ball = g.Object("Bolas/1");
  int faults = 0;
  for (int shot = 0; shot < 48 && faults == 0; ++shot) {
    const float angle = glm::radians(7.5f * static_cast<float>(shot));
    // Every other shot leans towards a plate.
    const float lean = shot % 2 ? (shot % 4 == 1 ? 0.5f : -0.5f) : 0.0f;
    const glm::vec3 direction = glm::normalize(glm::vec3(std::cos(angle), std::sin(angle), lean));
    ball.SetPosition(glm::vec3(0.0f));
    ball.Body()->SetLinearVelocity(direction * 5.0f);
    for (int frame = 0; frame < 20 && faults == 0; ++frame) {
      g.driver.Frame();
      test::ExpectBallsInside(g, ballSet, test::kInTheOpen, faults);
    }
    ASSERT_EQ(faults, 0) << "shot " << shot << " at " << 7.5f * shot << " degrees";
  }
}

}  // namespace
}  // namespace bombo
