#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/LabelAtlas.h"
#include "platform/sdl/MeshData.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/SceneShaders.h"
#include "platform/sdl/SdlSurface.h"
#include "platform/sdl/SurfaceTexture.h"

namespace bombo {

namespace glsl = scene_shaders;

namespace {

// A square of half side `half` about `centre`, facing the eye (whose right and up are given), with
// the texture's `uv` rect on it in one colour.
QuadBatch::Quad FacingSquare(glm::vec3 right, glm::vec3 up, glm::vec3 centre, float half,
                             glm::vec4 uv, glm::vec4 color) {
  const glm::vec3 x = right * half, y = up * half;
  QuadBatch::Quad quad;
  quad.corners = {centre - x + y, centre + x + y, centre + x - y, centre - x - y};
  quad.uv = uv;
  quad.colors = {color, color, color, color};
  return quad;
}

}  // namespace

SceneRenderer::SceneRenderer()
    : meshes_{{{"lit meshes", glsl::kMeshVertex,
                glsl::WithShading(glsl::kMeshFragment, false, false)},
               {"lit labelled meshes", glsl::kMeshVertex,
                glsl::WithShading(glsl::kMeshFragment, true, false)}}},
      glassMeshes_{{{"lit glass meshes", glsl::WithShading(glsl::kCornerLitVertex, false, true),
                     glsl::kCornerLitFragment},
                    {"lit labelled glass meshes", glsl::kMeshVertex,
                     glsl::WithShading(glsl::kMeshFragment, true, true)}}},
      ballProgram_("lit balls", glsl::kBallVertex,
                   glsl::WithShading(glsl::kBallFragment, true, false)),
      // See-through or stretched spheres are meshes: 288 triangles, round enough at the size
      // things are seen here.
      sphere_(std::make_unique<GpuMesh>(MeshData::Sphere(16, 10))),
      square_(std::make_unique<GpuMesh>(MeshData::Square())),
      box_(std::make_unique<GpuMesh>(MeshData::Box())),
      cylinder_(std::make_unique<GpuMesh>(MeshData::Cylinder(24))),
      tube_(std::make_unique<GpuMesh>(MeshData::Tube(24, 0.75f))),
      drumShell_(std::make_unique<GpuMesh>(MeshData::DrumShell(48))),
      // The end rings are thin: 32 steps round and 6 round their section are smooth at their size.
      ring_(std::make_unique<GpuMesh>(MeshData::Ring(32, 6, 0.12f))),
      instances_(GlBuffer::Generate()),
      blob_(BlobTexture()) {}

SceneRenderer::~SceneRenderer() = default;

// A soft round shadow: white, its alpha falling smoothly from the middle to nothing at the edge,
// tinted dark when drawn.
GlTexture SceneRenderer::BlobTexture() {
  constexpr int kSide = 64;
  SdlSurface blob(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32));
  if (!blob) return {};
  for (int y = 0; y < kSide; ++y) {
    auto* row =
        static_cast<std::uint8_t*>(blob->pixels) + static_cast<std::ptrdiff_t>(y) * blob->pitch;
    for (int x = 0; x < kSide; ++x) {
      const glm::vec2 at = (glm::vec2(x, y) + 0.5f) / (kSide * 0.5f) - 1.0f;
      const float fall = std::max(0.0f, 1.0f - glm::dot(at, at));
      std::uint8_t* pixel = row + x * 4;
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<std::uint8_t>(std::lround(255.0f * fall * fall));
    }
  }
  return TextureFromSurface(*blob);
}

// The soft shadows on the surfaces that take them, blended over what is drawn there.
void SceneRenderer::DrawShadows(QuadBatch& quads) {
  if (list_.Blobs().empty()) return;
  glDisable(GL_CULL_FACE);
  quads.Begin(viewProjection_);
  for (const DrawList::Blob& blob : list_.Blobs()) {
    QuadBatch::Quad quad;
    quad.corners = {blob.centre - blob.across + blob.along, blob.centre + blob.across + blob.along,
                    blob.centre + blob.across - blob.along, blob.centre - blob.across - blob.along};
    quad.uv = {0.0f, 0.0f, 1.0f, 1.0f};
    const glm::vec4 shade(0.02f, 0.02f, 0.04f, blob.darkness);
    quad.colors = {shade, shade, shade, shade};
    quads.Add(blob_.Name(), quad);
  }
  quads.Flush();
  glEnable(GL_CULL_FACE);
}

// The lights facing the eye: the soft disc's texture, its colour added to what lies behind it,
// hidden where something solid stands in front.
void SceneRenderer::DrawGlows(glm::quat turn, QuadBatch& quads) {
  if (list_.Glows().empty()) return;
  glDisable(GL_CULL_FACE);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  const glm::vec3 right = turn * glm::vec3(1, 0, 0), up = turn * glm::vec3(0, 1, 0);
  quads.Begin(viewProjection_);
  for (const DrawList::Glow& glow : list_.Glows()) {
    quads.Add(blob_.Name(), FacingSquare(right, up, glow.centre, glow.diameter * 0.5f,
                                         {0.0f, 0.0f, 1.0f, 1.0f}, glow.color));
  }
  quads.Flush();
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
}

const GpuMesh* SceneRenderer::MeshFor(Visual::Mesh mesh) const {
  switch (mesh) {
    case Visual::Mesh::Sphere:
      return sphere_.get();
    case Visual::Mesh::Box:
      return box_.get();
    case Visual::Mesh::Cylinder:
      return cylinder_.get();
    case Visual::Mesh::Tube:
      return tube_.get();
    case Visual::Mesh::DrumShell:
      return drumShell_.get();
    case Visual::Mesh::Ring:
      return ring_.get();
    case Visual::Mesh::None:
    case Visual::Mesh::Custom:
      break;
  }
  return nullptr;
}

const SceneObject* SceneRenderer::FindCamera(const Scene& scene) {
  return CameraView::FindCamera(scene);
}

glm::vec2 SceneRenderer::ToWindow(glm::vec3 world) const {
  return view3d_.ToWindow(world);
}

// Each run of one mesh in `items` is one instanced call, its instances `offset` into the buffer.
void SceneRenderer::DrawMeshes(const std::vector<DrawList::Item>& items, std::size_t offset,
                               bool seeThrough) {
  std::size_t first = 0;
  while (first < items.size()) {
    std::size_t end = first + 1;
    while (end < items.size() && items[end].mesh == items[first].mesh &&
           items[end].corners == items[first].corners)
      ++end;
    const GpuMesh* mesh = MeshFor(items[first].mesh);
    const std::size_t count = end - first;
    const bool labelled =
        std::any_of(items.begin() + static_cast<std::ptrdiff_t>(first),
                    items.begin() + static_cast<std::ptrdiff_t>(end),
                    [](const DrawList::Item& item) { return item.instance.label >= 0.0f; });
    // Opaque surfaces lit at their corners share the see-through meshes' program: opaque, its
    // glass code changes nothing.
    if (items[first].corners && !labelled)
      glassMeshes_[0].Use();
    else
      (seeThrough ? glassMeshes_ : meshes_)[labelled ? 1 : 0].Use();
    // An open shell shows its far wall through its near one: that side first. Closed pieces
    // (the glass panes) show their near faces only, which halves what a software renderer
    // has to blend.
    const bool open = items[first].mesh == Visual::Mesh::DrumShell;
    if (seeThrough && open) {
      glCullFace(GL_FRONT);
      mesh->DrawInstances(instances_.Name(), offset + first, count);
      glCullFace(GL_BACK);
      stats_.drawCalls += 1;
      stats_.triangles += mesh->TriangleCount() * count;
    }
    // Opaque, an open shell is seen from inside too.
    if (open && !seeThrough) glDisable(GL_CULL_FACE);
    mesh->DrawInstances(instances_.Name(), offset + first, count);
    if (open && !seeThrough) glEnable(GL_CULL_FACE);
    stats_.drawCalls += 1;
    stats_.triangles += mesh->TriangleCount() * count;
    stats_.objects += count;
    first = end;
  }
}

// The balls: squares facing the eye, each sphere traced per pixel, after the other instances.
void SceneRenderer::DrawBalls() {
  const std::vector<MeshInstance>& balls = list_.Balls();
  if (balls.empty()) return;
  ballProgram_.Use();
  glDisable(GL_CULL_FACE);
  square_->DrawInstances(instances_.Name(), list_.Opaque().size() + list_.SeeThrough().size(),
                         balls.size());
  glEnable(GL_CULL_FACE);
  stats_.drawCalls += 1;
  stats_.triangles += square_->TriangleCount() * balls.size();
  stats_.objects += balls.size();
}

// The labels that stand in the view on their own, each a square of its atlas cell facing the eye.
void SceneRenderer::DrawBillboards(glm::quat turn, LabelAtlas& labels, QuadBatch& quads) {
  if (list_.Billboards().empty()) return;
  glDisable(GL_CULL_FACE);
  const glm::vec3 right = turn * glm::vec3(1, 0, 0), up = turn * glm::vec3(0, 1, 0);
  quads.Begin(viewProjection_);
  for (const auto& label : list_.Billboards()) {
    if (label.cell < 0) continue;
    const glm::vec4 cell = LabelAtlas::CellRect(label.cell);
    // The whole square cell is drawn, sized so that its glyphs stand label.height tall.
    const float half = label.height * 0.5f * LabelAtlas::kCellPixels / LabelAtlas::kGlyphPixels;
    quads.Add(labels.TextureName(),
              FacingSquare(right, up, label.centre, half,
                           {cell.x, cell.y, cell.x + cell.z, cell.y + cell.w}, label.color));
  }
  quads.Flush();
  glEnable(GL_CULL_FACE);
}

// Where the camera is drawn from: between the last two steps, like everything else.
CameraView SceneRenderer::DrawnView(const Scene& scene, float stepFraction) const {
  const SceneObject* camera = CameraView::FindCamera(scene);
  if (!camera) return CameraView::Of(scene, glm::vec2(size_));
  const glm::mat4 drawn = camera->DrawnWorldMatrix(stepFraction);
  const glm::quat turn = glm::normalize(glm::quat_cast(
      glm::mat3(glm::normalize(glm::vec3(drawn[0])), glm::normalize(glm::vec3(drawn[1])),
                glm::normalize(glm::vec3(drawn[2])))));
  return CameraView(glm::vec3(drawn[3]), turn, glm::vec2(size_), scene.PictureFrame());
}

// What every program of the view reads of the camera and the label atlas.
void SceneRenderer::SetViewUniforms(const glm::mat4& projection) {
  const glm::mat4 viewInverse = glm::inverse(view_);
  for (const ShaderProgram* program :
       {&meshes_[0], &meshes_[1], &glassMeshes_[0], &glassMeshes_[1], &ballProgram_}) {
    program->Use();
    glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection_));
    glUniformMatrix4fv(program->Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view_));
    glUniformMatrix4fv(program->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniformMatrix4fv(program->Uniform("uViewInverse"), 1, GL_FALSE, glm::value_ptr(viewInverse));
    glUniform3fv(program->Uniform("uEye"), 1, glm::value_ptr(eye_));
    glUniform1i(program->Uniform("uLabels"), 0);
    glUniform1f(program->Uniform("uCellSize"), 1.0f / LabelAtlas::kCellsPerRow);
  }
}

void SceneRenderer::Draw(Scene& scene, glm::ivec2 size, float stepFraction, LabelAtlas& labels,
                         QuadBatch& quads, const std::function<void()>& backdrop) {
  stats_ = {};
  size_ = glm::max(size, glm::ivec2(1));
  view3d_ = DrawnView(scene, stepFraction);
  eye_ = view3d_.Eye();
  view_ = view3d_.View();
  viewProjection_ = view3d_.ViewProjection();
  const glm::mat4& projection = view3d_.Projection();
  const glm::quat turn = view3d_.Turn();

  list_.Gather(scene, eye_, stepFraction,
               [&labels](std::string_view label) { return labels.Cell(label); });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  SetViewUniforms(projection);
  glActiveTexture(GL_TEXTURE0);
  labels.Bind();
  glBindBuffer(GL_ARRAY_BUFFER, instances_.Name());
  const std::vector<MeshInstance>& upload = list_.Instances();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload.size() * sizeof(MeshInstance)),
               upload.data(), GL_STREAM_DRAW);
  DrawMeshes(list_.Opaque(), 0, false);
  DrawBalls();

  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (backdrop) backdrop();
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (!(skipped_ & kShadows)) DrawShadows(quads);
  if (!(skipped_ & kLabels)) DrawBillboards(turn, labels, quads);
  if (!(skipped_ & kGlows)) DrawGlows(turn, quads);
  if (!(skipped_ & kSeeThrough)) DrawMeshes(list_.SeeThrough(), list_.Opaque().size(), true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
}

}  // namespace bombo
