#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "ScreenshotChecks.h"
#include "TestGame.h"
#include "WindowFixture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/ShaderProgram.h"
#include "platform/sdl/TextTextures.h"
#include "platform/ui/UiElement.h"

namespace bombo {
namespace {

using test::WindowFixture;

// A scene seen from 2 m in front of the origin, looking at it.
void WithCamera(Scene& scene) {
  // Looking from z = -2 towards the origin makes a larger z farther away, with +x to the right and
  // +y up.
  scene.Create("Camara").SetPosition({0.0f, 0.0f, -2.0f});
}

// The sphere mesh is one unit across, so its size is the diameter itself. An empty label leaves
// the ball without a number.
SceneObject& Sphere(Scene& scene, glm::vec3 at, float diameter, glm::vec4 color,
                    std::string label = "") {
  SceneObject& ball = scene.Create("ball");
  ball.SetPosition(at);
  Visual& visual = ball.AddVisual();
  visual.mesh = Visual::Mesh::Sphere;
  visual.size = glm::vec3(diameter);
  visual.color = color;
  visual.label = std::move(label);
  return ball;
}

// The position is the centre of the text's 700 x 300 box, in reference screen units with y counted
// downwards.
SceneObject& Text(Scene& scene, SceneObject& canvas, std::string text, glm::vec2 at,
                  glm::vec4 color, bool vertical = false) {
  SceneObject& object = scene.Create("text", &canvas);
  object.SetLocalPosition({at, 0.0f});
  UiElement& ui = object.AddUi();
  ui.SetKind(UiKind::Text);
  ui.SetSize({700, 300});
  ui.SetText(std::move(text));
  ui.SetFontSize(120);
  ui.SetTextColor(color);
  ui.SetVertical(vertical);
  return object;
}

// The limits on green and blue keep out white text and the bluish backdrop, which a test on red
// alone could let in.
bool Reddish(glm::u8vec4 p) {
  return p.r > 150 && p.g < 90 && p.b < 90;
}

// The bounding box (left, top, right, bottom) of the pixels that pass `test`, and their count.
struct Found {
  // The box starts inside out, so the first match sets all four sides: one pixel at (5, 7) gives
  // {5, 7, 5, 7}. With no match it stays inside out, so check the count before trusting it.
  glm::ivec4 box{1 << 20, 1 << 20, -1, -1};
  int count = 0;
};
// The region's right and bottom are excluded, but those of the box found are included, so a width
// in pixels is right - left + 1. The region is not clipped to the picture.
template <class Test>
Found FindPixels(const Screenshot& shot, glm::ivec4 region, Test test) {
  Found found;
  for (int y = region.y; y < region.w; ++y)
    for (int x = region.x; x < region.z; ++x)
      if (test(shot.At(x, y))) {
        ++found.count;
        found.box = {std::min(found.box.x, x), std::min(found.box.y, y), std::max(found.box.z, x),
                     std::max(found.box.w, y)};
      }
  return found;
}

class RendererTest : public WindowFixture {
 protected:
  // Captures before swapping, while the back buffer still holds the frame. Tests that need a
  // pointer or another viewport size call the renderer themselves and repeat these steps.
  Screenshot Draw(Scene& scene) {
    renderer().Draw(&scene, window().DrawableSize(), 0.0f);
    Screenshot shot = Screenshot::Capture(window().DrawableSize());
    window().Swap();
    return shot;
  }
  test::TestGame t;
};

// BOMBO_GLES asks for OpenGL ES 3.0 through EGL (as a phone has it); without it, OpenGL 3.3
// core. The context must be the one asked for, not whatever the driver falls back to.
TEST_F(RendererTest, TheContextIsTheOneAskedFor) {
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const std::string shading =
      reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
  SCOPED_TRACE(version + " / " + shading);
  EXPECT_EQ(window().Gles(), Window::GlesFromEnvironment());
  if (window().Gles()) {
    // rfind with position 0 can match only at the start, so this is a "starts with" test that
    // leaves the minor version open.
    EXPECT_EQ(version.rfind("OpenGL ES 3.", 0), 0u);
    EXPECT_EQ(shading.rfind("OpenGL ES GLSL ES 3.", 0), 0u);
    EXPECT_EQ(ShaderProgram::Header().rfind("#version 300 es\n", 0), 0u);
  } else {
    EXPECT_EQ(version.find("OpenGL ES"), std::string::npos);
    // The version is ten times the major number plus the minor, so 33 means 3.3. A driver may give
    // a newer context than requested, hence "at least".
    EXPECT_GE(epoxy_gl_version(), 33);
    // The desktop header is this one line exactly, whereas the ES header is checked only by its
    // first line and may go on after it.
    EXPECT_EQ(ShaderProgram::Header(), "#version 330 core\n");
  }
}

TEST_F(RendererTest, DrawsTheBackdropWhenThereIsNothingToSee) {
  Scene& scene = t.Load(WithCamera);
  Screenshot shot = Draw(scene);
  ASSERT_EQ(shot.Size(), glm::ivec2(kWidth, kHeight));
  // Backdrop gives channels from 0 to 1 and captured pixels run from 0 to 255. Its argument 0 is
  // the top of the picture, which is row 0 of the capture.
  const glm::vec3 top = Renderer::Backdrop(0.0f) * 255.0f;
  const glm::u8vec4 corner = shot.At(5, 0);
  EXPECT_NEAR(corner.r, top.r, 3);
  EXPECT_NEAR(corner.g, top.g, 3);
  EXPECT_NEAR(corner.b, top.b, 3);
  // The scene does hold the camera object, but that has no visual and so does not count as drawn.
  EXPECT_EQ(renderer().Scene3D().LastStats().objects, 0u);
}

TEST_F(RendererTest, ASphereInFrontOfTheCameraIsDrawnLitInTheMiddle) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    Sphere(s, {0, 0, 0}, 0.5f, {0.9f, 0.1f, 0.1f, 1.0f});
  });
  Screenshot shot = Draw(scene);
  EXPECT_TRUE(Reddish(shot.At(kWidth / 2, kHeight / 2)));
  EXPECT_FALSE(Reddish(shot.At(20, 20)));
  // 0.5 m across at 2 m under a 40 degree field of view: about 0.35 of the picture's height.
  // Even its shaded side is redder than the blue backdrop.
  const Found ball =
      FindPixels(shot, {0, 0, kWidth, kHeight}, [](glm::u8vec4 p) { return p.r > p.b + 10; });
  // At 2 m the view is 2 * 2 * tan(20°) = 1.456 m high, so 0.5 m takes 0.343 of 720 rows, about
  // 247. The margin of 12 also takes in the missing + 1 and the slightly larger outline
  // perspective gives a sphere.
  const int height = ball.box.w - ball.box.y;
  EXPECT_NEAR(height, 0.5f / (2 * 2.0f * std::tan(glm::radians(20.0f))) * kHeight, 12);
  // The key light comes from the upper left: that side is brighter.
  EXPECT_GT(shot.At(kWidth / 2 - 60, kHeight / 2 - 60).r,
            shot.At(kWidth / 2 + 60, kHeight / 2 + 60).r);
  // ToWindow answers for the view as last drawn, so it has to be asked after Draw.
  const glm::vec2 centre = renderer().Scene3D().ToWindow({0, 0, 0});
  EXPECT_NEAR(centre.x, kWidth / 2.0f, 1.0f);
  EXPECT_NEAR(centre.y, kHeight / 2.0f, 1.0f);
}

TEST_F(RendererTest, PlusXIsOnTheRightOfThePictureAndPlusYAtTheTop) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    Sphere(s, {0.4f, 0.2f, 0}, 0.2f, {0.9f, 0.1f, 0.1f, 1.0f});
  });
  Screenshot shot = Draw(scene);
  const Found ball = FindPixels(shot, {0, 0, kWidth, kHeight}, Reddish);
  // Needed before the box is read: with nothing found its left would be 1 << 20 and its bottom -1,
  // and both checks below would pass.
  ASSERT_GT(ball.count, 100);
  // The ball's radius is 0.1 m, so its nearest edges are still 0.3 m right of the centre and 0.1 m
  // above it. The whole ball must lie in the upper right quarter, not just its middle.
  EXPECT_GT(ball.box.x, kWidth / 2);
  EXPECT_LT(ball.box.w, kHeight / 2);
}

TEST_F(RendererTest, ALabelledBallShowsItsNumberInAWhiteDisc) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    Sphere(s, {0, 0, 0}, 0.6f, {0.2f, 0.4f, 0.9f, 1.0f}, "8");
  });
  Screenshot shot = Draw(scene);
  // An 80 pixel square at the centre of a ball nearly 300 pixels across, so neither the backdrop
  // nor the ball's outline can enter the counts of white and ink.
  const glm::ivec4 middle{kWidth / 2 - 40, kHeight / 2 - 40, kWidth / 2 + 40, kHeight / 2 + 40};
  const Found white =
      FindPixels(shot, middle, [](glm::u8vec4 p) { return p.r > 150 && p.b > 140 && p.g > 150; });
  const Found ink = FindPixels(shot, middle, [](glm::u8vec4 p) { return p.r + p.g + p.b < 90; });
  EXPECT_GT(white.count, 300);
  EXPECT_GT(ink.count, 100);
  // Away from the disc the ball keeps its own colour.
  const Found blue = FindPixels(shot, {0, 0, kWidth, kHeight},
                                [](glm::u8vec4 p) { return p.b > 120 && p.b > p.r * 2; });
  EXPECT_GT(blue.count, 2000);
}

TEST_F(RendererTest, SeeThroughThingsLetWhatIsBehindShow) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    // The ball's near side is at z = 0.1 and the pane's far side at z = 0.01, so the ball is
    // wholly behind the glass and does not cut through it.
    Sphere(s, {0, 0, 0.3f}, 0.4f, {0.9f, 0.1f, 0.1f, 1.0f});
    SceneObject& pane = s.Create("pane");
    Visual& glass = pane.AddVisual();
    glass.mesh = Visual::Mesh::Box;
    glass.size = {1.0f, 1.0f, 0.02f};
    glass.color = {0.7f, 0.8f, 1.0f, 0.2f};
    glass.transparent = true;
  });
  Screenshot shot = Draw(scene);
  const glm::u8vec4 middle = shot.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(middle.r, middle.b);  // the red ball through the pale blue glass
  const glm::vec3 backdrop = Renderer::Backdrop(0.3f) * 255.0f;
  // This point is about 206 pixels from the centre: outside the ball, whose radius is about 86
  // pixels at its distance, but inside the pane, which reaches about 248 to each side.
  const glm::u8vec4 pane = shot.At(kWidth / 2 + 180, kHeight / 2 - 100);
  // Beside the ball the pane tints the backdrop without hiding it.
  EXPECT_GT(pane.b, backdrop.b);
  // Glass drawn as if opaque would come close to its own full blue, so the upper limit checks that
  // the backdrop still counts in the blend.
  EXPECT_LT(pane.b, 250);
}

TEST_F(RendererTest, EveryMeshKindIsDrawn) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    const Visual::Mesh kinds[] = {Visual::Mesh::Sphere, Visual::Mesh::Box, Visual::Mesh::Cylinder,
                                  Visual::Mesh::Tube, Visual::Mesh::DrumShell};
    float x = -0.8f;
    for (auto kind : kinds) {
      SceneObject& object = s.Create("thing");
      object.SetPosition({x, 0, 0});
      // Cylinders, tubes and the drum shell run along z, straight at the camera. Tilting them
      // brings their walls into view; the shell has no end faces, so seen head-on it would show
      // little.
      object.SetLocalEuler({30, 20, 0});
      Visual& visual = object.AddVisual();
      visual.mesh = kind;
      visual.size = glm::vec3(0.25f);
      visual.color = {0.1f, 0.9f, 0.1f, 1.0f};
      x += 0.4f;
    }
  });
  Screenshot shot = Draw(scene);
  // Saved for a person to look at; its result is not checked, so a failure to write does not fail
  // the test.
  shot.SavePng(ShotFile("mesh-kinds.png"));
  EXPECT_EQ(renderer().Scene3D().LastStats().objects, 5u);
  // Repeats the additions that placed the meshes. The limit is 0.9 and not 0.8 so that rounding in
  // the sums cannot drop the fifth one.
  for (float x = -0.8f; x < 0.9f; x += 0.4f) {
    const glm::vec2 at = renderer().Scene3D().ToWindow({x, 0, 0});
    // Neighbouring meshes are about 198 pixels apart, so an 80 pixel square round one of them does
    // not reach the next and each must show its own green.
    const Found green =
        FindPixels(shot, {int(at.x) - 40, int(at.y) - 40, int(at.x) + 40, int(at.y) + 40},
                   [](glm::u8vec4 p) { return p.g > 60 && p.g > p.r * 2 && p.g > p.b * 2; });
    EXPECT_GT(green.count, 200) << "the mesh at x = " << x;
  }
}

TEST_F(RendererTest, CaptionsAreDrawnInTheirColourWhereTheirObjectIs) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    SceneObject& canvas = s.Create("Canvas");
    Text(s, canvas, "Bombo ñ", {960, 540}, {1, 0, 0, 1});
  });
  Screenshot shot = Draw(scene);
  const Found red = FindPixels(shot, {0, 0, kWidth, kHeight}, Reddish);
  EXPECT_GT(red.count, 1500);
  // The reference screen is 1.5 times the window: the caption is centred on the middle.
  EXPECT_NEAR((red.box.x + red.box.z) / 2, kWidth / 2, 10);
  EXPECT_NEAR((red.box.y + red.box.w) / 2, kHeight / 2, 14);
  // Wider than high: the counterpart of the vertical caption's check, so a caption turned by
  // mistake would fail here.
  EXPECT_GT(red.box.z - red.box.x, red.box.w - red.box.y);
}

TEST_F(RendererTest, AVerticalCaptionRunsTopToBottom) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    SceneObject& canvas = s.Create("Canvas");
    Text(s, canvas, "ABCD", {960, 540}, {1, 0, 0, 1}, true);
  });
  Screenshot shot = Draw(scene);
  const Found red = FindPixels(shot, {0, 0, kWidth, kHeight}, Reddish);
  // Compares only the shape of the lettering, so it holds wherever the column of letters lands on
  // the screen.
  EXPECT_GT(red.box.w - red.box.y, 3 * (red.box.z - red.box.x));
}

TEST_F(RendererTest, ACaptionIsDrawnOnceAndItsTextureKeptWhileShown) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    SceneObject& canvas = s.Create("Canvas");
    Text(s, canvas, "Una vez", {960, 540}, {1, 1, 1, 1});
  });
  Draw(scene);
  // Read after the first frame, which has to create the texture. Later checks compare with this
  // value, so texts the renderer drew earlier do not matter.
  const std::size_t drawn = renderer().Texts().Drawn();
  for (int i = 0; i < 5; ++i) Draw(scene);
  EXPECT_EQ(renderer().Texts().Drawn(), drawn);
  // A new text must cost exactly one new drawing, which also shows that the kept texture is not
  // reused for different words.
  scene.Find("Canvas/text")->Ui()->SetText("Otra");
  Draw(scene);
  EXPECT_EQ(renderer().Texts().Drawn(), drawn + 1);
}

TEST_F(RendererTest, AButtonThatTakesNoPressesLooksFaded) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    SceneObject& canvas = s.Create("Canvas");
    for (int i = 0; i < 2; ++i) {
      SceneObject& button = s.Create(i ? "off" : "on", &canvas);
      // The centres are at x = 600 and 1300 on the reference screen, so at 400 and 866 in the
      // window, with y = 540 / 1.5 = 360. Those are the two pixels sampled below.
      button.SetLocalPosition({600.0f + 700.0f * i, 540.0f, 0.0f});
      UiElement& ui = button.AddUi();
      ui.SetKind(UiKind::Button);
      ui.SetSize({300, 150});
      ui.SetColor({0.95f, 0.78f, 0.2f, 1.0f});
      ui.SetInteractable(i == 0);
    }
  });
  Screenshot shot = Draw(scene);
  const glm::u8vec4 on = shot.At(400, 360), off = shot.At(866, 360);
  EXPECT_GT(on.r, 220);
  // The two buttons differ only in being interactable, so a sum of channels at least 60 lower can
  // come only from the fading.
  EXPECT_LT(off.r + off.g + off.b + 60, on.r + on.g + on.b);
}

TEST_F(RendererTest, AHeldButtonLooksPressed) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    SceneObject& button = s.Create("button", &s.Create("Canvas"));
    button.SetLocalPosition({960, 540, 0});
    UiElement& ui = button.AddUi();
    ui.SetKind(UiKind::Button);
    ui.SetSize({300, 150});
    ui.SetColor({0.95f, 0.78f, 0.2f, 1.0f});
  });
  const glm::u8vec4 up = Draw(scene).At(640, 360);
  // The same scene is drawn twice, first with no pointer and then with this button held, so the
  // pressed look is the only difference between the two samples.
  UiRenderer::Pointer pointer;
  pointer.pressed = scene.Find("Canvas/button")->Ui();
  renderer().Draw(&scene, window().DrawableSize(), 0.0f, pointer);
  const glm::u8vec4 down = Screenshot::Capture(window().DrawableSize()).At(640, 360);
  window().Swap();
  EXPECT_LT(down.r + 20, up.r);
}

// The 3D view skips the pixels that solid interface rects will paint over; everything else an
// element might let through (see-through colour, a picture, a part fill, a disc, a faded
// button) must still show the view behind it, so the picture is the same either way.
TEST_F(RendererTest, WhatTheInterfaceCoversIsSkippedWithoutChangingThePicture) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    // The balls run in a row from x = -0.75 to 0.75, roughly pixels 200 to 1080, so there is
    // something of the 3D view behind each panel for a wrong mask to spoil.
    for (int i = 0; i < 6; ++i)
      Sphere(s, {-0.75f + 0.3f * static_cast<float>(i), 0.0f, 0.0f}, 0.28f,
             {0.2f, 0.4f + 0.1f * static_cast<float>(i), 0.9f, 1.0f}, std::to_string(i + 1));
    SceneObject& canvas = s.Create("Canvas");
    // Panels are 250 wide and 270 apart, so they do not overlap and each tests its own case
    // against the 3D view. The element is returned so that a case can change the one property that
    // matters to it.
    auto panel = [&](const char* name, float x, glm::vec4 color) -> UiElement& {
      SceneObject& object = s.Create(name, &canvas);
      object.SetLocalPosition({x, 540.0f, 0.0f});
      UiElement& ui = object.AddUi();
      ui.SetSize({250, 500});
      ui.SetColor(color);
      return ui;
    };
    panel("solid", 330, {0.9f, 0.85f, 0.7f, 1.0f});
    panel("seeThrough", 600, {0.1f, 0.1f, 0.1f, 0.5f});
    panel("partFill", 870, {0.9f, 0.2f, 0.2f, 1.0f}).SetFill(0.5f);
    panel("disc", 1140, {0.2f, 0.9f, 0.2f, 1.0f}).SetSprite("circle");
    // Its colour is opaque, but a button that takes no presses is drawn faded, so colour alone
    // must not decide that it covers the view.
    UiElement& faded = panel("faded", 1410, {0.95f, 0.78f, 0.2f, 1.0f});
    faded.SetKind(UiKind::Button);
    faded.SetInteractable(false);
    panel("solidButton", 1680, {0.3f, 0.3f, 0.9f, 1.0f}).SetKind(UiKind::Button);
  });
  EXPECT_EQ(test::PixelsTheInterfaceMaskChanges(renderer(), scene, window().DrawableSize(), 0.0f),
            0);
  window().Swap();
}

// The second pass skips what a later solid rect covers: an element partly under one, one over a
// solid rect, a caption on its own solid button, discs above and below solid rects and panels
// half out of the window must all look as the one-pass drawing has them, over the 3D view.
TEST_F(RendererTest, OverlappingInterfaceElementsLookTheSameInTwoPasses) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    for (int i = 0; i < 4; ++i)
      Sphere(s, {-0.6f + 0.4f * static_cast<float>(i), 0.1f, 0.0f}, 0.35f,
             {0.9f, 0.3f + 0.15f * static_cast<float>(i), 0.2f, 1.0f}, std::to_string(i + 1));
    SceneObject& canvas = s.Create("Canvas");
    auto panel = [&](const char* name, glm::vec2 at, glm::vec2 size, glm::vec4 color,
                     SceneObject* parent = nullptr) -> UiElement& {
      SceneObject& object = s.Create(name, parent ? parent : &canvas);
      object.SetLocalPosition({at, 0.0f});
      UiElement& ui = object.AddUi();
      ui.SetSize(size);
      ui.SetColor(color);
      return ui;
    };
    const glm::vec4 solid{0.85f, 0.8f, 0.6f, 1.0f}, glass{0.1f, 0.2f, 0.6f, 0.5f};
    // This spans x from 150 to 650 and the next panel starts at 450, so its right part is covered
    // for its full height while the left 300 units must still be drawn.
    panel("under", {400, 300}, {500, 300}, glass);
    panel("overHalf", {600, 330}, {300, 400}, {0.3f, 0.6f, 0.3f, 1.0f});
    panel("card", {1200, 300}, {500, 320}, solid);
    // The reverse case: a see-through element inside a solid card drawn before it. Only later
    // rects may hide an element, so the card must not remove this one.
    panel("onCard", {1300, 280}, {300, 200}, {0.8f, 0.1f, 0.1f, 0.5f});
    // The caption sits on its own button's solid rect, which must hide what lies below it but not
    // the caption.
    UiElement& button = panel("button", {1200, 750}, {420, 160}, {0.95f, 0.78f, 0.2f, 1.0f});
    button.SetKind(UiKind::Button);
    button.SetText("Jugar");
    button.SetFontSize(60);
    button.SetTextColor({0.1f, 0.1f, 0.1f, 1.0f});
    panel("discUnder", {500, 800}, {220, 220}, {0.2f, 0.9f, 0.2f, 1.0f}).SetSprite("circle");
    // Covers only the right part of the disc before it, and lies wholly behind the ring that
    // follows, so round shapes are tested on both sides of a solid rect.
    panel("overDisc", {560, 800}, {160, 300}, solid);
    panel("discOver", {560, 800}, {120, 120}, {0.9f, 0.2f, 0.9f, 1.0f}).SetSprite("ring");
    // Spans x from 1800 to 2000 on a screen 1920 wide, so only its inner 120 units, 80 pixels of
    // the window, can be seen.
    panel("rightEdge", {1900, 540}, {200, 300}, {0.9f, 0.1f, 0.1f, 1.0f});
    panel("topEdge", {960, 10}, {300, 100}, glass);
  });
  EXPECT_EQ(test::PixelsTheInterfaceMaskChanges(renderer(), scene, window().DrawableSize(), 0.0f),
            0);
  window().Swap();
  // Panels half out of the window still show their inner half.
  Screenshot shot = Draw(scene);
  // Zero differences would also result if both ways of drawing lost these panels, so the picture
  // itself is checked at the edges.
  EXPECT_TRUE(Reddish(shot.At(kWidth - 3, kHeight / 2)));
  const glm::u8vec4 top = shot.At(kWidth / 2, 2);
  EXPECT_GT(top.b, top.r + 20) << "the see-through panel at the top edge is not drawn";
}

// The backdrop is drawn round the large solid rects of the interface, not under them: right up
// to their edges, on every side.
TEST_F(RendererTest, TheBackdropReachesTheEdgesOfTheSolidRectsItIsDrawnRound) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    SceneObject& panel = s.Create("panel", &s.Create("Canvas"));
    // The panel spans 660 to 1260 across and 150 to 450 down in reference units; dividing by 1.5
    // gives the pixel edges used below.
    panel.SetLocalPosition({960, 300, 0});
    UiElement& ui = panel.AddUi();
    ui.SetSize({600, 300});
    ui.SetColor({0.9f, 0.1f, 0.1f, 1.0f});
  });
  for (bool twoPasses : {true, false}) {
    SCOPED_TRACE(twoPasses ? "two passes" : "one pass");
    renderer().SetInterfaceMask(twoPasses);
    Screenshot shot = Draw(scene);
    // The panel spans 440..840 across and 100..300 down in the 1280 x 720 window.
    EXPECT_TRUE(Reddish(shot.At(640, 200)));
    // One point two pixels beyond each side: close enough to catch a gap left round the panel, but
    // clear of the edge itself.
    for (const glm::ivec2 outside :
         {glm::ivec2(438, 200), glm::ivec2(842, 200), glm::ivec2(640, 98), glm::ivec2(640, 302)}) {
      SCOPED_TRACE(testing::Message() << outside.x << ", " << outside.y);
      EXPECT_LE(test::FromBackdrop(shot, outside.x, outside.y), 6);
    }
  }
  // The loop ends with the mask off, so it is turned on again for later drawing with this
  // renderer. The checks in the loop do not leave the test when they fail, so this line is still
  // reached.
  renderer().SetInterfaceMask(true);
}

TEST_F(RendererTest, TheInterfaceKeepsItsAspectInAWindowOfAnotherShape) {
  // A square viewport: the reference screen fits its width and is centred, bands above and below.
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    SceneObject& panel = s.Create("panel", &s.Create("Canvas"));
    panel.SetLocalPosition({960, 540, 0});
    UiElement& ui = panel.AddUi();
    ui.SetSize({1920, 1080});
    ui.SetColor({1, 0, 0, 1});
  });
  // The viewport is smaller than the window, so the renderer is called directly and the capture
  // takes the same 720 x 720 area.
  renderer().Draw(&scene, {720, 720}, 0.0f);
  Screenshot shot = Screenshot::Capture({720, 720});
  window().Swap();
  const Found red = FindPixels(shot, {0, 0, 720, 720}, Reddish);
  EXPECT_NEAR(red.box.z - red.box.x + 1, 720, 1);
  // The scale is 720 / 1920 = 0.375, which makes the height 1080 * 0.375 = 405. The 315 rows left
  // over are shared above and below, so the panel starts at about row 157.
  EXPECT_NEAR(red.box.w - red.box.y + 1, 405, 2);
  EXPECT_NEAR(red.box.y, (720 - 405) / 2, 2);
}

// A phone's dense screen draws the 3D view at fewer pixels and smooths it over the window; the
// interface, its text with it, is drawn at every pixel the window has, as it is at full scale.
TEST_F(RendererTest, AtAViewScaleTheViewIsSmoothedAndTheInterfaceDrawnAtEveryPixel) {
  Scene& scene = t.Load([](Scene& s) {
    WithCamera(s);
    Sphere(s, {0, 0, 0}, 0.5f, {0.9f, 0.1f, 0.1f, 1.0f});
    SceneObject& canvas = s.Create("Canvas");
    SceneObject& panel = s.Create("panel", &canvas);
    panel.SetLocalPosition({330, 540, 0});
    panel.AddUi().SetSize({500, 400});
    panel.Ui()->SetColor({0.9f, 0.85f, 0.7f, 1.0f});
    Text(s, canvas, "Bombo", {330, 540}, {0.1f, 0.1f, 0.6f, 1});
  });
  const Screenshot full = Draw(scene);
  EXPECT_FLOAT_EQ(renderer().ViewScaleFor(3.0f), 1.0f);  // no bound unless one is set
  renderer().SetViewDensity(2.0f);
  EXPECT_FLOAT_EQ(renderer().ViewScaleFor(3.0f), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(renderer().ViewScaleFor(2.0f), 1.0f);
  renderer().SetViewDensity(0.0f);
  renderer().SetViewScale(0.5f);
  const Screenshot scaled = Draw(scene);
  renderer().SetViewScale(1.0f);
  // The panel and its caption: the same pixels (the window is 2/3 of the reference screen).
  int differing = 0;
  for (int y = 230; y < 490; ++y)
    for (int x = 60; x < 380; ++x) differing += scaled.At(x, y) != full.At(x, y);
  EXPECT_EQ(differing, 0);
  // The ball: where it was and as large, its edge smoothed.
  const auto red = [](glm::u8vec4 p) { return p.r > p.b + 10; };
  const Found before = FindPixels(full, {500, 0, kWidth, kHeight}, red);
  const Found after = FindPixels(scaled, {500, 0, kWidth, kHeight}, red);
  EXPECT_TRUE(Reddish(scaled.At(kWidth / 2, kHeight / 2)));
  EXPECT_NEAR(after.box.w - after.box.y, before.box.w - before.box.y, 4);
  EXPECT_NEAR((after.box.x + after.box.z) / 2, (before.box.x + before.box.z) / 2, 2);
}

TEST_F(RendererTest, SceneCameraIsTheCameraObject) {
  Scene& scene = t.Load([](Scene& s) {
    SceneObject& parent = s.Create("CamaraPadre");
    parent.AddChild("Camara");
    // A second object of the same name at the top level, so the name alone does not settle which
    // is the camera; the one under CamaraPadre must be chosen.
    s.Create("Camara");
  });
  EXPECT_EQ(SceneRenderer::FindCamera(scene), scene.Find("CamaraPadre/Camara"));
}

}  // namespace
}  // namespace bombo
