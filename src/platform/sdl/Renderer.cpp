#include "platform/sdl/Renderer.h"

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>
#include <vector>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/LabelAtlas.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Sprites.h"
#include "platform/sdl/TextTextures.h"
#include "platform/sdl/ViewTarget.h"

namespace bombo {

namespace {

constexpr glm::vec3 kBackdropTop{0.20f, 0.25f, 0.36f};
constexpr glm::vec3 kBackdropBottom{0.05f, 0.06f, 0.09f};

// Whether the current context draws with Mesa's software rasterizers.
bool IsSoftwareRaster() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view renderer = name ? name : "";
  return renderer.find("llvmpipe") != std::string_view::npos ||
         renderer.find("softpipe") != std::string_view::npos;
}

}  // namespace

Renderer::Renderer(const std::filesystem::path& assets)
    : fonts_(std::make_unique<Fonts>(assets / "fonts" / "DejaVuSans.ttf",
                                     assets / "fonts" / "DejaVuSans-Bold.ttf")),
      texts_(std::make_unique<TextTextures>(*fonts_)),
      sprites_(std::make_unique<Sprites>(assets / "sprites")),
      quads_(std::make_unique<QuadBatch>()),
      labels_(std::make_unique<LabelAtlas>(*fonts_)),
      scene_(std::make_unique<SceneRenderer>()),
      ui_(std::make_unique<UiRenderer>(*quads_, *texts_, *sprites_)),
      viewTarget_(std::make_unique<ViewTarget>()),
      softwareRaster_(IsSoftwareRaster()) {}

Renderer::~Renderer() = default;

void Renderer::SkipLayers(unsigned skipped) {
  interface_ = !(skipped & kInterface);
  scene_->SkipLayers(skipped & ~kInterface);
}

glm::vec3 Renderer::Backdrop(float fromTop) {
  return glm::mix(kBackdropTop, kBackdropBottom, glm::clamp(fromTop, 0.0f, 1.0f));
}

void Renderer::Draw(Scene* scene, glm::ivec2 size, float stepFraction,
                    const UiRenderer::Pointer& pointer) {
  size = glm::max(size, glm::ivec2(1));
  glViewport(0, 0, size.x, size.y);
  glDepthMask(GL_TRUE);
  glClearColor(kBackdropBottom.r, kBackdropBottom.g, kBackdropBottom.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The backdrop lies at the far plane, drawn after the opaque things so that only the pixels
  // they left are shaded, and round the interface's large solid rects: a software renderer pays
  // for every pixel a quad covers.
  auto backdrop = [&](const std::vector<glm::vec4>& parts) {
    const float width = static_cast<float>(size.x), height = static_cast<float>(size.y);
    // Window pixels, origin top-left, as the interface's rects are.
    quads_->Begin(glm::ortho(0.0f, width, height, 0.0f, -1.0f, 1.0f));
    for (const glm::vec4 part : parts) {
      QuadBatch::Quad quad = QuadBatch::Rect(part, glm::vec4(Backdrop(part.y / height), 1.0f));
      const glm::vec4 bottom(Backdrop(part.w / height), 1.0f);
      quad.colors[2] = quad.colors[3] = bottom;
      // The ortho transform puts z = -1 at the far plane.
      for (auto& corner : quad.corners) corner.z = -1.0f;
      quads_->Add(0, quad);
    }
    quads_->Flush();
  };
  const glm::vec4 window(0.0f, 0.0f, glm::vec2(size));
  const glm::ivec2 viewSize =
      glm::max(glm::ivec2(glm::round(glm::vec2(size) * viewScale_)), glm::ivec2(1));
  auto backdropUncovered = [&] {
    backdrop(interface_ ? ui_->Uncovered(window, -1) : std::vector<glm::vec4>{window});
  };
  if (!scene) {
    glDisable(GL_DEPTH_TEST);
    backdrop({window});
  } else if (viewSize != size && viewTarget_->Bind(viewSize)) {
    // The view at fewer pixels, into a framebuffer of its own: the interface's solid rects mark
    // where it need not be drawn (their depth only), the view and its backdrop are drawn (the
    // window's pixel units map onto the smaller framebuffer), then the whole is laid over the
    // window, and the interface drawn over it at the window's own pixels.
    ui_->Gather(*scene, size, pointer);
    glViewport(0, 0, viewSize.x, viewSize.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (interfaceMask_ && interface_) {
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      ui_->DrawSolid();
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    if (softwareRaster_) glFlush();
    scene_->Draw(*scene, viewSize, stepFraction, *labels_, *quads_, backdropUncovered);
    viewTarget_->DrawOver(size);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (interface_ && interfaceMask_) {
      ui_->DrawSolid();
      ui_->DrawOverView();
    } else if (interface_) {
      ui_->Draw();
    }
  } else {
    ui_->Gather(*scene, size, pointer);
    if (interfaceMask_ && interface_) ui_->DrawSolid();
    // A software renderer starts its threads on what it was sent so far, while the view and the
    // rest of the interface are still being sent; a tiled GPU would have to store the frame and
    // load it again, so only the former is told.
    if (softwareRaster_) glFlush();
    scene_->Draw(*scene, size, stepFraction, *labels_, *quads_, backdropUncovered);
    if (interface_ && interfaceMask_)
      ui_->DrawOverView();
    else if (interface_)
      ui_->Draw();
  }
  texts_->EndFrame();
}

}  // namespace bombo
