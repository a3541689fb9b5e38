#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/scene/Visual.h"
#include "platform/sdl/MeshInstance.h"

namespace bombo {

class Scene;
class SceneObject;

// What one frame of the 3D view draws, gathered from a scene with no OpenGL: the opaque meshes
// grouped by mesh, the balls (round spheres, which the view traces per pixel on a square), the
// labels that stand in the view on their own, and the see-through meshes back to front. Bodies
// the physics moves are placed between their last two steps.
class DrawList {
 public:
  // The height of a label that stands in the view on its own (no mesh), in metres before the
  // object's world scale.
  static constexpr float kLabelHeight = 0.05f;

  struct Item {
    Visual::Mesh mesh;
    float depth;  // the squared distance from the eye
    MeshInstance instance;
    bool corners = false;  // lit at its corners (Visual::litAtCorners)
  };
  // A soft shadow lying on a surface: its centre, the surface's two axes spanning it (each half
  // the shadow's width long) and how dark it is.
  struct Blob {
    glm::vec3 centre;
    glm::vec3 across, along;
    float darkness;
  };
  struct Billboard {
    glm::vec3 centre;
    float height;
    int cell;  // in the label atlas; negative for none
    glm::vec4 color;
  };
  // A soft light facing the eye, `diameter` across, added to what lies behind it.
  struct Glow {
    glm::vec3 centre;
    float diameter;
    glm::vec4 color;
  };
  // The label atlas's cell for a text.
  using LabelCell = std::function<int(std::string_view label)>;

  // Gathers every shown object of `scene`, `stepFraction` of a physics step past the last one,
  // seen from `eye`; `labelCell` finds each label's cell.
  void Gather(const Scene& scene, glm::vec3 eye, float stepFraction, const LabelCell& labelCell);

  // Where `object` is drawn: a moving body between its pose before and after the last step,
  // anything else where its parent is drawn (`parentDrawn`) and its own transform put it.
  static glm::mat4 DrawnMatrix(const SceneObject& object, const glm::mat4& parentDrawn,
                               float stepFraction);
  // Whether the view has a mesh of this kind (None and Custom draw nothing).
  static bool HasMesh(Visual::Mesh mesh);

  // Sorted by how they are lit and by mesh, so that each run is one instanced call.
  const std::vector<Item>& Opaque() const { return opaque_; }
  // Back to front.
  const std::vector<Item>& SeeThrough() const { return seeThrough_; }
  const std::vector<MeshInstance>& Balls() const { return balls_; }
  const std::vector<Billboard>& Billboards() const { return billboards_; }
  const std::vector<Blob>& Blobs() const { return blobs_; }
  const std::vector<Glow>& Glows() const { return glows_; }
  // Every instance in one buffer: the opaque ones, then the see-through ones, then the balls.
  const std::vector<MeshInstance>& Instances() const { return instances_; }

 private:
  void Collect(const SceneObject& object, const glm::mat4& parentDrawn, float fraction,
               const LabelCell& labelCell);
  void CastShadows();

  // What casts a shadow (its centre and the shadow's width) and the boxes whose tops take them.
  struct Caster {
    glm::vec3 centre;
    float width;
  };

  glm::vec3 eye_{0.0f};
  std::vector<Item> opaque_;
  std::vector<Item> seeThrough_;
  std::vector<MeshInstance> balls_;
  std::vector<Billboard> billboards_;
  std::vector<Glow> glows_;
  std::vector<MeshInstance> instances_;
  std::vector<Caster> casters_;
  std::vector<glm::mat4> receivers_;
  std::vector<Blob> blobs_;
};

}  // namespace bombo
