#pragma once

namespace bombo {

class Game;

// Makes every scene of the game loadable by name.
void AddScenes(Game& game);

}  // namespace bombo
