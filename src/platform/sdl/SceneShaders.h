#pragma once

#include <string>

// The shaders of the 3D view (SceneRenderer): the lit meshes, the see-through meshes lit at
// their corners and the balls traced per pixel, all shaded by one lighting.

namespace bombo::scene_shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kCornerLitVertex;
extern const char* const kCornerLitFragment;
extern const char* const kBallVertex;
extern const char* const kBallFragment;

// `body` with the shading before it: the label code only with `labels` and the glass code only
// with `glass`.
std::string WithShading(const char* body, bool labels, bool glass);

}  // namespace bombo::scene_shaders
