#pragma once

#include <glm/glm.hpp>
#include <string>

namespace bombo {

// What a scene object looks like when a window draws it: a mesh made in code, its size in the
// object's local units, a colour, and whether it is see-through. The headless front end ignores
// it; it lets the scene builders describe the machine's look in the same place as its physics.
struct Visual {
  enum class Mesh { None, Sphere, Box, Cylinder, DrumShell, Tube, Ring, Custom };
  Mesh mesh = Mesh::None;
  glm::vec3 size{1.0f};  // diameter for spheres; full extents for boxes, cylinders and rings
  glm::vec4 color{1.0f};
  bool transparent = false;
  std::string label;  // a number drawn on the surface (the balls)
  // Drawn turned to face the camera, upright, however the object lies (a racked ball, whose
  // number the player reads); only the drawing turns.
  bool facesCamera = false;
  // The diameter of the soft shadow it casts on the surface below it; 0 casts none.
  float shadow = 0.0f;
  // Whether the top of this box takes the shadows cast above it (the floor, the rack's tiers).
  bool takesShadows = false;
  // Lit at its corners instead of at every pixel: a large flat surface whose light barely
  // changes across it (the floor), which a software renderer would otherwise light pixel by pixel.
  bool litAtCorners = false;
  // A soft light facing the camera, `size.x` across and of its colour, added to what lies behind
  // it, in place of a mesh: the gold light round a matched ball, which reads as light, not as
  // a disc.
  bool glows = false;
  // Not drawn for now (what the final framing leaves out); nothing else changes.
  bool hidden = false;
};

}  // namespace bombo
