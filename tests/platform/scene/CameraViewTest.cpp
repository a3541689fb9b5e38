#include "platform/scene/CameraView.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/UiInput.h"

namespace bombo {
namespace {

struct Shape {
  const char* name;
  glm::vec2 window;
};

// Whatever the window's shape, a world point lands on the same point of the interface's
// reference screen: a squarish window sees the whole width the interface was laid out against
// (the view opens above and below), a wide one the whole height (it opens at the sides). A phone
// held upright sees the whole width too, round the window's middle: its reference screen stands
// at the bottom, and the scenes move their viewpoints for it (Disposicion).
TEST(CameraView, EveryWindowShapeSeesTheReferenceScreensPartOfTheWorld) {
  const glm::vec3 eye{0.75f, 0.0f, -3.5f};
  const glm::quat ahead{1.0f, 0.0f, 0.0f, 0.0f};
  const CameraView reference(eye, ahead, {kReferenceWidth, kReferenceHeight});
  // Points across the screen, 3.5 m ahead, and one beside the middle, further off.
  const glm::vec3 points[] = {{-0.52f, 1.22f, 0.0f}, {2.02f, 1.22f, 0.0f}, {-0.52f, -1.22f, 0.0f},
                              {2.02f, -1.22f, 0.0f}, {0.75f, 0.0f, 0.0f},  {0.0f, 0.0f, 0.5f}};
  const Shape shapes[] = {{"1280x720", {1280, 720}},   {"800x600", {800, 600}},
                          {"2340x1080", {2340, 1080}}, {"1080x2340", {1080, 2340}},
                          {"1080x1080", {1080, 1080}}, {"2560x1080", {2560, 1080}}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const CameraView view(eye, ahead, shape.window);
    for (const glm::vec3& point : points) {
      const glm::vec2 expected = reference.ToReference(point), seen = view.ToReference(point);
      EXPECT_NEAR(seen.x, expected.x, 0.5f);
      if (Upright(shape.window)) {
        const glm::vec2 middle = WindowToReference(shape.window * 0.5f, shape.window);
        EXPECT_NEAR(seen.y - middle.y, expected.y - kReferenceHeight * 0.5f, 0.5f);
      } else {
        EXPECT_NEAR(seen.y, expected.y, 0.5f);
      }
    }
  }
}

// A layout puts the picture where its panels leave room: in a picture frame (x, y, z) every world
// point lands at (x, y) + z times where it lands unframed, at every window shape; what stood at
// the reference screen's middle behind the eye stays in front of it (nothing is flipped or
// culled), and a frame of (0, 0, 1) changes nothing.
TEST(CameraView, APictureFrameScalesAndMovesThePictureOnTheReferenceScreen) {
  const glm::vec3 eye{-0.52f, -0.33f, -3.74f};
  const glm::quat ahead{1.0f, 0.0f, 0.0f, 0.0f};
  const glm::vec3 points[] = {{-0.6f, 0.9f, 0.0f}, {1.8f, -1.5f, 0.0f}, {0.5f, -0.8f, 0.3f}};
  const glm::vec3 frames[] = {{0.0f, 0.0f, 1.0f}, {245.0f, 120.0f, 0.74f}, {-60.0f, -30.0f, 1.07f}};
  const Shape shapes[] = {{"1280x720", {1280, 720}},
                          {"800x600", {800, 600}},
                          {"2560x1080", {2560, 1080}},
                          {"1080x2340", {1080, 2340}}};
  for (const Shape& shape : shapes) {
    const CameraView plain(eye, ahead, shape.window);
    for (const glm::vec3& frame : frames) {
      SCOPED_TRACE(std::string(shape.name) + " in (" + std::to_string(frame.x) + ", " +
                   std::to_string(frame.y) + ", " + std::to_string(frame.z) + ")");
      const CameraView framed(eye, ahead, shape.window, frame);
      for (const glm::vec3& point : points) {
        const glm::vec2 expected = glm::vec2(frame) + frame.z * plain.ToReference(point);
        const glm::vec2 seen = framed.ToReference(point);
        EXPECT_NEAR(seen.x, expected.x, 0.5f);
        EXPECT_NEAR(seen.y, expected.y, 0.5f);
        const glm::vec4 clip = framed.ViewProjection() * glm::vec4(point, 1.0f);
        EXPECT_GT(clip.w, 0.0f) << "a point ahead is behind the framed view";
      }
    }
  }
}

}  // namespace
}  // namespace bombo
