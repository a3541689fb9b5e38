#include "match/CanvasUI.h"

#include "core/DrawPress.h"
#include "core/Keys.h"
#include "core/Prefs.h"
#include "drum/AperturaTapas.h"
#include "drum/RecojeBolas.h"
#include "drum/RotarPalas.h"
#include "drum/SacaBola.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiRefs.h"
#include "presentation/CamaraMueve.h"
#include "presentation/Efectos.h"
#include "results/BoletoFinal.h"
#include "results/BoletoVer.h"
#include "results/HistorialVer.h"
#include "ticket/Boleto.h"

namespace bombo {

namespace {

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

void CanvasUI::OnStart() {
  for (SceneObject* object : {btnManual, btnAuto, btnAutoOff, btnReinicio, boleto, btnMenu,
                              boletoVer, recupera, btnCamara2})
    Show(object, false);
  if (prefBolas) GetScene().Instantiate(prefBolas);
}

void CanvasUI::BtnPlay() {
  GetGame().NotePress(presses::kPlay);
  GetPrefs().SetInt(keys::Publicidad, 3);
  if (scrHistorialVer) scrHistorialVer->Cerrar();
  Show(btnPlay, false);
  Show(btnBanderas, false);
  if (scrAperturaTapas) scrAperturaTapas->Comenzar();
  if (scrRotarPalas) {
    scrRotarPalas->NuevaCarga();
    scrRotarPalas->InicioPlay();
  }
  if (Efectos::Activos(GetPrefs()) && audLindo) {
    audLindo->SetVolume(GetPrefs().GetFloat(keys::VolumenFx));
    audLindo->Play();
  }
}

void CanvasUI::RetardoBtns() {
  for (SceneObject* object : {btnManual, btnAuto, btnReinicio, btnMenu, boleto, btnCamara2})
    Show(object, true);
  // No ball is on its way when a match's buttons come up: a request the restart cut short,
  // before its ball reached the nozzle, must not leave them locked for good.
  SetManualButtons(true);
  if (scrBoleto) scrBoleto->ActivarFondoBoleto();
}

bool CanvasUI::TicketReady() const {
  return scrBoleto && (scrBoleto->counApuesta >= 15 || scrBoleto->modo);
}

bool CanvasUI::DrawAllowed() const {
  return scrSacaBola && scrRecojeBolas && scrSacaBola->CuentaBolas <= 14 &&
         scrRecojeBolas->cuenta <= 7;
}

void CanvasUI::LockTicket() {
  scrBoleto->juegoOn = false;
  scrBoleto->Aparcar();
  Show(btnAlePadre, false);
}

void CanvasUI::SetManualButtons(bool available) {
  const glm::vec4 colour = available ? kGreen : kRed;
  if (imgManual) imgManual->SetColor(colour);
  if (imgManualBtn) imgManualBtn->SetColor(colour);
  for (SceneObject* button : {btnManual, btnAuto, btnAutoOff}) SetInteractable(button, available);
}

void CanvasUI::BtnManual() {
  if (!TicketReady()) return;
  if (DrawAllowed()) {
    GetGame().NotePress(presses::kManual);
    if (scrRotarPalas && scrRotarPalas->vueltas != 0)
      scrRotarPalas->RecargaVueltas();
    else
      scrSacaBola->Manual();
    SetManualButtons(false);
  }
  LockTicket();
}

void CanvasUI::BtnAuto() {
  if (!TicketReady()) return;
  if (DrawAllowed()) {
    GetGame().NotePress(presses::kAuto);
    Show(btnAuto, false);
    Show(btnAutoOff, true);
    Show(btnManual, false);
    scrSacaBola->AutomaticoOn();
  }
  LockTicket();
}

void CanvasUI::BtnAutoOff() {
  GetGame().NotePress(presses::kAutoOff);
  Show(btnAuto, true);
  Show(btnAutoOff, false);
  Show(btnManual, true);
  if (scrSacaBola) scrSacaBola->AutomaticoOff();
}

void CanvasUI::ActivarBtn() {
  if (scrSacaBola) scrSacaBola->ToberaEnCasa();
  if (btnPlay && btnPlay->ActiveInHierarchy()) return;
  SetManualButtons(true);
}

void CanvasUI::BtnReinicio() {
  Prefs& prefs = GetPrefs();
  // A state no writer of ours stores counts as idle, or restart could never happen again.
  switch (keys::kPacingRange.Or(prefs.GetInt(keys::Publicidad), 0)) {
    case 0:
      prefs.SetInt(keys::Publicidad, 1);
      return;
    case 2:
      prefs.SetInt(keys::Publicidad, 3);
      Restart();
      return;
    default:  // 1 and 3 wait for the advertising controller
      return;
  }
}

void CanvasUI::SaldarSorteo() {
  // The last ball may still be rolling to the rack: it belongs to the draw all the same.
  if (scrSacaBola && scrBoleto && scrBoleto->SorteoTerminado())
    if (SceneObject* ball = scrSacaBola->bola.Get(); ball && ball->Tag() == "bola")
      scrBoleto->BolasSalen(ball->Name());
  if (scrBoletoFinal) scrBoletoFinal->SaldarSorteo();
}

void CanvasUI::Restart() {
  // A draw that is over pays its prize, whenever the player leaves it; what it reads is cleared
  // below.
  SaldarSorteo();
  // The next match is a new draw, with a number of its own.
  GetGame().BeginDraw();
  for (SceneObject* object :
       {recupera, btnPlay, btnBanderas, btnManual, btnAuto, btnAutoOff, btnReinicio, btnMenu})
    Show(object, false);
  Show(btnAlePadre, true);
  if (scrRecojeBolas) scrRecojeBolas->Reiniciar();
  if (scrSacaBola) scrSacaBola->Reiniciar();
  if (scrRotarPalas) scrRotarPalas->Reiniciar();
  if (scrAperturaTapas) scrAperturaTapas->Reiniciar();
  if (scrBoleto) scrBoleto->Reiniciar();
  if (scrBoletoFinal) scrBoletoFinal->Reiniciar();
  Show(boleto, false);
  Show(btnCamara2, false);
  Show(btnNuevoJuego, false);
  if (scrCamaraMueve) scrCamaraMueve->CamaraPorDefecto();
  Scene& scene = GetScene();
  if (SceneObject* set = scene.FindWithTag("bolaPadre")) set->Destroy();
  for (SceneObject* racked : scene.FindAllWithTag("bolaOff"))
    if (!racked->Destroying()) racked->Destroy();
  for (SceneObject* ball : scene.FindAllWithTag("bola"))
    if (!ball->Destroying()) ball->Destroy();
}

void CanvasUI::RetardoInstancia() {
  if (prefBolas) GetScene().Instantiate(prefBolas);
  // The machine as a fresh scene has it: the next draw plays as its seed plays on one, so that
  // it can be watched again.
  if (scrRotarPalas) scrRotarPalas->EnReposo();
  if (scrAperturaTapas) scrAperturaTapas->EnReposo();
  if (scrSacaBola) scrSacaBola->EnReposo();
  GetGame().StartDrawAtRest();
  Show(btnPlay, true);
  Show(btnBanderas, true);
}

void CanvasUI::VerBoleto() {
  // One panel at a time: the saved ticket takes the history's place.
  if (scrHistorialVer) scrHistorialVer->Cerrar();
  Show(boletoVer, true);
  if (!boletoVer) return;
  if (SceneObject* board = boletoVer->Find("ImgTableroVer"))
    if (auto* viewer = board->GetComponent<BoletoVer>()) viewer->Recuperar();
}

void CanvasUI::VerHistorial() {
  if (scrBoletoVer && boletoVer && boletoVer->ActiveSelf()) scrBoletoVer->CerrarDeBtnPlay();
  if (scrHistorialVer) scrHistorialVer->Abrir();
}

void CanvasUI::CerraBoleto() {
  if (scrBoleto) SetInteractable(scrBoleto->btnGuardar, false);
  if (scrBoletoVer) scrBoletoVer->CerrarDeBtnPlay();
}

}  // namespace bombo
