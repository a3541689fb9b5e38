#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/LabelAtlas.h"
#include "platform/sdl/MeshData.h"
#include "platform/sdl/QuadBatch.h"

namespace bombo {

namespace {

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aLabel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
flat out float vLabel;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vLocal = aPosition;
  vColor = aColor;
  vLabel = aLabel;
  gl_Position = uViewProjection * world;
}
)";

// Blinn-Phong with a warm key light, a cool fill and a sky-to-ground ambient. A labelled sphere
// carries its label four times round its middle, each in a white disc, like a lottery ball.
constexpr const char* kShading = R"(
uniform vec3 uEye;
uniform sampler2D uLabels;
uniform float uCellSize;

const vec3 kKey = vec3(-0.40, 0.80, -0.45);
const vec3 kFill = vec3(0.70, 0.20, -0.50);

// n: the unit world normal facing the viewer; local: the unit normal in the object's own axes.
vec4 Shade(vec4 base, vec3 n, vec3 world, vec3 local, float label) {
  vec3 v = normalize(uEye - world);
  float shininess = 24.0;
  float gloss = 0.25;
#ifdef LABELS
  if (label >= 0.0) {
    shininess = 60.0;
    gloss = 0.55;
    // The nearest of the poles on -z, +z, +x and -x, and the label's own axes there, so that
    // each reads the right way round from outside.
    vec3 p = local;
    bool onZ = abs(p.z) >= abs(p.x);
    vec2 uv = onZ ? vec2(p.z < 0.0 ? p.x : -p.x, p.y) : vec2(p.x > 0.0 ? p.z : -p.z, p.y);
    float r = length(uv);
    float edge = max(fwidth(r), 1e-4);
    float disc = 1.0 - smoothstep(0.52 - edge, 0.52, r);
    float cells = 1.0 / uCellSize;
    vec2 cell = vec2(mod(label, cells), floor(label / cells));
    vec2 inCell = clamp(vec2(0.5 + uv.x / 0.82, 0.5 - uv.y / 0.82), 0.0, 1.0);
    float ink = texture(uLabels, (cell + inCell) * uCellSize).a * disc;
    base.rgb = mix(base.rgb, vec3(0.97, 0.97, 0.95), disc);
    base.rgb = mix(base.rgb, vec3(0.06, 0.06, 0.10), ink);
  }
#endif
  vec3 key = normalize(kKey);
  vec3 h = normalize(key + v);
  float diffuse = max(dot(n, key), 0.0);
  float fill = max(dot(n, normalize(kFill)), 0.0);
  float specular = pow(max(dot(n, h), 0.0), shininess) * gloss * step(0.0, dot(n, key));
  vec3 ambient = mix(vec3(0.16, 0.15, 0.14), vec3(0.34, 0.38, 0.46), n.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (ambient + diffuse * vec3(0.95, 0.90, 0.82) + fill * vec3(0.18, 0.22, 0.30));
  float alpha = base.a;
#ifdef GLASS
  if (alpha < 1.0) {
    // Glass: more opaque at grazing angles, and highlights that show on the clear parts.
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    alpha = clamp(alpha + fresnel * 0.35 + specular * 2.0, 0.0, 1.0);
    specular *= 2.0;
  }
#endif
  return vec4(lit + vec3(specular), alpha);
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
flat in float vLabel;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  fragColor = Shade(vColor, n, vWorld, normalize(vLocal), vLabel);
}
)";

// See-through meshes lit at their corners: glass is flat and its light changes slowly across a
// face, and a software renderer pays for every line of a fragment shader at every pixel it
// blends, which glass covers a lot of.
constexpr const char* kCornerLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vShade;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
  // The side facing the eye is the one seen.
  if (dot(n, uEye - world.xyz) < 0.0) n = -n;
  vShade = Shade(aColor, n, world.xyz, normalize(aPosition), -1.0);
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kCornerLitFragment = R"(
in vec4 vShade;
out vec4 fragColor;
void main() {
  fragColor = vShade;
}
)";

// A ball as a square facing the eye, its sphere found per pixel by casting the eye's ray at it:
// perfectly round at any size for two triangles, where a software renderer pays per triangle.
constexpr const char* kBallVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aLabel;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vRay;
flat out vec3 vCentre;
flat out float vRadius;
flat out mat3 vTurn;
flat out vec4 vColor;
flat out float vLabel;
void main() {
  float diameter = length(aModel[0].xyz);
  float radius = 0.5 * diameter;
  vec3 centre = (uView * vec4(aModel[3].xyz, 1.0)).xyz;
  float dist = max(length(centre), radius * 1.001);
  // The square at the centre's depth that just holds the sphere's outline seen from the eye.
  float reach = radius * dist / sqrt(dist * dist - radius * radius);
  vec3 toEye = -centre / dist;
  vec3 side = cross(vec3(0.0, 1.0, 0.0), toEye);
  side = length(side) > 1e-4 ? normalize(side) : vec3(1.0, 0.0, 0.0);
  vec3 up = cross(toEye, side);
  vec3 corner = centre + (side * aPosition.x + up * aPosition.y) * 2.0 * reach;
  vRay = corner;
  vCentre = centre;
  vRadius = radius;
  vTurn = mat3(aModel) / diameter;
  vColor = aColor;
  vLabel = aLabel;
  gl_Position = uProjection * vec4(corner, 1.0);
}
)";

constexpr const char* kBallFragment = R"(
in vec3 vRay;
flat in vec3 vCentre;
flat in float vRadius;
flat in mat3 vTurn;
flat in vec4 vColor;
flat in float vLabel;
uniform mat4 uProjection;
uniform mat4 uViewInverse;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(vRay);
  float along = dot(ray, vCentre);
  float h = along * along - dot(vCentre, vCentre) + vRadius * vRadius;
  if (h < 0.0) discard;
  vec3 hit = ray * (along - sqrt(h));
  vec4 clip = uProjection * vec4(hit, 1.0);
  gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
  vec3 n = normalize(mat3(uViewInverse) * ((hit - vCentre) / vRadius));
  vec3 world = (uViewInverse * vec4(hit, 1.0)).xyz;
  fragColor = Shade(vColor, n, world, transpose(vTurn) * n, vLabel);
}
)";

// The shading, with the label code only where a label can be and the glass code only where
// see-through things are drawn: a software renderer runs every line of a fragment shader for
// every pixel, both sides of a branch, and most meshes carry no label and are opaque.
std::string WithShading(const char* body, bool labels, bool glass) {
  return std::string(labels ? "#define LABELS\n" : "") + (glass ? "#define GLASS\n" : "") +
         kShading + body;
}

constexpr std::size_t Order(Visual::Mesh mesh) {
  return static_cast<std::size_t>(mesh);
}

}  // namespace

SceneRenderer::SceneRenderer()
    : meshes_{{{"lit meshes", kMeshVertex, WithShading(kMeshFragment, false, false)},
               {"lit labelled meshes", kMeshVertex, WithShading(kMeshFragment, true, false)}}},
      glassMeshes_{
          {{"lit glass meshes", WithShading(kCornerLitVertex, false, true), kCornerLitFragment},
           {"lit labelled glass meshes", kMeshVertex, WithShading(kMeshFragment, true, true)}}},
      ballProgram_("lit balls", kBallVertex, WithShading(kBallFragment, true, false)),
      // See-through or stretched spheres are meshes: 288 triangles, round enough at the size
      // things are seen here.
      sphere_(std::make_unique<GpuMesh>(MeshData::Sphere(16, 10))),
      square_(std::make_unique<GpuMesh>(MeshData::Square())),
      box_(std::make_unique<GpuMesh>(MeshData::Box())),
      cylinder_(std::make_unique<GpuMesh>(MeshData::Cylinder(24))),
      tube_(std::make_unique<GpuMesh>(MeshData::Tube(24, 0.75f))),
      drumShell_(std::make_unique<GpuMesh>(MeshData::DrumShell(48))),
      instances_(GlBuffer::Generate()) {}

SceneRenderer::~SceneRenderer() = default;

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
    case Visual::Mesh::None:
    case Visual::Mesh::Custom:
      break;
  }
  return nullptr;
}

glm::mat4 SceneRenderer::DrawnMatrix(const SceneObject& object, const glm::mat4& parentDrawn,
                                     float stepFraction) {
  // A moving body is drawn between its last two physics poses, unless game code placed it in
  // the last step (a ball the extractor pulls): then it is drawn like any other object.
  const PhysicsBody* body = object.Body();
  if (body && body->Enabled() && !body->IsTrigger() && (body->IsDynamic() || body->IsKinematic()) &&
      !object.MovedInLastStep()) {
    const float f = std::clamp(stepFraction, 0.0f, 1.0f);
    const glm::vec3 position = glm::mix(body->PreviousPosition(), body->Position(), f);
    const glm::quat rotation = glm::slerp(body->PreviousRotation(), body->Rotation(), f);
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation),
                      glm::vec3(object.WorldScale()));
  }
  return parentDrawn * object.DrawnLocalMatrix(stepFraction);
}

const SceneObject* SceneRenderer::FindCamera(const Scene& scene) {
  return CameraView::FindCamera(scene);
}

glm::vec2 SceneRenderer::ToWindow(glm::vec3 world) const {
  return view3d_.ToWindow(world);
}

void SceneRenderer::Collect(const SceneObject& object, const glm::mat4& parentDrawn, float fraction,
                            LabelAtlas& labels) {
  if (!object.ActiveSelf()) return;
  const glm::mat4 drawn = DrawnMatrix(object, parentDrawn, fraction);
  if (const Visual* visual = object.GetVisual()) {
    const glm::vec3 centre(drawn[3]);
    if (visual->mesh == Visual::Mesh::None) {
      if (!visual->label.empty()) {
        const float scale = glm::length(glm::vec3(drawn[1]));
        billboards_.push_back(
            {centre, kLabelHeight * scale, labels.Cell(visual->label), visual->color});
      }
    } else if (MeshFor(visual->mesh)) {
      Item item{visual->mesh, glm::dot(centre - eye_, centre - eye_), {}};
      item.instance.model = glm::scale(drawn, visual->size);
      item.instance.color = visual->color;
      const bool sphere = visual->mesh == Visual::Mesh::Sphere;
      if (sphere && !visual->label.empty())
        item.instance.label = static_cast<float>(labels.Cell(visual->label));
      const bool seeThrough = visual->transparent || visual->color.a < 1.0f;
      const bool round = visual->size.x == visual->size.y && visual->size.y == visual->size.z;
      if (seeThrough)
        seeThrough_.push_back(item);
      else if (sphere && round)
        balls_.push_back(item.instance);
      else
        opaque_.push_back(item);
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    Collect(*object.Child(i), drawn, fraction, labels);
}

void SceneRenderer::DrawMeshes(const std::vector<Item>& items, bool seeThrough) {
  std::size_t first = 0;
  const std::size_t offset = seeThrough ? opaque_.size() : 0;
  while (first < items.size()) {
    std::size_t end = first + 1;
    while (end < items.size() && items[end].mesh == items[first].mesh) ++end;
    const GpuMesh* mesh = MeshFor(items[first].mesh);
    const std::size_t count = end - first;
    const bool labelled = std::any_of(items.begin() + static_cast<std::ptrdiff_t>(first),
                                      items.begin() + static_cast<std::ptrdiff_t>(end),
                                      [](const Item& item) { return item.instance.label >= 0.0f; });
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

// Where the camera is drawn from: between the last two steps, like everything else.
CameraView SceneRenderer::DrawnView(const Scene& scene, float stepFraction) const {
  const SceneObject* camera = CameraView::FindCamera(scene);
  if (!camera) return CameraView::Of(scene, glm::vec2(size_));
  const glm::mat4 drawn = camera->DrawnWorldMatrix(stepFraction);
  const glm::quat turn = glm::normalize(glm::quat_cast(
      glm::mat3(glm::normalize(glm::vec3(drawn[0])), glm::normalize(glm::vec3(drawn[1])),
                glm::normalize(glm::vec3(drawn[2])))));
  return CameraView(glm::vec3(drawn[3]), turn, glm::vec2(size_));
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

  opaque_.clear();
  seeThrough_.clear();
  balls_.clear();
  billboards_.clear();
  Collect(scene.Root(), glm::mat4(1.0f), stepFraction, labels);
  std::stable_sort(opaque_.begin(), opaque_.end(),
                   [](const Item& a, const Item& b) { return Order(a.mesh) < Order(b.mesh); });
  std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  upload_.clear();
  for (const auto& item : opaque_) upload_.push_back(item.instance);
  for (const auto& item : seeThrough_) upload_.push_back(item.instance);
  upload_.insert(upload_.end(), balls_.begin(), balls_.end());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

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
  glActiveTexture(GL_TEXTURE0);
  labels.Bind();
  glBindBuffer(GL_ARRAY_BUFFER, instances_.Name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(MeshInstance)),
               upload_.data(), GL_STREAM_DRAW);
  DrawMeshes(opaque_, false);
  if (!balls_.empty()) {
    ballProgram_.Use();
    glDisable(GL_CULL_FACE);
    square_->DrawInstances(instances_.Name(), opaque_.size() + seeThrough_.size(), balls_.size());
    glEnable(GL_CULL_FACE);
    stats_.drawCalls += 1;
    stats_.triangles += square_->TriangleCount() * balls_.size();
    stats_.objects += balls_.size();
  }

  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (backdrop) backdrop();
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (!billboards_.empty()) {
    glDisable(GL_CULL_FACE);
    const glm::vec3 right = turn * glm::vec3(1, 0, 0), up = turn * glm::vec3(0, 1, 0);
    quads.Begin(viewProjection_);
    for (const auto& label : billboards_) {
      if (label.cell < 0) continue;
      const glm::vec4 cell = LabelAtlas::CellRect(label.cell);
      // The whole square cell is drawn, sized so that its glyphs stand label.height tall.
      const float half = label.height * 0.5f * LabelAtlas::kCellPixels / LabelAtlas::kGlyphPixels;
      const glm::vec3 x = right * half, y = up * half;
      QuadBatch::Quad quad;
      quad.corners = {label.centre - x + y, label.centre + x + y, label.centre + x - y,
                      label.centre - x - y};
      quad.uv = {cell.x, cell.y, cell.x + cell.z, cell.y + cell.w};
      quad.colors = {label.color, label.color, label.color, label.color};
      quads.Add(labels.TextureName(), quad);
    }
    quads.Flush();
    glEnable(GL_CULL_FACE);
  }
  DrawMeshes(seeThrough_, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
}

}  // namespace bombo
