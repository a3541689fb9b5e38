#pragma once

#include <glm/glm.hpp>
#include <string>

namespace bombo {

// What a scene object looks like when a window draws it: a mesh made in code, its size in the
// object's local units, a colour, and whether it is see-through. The headless front end ignores
// it; it lets the scene builders describe the machine's look in the same place as its physics.
struct Visual {
  enum class Mesh { None, Sphere, Box, Cylinder, DrumShell, Tube, Custom };
  Mesh mesh = Mesh::None;
  glm::vec3 size{1.0f};  // diameter for spheres; full extents for boxes and cylinders
  glm::vec4 color{1.0f};
  bool transparent = false;
  std::string label;  // a number drawn on the surface (the balls)
};

}  // namespace bombo
