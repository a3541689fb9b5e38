#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace bombo {

class SceneObject;

// The ticket: the numbers the player marks and the drawn balls marked on it.
class Boleto : public Component {
 public:
  SceneObject* btnGuardar = nullptr;   // the save control
  SceneObject* fondoBoleto = nullptr;  // the ticket's backdrop

  int counApuesta = 0;  // numbers marked
  bool modo = false;    // free mode
  bool juegoOn = true;  // marking allowed; a ball request locks it

  // A drawn ball reached the collector: marks it on the running ticket.
  void BolasSalen(const std::string& nombre);
  // The draw is over: the save control becomes usable.
  void SacarAciertos();
  // Shows the ticket's backdrop once the match buttons are up.
  void ActivarFondoBoleto();
  // A new match: the running-match keys are cleared.
  void Reiniciar();
};

}  // namespace bombo
