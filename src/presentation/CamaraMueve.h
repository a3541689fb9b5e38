#pragma once

#include <glm/glm.hpp>

#include "core/Sequence.h"
#include "platform/scene/Component.h"

namespace bombo {

class AudioPlayer;
class BoletoFinal;
class CanvasUI;
class RotarPalas;
class SacaBola;
class SceneObject;

// Glides the camera between the game scene's viewpoints and, on arrival, hands over to the match
// controller; after the fifteenth ball it brings the camera back and starts the statistics.
class CamaraMueve : public Component {
 public:
  SacaBola* scrSacaBola = nullptr;
  RotarPalas* scrRotarPalas = nullptr;
  CanvasUI* scrCanvasUI = nullptr;
  BoletoFinal* scrBoletoFinal = nullptr;
  SceneObject* camara = nullptr;
  SceneObject* targetDefecto = nullptr;
  SceneObject* targetTobera = nullptr;
  SceneObject* targetTobera2 = nullptr;  // named "TargetToberaCam2"
  SceneObject* targetCaen = nullptr;
  AudioPlayer* audBombo = nullptr;

  SceneObject* target = nullptr;
  bool moveOnOff = false;
  bool moveCamara2 = false;
  bool moveCamaraOn = false;
  bool accion = false;

  // The final framing of the rack, relative to the camera's parent.
  static constexpr glm::vec3 kEncuadreFinal{-8.65f, -10.96f, -32.88f};

  void OnStart() override;
  void OnFrame() override;
  void CamaraPorDefecto();
  void CamaraTobera();
  void TargetCamara2();
  void Retardo();
  // Starts the end-of-match sequence.
  void CamaraFinPartida();

 private:
  // `speed` in units of the camera's parent per game second.
  bool StepTowardsTarget(float speed);
  bool EffectsOn() const;
  float EffectsVolume() const;
  Sequence FinPartida();
  Sequence finPartida_;
};

}  // namespace bombo
