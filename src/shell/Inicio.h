#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Sequence.h"
#include "platform/scene/Component.h"

namespace bombo {

class SceneObject;
class UrlOpener;

// The title scene: writes the first-run sound defaults, runs the intro in which the balls drop
// one by one, then offers Play, which opens the ten lids and loads the game scene. It also
// offers the way straight into the game (from the second launch on) and the page of a promoted
// application (until it was opened once).
class Inicio : public Component {
 public:
  static constexpr int kTapas = 10;

  SceneObject* bolas = nullptr;     // parent of the intro balls, each hidden at the start
  std::vector<SceneObject*> tapas;  // the lids; each one's parent carries its opening sound
  SceneObject* btnPlay = nullptr;
  SceneObject* btnExit = nullptr;
  SceneObject* btnNewApp = nullptr;
  std::string siguienteEscena;         // the scene Play and the way straight in load
  std::string direccionNewApp;         // the promoted application's address (a setting)
  std::unique_ptr<UrlOpener> abridor;  // how the system is asked to open it

  Inicio();
  ~Inicio() override;

  void OnCreate() override;
  void OnStart() override;
  void BtnInicio();
  void BtnExitLevel();
  void BtnNewApp();

 private:
  Sequence ActivarBolas();
  Sequence ActivarTapas();

  Sequence activarBolas_;
  Sequence activarTapas_;
  bool tapasEnMarcha_ = false;
};

}  // namespace bombo
