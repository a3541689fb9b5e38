#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtx/component_wise.hpp>
#include <vector>

#include "JuegoGame.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "scenes/Measures.h"

namespace bombo::test {

// How closely the balls are held to the drum's inside.
struct Bounds {
  // How far a ball's centre may lie past the shell's or a plate's inner face.
  float wall;
  // Whether a ball's centre in a blade counts as a fault.
  bool blades;
};
// A ball is inside the drum while its centre is short of the shell's and the plates' inner faces,
// and in no blade while its centre is less than 1 cm into every blade's 4 cm thickness, nearer its
// own face than the middle: short of that, a ball pressed into a wall or a blade is a contact being
// resolved, and comes back out on its own side. (A blade driving a ball into its neighbours when
// the paddles set off can press a centre 7 mm in for a step or two.)
inline constexpr Bounds kInTheOpen{0.0f, true};
inline constexpr float kBladeAllowance = 0.01f;

// How far the ball's centre lies inside the box of a blade (negative: outside it, by that much).
inline float DepthInBlade(const SceneObject& blade, glm::vec3 centre) {
  const glm::vec3 local = glm::inverse(blade.Rotation()) * (centre - blade.Position());
  const glm::vec3 half = blade.GetVisual()->size * 0.5f;
  const glm::vec3 outside = glm::max(glm::abs(local) - half, glm::vec3(0.0f));
  if (outside != glm::vec3(0.0f)) return measures::kBallRadius - glm::length(outside);
  return measures::kBallRadius + glm::compMin(half - glm::abs(local));
}

// Every ball in the drum within `bounds`; counts the faults found.
inline void ExpectBallsInside(JuegoGame& g, const SceneObject& ballSet, Bounds bounds,
                              int& faults) {
  std::vector<const SceneObject*> blades;
  for (const char* set : {"Palas/PalaInt", "Palas/PalaExt"}) {
    const SceneObject& paddles = g.Object(set);
    for (std::size_t i = 0; i < paddles.ChildCount(); ++i)
      if (paddles.Child(i)->GetVisual() && paddles.Child(i)->GetVisual()->mesh == Visual::Mesh::Box)
        blades.push_back(paddles.Child(i));
  }
  for (std::size_t i = 0; i < ballSet.ChildCount() && faults < 5; ++i) {
    const SceneObject& ball = *ballSet.Child(i);
    if (ball.Tag() != "bola" || !ball.Body() || !ball.Body()->IsDynamic()) continue;
    const glm::vec3 p = ball.Position();
    const bool inDrum = glm::length(glm::vec2(p)) < measures::kDrumRadius + bounds.wall &&
                        std::abs(p.z) < measures::kDrumHalfDepth + bounds.wall;
    // The balls fall in through the opening at the top while the tubes stand over it.
    const bool loading = g.Object("Tubos").ActiveInHierarchy() && p.y > 0.3f;
    if (!inDrum && !loading) {
      ADD_FAILURE() << "ball " << ball.Name() << " outside the drum at " << p.x << ", " << p.y
                    << ", " << p.z;
      ++faults;
    }
    if (!bounds.blades) continue;
    for (const SceneObject* blade : blades)
      if (DepthInBlade(*blade, p) > measures::kBallRadius + kBladeAllowance) {
        ADD_FAILURE() << "ball " << ball.Name() << " inside blade " << blade->Parent()->Name()
                      << "/" << blade->Name() << " by " << DepthInBlade(*blade, p) << " m";
        ++faults;
      }
  }
}

}  // namespace bombo::test
