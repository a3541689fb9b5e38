#include "scenes/Scenes.h"

#include "platform/scene/Game.h"
#include "scenes/JuegoScene.h"

namespace bombo {

void AddScenes(Game& game) {
  game.AddScene(kJuego, BuildJuego);
}

}  // namespace bombo
