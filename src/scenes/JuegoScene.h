#pragma once

namespace bombo {

class Scene;

// The game scene: the draw machine, its camera and the match's controls.
inline constexpr const char* kJuego = "Juego";

// Builds the game scene "Juego".
void BuildJuego(Scene& scene);

}  // namespace bombo
