#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"

namespace bombo {

class ApuestasPuntos;
class AudioPlayer;
class SceneObject;
class UiElement;

// A won prize celebrated as large as it is, as its presentation starts: for 11 matches the prize's
// panel swells once, a modest flash; from 12 matches on, a burst of sparks from it, the gold
// light behind the matched balls in the rack pulsing and a cheer, each larger and louder with
// every match more; for 15 a golden flash of the whole screen too. A draw that pays nothing is
// not celebrated: its notice stands alone. It decides nothing and picks nothing at random.
class Celebracion : public Component {
 public:
  static constexpr float kSegundos = 3.0f;  // how long a celebration lasts, in game seconds

  ApuestasPuntos* scrApuestasPuntos = nullptr;  // its matches, and its presentation's "premios"
  SceneObject* premios = nullptr;               // the prize's presentation, its panel within
  SceneObject* fogonazo = nullptr;              // the golden flash over the whole screen
  std::vector<SceneObject*> chispas;            // the sparks, hidden until a burst
  AudioPlayer* audOvacion = nullptr;            // the cheer

  // How large the celebration of a number of matches is: 0 (none) below 11, 1 for 11 to 5 for 15.
  static int Nivel(int aciertos);
  // How many sparks fly at a level.
  static int Chispas(int nivel);
  // The cheer's share of the effects volume at a level (0: no cheer).
  static float Volumen(int nivel);

  void OnFrame() override;

  // The level of the celebration under way (0 when none is).
  int NivelEnCurso() const { return tiempo_ >= 0.0f ? nivel_ : 0; }

 private:
  struct Vuelo {
    glm::vec2 desde;
    glm::vec2 velocidad;
    float tamano;
    float salida;  // when it is thrown, in seconds after the celebration began
  };
  void Empezar(int nivel);
  void Avanzar(float t);
  void Terminar();
  void Brillos(float pulso);

  int premiosAntes_ = 0;
  int nivel_ = 0;
  float tiempo_ = -1.0f;  // since the celebration began; negative when none is under way
  std::vector<Vuelo> vuelos_;
};

}  // namespace bombo
