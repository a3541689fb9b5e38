#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace bombo {

class AperturaTapas;
class AudioPlayer;
class Boleto;
class BoletoFinal;
class BoletoVer;
class CamaraMueve;
class HistorialVer;
class RecojeBolas;
class RotarPalas;
class SacaBola;
class SceneObject;
class UiElement;

// The match controller: owns the match buttons, gates ball requests, switches between manual and
// automatic drawing, takes part in the advert pacing and restarts a match.
class CanvasUI : public Component {
 public:
  RecojeBolas* scrRecojeBolas = nullptr;
  SacaBola* scrSacaBola = nullptr;
  RotarPalas* scrRotarPalas = nullptr;
  AperturaTapas* scrAperturaTapas = nullptr;
  Boleto* scrBoleto = nullptr;
  BoletoFinal* scrBoletoFinal = nullptr;
  BoletoVer* scrBoletoVer = nullptr;
  HistorialVer* scrHistorialVer = nullptr;
  CamaraMueve* scrCamaraMueve = nullptr;
  Template prefBolas;
  SceneObject* btnPlay = nullptr;
  SceneObject* boleto = nullptr;
  SceneObject* btnAlePadre = nullptr;
  AudioPlayer* audLindo = nullptr;
  SceneObject* boletoVer = nullptr;
  SceneObject* recupera = nullptr;
  UiElement* imgManualBtn = nullptr;
  UiElement* imgManual = nullptr;
  SceneObject* btnCamara2 = nullptr;
  SceneObject* btnAuto = nullptr;
  SceneObject* btnAutoOff = nullptr;
  SceneObject* btnManual = nullptr;
  SceneObject* btnReinicio = nullptr;
  SceneObject* btnMenu = nullptr;
  SceneObject* btnBanderas = nullptr;
  SceneObject* btnNuevoJuego = nullptr;

  void OnStart() override;
  void BtnPlay();
  void RetardoBtns();
  void BtnManual();
  void BtnAuto();
  void BtnAutoOff();
  void ActivarBtn();
  void BtnReinicio();
  void RetardoInstancia();
  void VerBoleto();
  void CerraBoleto();
  // Opens the history of draws in the place of the saved-ticket viewer.
  void VerHistorial();

 private:
  bool TicketReady() const;
  bool DrawAllowed() const;
  void LockTicket();
  void SetManualButtons(bool available);
  void SaldarSorteo();
  void Restart();
};

}  // namespace bombo
