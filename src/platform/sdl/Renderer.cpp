#include "platform/sdl/Renderer.h"

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/LabelAtlas.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Sprites.h"
#include "platform/sdl/TextTextures.h"

namespace bombo {

namespace {

constexpr glm::vec3 kBackdropTop{0.20f, 0.25f, 0.36f};
constexpr glm::vec3 kBackdropBottom{0.05f, 0.06f, 0.09f};

}  // namespace

Renderer::Renderer(const std::filesystem::path& assets)
    : fonts_(std::make_unique<Fonts>(assets / "fonts" / "DejaVuSans.ttf",
                                     assets / "fonts" / "DejaVuSans-Bold.ttf")),
      texts_(std::make_unique<TextTextures>(*fonts_)),
      sprites_(std::make_unique<Sprites>(assets / "sprites")),
      quads_(std::make_unique<QuadBatch>()),
      labels_(std::make_unique<LabelAtlas>(*fonts_)),
      scene_(std::make_unique<SceneRenderer>()),
      ui_(std::make_unique<UiRenderer>(*quads_, *texts_, *sprites_)) {}

Renderer::~Renderer() = default;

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
  // they left are shaded: a software renderer pays for every pixel a quad covers.
  auto backdrop = [&] {
    QuadBatch::Quad quad;
    quad.corners = {glm::vec3(-1, 1, 1), glm::vec3(1, 1, 1), glm::vec3(1, -1, 1),
                    glm::vec3(-1, -1, 1)};
    const glm::vec4 top(Backdrop(0.0f), 1.0f), bottom(Backdrop(1.0f), 1.0f);
    quad.colors = {top, top, bottom, bottom};
    quads_->Begin(glm::mat4(1.0f));
    quads_->Add(0, quad);
    quads_->Flush();
  };
  if (!scene) {
    glDisable(GL_DEPTH_TEST);
    backdrop();
  } else {
    if (interfaceMask_) ui_->DrawSolid(*scene, size, pointer);
    scene_->Draw(*scene, size, stepFraction, *labels_, *quads_, backdrop);
    if (interfaceMask_)
      ui_->DrawOverView();
    else
      ui_->Draw(*scene, size, pointer);
  }
  texts_->EndFrame();
}

}  // namespace bombo
