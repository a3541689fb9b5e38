/*
 * Registers both scene builders with the game under the names by which scenes are loaded.
 */
#include "scenes/Scenes.h"

#include "platform/scene/Game.h"
#include "scenes/JuegoScene.h"
#include "scenes/TituloScene.h"

namespace bombo {

void AddScenes(Game& game) {
  game.AddScene(kTitulo, BuildTitulo);
  game.AddScene(kJuego, BuildJuego);
}

}  // namespace bombo
