#pragma once

#include "core/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace bombo {

class Animator;
class Boleto;
class CamaraMueve;
class Idioma;
class RecojeBolas;
class RotarPalas;

// The extractor at the drum's outlet: takes one ball per opening of its trigger, pulls it into
// the nozzle, has the nozzle lift it out and releases it towards the collector. It also holds
// the manual or automatic mode and schedules the next opening of each draw cycle.
class SacaBola : public Component {
 public:
  RotarPalas* scrRotarPalas = nullptr;
  RecojeBolas* scrRecojeBolas = nullptr;
  Boleto* scrBoleto = nullptr;
  CamaraMueve* scrCamaraMueve = nullptr;
  Idioma* scrIdioma = nullptr;
  Animator* tobera = nullptr;  // its object has the moving child "ToberaMueve"

  Handle<SceneObject> bola;  // the ball being taken; the scene owns it
  int CuentaBolas = 0;
  bool bolaMueve = false;
  bool autoOnOff = false;

  // A ball is on its way from the moment the extractor takes it until the collector has it and
  // the nozzle is home again.
  bool BolaEnCamino() const { return enCamino_; }
  // The nozzle is home after a ball: an opening asked for meanwhile happens now.
  void ToberaEnCasa();

  void OnStart() override;
  void OnTriggerEnter(SceneObject& other) override;
  void OnFrame() override;

  Sequence TiraBola();
  void ActivarTriger();
  void ActivarTrigerVueltas();
  void Manual();
  void AutomaticoOn();
  void AutomaticoOff();
  void RecojeTobera();
  void RecojeRonda1();
  void RecojeRonda2();
  void RetardoVueltas();
  void Reiniciar();
  // The extractor as a fresh scene has it, once a restart's fresh ball set is in: no ball pulled.
  void EnReposo();

  // The pull towards the extractor's position, in units per game second, and the length of one
  // unit in the scene (set by the scene): at the scene's scale the pull takes a visible moment.
  static constexpr float kPullSpeed = 15.0f;
  float unidad = 1.0f;

 private:
  void SetTrigger(bool enabled);
  void SetNozzle(bool lifted);
  // Opens the extractor, or, while a ball is on its way, keeps the opening until the nozzle is
  // home.
  void Abrir();
  bool EnCambioDeRonda() const;

  bool enCamino_ = false;
  bool aperturaPendiente_ = false;
};

}  // namespace bombo
