/*
 * Checks the scene tree and the life of the components on it: lookup by path and tag, transforms,
 * the order of creation and start, hiding, destruction and building from templates. The life-cycle
 * tests hang probes on objects; these write to a list owned by the test, which is then compared
 * with the expected order. Time passes only when the driver runs, so a test can look at the state
 * between building a scene and its first step.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "TestGame.h"
#include "core/GameClock.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace bombo {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
  EXPECT_NEAR(a.z, b.z, kEps);
}

TEST(SceneGraph, FindsChildrenByPathAndObjectsByTag) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene& s) {
    auto& ticket = s.Create("Boleto");
    for (int n = 1; n <= 3; ++n) {
      auto& cell = ticket.AddChild(std::to_string(n));
      cell.AddChild("Img");
      cell.AddChild("agujero").SetTag("hole");
    }
    // Hides the hole of cell 2 alone, which is why the tag search below returns the holes of cells
    // 1 and 3, in the order they were made.
    s.Find("Boleto/2/agujero")->SetActive(false);
  });
  SceneObject* ticket = scene.Find("Boleto");
  ASSERT_NE(ticket, nullptr);
  EXPECT_EQ(ticket->ChildCount(), 3u);
  EXPECT_EQ(ticket->Child(1)->Name(), "2");
  EXPECT_EQ(ticket->Find("3/Img")->Parent()->Name(), "3");
  EXPECT_EQ(ticket->Find("4/Img"), nullptr);
  // The path fails at its last step here and at its first in the line above; both give null, not
  // the deepest object reached.
  EXPECT_EQ(ticket->Find("3/Img/x"), nullptr);
  // Only shown objects are found by tag.
  auto holes = scene.FindAllWithTag("hole");
  ASSERT_EQ(holes.size(), 2u);
  EXPECT_EQ(holes[0]->Parent()->Name(), "1");
  EXPECT_EQ(holes[1]->Parent()->Name(), "3");
  EXPECT_EQ(scene.FindWithTag("nothing"), nullptr);
}

TEST(SceneGraph, WorldAndLocalTransformsCompose) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene&) {});
  auto& parent = scene.Create("parent");
  parent.SetLocalPosition({1, 2, 3});
  parent.SetLocalEuler({0, 90, 0});
  parent.SetLocalScale(2.0f);
  auto& child = parent.AddChild("child");
  child.SetLocalPosition({1, 0, 0});
  // +x of a parent turned 90 degrees about y is world -z, doubled by the scale.
  ExpectNear(child.Position(), {1, 2, 1});
  child.SetPosition({0, 0, 0});
  ExpectNear(child.Position(), {0, 0, 0});
  // The child's own scale was left alone, so the 2 comes from the parent; setting a world position
  // must not disturb it.
  EXPECT_NEAR(child.WorldScale(), 2.0f, kEps);

  // Re-parenting keeps the world pose.
  auto& other = scene.Create("other");
  other.SetLocalPosition({-5, 0, 0});
  // The new parent has no turn and a scale of 1, so keeping the pose means the child's local
  // values must change: its position becomes (5, 0, 0) and its scale 2.
  child.SetParent(&other);
  EXPECT_EQ(child.Parent(), &other);
  ExpectNear(child.Position(), {0, 0, 0});
  EXPECT_NEAR(child.WorldScale(), 2.0f, kEps);
  // A null parent puts the object under the scene's root; it does not leave the tree.
  child.SetParent(nullptr);
  EXPECT_EQ(child.Parent(), &scene.Root());
  ExpectNear(child.Position(), {0, 0, 0});
}

TEST(SceneGraph, EulerAnglesRoundTripAndLookAtFacesThePoint) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene&) {});
  auto& object = scene.Create("o");
  // The angles must come back as given, not merely as an equal rotation: 270 may not return as
  // -90, nor 190 as -170. The 80 is close to 90 about x, where the other two angles stop being
  // distinct.
  for (glm::vec3 degrees : {glm::vec3(10, 20, 30), glm::vec3(0, 0, 270), glm::vec3(80, 190, 5)}) {
    object.SetLocalEuler(degrees);
    ExpectNear(object.LocalEuler(), degrees);
  }
  object.SetPosition({1, 1, 1});
  object.LookAt({1, 1, 5});
  ExpectNear(object.Rotation() * glm::vec3(0, 0, 1), {0, 0, 1});
  object.LookAt({4, 1, 1});
  ExpectNear(object.Rotation() * glm::vec3(0, 0, 1), {1, 0, 0});
}

// Records what happened to it, in order, into a shared list.
struct Probe : Component {
  // Keeps a reference so that several probes share one order of events. The tests declare the list
  // after the game, so it is destroyed first, and a probe must not write to it while the game is
  // torn down.
  explicit Probe(std::vector<std::string>& events, std::string name)
      : events(events), name(std::move(name)) {}
  void OnCreate() override { events.push_back(name + ".create"); }
  void OnStart() override { events.push_back(name + ".start"); }
  // Frames are counted, not logged, so that the lists can be compared exactly however many frames
  // run.
  void OnFrame() override { ++frames; }
  void Later() { events.push_back(name + ".later"); }
  // The second step is logged only if the sequence is resumed after its wait, so its absence shows
  // that the sequence was ended.
  Sequence Steps() {
    events.push_back(name + ".step1");
    co_await Wait(0.5f);
    events.push_back(name + ".step2");
  }
  std::vector<std::string>& events;
  std::string name;
  int frames = 0;
};

TEST(SceneGraph, EveryComponentOfANewSceneIsCreatedThenStartedBeforeAnyFrame) {
  test::TestGame t;
  std::vector<std::string> events;
  Probe* hidden = nullptr;
  t.Load([&](Scene& s) {
    s.Create("a").AddComponent<Probe>(events, "a");
    s.Create("b").AddComponent<Probe>(events, "b");
    auto& h = s.Create("h");
    hidden = &h.AddComponent<Probe>(events, "h");
    h.SetActive(false);
  });
  // Creation and start are two passes over the scene, not a pair per object. The hidden object is
  // missing although its component was added while it was still shown, so creation waits until the
  // builder has finished.
  EXPECT_EQ(events, (std::vector<std::string>{"a.create", "b.create", "a.start", "b.start"}));
  EXPECT_EQ(t.game.FrameCount(), 0u);
  // A hidden object's component is created when first shown and starts before its first frame.
  hidden->Object().SetActive(true);
  EXPECT_EQ(events.back(), "h.create");
  t.driver.RunFor(GameClock::kFixedStep);  // to the first step
  EXPECT_EQ(events.back(), "h.start");
  EXPECT_EQ(hidden->frames, 1);
}

TEST(SceneGraph, ADestroyedObjectIsGoneForItsHandlesAndItsCallsAndSequencesNeverRun) {
  test::TestGame t;
  std::vector<std::string> events;
  Probe* probe = nullptr;
  Scene& scene = t.Load([&](Scene& s) {
    auto& set = s.Create("set");
    probe = &set.AddChild("ball").AddComponent<Probe>(events, "p");
  });
  // The handles are taken while the objects exist, since they are what can still be asked after
  // the destruction, when a plain pointer such as probe may no longer be used.
  Handle<SceneObject> set(scene.Find("set"));
  Handle<SceneObject> ball(scene.Find("set/ball"));
  Handle<Probe> component(probe);
  // The call is due at 0.2 and the sequence would resume at 0.5, so the run of 2.0 below passes
  // both times.
  probe->ScheduleCall(&Probe::Later, "Later", 0.2f);
  probe->Steps();
  events.clear();

  // Only the parent is destroyed; the ball and its component must go with it.
  scene.Invoke([&] { set.Get()->Destroy(); });  // gone at the end of the callback
  EXPECT_FALSE(set);
  EXPECT_FALSE(ball);
  EXPECT_FALSE(component);
  EXPECT_EQ(scene.Find("set"), nullptr);
  t.driver.RunFor(2.0);
  EXPECT_TRUE(events.empty());
  // Both counts at zero show that the call and the sequence were removed, not just skipped when
  // their time came.
  EXPECT_EQ(scene.Calls().PendingCount(), 0u);
  EXPECT_EQ(scene.Sequences().Count(), 0u);
}

TEST(SceneGraph, DestructionWaitsForTheEndOfTheCallback) {
  test::TestGame t;
  Scene& scene = t.Load([](Scene& s) { s.Create("ball"); });
  Handle<SceneObject> ball(scene.Find("ball"));
  bool stillThere = false;
  scene.Invoke([&] {
    ball.Get()->Destroy();
    // Read inside the callback, because the handle is empty once Invoke returns. The null test
    // comes first so that a handle emptied too early fails the check instead of crashing.
    stillThere = ball.Get() != nullptr && ball.Get()->Destroying();
  });
  EXPECT_TRUE(stillThere);
  EXPECT_FALSE(ball);
}

TEST(SceneGraph, HidingStopsSequencesAndFrameCallsButNotScheduledCalls) {
  test::TestGame t;
  std::vector<std::string> events;
  Probe* probe = nullptr;
  Scene& scene = t.Load([&](Scene& s) {
    probe = &s.Create("panel").AddChild("reveal").AddComponent<Probe>(events, "p");
  });
  events.clear();
  probe->Steps();
  // Due at 1.0, while the panel is hidden from 0.2 to 2.2. The sequence's second step would fall
  // at 0.5, also while hidden, so one run tells the two rules apart.
  probe->ScheduleCall(&Probe::Later, "Later", 1.0f);
  t.driver.RunFor(0.2);
  const int frames = probe->frames;
  scene.Find("panel")->SetActive(false);  // hiding the panel ends the reveal
  t.driver.RunFor(2.0);
  EXPECT_EQ(probe->frames, frames);
  EXPECT_EQ(events, (std::vector<std::string>{"p.step1", "p.later"}));
  scene.Find("panel")->SetActive(true);
  t.driver.RunFor(1.0);
  EXPECT_EQ(events.size(), 2u);  // a stopped sequence never resumes
  EXPECT_GT(probe->frames, frames);
}

TEST(SceneGraph, ATemplateBuildsACopyWhoseComponentsStartBeforeTheirFirstFrame) {
  test::TestGame t;
  std::vector<std::string> events;
  Scene& scene = t.Load([](Scene&) {});
  // A template builds under the parent it is given and returns the root of the new copy. It runs
  // once per Instantiate, so two calls log two creations of each ball.
  Template set = [&](Scene& s, SceneObject& parent) -> SceneObject& {
    auto& root = s.Create("set", &parent);
    root.SetTag("bolaPadre");
    for (int n = 1; n <= 3; ++n) {
      auto& ball = root.AddChild(std::to_string(n));
      ball.SetTag("bola");
      ball.AddComponent<Probe>(events, std::to_string(n));
    }
    return root;
  };
  SceneObject& first = scene.Instantiate(set);
  SceneObject& second = scene.Instantiate(set);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(scene.FindAllWithTag("bola").size(), 6u);
  EXPECT_EQ(std::count(events.begin(), events.end(), "1.create"), 2);
  // Counted before the driver has run: creation has already happened within Instantiate, but the
  // start is held back until the first step.
  EXPECT_EQ(std::count(events.begin(), events.end(), "1.start"), 0);
  t.driver.RunFor(GameClock::kFixedStep);  // to the first step
  EXPECT_EQ(std::count(events.begin(), events.end(), "1.start"), 2);
  // Found from the first copy's root, so the same names in the second copy cannot be picked up.
  EXPECT_EQ(first.Find("2")->GetComponent<Probe>()->frames, 1);
}

}  // namespace
}  // namespace bombo
