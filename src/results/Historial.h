#pragma once

#include <vector>

#include "core/FinishedDraw.h"
#include "platform/scene/Component.h"

namespace bombo {

class ApuestasPuntos;
class Game;
class Boleto;
class HistorialVer;
class SacaBola;

// Keeps each finished draw in the player's history (the game's DrawHistory, when it has one):
// it notes the numbers in the order the extractor takes them, and once the final ticket has the
// result, adds the draw with its ticket, matches, price, prize and balance, in the commit that
// stores the prize. A draw that a restart cut short before its fifteenth ball is not kept; one
// the player leaves after it, before its result, is settled by the restart and kept then.
class Historial : public Component {
 public:
  SacaBola* scrSacaBola = nullptr;
  Boleto* scrBoleto = nullptr;
  ApuestasPuntos* scrApuestasPuntos = nullptr;
  HistorialVer* scrHistorialVer = nullptr;  // an open history panel shows the draw added

  // Notes the ball the extractor holds, once a step.
  void OnFrame() override;
  // The final ticket has the result (or a restart settles the draw): the draw goes into the
  // history, once.
  void Anotar();
  // What decides the game's current draw, as it stands: its seed, its presses (none when it did
  // not start with the machine at rest), the speed and turns settings, the ticket's marks and
  // the physics' fingerprint. Its code (DrawCode) plays it again.
  static FinishedDraw Deciding(Game& game);

 private:
  std::vector<int> sorteo_;  // the current draw's numbers so far, in order
};

}  // namespace bombo
