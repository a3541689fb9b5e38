#pragma once

#include "scenes/TituloScene.h"

namespace bombo {

class Game;

// The scene the game opens on.
inline constexpr const char* kFirstScene = kTitulo;

// Makes every scene of the game loadable by name.
void AddScenes(Game& game);

}  // namespace bombo
