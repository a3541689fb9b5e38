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
// panel swells once; from 12 matches on, a short golden flash of the whole view, a burst of sparks
// from the panel, the gold light behind the matched balls in the rack pulsing and a cheer, each
// larger, brighter and louder with every match more. For as long as the prize is in view, its
// panel takes the colour of its size, warmer and brighter with every match, in a rim of light
// that widens with it. A draw that pays nothing is not celebrated: its notice stands alone. It
// decides nothing and picks nothing at random.
//
// Nothing of it may hide what the player reads: its sparks and flash lie under every panel and
// text of the interface (its holder is the interface's lowest layer), and a spark is not shown
// where it would cross a text, nor one of the rack's numbers or its balls', which the 3D view
// draws under the interface.
class Celebracion : public Component {
 public:
  static constexpr float kSegundos = 3.0f;   // how long a celebration lasts, in game seconds
  static constexpr float kFogonazo = 0.25f;  // how long the flash lasts: a flash, not a veil

  ApuestasPuntos* scrApuestasPuntos = nullptr;  // its matches, and its presentation's "premios"
  SceneObject* premios = nullptr;               // the prize's presentation, its panel within
  SceneObject* fogonazo = nullptr;              // the golden flash behind the interface
  std::vector<SceneObject*> chispas;            // the sparks, hidden until a burst
  std::vector<SceneObject*> letreros;           // the rack's numbers, which no spark may cross
  float radioLetrero = 0.0f;                    // how far round one a number reads, in metres
  AudioPlayer* audOvacion = nullptr;            // the cheer
  // The headlines of the big wins, for 14 and for 15 matches: each stands with the prize for as
  // long as the prize is in view.
  SceneObject* titular14 = nullptr;
  SceneObject* titular15 = nullptr;
  // Where a headline stands in the prize's presentation: above its panel, clear of the strip of
  // drawn numbers over it.
  static constexpr glm::vec3 kSitioTitular{0.0f, -126.0f, 0.0f};

  // How large the celebration of a number of matches is: 0 (none) below 11, 1 for 11 to 5 for 15.
  static int Nivel(int aciertos);
  // How many sparks fly at a level.
  static int Chispas(int nivel);
  // The cheer's share of the effects volume at a level (0: no cheer).
  static float Volumen(int nivel);
  // How strong the flash is at a level, at its brightest (0: no flash).
  static float Fogonazo(int nivel);
  // The prize panel's colour at a level, opaque: warmer and brighter with every match.
  static glm::vec4 Tono(int nivel);
  // The rim of light round the inside of the prize panel at a level: how wide it is, in reference
  // pixels, and its colour.
  static float Halo(int nivel);
  static glm::vec4 TonoHalo(int nivel);

  void OnFrame() override;
  void OnRealFrame() override;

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
  void Titulares();
  // The prize panel and its halo in the colours of the prize in view.
  void Tenir();
  // Gathers the reference rects of the shown texts under `object`, leaving out its own.
  void Textos(const SceneObject& object);
  // Whether a spark centred at `at` (reference pixels) of `tamano` would cross a text.
  bool SobreTexto(glm::vec2 at, float tamano) const;
  // Gathers where the rack's numbers and the matched balls' lie this frame.
  void Letreros();
  // Whether a spark centred at `at` (reference pixels) of `tamano` would cross a rack number or
  // a matched ball's.
  bool SobreLetrero(glm::vec2 at, float tamano) const;

  int premiosAntes_ = 0;
  float escalaPremios_ = 1.0f;  // the prize's panel's size before it swells
  // The prize's presentation at `factor` times its size, its headline as it stands.
  void Hinchar(float factor);
  int nivel_ = 0;
  float tiempo_ = -1.0f;  // since the celebration began; negative when none is under way
  std::vector<Vuelo> vuelos_;
  std::vector<glm::vec4> textos_;  // where the interface's texts lie this frame
  // Where the rack's numbers lie this frame: each one's centre and radius, reference pixels.
  std::vector<glm::vec3> letrerosEnVista_;
};

}  // namespace bombo
