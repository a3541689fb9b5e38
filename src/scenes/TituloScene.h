#pragma once

namespace bombo {

class Scene;

// The title scene, which the game opens on: the intro, Play and the way into the game scene.
inline constexpr const char* kTitulo = "Titulo";

// Builds the title scene "Titulo".
void BuildTitulo(Scene& scene);

}  // namespace bombo
