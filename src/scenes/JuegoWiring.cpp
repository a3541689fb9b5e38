/*
 * Copies pointers and a few values from three structs of already built parts into the fields of
 * the components that use them. WireJuego is the only entry; it hands the structs to one local
 * function per receiving component, then passes the ticket and the history on to WireBoletoPanels.
 * Many links run both ways, as between SacaBola and RotarPalas, so all the components have to
 * exist before the first assignment. Pointers to the receiving components are followed without a
 * null test.
 */
#include "scenes/JuegoWiring.h"

#include "drum/AperturaTapas.h"
#include "drum/RecojeBolas.h"
#include "drum/RecuperaBola.h"
#include "drum/RotarPalas.h"
#include "drum/SacaBola.h"
#include "drum/VueltasBombo.h"
#include "match/CanvasUI.h"
#include "match/ToberaAnima.h"
#include "platform/scene/SceneObject.h"
#include "presentation/CamaraMueve.h"
#include "presentation/TiraSorteo.h"
#include "results/BoletoFinal.h"
#include "results/Historial.h"
#include "scenes/BoletoPanels.h"
#include "scenes/CameraRig.h"
#include "scenes/Machine.h"
#include "scenes/MatchInterface.h"
#include "scenes/Measures.h"

namespace bombo {

namespace {

// BuildMachine leaves trigerCaen and tubos active but trigerBombo, tapaSuperior and recupereBola
// inactive, so this component receives both arrangements of the drum in their loading state.
void WireAperturaTapas(const Machine& machine) {
  AperturaTapas& aperturaTapas = *machine.aperturaTapas;
  // The order carries over: BuildMachine fills the lids row by row, so the lid at index i closes
  // tube i.
  aperturaTapas.tapas = machine.tapas;
  aperturaTapas.trigerCaen = machine.trigerCaen;
  aperturaTapas.trigerBombo = machine.trigerBombo;
  aperturaTapas.tubos = machine.tubos;
  // The same shared material that the ball set's template captured, not a fresh one; BuildMachine
  // starts it with a bounciness of 0.
  aperturaTapas.matBolas = machine.matBolas;
  aperturaTapas.audApertura = machine.audApertura;
  aperturaTapas.tapaSuperior = machine.tapaSuperior;
  // One letter apart from recuperaBola: this is the trigger object, while recuperaBola is the
  // component sitting on it.
  aperturaTapas.recupereBola = machine.recupereBola;
}

void WireRecuperaBola(const Machine& machine) {
  machine.recuperaBola->target = machine.recuperaTarget;
}

void WireRotarPalas(const Machine& machine, const CameraRig& camera, const MatchInterface& ui) {
  RotarPalas& rotarPalas = *machine.rotarPalas;
  rotarPalas.scrSacaBola = machine.sacaBola;
  // The trigger object itself; its VueltasBombo component gets the link back to RotarPalas in
  // WireVueltasBombo.
  rotarPalas.triggerVueltas = machine.triggerVueltas;
  rotarPalas.btnPlay = ui.btnPlay;
  rotarPalas.mirarCamara = camera.mirarCamara;
  rotarPalas.palaInt = machine.palaInt;
  rotarPalas.palaExt = machine.palaExt;
  // The markers are children of the paddle sets, so they turn with palaInt and palaExt.
  rotarPalas.palaTriInt = machine.palaTriInt;
  rotarPalas.palaTriExt = machine.palaTriExt;
  rotarPalas.audBombo = machine.audBombo;
  rotarPalas.audPalas = machine.audPalas;
  rotarPalas.texSpeed = ui.texSpeed;
  rotarPalas.texVueltas = ui.texVueltas;
}

void WireVueltasBombo(const Machine& machine) {
  machine.vueltasBombo->scrRotarPalas = machine.rotarPalas;
}

void WireSacaBola(const Machine& machine, const CameraRig& camera, const MatchInterface& ui) {
  SacaBola& sacaBola = *machine.sacaBola;
  // The one plain measure among the links, taken from the shared constants.
  sacaBola.unidad = measures::kUnit;
  sacaBola.scrRotarPalas = machine.rotarPalas;
  sacaBola.scrRecojeBolas = machine.recojeBolas;
  sacaBola.scrBoleto = ui.ticket.boleto;
  sacaBola.scrCamaraMueve = camera.camaraMueve;
  sacaBola.scrIdioma = ui.idioma;
  // The Animator on the nozzle's object; toberaAnima, with a final a, is the ToberaAnima component
  // on that same object.
  sacaBola.tobera = machine.toberaAnim;
}

void WireToberaAnima(const Machine& machine, const MatchInterface& ui) {
  machine.toberaAnima->scrCanvasUI = ui.canvasUI;
}

void WireRecojeBolas(const Machine& machine, const MatchInterface& ui) {
  RecojeBolas& recojeBolas = *machine.recojeBolas;
  recojeBolas.scrBoleto = ui.ticket.boleto;
  recojeBolas.scrRecuperaBola = machine.recuperaBola;
  recojeBolas.canva1_8 = machine.canva1_8;
  // This row and canva1_8Bajo start inactive, so at first only the labels of canva1_8 show.
  recojeBolas.canva9_15 = machine.canva9_15;
  recojeBolas.canva1_8Bajo = machine.canva1_8Bajo;
  recojeBolas.scrSacaBola = machine.sacaBola;
  // This animator sits on the upper rack, the parent of the trapdoor.
  recojeBolas.aniMi = machine.rackAnim;
}

void WireCamaraMueve(const Machine& machine, const CameraRig& camera, const MatchInterface& ui) {
  CamaraMueve& camaraMueve = *camera.camaraMueve;
  camaraMueve.scrSacaBola = machine.sacaBola;
  camaraMueve.scrRotarPalas = machine.rotarPalas;
  camaraMueve.scrCanvasUI = ui.canvasUI;
  camaraMueve.scrBoletoFinal = ui.ticket.boletoFinal;
  camaraMueve.camara = camera.camara;
  camaraMueve.targetDefecto = camera.targetDefecto;
  camaraMueve.targetTobera = camera.targetTobera;
  camaraMueve.targetTobera2 = camera.targetTobera2;
  camaraMueve.targetCaen = camera.targetCaen;
  // The same player that RotarPalas holds, so a change made through either component affects both.
  camaraMueve.audBombo = machine.audBombo;
}

void WireCanvasUI(const Machine& machine, const CameraRig& camera, const MatchInterface& ui) {
  CanvasUI& canvasUI = *ui.canvasUI;
  canvasUI.scrRecojeBolas = machine.recojeBolas;
  canvasUI.scrSacaBola = machine.sacaBola;
  canvasUI.scrRotarPalas = machine.rotarPalas;
  canvasUI.scrAperturaTapas = machine.aperturaTapas;
  canvasUI.scrBoleto = ui.ticket.boleto;
  canvasUI.scrBoletoFinal = ui.ticket.boletoFinal;
  canvasUI.scrBoletoVer = ui.ticket.boletoVer;
  canvasUI.scrHistorialVer = ui.ticket.historialVer;
  canvasUI.scrCamaraMueve = camera.camaraMueve;
  // A template rather than built balls: each call creates a new root with 25 balls under the
  // parent it is given.
  canvasUI.prefBolas = machine.bolas;
  canvasUI.btnPlay = ui.btnPlay;
  // The panel from the ticket, distinct from scrBoleto above; boletoVer and scrBoletoVer differ in
  // the same way.
  canvasUI.boleto = ui.ticket.panelBoleto;
  canvasUI.btnAlePadre = ui.ticket.btnAlePadre;
  canvasUI.audLindo = ui.audLindo;
  canvasUI.boletoVer = ui.ticket.panelVer;
  canvasUI.recupera = ui.recupera;
  // Ui() is called here, at wiring time, so btnManual and imgManual must be non-null by now;
  // btnManual is also kept whole below.
  canvasUI.imgManualBtn = ui.btnManual->Ui();
  canvasUI.imgManual = ui.imgManual->Ui();
  canvasUI.btnCamara2 = ui.btnCamara2;
  canvasUI.btnAuto = ui.btnAuto;
  canvasUI.btnAutoOff = ui.btnAutoOff;
  canvasUI.btnManual = ui.btnManual;
  canvasUI.btnReinicio = ui.btnReinicio;
  canvasUI.btnMenu = ui.btnMenu;
  canvasUI.btnBanderas = ui.btnBanderas;
  canvasUI.btnNuevoJuego = ui.ticket.btnNuevoJuego;
}

void WireTiraSorteo(const Machine& machine, const MatchInterface& ui) {
  ui.tiraSorteo->scrSacaBola = machine.sacaBola;
}

void WireHistorial(const Machine& machine, const MatchInterface& ui) {
  Historial& historial = *ui.historial;
  historial.scrSacaBola = machine.sacaBola;
  historial.scrBoleto = ui.ticket.boleto;
  historial.scrApuestasPuntos = ui.ticket.puntos;
  historial.scrHistorialVer = ui.ticket.historialVer;
}

}  // namespace

// The const references protect only the structs' own fields; the components they point to are
// modified. The eleven local functions each fill a different component and read nothing that
// another has set, so their order among themselves is free.
void WireJuego(const Machine& machine, const CameraRig& camera, const MatchInterface& ui) {
  WireAperturaTapas(machine);
  WireRecuperaBola(machine);
  WireRotarPalas(machine, camera, ui);
  WireVueltasBombo(machine);
  WireSacaBola(machine, camera, ui);
  WireToberaAnima(machine, ui);
  WireRecojeBolas(machine, ui);
  WireCamaraMueve(machine, camera, ui);
  WireCanvasUI(machine, camera, ui);
  WireTiraSorteo(machine, ui);
  WireHistorial(machine, ui);
  WireBoletoPanels(ui.ticket, *ui.historial);
}

}  // namespace bombo
