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

}  // namespace
}  // namespace bombo
