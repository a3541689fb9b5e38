#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace bombo {

class AudioPlayer;
class PhysicsBody;
class SacaBola;
class SceneObject;
class UiElement;

// Turns the two counter-rotating paddle sets, owns the game-speed and turns settings, and counts
// the paddles' passes through the turn trigger before each ball in the turns mode.
class RotarPalas : public Component {
 public:
  SacaBola* scrSacaBola = nullptr;
  SceneObject* triggerVueltas = nullptr;
  SceneObject* btnPlay = nullptr;
  SceneObject* mirarCamara = nullptr;
  SceneObject* palaInt = nullptr;
  SceneObject* palaExt = nullptr;
  SceneObject* palaTriInt = nullptr;
  SceneObject* palaTriExt = nullptr;
  AudioPlayer* audBombo = nullptr;
  UiElement* texSpeed = nullptr;
  UiElement* texVueltas = nullptr;
  AudioPlayer* audPalas = nullptr;  // the paddles' running sound

  void OnStart() override;
  void OnPhysicsStep() override;

  void Iniciar();
  void InicioPlay();
  void BtnSpeedJuego();
  void BtnVueltas();
  void Cambio();
  void RecargaVueltas();
  void RetardoTriggerVueltas();
  void VueltasPalas();
  void PararPalas();
  // Sets the paddles turning again with the speeds last drawn, when no turns are set. Nothing
  // binds it: with no turns the paddles turn at every moment a ball is asked for, toggles and a
  // change of the turns setting included, so no moment of a match needs them started again.
  void ActivarPalas();
  void OrientarBolas();
  void ResetPalas();
  void Reiniciar();
  // The paddles as a fresh scene has them before its first Play, once a restart's fresh ball set
  // is in: standing at rest, their markers out, no speeds drawn, nothing counted or pending.
  void EnReposo();

  // Game seconds a freshly loaded drum is stirred before its first opening: the balls go in
  // in number order, and it takes the paddles this long to mix them.
  static constexpr float kMezclaInicial = 8.0f;
  // Game seconds of stirring the loaded drum still needs before its first opening (0 once it
  // has had them). Only turning paddles stir it: standing ones must be set going for it.
  float FaltaMezcla() const;
  // The balls fall into the drum: their stirring counts from now. Paddles turned over the empty
  // drum (the turns button taken back to 0 while a restart's camera heads home) stirred nothing.
  void NuevaCarga();

  glm::vec3 rRotacion{0.0f};
  glm::vec3 rRotacion1{0.0f};
  bool palasOnOff = true;
  std::array<float, 5> arrSpeed{};
  int vueltas = 0;
  int cuentaVueltas = 0;
  // A ball request is waiting for the paddles' passes.
  bool pedidoPendiente = false;
  // Game seconds the paddles have turned since the balls fell into the drum.
  float tiempoMezcla = 0.0f;
  // ResetPalas is turning the standing paddles back to rest.
  bool volviendoReposo = false;

 private:
  int StoredSpeed() const;
  int StoredTurns() const;
  void DrawSpeeds();
  void SetTurnTrigger(bool enabled);
  void ShowMarkers(bool shown);
  void OlvidarPartida();
  void TurnTowardsRest(SceneObject* set, float maxDegrees);
  bool EffectsOn() const;
  float EffectsVolume() const;
};

}  // namespace bombo
