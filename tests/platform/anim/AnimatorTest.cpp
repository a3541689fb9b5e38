/*
 * Plays clips on a real game, frame by frame, to pin down what Animator does with states,
 * transitions, events and tracks. A test adds states, the first of which becomes current, joins
 * them with transitions and then runs frames. In a frame the animator takes at most one
 * transition, moves the state's clock on, fires the events it passes in time order, and poses the
 * objects its tracks name. That clock counts game seconds, so the time scale stretches each step.
 * Events can run game code that changes the state or removes the object in the middle of this.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/scene/Component.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "platform/ui/UiElement.h"

namespace bombo {
namespace {

// A frame of one fixed step at scale 1: the animations advance a step at a time.
constexpr double kFrame = GameClock::kFixedStep;
// Absorbs the float rounding that adds up over many frames, yet is a twentieth of a 0.02 second
// frame, so being one frame off still fails.
constexpr float kEps = 1e-3f;

// A loaded empty scene on a real game, run one frame at a time.
struct World {
  // Members are built in this order, and each of the later two takes the ones before it.
  Log log;
  Prefs prefs{log};
  Game game{log, prefs, 1};
  Scene* scene = nullptr;

  explicit World(float timeScale = 1.0f) {
    game.AddScene("t", [](Scene&) {});
    game.LoadScene("t");
    scene = game.CurrentScene();
    game.Clock().SetScale(timeScale);
  }

  // Game seconds one frame lasts at the current scale.
  double FrameGameSeconds() { return kFrame * game.Clock().Scale(); }
  // At scale 1 a frame is 0.02 seconds, so 25 frames make half a second. Most of the expected
  // values below come from this.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) game.Frame(kFrame);
  }
  // Runs frames until `seconds` more game seconds have passed, the last one cut to what is left.
  void RunFor(double seconds) {
    // The small slack keeps rounding from adding a frame at the end. What is left is divided by
    // the scale because a frame is given in real seconds: 0.05 at scale 1 runs as 0.02, 0.02 and
    // 0.01. The scale must be above zero, or the clock never reaches the end.
    const double end = game.Clock().Now() + seconds - 1e-9;
    while (game.Clock().Now() < end)
      game.Frame(std::min(kFrame, (end - game.Clock().Now()) / game.Clock().Scale() + 1e-9));
  }
};

// An event that notes when it fired, in the state's time.
struct EventLog {
  std::vector<std::string> names;
  std::vector<float> stateTimes;

  // The callback keeps pointers to this log and to the animator, so both must outlive the clip.
  // The name is copied into it, as the event needs one as well.
  AnimEvent At(float time, std::string name, const Animator& animator) {
    return {time, name, [this, name, &animator] {
              names.push_back(name);
              stateTimes.push_back(animator.StateTime());
            }};
  }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

// A clip without tracks moves nothing, which suits tests that only watch states, clocks and
// events.
AnimClip Still(std::string name, float length = 0.0f) {
  AnimClip clip;
  clip.name = std::move(name);
  clip.length = length;
  return clip;
}

TEST(AnimTrack, SamplesLinearlyAndClampsOutsideItsKeys) {
  const AnimTrack track{"",
                        AnimProperty::LocalPosition,
                        {{0.5f, glm::vec4(0.0f)},
                         {1.5f, glm::vec4(10.0f, -2.0f, 4.0f, 1.0f)},
                         {1.5f, glm::vec4(20.0f)},
                         {2.5f, glm::vec4(30.0f)}}};
  struct Case {
    float time;
    glm::vec4 expected;
  };
  // At 0.75 the sample is a quarter of the way from the first key to the second, so 10 gives 2.5
  // and -2 gives -0.5. At 2.0 it is halfway from 20 to 30. Times before the first key or after the
  // last one take that key's value.
  const Case cases[] = {
      {-1.0f, glm::vec4(0.0f)},
      {0.5f, glm::vec4(0.0f)},
      {0.75f, glm::vec4(2.5f, -0.5f, 1.0f, 0.25f)},
      {1.0f, glm::vec4(5.0f, -1.0f, 2.0f, 0.5f)},
      // Two keys at one time make a jump: from there on the later one counts.
      {1.5f, glm::vec4(20.0f)},
      {2.0f, glm::vec4(25.0f)},
      {2.5f, glm::vec4(30.0f)},
      {9.0f, glm::vec4(30.0f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    const glm::vec4 v = track.Sample(c.time);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], c.expected[i], 1e-5f);
  }
  // With no keys there is nothing to clamp to, and the result is zero.
  EXPECT_EQ(AnimTrack{}.Sample(1.0f), glm::vec4(0.0f));
}

TEST(Animator, ParametersReadFalseAndZeroUntilSet) {
  World w;
  // An animator without states is allowed: its current state is then the empty name.
  Animator& anim = w.scene->Create("o").AddAnimator();
  EXPECT_FALSE(anim.GetBool("open"));
  EXPECT_EQ(anim.GetInt("open"), 0);
  EXPECT_EQ(anim.CurrentState(), "");
  anim.SetBool("open", true);
  anim.SetInt("count", -3);
  EXPECT_TRUE(anim.GetBool("open"));
  EXPECT_EQ(anim.GetInt("count"), -3);
  // Bools and ints are separate sets of names.
  EXPECT_EQ(anim.GetInt("open"), 0);
  EXPECT_FALSE(anim.GetBool("count"));
  anim.SetBool("open", false);
  anim.SetInt("count", 7);
  EXPECT_FALSE(anim.GetBool("open"));
  EXPECT_EQ(anim.GetInt("count"), 7);
}

TEST(Animator, BoolParameterPlaysAClipAndReturnsToIdle) {
  World w;
  SceneObject& lid = w.scene->Create("Lid");
  Animator& anim = lid.AddAnimator();
  anim.AddState("Idle", Still("Idle"));
  anim.AddState("Open", AnimClip::Tween("Open", 0.5f, "", AnimProperty::LocalScale, glm::vec4(1.0f),
                                        glm::vec4(2.0f)));
  // The two conditions are opposites, so the parameter alone decides which state holds, and
  // neither is left again while it stays the same.
  anim.AddTransition({"Idle", "Open", [](const Animator& a) { return a.GetBool("open"); }});
  anim.AddTransition({"Open", "Idle", [](const Animator& a) { return !a.GetBool("open"); }});
  EXPECT_EQ(anim.CurrentState(), "Idle");

  w.Frames(10);
  EXPECT_EQ(anim.CurrentState(), "Idle");
  EXPECT_NEAR(anim.StateTime(), 10 * kFrame, kEps);

  anim.SetBool("open", true);
  w.Frames(1);
  EXPECT_EQ(anim.CurrentState(), "Open");
  // The transition comes before the frame's time, which the new state then plays.
  EXPECT_NEAR(anim.StateTime(), kFrame, kEps);
  // Ten frames in Open are 0.2 of its 0.5 seconds, two fifths of the way from 1 to 2, hence 1.4.
  w.Frames(9);
  EXPECT_NEAR(lid.LocalScale(), 1.4f, kEps);
  // A clip that does not loop holds its last pose.
  w.RunFor(2.0);
  EXPECT_EQ(anim.CurrentState(), "Open");
  EXPECT_NEAR(lid.LocalScale(), 2.0f, kEps);
  // 0.2 plus 2.0: the state's clock runs on past the clip's 0.5 seconds although the pose stands
  // still.
  EXPECT_NEAR(anim.StateTime(), 2.2f, kEps);

  anim.SetBool("open", false);
  w.Frames(1);
  EXPECT_EQ(anim.CurrentState(), "Idle");
  EXPECT_NEAR(anim.StateTime(), kFrame, kEps);
}

TEST(Animator, IntParameterPicksTheStateFromAnyStateWithoutRestartingIt) {
  World w;
  Animator& anim = w.scene->Create("Lamp").AddAnimator();
  for (const char* name : {"Off", "One", "Two"}) anim.AddState(name, Still(name));
  // The number is captured by value because the condition is called long after litIs has returned.
  auto litIs = [](int n) { return [n](const Animator& a) { return a.GetInt("lit") == n; }; };
  // "*" matches whichever state is current. The target's own condition stays true while it plays,
  // so entering it again has to be prevented or its clock would restart on each frame.
  anim.AddTransition({"*", "Off", litIs(0)});
  anim.AddTransition({"*", "One", litIs(1)});
  anim.AddTransition({"*", "Two", litIs(2)});

  struct Step {
    int lit;
    const char* state;
  };
  // The repeated 1 must leave One running, its clock going from 0.06 to 0.12. No transition asks
  // for 7, so Two stays and keeps counting as well.
  const Step steps[] = {{2, "Two"}, {1, "One"}, {1, "One"}, {0, "Off"}, {2, "Two"}, {7, "Two"}};
  float previousTime = 0.0f;
  // Off was added first, so it is current here, and the first step to Two counts as entering a
  // state.
  std::string previousState = anim.CurrentState();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.lit);
    anim.SetInt("lit", step.lit);
    w.Frames(3);
    EXPECT_EQ(anim.CurrentState(), step.state);
    // Staying in a state keeps its clock running; entering one starts it.
    const float expected = step.state == previousState ? previousTime + 3 * kFrame : 3 * kFrame;
    EXPECT_NEAR(anim.StateTime(), expected, kEps);
    previousTime = anim.StateTime();
    previousState = anim.CurrentState();
  }
}

TEST(Animator, TakesAtMostOneTransitionPerFrame) {
  World w;
  Animator& anim = w.scene->Create("o").AddAnimator();
  EventLog events;
  for (const char* name : {"A", "B", "C"}) {
    AnimClip clip = Still(name, 1.0f);
    // An event at time zero shows whether a state was actually played or only passed through.
    clip.events.push_back(events.At(0.0f, name, anim));
    anim.AddState(name, std::move(clip));
  }
  // An empty condition counts as met. Both transitions are open from the start, so without the
  // limit one frame would run from A through to C.
  anim.AddTransition({"A", "B", {}});
  anim.AddTransition({"B", "C", {}});

  w.Frames(1);
  EXPECT_EQ(anim.CurrentState(), "B");
  // A was left before it played, so only B's start fired.
  EXPECT_EQ(events.names, (std::vector<std::string>{"B"}));
  w.Frames(1);
  EXPECT_EQ(anim.CurrentState(), "C");
  // C has no way out, and its start event must not fire again while it plays on.
  w.Frames(5);
  EXPECT_EQ(anim.CurrentState(), "C");
  EXPECT_EQ(events.names, (std::vector<std::string>{"B", "C"}));
}

// Events at a clip's start, middle and end, played at several game speeds.
class EventTiming : public testing::TestWithParam<float> {};

TEST_P(EventTiming, EachEventFiresOnceWithinAFrameOfItsTime) {
  World w(GetParam());
  Animator& anim = w.scene->Create("Drum").AddAnimator();
  EventLog events;
  anim.AddState("Idle", Still("Idle"));
  AnimClip spin = Still("Spin", 1.0f);
  // The middle two lie closer together than a frame at any of the speeds tested, so their order
  // has to hold even when one step passes both. The first and last sit on the clip's edges, where
  // an event is easily missed or doubled.
  const float times[] = {0.0f, 0.4f, 0.41f, 1.0f};
  const std::string names[] = {"start", "middle", "right after", "end"};
  // Added out of order: they fire in time order all the same.
  for (int i : {3, 1, 2, 0}) spin.events.push_back(events.At(times[i], names[i], anim));
  anim.AddState("Spin", std::move(spin));
  anim.AddTransition({"Idle", "Spin", [](const Animator& a) { return a.GetBool("spin"); }});

  // Idle frames first: the events belong to Spin and must wait until it is entered.
  w.Frames(2);
  EXPECT_TRUE(events.names.empty());
  anim.SetBool("spin", true);
  // Three times the clip's length, so an end event that repeated after the clip was over would
  // show up.
  w.RunFor(3.0);

  ASSERT_EQ(events.names, (std::vector<std::string>(std::begin(names), std::end(names))));
  // An event may be noticed up to one step late. At scale 3 a step is 0.06 seconds, so the one at
  // 0.4 may read as late as 0.46.
  const float frame = static_cast<float>(w.FrameGameSeconds());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_GE(events.stateTimes[i], times[i] - 1e-5f);
    EXPECT_LE(events.stateTimes[i], times[i] + frame + 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, EventTiming, testing::Values(1.0f, 2.0f, 3.0f));

// The nozzle's part of a draw: it lifts the ball for a second, and on the way back down lets the
// rack take it.
struct Nozzle : Component {
  int released = 0;
  double releasedAt = 0.0;
  void Release() {
    ++released;
    releasedAt = Time();
    // Cleared here so that Idle, reached again when the lowering ends, does not start another
    // lift.
    Object().Anim()->SetBool("lift", false);
  }
};

TEST(Animator, AtEndTransitionReturnsAndFiresTheReturnClipsEvent) {
  World w;
  SceneObject& nozzle = w.scene->Create("Nozzle");
  SceneObject& ball = nozzle.AddChild("Ball");
  Nozzle& part = nozzle.AddComponent<Nozzle>();
  Animator& anim = nozzle.AddAnimator();
  anim.AddState("Idle", Still("Idle"));
  anim.AddState("Lift", AnimClip::Tween("Lift", 1.0f, "Ball", AnimProperty::LocalPosition,
                                        glm::vec4(0.0f), glm::vec4(0.0f, 1.0f, 0.0f, 0.0f)));
  AnimClip lower = AnimClip::Tween("Lower", 0.5f, "Ball", AnimProperty::LocalPosition,
                                   glm::vec4(0.0f, 1.0f, 0.0f, 0.0f), glm::vec4(0.0f));
  // At time zero of the return clip, so the release happens as soon as Lower begins to play, while
  // the ball is still at the top.
  lower.events.push_back({0.0f, "release", [&part] { part.Release(); }});
  anim.AddState("Lower", std::move(lower));
  anim.AddTransition({"Idle", "Lift", [](const Animator& a) { return a.GetBool("lift"); }});
  // The last argument makes the transition wait for the clip to end; with no condition besides,
  // the end is all it needs.
  anim.AddTransition({"Lift", "Lower", {}, true});
  anim.AddTransition({"Lower", "Idle", {}, true});

  w.Frames(1);
  anim.SetBool("lift", true);
  // Read before the frame that enters Lift, so the measured time includes the whole lift.
  const double liftedAt = w.game.Clock().Now();
  w.Frames(1);
  ASSERT_EQ(anim.CurrentState(), "Lift");
  // With the frame that entered Lift this makes 25 frames, 0.5 of a second, so the ball is halfway
  // up.
  w.Frames(24);  // half a second into the lift
  EXPECT_EQ(part.released, 0);
  ExpectNear(ball.LocalPosition(), {0.0f, 0.5f, 0.0f});

  // Takes the lift to about 1.1 seconds. It ended at 1.0, so Lower is under way but far from its
  // own end at 0.5.
  w.RunFor(0.6);
  EXPECT_EQ(anim.CurrentState(), "Lower");
  EXPECT_EQ(part.released, 1);
  // The ball was up for the whole second, and came down at most two frames later.
  EXPECT_GE(part.releasedAt - liftedAt, 1.0);
  EXPECT_LE(part.releasedAt - liftedAt, 1.0 + 2.5 * kFrame);

  // Long enough for a second round of lift and release, had the flag stayed set.
  w.RunFor(3.0);
  EXPECT_EQ(anim.CurrentState(), "Idle");
  EXPECT_EQ(part.released, 1);
  ExpectNear(ball.LocalPosition(), {0.0f, 0.0f, 0.0f});
}

TEST(Animator, KeyframesMoveTheChildTheirPathFinds) {
  World w;
  SceneObject& arm = w.scene->Create("Arm");
  SceneObject& tip = arm.AddChild("Joint").AddChild("Tip");
  // Far from any keyed value, so a tip that was never posed cannot pass for one that was.
  tip.SetLocalPosition({9.0f, 9.0f, 9.0f});
  Animator& anim = arm.AddAnimator();
  AnimClip reach = Still("Reach", 2.0f);
  reach.tracks.push_back({"Joint/Tip",
                          AnimProperty::LocalPosition,
                          {{0.0f, glm::vec4(0.0f)},
                           {1.0f, glm::vec4(2.0f, 0.0f, 0.0f, 0.0f)},
                           {2.0f, glm::vec4(2.0f, 4.0f, 0.0f, 0.0f)}}});
  // A path that finds nothing is harmless and moves nothing else.
  reach.tracks.push_back(
      {"Joint/Missing", AnimProperty::LocalPosition, {{0.0f, glm::vec4(-5.0f)}}});
  anim.AddState("Reach", std::move(reach));
  EXPECT_EQ(tip.LocalPosition(), glm::vec3(9.0f));  // nothing moves before the first frame

  struct Check {
    int frames;  // run before the check
    glm::vec3 expected;
  };
  // Frames add up from row to row: 0.5 seconds is halfway to x = 2, and 1.0 reaches it. At 1.2, a
  // fifth of the second stretch gives y = 0.8. At 2.0 the last key is reached, and at 3.0 it still
  // holds.
  const Check checks[] = {{25, {1.0f, 0.0f, 0.0f}},
                          {25, {2.0f, 0.0f, 0.0f}},
                          {10, {2.0f, 0.8f, 0.0f}},
                          {40, {2.0f, 4.0f, 0.0f}},
                          {50, {2.0f, 4.0f, 0.0f}}};
  for (const auto& check : checks) {
    w.Frames(check.frames);
    SCOPED_TRACE(anim.StateTime());
    ExpectNear(tip.LocalPosition(), check.expected);
  }
  // The -5 of the missing path would show up here if it fell back to the animator's object or to
  // the joint.
  ExpectNear(arm.LocalPosition(), {0.0f, 0.0f, 0.0f});
  ExpectNear(arm.Find("Joint")->LocalPosition(), {0.0f, 0.0f, 0.0f});
}

TEST(Animator, TracksDriveEachProperty) {
  World w;
  SceneObject& root = w.scene->Create("Panel");
  SceneObject& turned = root.AddChild("Turned");
  SceneObject& painted = root.AddChild("Painted");
  painted.AddVisual();
  SceneObject& label = root.AddChild("Label");
  // Label gets both a visual and an interface element, to show which of them a colour track writes
  // to. Painted has only the visual.
  label.AddVisual();
  label.AddUi();
  SceneObject& hidden = root.AddChild("Hidden");
  SceneObject& shown = root.AddChild("Shown");
  // Starts hidden, so the track must really switch it on.
  shown.SetActive(false);

  const glm::vec4 red(1.0f, 0.0f, 0.0f, 0.5f);
  AnimClip clip = Still("All", 1.0f);
  // One key at time zero holds for the whole clip, so a single frame is enough to see each value.
  auto key = [](glm::vec4 v) { return std::vector<Keyframe>{{0.0f, v}}; };
  // The empty path is the animator's own object. Angles are in degrees, and a scale takes a single
  // number. Active is a number too: 0.4 switches an object off and 0.6 switches it on.
  clip.tracks = {
      {"", AnimProperty::LocalScale, key(glm::vec4(3.0f))},
      {"Turned", AnimProperty::LocalEuler, key(glm::vec4(0.0f, 90.0f, 0.0f, 0.0f))},
      {"Painted", AnimProperty::Color, key(red)},
      {"Label", AnimProperty::Color, key(red)},
      {"Label", AnimProperty::Fill, key(glm::vec4(0.25f))},
      {"Hidden", AnimProperty::Active, key(glm::vec4(0.4f))},
      {"Shown", AnimProperty::Active, key(glm::vec4(0.6f))},
  };
  // Read before the frame runs, for comparison with the visual's colour afterwards.
  const glm::vec4 visualBefore = label.GetVisual()->color;
  root.AddAnimator().AddState("All", std::move(clip));
  w.Frames(1);

  EXPECT_NEAR(root.LocalScale(), 3.0f, kEps);
  // +z turned 90 degrees about y points along +x.
  ExpectNear(turned.LocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f), {1.0f, 0.0f, 0.0f});
  EXPECT_EQ(painted.GetVisual()->color, red);
  // An interface element takes the colour; the visual beside it keeps its own.
  EXPECT_EQ(label.Ui()->Color(), red);
  EXPECT_EQ(label.GetVisual()->color, visualBefore);
  EXPECT_NEAR(label.Ui()->Fill(), 0.25f, kEps);
  EXPECT_FALSE(hidden.ActiveSelf());
  EXPECT_TRUE(shown.ActiveSelf());
}

struct LoopCase {
  float scale;
  float length;
  float eventTime;
  int expected;  // fires in one game second
};

class LoopingClip : public testing::TestWithParam<LoopCase> {};

TEST_P(LoopingClip, FiresItsEventOncePerLoop) {
  const LoopCase c = GetParam();
  World w(c.scale);
  Animator& anim = w.scene->Create("Paddles").AddAnimator();
  EventLog events;
  AnimClip spin = Still("Spin", c.length);
  spin.loop = true;
  spin.events.push_back(events.At(c.eventTime, "tick", anim));
  anim.AddState("Spin", std::move(spin));

  w.RunFor(1.0);
  EXPECT_EQ(anim.CurrentState(), "Spin");
  // The clock is not wrapped at each loop: with a 0.3 second clip it still reads 1.0 and not 0.1.
  EXPECT_NEAR(anim.StateTime(), 1.0f, kEps);
  EXPECT_EQ(events.Count("tick"), c.expected);
  // For a looping clip this turns true once the first pass is over, even though the clip plays on.
  EXPECT_TRUE(anim.ClipEnded());
}

// In one second a 0.3 clip with its event at 0.2 fires at 0.2, 0.5 and 0.8. With the event at 0 it
// fires at 0, 0.3, 0.6 and 0.9. A 0.01 clip fires 100 times, though a step passes two loops at
// scale 1 and six at scale 3.
INSTANTIATE_TEST_SUITE_P(Loops, LoopingClip,
                         testing::Values(LoopCase{1.0f, 0.3f, 0.2f, 3},
                                         LoopCase{3.0f, 0.3f, 0.2f, 3},
                                         // the start of each loop, the first on entering
                                         LoopCase{3.0f, 0.3f, 0.0f, 4},
                                         // several loops within a single frame
                                         LoopCase{1.0f, 0.01f, 0.005f, 100},
                                         LoopCase{3.0f, 0.01f, 0.005f, 100}));

struct LeaveCase {
  const char* name;
  std::function<void(SceneObject& object)> leave;
  // False when the object is destroyed, since nothing about it can be checked after that.
  bool comesBack;
};

class EventThatRemovesTheObject : public testing::TestWithParam<LeaveCase> {};

TEST_P(EventThatRemovesTheObject, StopsTheRestOfThatUpdate) {
  World w;  // all three events fall in one step (0.10 to 0.12 game seconds)
  SceneObject& canvas = w.scene->Create("Canvas");
  SceneObject& panel = canvas.AddChild("Panel");
  // Tells whether the panel still exists; the plain reference must not be used once it is
  // destroyed.
  const Handle<SceneObject> panelHandle(&panel);
  Animator& anim = panel.AddAnimator();
  EventLog events;
  AnimClip show = Still("Show", 1.0f);
  const auto leave = GetParam().leave;
  // Added before the other event at 0.105, and events at the same time fire in the order they were
  // added, so this one goes first.
  show.events.push_back({0.105f, "leave", [&panel, leave] { leave(panel); }});
  show.events.push_back(events.At(0.105f, "same time", anim));
  show.events.push_back(events.At(0.115f, "later", anim));
  show.tracks.push_back(
      {"", AnimProperty::LocalPosition, {{0.0f, glm::vec4(0.0f)}, {1.0f, glm::vec4(10.0f)}}});
  anim.AddState("Show", std::move(show));

  w.Frames(5);
  ASSERT_NEAR(anim.StateTime(), 0.1f, kEps);
  const glm::vec3 poseBefore = panel.LocalPosition();
  // This step reaches all three events, but the first one takes the panel away, so the other two
  // must be held back.
  w.Frames(1);
  EXPECT_TRUE(events.names.empty());
  w.Frames(10);
  EXPECT_TRUE(events.names.empty());
  if (!GetParam().comesBack) {
    EXPECT_FALSE(panelHandle);
    // The panel is gone and its animator with it, so neither may be touched from here on.
    return;
  }
  // Hidden, it stands still where the event left it, without posing after it.
  EXPECT_NEAR(anim.StateTime(), 0.105f, kEps);
  EXPECT_EQ(panel.LocalPosition(), poseBefore);

  // Either of them may be the one that was hidden, so both are switched on.
  canvas.SetActive(true);
  panel.SetActive(true);
  w.Frames(1);
  // The two events held back fire on the first frame after the return, while the one that hid the
  // panel does not fire again.
  EXPECT_EQ(events.names, (std::vector<std::string>{"same time", "later"}));
  // 0.105 plus a step of 0.02 is 0.125, which puts the panel at 1.25 on the track from 0 to 10.
  EXPECT_NEAR(anim.StateTime(), 0.105f + w.FrameGameSeconds(), kEps);
  ExpectNear(panel.LocalPosition(), glm::vec3(10.0f * anim.StateTime()));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EventThatRemovesTheObject,
    testing::Values(LeaveCase{"HidesItself", [](SceneObject& o) { o.SetActive(false); }, true},
                    LeaveCase{"HidesItsParent",
                              [](SceneObject& o) { o.Parent()->SetActive(false); }, true},
                    LeaveCase{"DestroysItself", [](SceneObject& o) { o.Destroy(); }, false}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST(Animator, PlayEntersAStateAtOnceAndGameCodeMayChangeStateFromAnEvent) {
  World w;
  Animator& anim = w.scene->Create("o").AddAnimator();
  EventLog events;
  anim.AddState("Idle", Still("Idle"));
  AnimClip jump = Still("Jump", 1.0f);
  int bails = 0;
  jump.events.push_back({0.0f, "bail", [&anim, &bails] {
                           // Goes back to Idle on the first call only, while the counter shows how
                           // often the event fired.
                           if (bails++ == 0) anim.Play("Idle");
                         }});
  jump.events.push_back(events.At(0.0f, "after bail", anim));
  anim.AddState("Jump", std::move(jump));
  // An unknown name returns false and leaves the current state alone.
  EXPECT_FALSE(anim.Play("Nowhere"));
  EXPECT_EQ(anim.CurrentState(), "Idle");

  EXPECT_TRUE(anim.Play("Jump"));
  EXPECT_EQ(anim.CurrentState(), "Jump");
  // Exactly zero, as no frame has run. The clip's events at time zero wait for the next frame too,
  // or Idle would already be current.
  EXPECT_EQ(anim.StateTime(), 0.0f);
  w.Frames(1);
  // The event's Play won: the Jump's later event did not fire and Idle starts afresh.
  EXPECT_EQ(anim.CurrentState(), "Idle");
  EXPECT_EQ(bails, 1);
  EXPECT_TRUE(events.names.empty());
  // Idle gets none of the time left in the frame whose event started it; its clock first moves in
  // the next one.
  EXPECT_EQ(anim.StateTime(), 0.0f);
  w.Frames(1);
  EXPECT_NEAR(anim.StateTime(), kFrame, kEps);
}

}  // namespace
}  // namespace bombo
