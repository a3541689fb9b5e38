/*
 * Keeps running sums of ball-samples, of those above the axis and of speeds, and divides them only
 * when a mean is asked for.
 */
#include "scenes/MixingMeter.h"

#include <glm/glm.hpp>

#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"
#include "scenes/Measures.h"

namespace bombo {

namespace m = medidas;

void MixingMeter::Sample(const SceneObject& ballSet) {
  for (std::size_t i = 0; i < ballSet.ChildCount(); ++i) {
    const SceneObject& ball = *ballSet.Child(i);
    const PhysicsBody* body = ball.Body();
    if (ball.Tag() != "bola" || !body || !body->IsDynamic()) continue;
    const glm::vec3 p = ball.Position();
    // The axis runs along z, so the distance from it takes x and y alone; a ball counts by its
    // centre.
    const bool inDrum =
        glm::length(glm::vec2(p.x, p.y)) < m::kDrumRadius && std::abs(p.z) < m::kDrumHalfDepth;
    if (!inDrum) continue;
    ++samples_;
    speedSum_ += glm::length(body->LinearVelocity());
    above_ += p.y > 0.0f;
  }
}

// Adding sums weights each meter by its samples: 1 at 2 m/s and 3 at 4 m/s give 14 / 4 = 3.5.
void MixingMeter::Add(const MixingMeter& other) {
  samples_ += other.samples_;
  above_ += other.above_;
  speedSum_ += other.speedSum_;
}

double MixingMeter::MeanSpeed() const {
  return samples_ ? speedSum_ / static_cast<double>(samples_) : 0.0;
}

double MixingMeter::AboveAxisPercent() const {
  return samples_ ? 100.0 * static_cast<double>(above_) / static_cast<double>(samples_) : 0.0;
}

}  // namespace bombo
