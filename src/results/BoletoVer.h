#pragma once

#include "core/Sequence.h"
#include "platform/scene/Component.h"

namespace bombo {

class AudioPlayer;
class SceneObject;
class UiElement;

// The viewer of the saved ticket: reveals its 25 cells one after another with their marks, then
// the saved statistics line by line; and erases the saved ticket.
class BoletoVer : public Component {
 public:
  SceneObject* resultado = nullptr;     // the results box
  AudioPlayer* audResultado = nullptr;  // the tick of the statistics lines
  SceneObject* btnVerBoleto = nullptr;  // the control that opens the viewer
  UiElement* texAcierto = nullptr;
  UiElement* texApuesta = nullptr;
  UiElement* texTitulo = nullptr;
  UiElement* texPrimos = nullptr;
  UiElement* texMulti3 = nullptr;
  UiElement* texFibona = nullptr;
  UiElement* texImpar = nullptr;
  UiElement* texPar = nullptr;
  UiElement* texTotal = nullptr;

  SceneObject* mi = nullptr;  // the root of the cell lookups
  int counApuesta = 0;        // matches counted so far in the reveal

  static constexpr float kEscalaCelda = 0.85996f;

  // Set up as soon as the scene is built: the viewer starts hidden, and a hidden object's start
  // would wait until the first opening, in the middle of its reveal.
  void OnCreate() override;
  // Opens the viewer on the saved ticket.
  void Recuperar();
  // Closes the viewer.
  void CerrarDeBtnPlay();
  // The erase control.
  void Borrar();
  void Reiniciar();

 private:
  Sequence RecuperarBoleto();
  Sequence SacarResultados();
  void audVolumen();
  void Tick();
  void ResetCeldas();
  SceneObject* Celda(int n) const;

  Sequence revelado_;
  Sequence resultados_;
};

}  // namespace bombo
