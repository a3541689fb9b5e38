#pragma once

#include "scenes/BoletoPanels.h"

namespace bombo {

class AudioPlayer;
class CamaraMueve;
class CanvasUI;
class Historial;
class Idioma;
class RotarPalas;
class Scene;
class SceneObject;
class TiraSorteo;
class UiElement;

// The game scene's 2D interface, as BuildMatchInterface made it: what the wiring and the shell
// reach.
struct MatchInterface {
  SceneObject* canvas = nullptr;
  CanvasUI* canvasUI = nullptr;  // the match controller, on "Canvas"
  Idioma* idioma = nullptr;      // on "Canvas/Idioma"
  BoletoPanels ticket;

  // The match's controls.
  SceneObject* btnPlay = nullptr;
  SceneObject* btnManual = nullptr;
  SceneObject* imgManual = nullptr;
  SceneObject* btnAuto = nullptr;
  SceneObject* btnAutoOff = nullptr;
  SceneObject* btnReinicio = nullptr;
  SceneObject* btnCamara2 = nullptr;
  SceneObject* btnMenu = nullptr;
  SceneObject* btnBanderas = nullptr;
  UiElement* texSpeed = nullptr;    // the speed button's level
  UiElement* texVueltas = nullptr;  // the turns button's setting
  SceneObject* recupera = nullptr;

  TiraSorteo* tiraSorteo = nullptr;  // the strip of the drawn numbers
  Historial* historial = nullptr;    // the player's history of draws, beside the final ticket
  AudioPlayer* audLindo = nullptr;
};

// Builds the interface under a new "Canvas": the match controller and the language, the
// ticket's panels, the match's controls (their presses reach `camaraMueve` and `rotarPalas`),
// the strip of the drawn numbers and the history of draws.
MatchInterface BuildMatchInterface(Scene& scene, CamaraMueve& camaraMueve, RotarPalas& rotarPalas);

}  // namespace bombo
