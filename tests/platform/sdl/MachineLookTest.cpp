#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "JuegoGame.h"
#include "core/Keys.h"
#include "platform/scene/CameraView.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "platform/sdl/DrawList.h"
#include "scenes/Measures.h"

// What the window draws of the machine at the moments a player sees it, gathered with no OpenGL.

namespace bombo {
namespace {

namespace m = measures;

DrawList Drawn(test::JuegoGame& g) {
  DrawList list;
  list.Gather(g.scene(), CameraView::Of(g.scene(), {1280, 720}).Eye(), 0.0f,
              [](std::string_view) { return -1; });
  return list;
}

// The highest point of a drawn mesh: its unit box turned and sized by its model matrix.
float Top(const MeshInstance& instance) {
  const glm::mat4& model = instance.model;
  return model[3].y + 0.5f * (std::abs(model[0].y) + std::abs(model[1].y) + std::abs(model[2].y));
}

// The pieces drawn above the closed drum's rim, over the drum: the loading hopper (its tubes,
// lids and the faces' neck up to them).
int AboveTheDrum(const DrawList& list) {
  const float rim = m::kDrumRadius + m::kShellThickness;
  int found = 0;
  for (const auto* items : {&list.Opaque(), &list.SeeThrough()})
    for (const auto& item : *items) {
      const glm::vec3 at(item.instance.model[3]);
      found += std::abs(at.x) < rim && Top(item.instance) > rim + 0.04f;
    }
  return found;
}

// The loading hopper is drawn while the balls fall from it into the drum, and has no use once
// they have: through the whole draw nothing stands over the closed drum. Then the matched balls
// in the rack shine with a soft gold light each, a glow facing the camera, not a mesh.
TEST(MachineLook, TheHopperGoesOnceTheDrumIsLoadedAndAMatchedBallShinesWithAGlow) {
  test::JuegoGame g;
  g.boleto().modo = false;
  ASSERT_TRUE(g.Press("BtnPlay"));
  g.driver.RunFor(0.5);  // the lids opening
  EXPECT_GT(AboveTheDrum(Drawn(g)), 10) << "the hopper is not drawn while the drum loads";

  g.Until([&] { return g.Shown("BtnManual"); }, 30.0, "the match buttons");
  for (int n = 1; n <= 20; ++n) ASSERT_TRUE(g.Press("Boleto/" + std::to_string(n)));
  ASSERT_TRUE(g.Press("Boleto/BtnJugar"));
  g.Until([&] { return !g.boleto().mover; }, 5.0, "the ticket parked");
  ASSERT_TRUE(g.Press("BtnAuto"));
  int matched = 0;
  for (int racked = 0; racked < 15;) {
    g.Until([&] { return g.Racked() > racked; }, 120.0, "the next ball in the rack");
    racked = g.Racked();
    EXPECT_EQ(AboveTheDrum(Drawn(g)), 0) << "something stands over the drum at ball " << racked;
  }
  g.driver.RunFor(3.0);
  // A match as the ticket counted it.
  const auto match = [&](const SceneObject& ball) {
    return g.prefs->GetInt(keys::preAciertos(std::stoi(ball.Name()))) == 1;
  };
  for (SceneObject* ball : g.scene().FindAllWithTag("bolaOff")) matched += match(*ball);
  ASSERT_GT(matched, 0);
  const DrawList list = Drawn(g);
  EXPECT_EQ(static_cast<int>(list.Glows().size()), matched);
  for (const DrawList::Glow& glow : list.Glows()) {
    EXPECT_GT(glow.diameter, 2.0f * m::kBallRadius * 2.0f) << "the light hides behind its ball";
    EXPECT_GT(glow.centre.x, m::kRackFromX - 0.05f) << "a light away from the rack";
  }
  // No disc of the old light: nothing flat and round is drawn at a racked ball.
  for (const auto* items : {&list.Opaque(), &list.SeeThrough()})
    for (const auto& item : *items)
      for (SceneObject* ball : g.scene().FindAllWithTag("bolaOff"))
        EXPECT_FALSE(item.mesh == Visual::Mesh::Cylinder &&
                     glm::distance(glm::vec3(item.instance.model[3]), ball->Position()) <
                         2.0f * m::kBallRadius)
            << "a disc behind ball " << ball->Name();
}

// The two counter-rotating paddle sets show as two: each has its hub on the axle, of its own
// size, and nothing else drawn round the axle between the drum's faces looks like a hub (the
// faces carry none, which stood over the sets' hubs and read as one hub drawn twice).
TEST(MachineLook, EachPaddleSetHasOneHubAndNoOtherHubIsDrawnOnTheAxle) {
  test::JuegoGame g;
  g.StartMatch(false);
  SceneObject& inner = g.Object("Palas/PalaInt");
  SceneObject& outer = g.Object("Palas/PalaExt");
  std::vector<const SceneObject*> hubs;
  const float faces = m::kDrumHalfDepth + m::kPlateThickness + 0.04f;
  g.scene().ForEachObject([&](SceneObject& object) {
    const Visual* visual = object.GetVisual();
    if (!visual || !object.ActiveInHierarchy() || visual->mesh != Visual::Mesh::Cylinder) return;
    // A hub's own boss and nut stand on it, part of the one hub.
    if (const SceneObject* on = object.Parent(); on && on->Name() == "Cubo") return;
    const glm::vec3 at = object.Position();
    const bool onAxle = std::abs(at.x) < 0.005f && std::abs(at.y) < 0.005f;
    const bool hubSized = visual->size.x >= 0.06f && visual->size.x < m::kDrumRadius;  // no face
    if (onAxle && std::abs(at.z) < faces && hubSized) hubs.push_back(&object);
  });
  ASSERT_EQ(hubs.size(), 2u);
  EXPECT_NE(hubs[0]->IsUnder(inner), hubs[1]->IsUnder(inner));
  EXPECT_NE(hubs[0]->IsUnder(outer), hubs[1]->IsUnder(outer));
  EXPECT_TRUE(hubs[0]->IsUnder(inner) || hubs[0]->IsUnder(outer));
  EXPECT_GT(std::abs(hubs[0]->GetVisual()->size.x - hubs[1]->GetVisual()->size.x), 0.05f)
      << "the two hubs are alike";
}

}  // namespace
}  // namespace bombo
