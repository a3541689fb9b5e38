#include "presentation/Disposicion.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/UiInput.h"

namespace bombo {
namespace {

// The picture fitted into the room the panels leave it: as large as the room's tighter side
// allows, centred in the room; a room or a picture without area leaves the picture as it is.
TEST(Disposicion, ThePictureFitsTheRoomByItsTighterSideCentredInIt) {
  struct Case {
    const char* name;
    glm::vec4 cuadro, hueco;
    glm::vec3 frame;
  };
  const Case cases[] = {
      {"the same rect", {100, 100, 500, 300}, {100, 100, 500, 300}, {0, 0, 1}},
      {"half as tall: height decides", {0, 0, 400, 200}, {0, 0, 800, 100}, {300, 0, 0.5f}},
      {"half as wide: width decides", {0, 0, 400, 200}, {0, 0, 200, 400}, {0, 150, 0.5f}},
      // Twice as large, its centre (1422.5, 523) drawn at the room's (1009, 820).
      {"larger and moved", {918, 23, 1927, 1023}, {0, -180, 2018, 1820}, {-1836, -226, 2.0f}},
      {"no room", {0, 0, 400, 200}, {50, 50, 50, 300}, {0, 0, 1}},
      {"no picture", {10, 10, 10, 10}, {0, 0, 800, 600}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 frame = Disposicion::Encaje(c.cuadro, c.hueco);
    EXPECT_NEAR(frame.x, c.frame.x, 1e-3f);
    EXPECT_NEAR(frame.y, c.frame.y, 1e-3f);
    EXPECT_NEAR(frame.z, c.frame.z, 1e-5f);
  }
}

// A piece keeps its distance to its edges of the window: wider than the reference screen, the
// left and right pieces go out to the window's sides; narrower, the top and bottom ones go up and
// down; a piece of no edge, or a window of the reference shape, stays put.
TEST(Disposicion, APieceKeepsToItsEdgesOfTheWindow) {
  using D = Disposicion;
  struct Case {
    const char* name;
    glm::vec2 window;
    unsigned bordes;
    glm::vec2 desvio;
  };
  const Case cases[] = {
      {"1920x1080, left and top", {1920, 1080}, D::kIzquierda | D::kArriba, {0, 0}},
      {"2560x1080, left", {2560, 1080}, D::kIzquierda, {-320, 0}},
      {"2560x1080, right and bottom", {2560, 1080}, D::kDerecha | D::kAbajo, {320, 0}},
      {"800x600, top", {800, 600}, D::kArriba, {0, -180}},
      {"800x600, right and bottom", {800, 600}, D::kDerecha | D::kAbajo, {0, 180}},
      {"1080x2340, top", {1080, 2340}, D::kArriba, {0, -3080}},
      {"1080x2340, bottom", {1080, 2340}, D::kAbajo, {0, 0}},
      {"2560x1080, no edge", {2560, 1080}, 0u, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec2 desvio = D::Desvio(c.bordes, D::Pantalla(c.window));
    EXPECT_NEAR(desvio.x, c.desvio.x, 0.01f);
    EXPECT_NEAR(desvio.y, c.desvio.y, 0.01f);
  }
}

}  // namespace
}  // namespace bombo
