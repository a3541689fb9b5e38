/*
 * Assembles the ticket and result panels in two phases. BuildBoletoPanels runs the builders, keeps
 * everything they made in a shared Parts and copies out the pointers that callers use.
 * WireBoletoPanels then hands each component the objects and components it works with. The split
 * is needed because the links cross panels and run both ways: Boleto points to ApuestasPuntos and
 * ApuestasPuntos back to Boleto, so neither can be completed while it is being built.
 */
#include "scenes/BoletoPanels.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "presentation/Idioma.h"
#include "results/BoletoFinal.h"
#include "results/BoletoVer.h"
#include "results/Historial.h"
#include "results/HistorialVer.h"
#include "scenes/BoletoKit.h"
#include "scenes/BoletoPanelParts.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/AudioPremios.h"
#include "ticket/Boleto.h"
#include "ticket/CuentaPremio.h"

namespace bombo {

using ticket_kit::WireStatisticsLines;

namespace {

using Panels = BoletoPanels::Parts;

// Most of the links stay within the ticket's own panel. The exceptions are the points component,
// from the final ticket, and btnVerBoleto, which the saved-ticket viewer is given as well.
void WireBoleto(const Panels& p) {
  Boleto& boleto = *p.ticket.boleto;
  boleto.scrApuestaPunto = p.final.puntos;
  boleto.TargetCen = p.ticket.targetCen;
  boleto.TargetIzq = p.ticket.targetIzq;
  boleto.btnModo = p.ticket.btnModo;
  boleto.btnPlay = p.ticket.btnJugar;
  boleto.fondo = p.ticket.fondo;
  boleto.btnPremioPadre = p.ticket.btnPremioPadre;
  boleto.btnGuardar = p.ticket.btnGuardar;
  boleto.btnVerBoleto = p.end.btnVerBoleto;
  boleto.texAcierto = p.ticket.texAcierto;
  boleto.texApuesta = p.ticket.texApuesta;
  boleto.aniBtn = p.ticket.modoAnim;
  boleto.aviso = p.ticket.avisoAnim;
  boleto.texAviso = p.ticket.texAviso;
  boleto.texRechazo = p.ticket.texRechazo;
  boleto.guardado = p.ticket.guardado;
}

// The captions are copied out of Idioma as pointers, so they must be set before wiring: one
// assigned to Idioma afterwards would not reach this component.
void WireApuestasPuntos(const Panels& p, const Idioma& captions) {
  ApuestasPuntos& puntos = *p.final.puntos;
  // The ticket's advert offer credits what the bonus control does.
  p.ticket.btnPublicidad->Ui()->OnPress([&puntos] { puntos.SumaPuntosPublicidad(); });
  puntos.btnNuevoJuego = p.end.btnNuevoJuego;
  puntos.btnPublicidad = p.ticket.btnPublicidad;
  puntos.noGana = p.final.noGana;
  puntos.btnCartelPubli = p.end.btnCartelPubli;
  puntos.btnGameOver = p.end.btnGameOver;
  puntos.scrBoleto = p.ticket.boleto;
  puntos.premiosNom = p.final.premiosNom;
  puntos.anPremios = p.prize.anim;
  puntos.imgAgujero = p.final.imgAgujero;
  puntos.texAciertosNom = captions.texAcierPremio;
  puntos.texAciertos = p.final.texAciertos;
  puntos.texPremioNom = captions.texAcierGano;
  puntos.texPremio = p.final.texPremio;
  puntos.texPuntosMi = p.final.texPuntosMi;
  puntos.texPuntosMiNom = captions.texAcierPunto;
  puntos.texPuntos = p.ticket.texPuntos;
  puntos.texApuestas = p.ticket.texApuestas;
}

void WireBoletoFinal(const Panels& p, const Idioma& captions, Historial& historial) {
  BoletoFinal& boletoFinal = *p.final.boletoFinal;
  // Despite its name, this field takes the sheet's scene object; the Boleto component goes to
  // scrBoleto below.
  boletoFinal.boleto = p.final.tablero;
  // The lines are read by index, 0 to 5, without a check: the builder must supply six, in the
  // order primes, multiples of three, Fibonacci, odd, even, total.
  WireStatisticsLines(boletoFinal, p.final.lines);
  boletoFinal.texSorteo = p.final.texSorteo;
  boletoFinal.texNomResultado = captions.texEstadis;
  boletoFinal.scrBoleto = p.ticket.boleto;
  // Only the address is kept, so the history must outlive the final ticket.
  boletoFinal.scrHistorial = &historial;
}

void WireAudioPremios(const Panels& p) {
  p.prize.audioPremios->scrApuestasPuntos = p.final.puntos;
  p.prize.audioPremios->audMi = p.prize.sound;
}

void WireCuentaPremio(const Panels& p) {
  CuentaPremio& cuentaPremio = *p.prize.cuentaPremio;
  cuentaPremio.scrApuestasPuntos = p.final.puntos;
  cuentaPremio.texGrande = p.prize.texGrande;
  cuentaPremio.texCuenta = p.prize.texCuenta;
  // Both balance texts are the very elements that ApuestasPuntos holds as texPuntos and
  // texPuntosMi, so two components can write to them.
  cuentaPremio.texSaldo = p.ticket.texPuntos;
  cuentaPremio.texSaldoFinal = p.final.texPuntosMi;
}

void WireBoletoVer(const Panels& p, const Idioma& captions) {
  BoletoVer& boletoVer = *p.saved.boletoVer;
  boletoVer.resultado = p.saved.resultado;
  boletoVer.audResultado = p.saved.audResultado;
  boletoVer.btnVerBoleto = p.end.btnVerBoleto;
  boletoVer.texAcierto = p.saved.texAciertoVer;
  boletoVer.texApuesta = p.saved.texApuestaVer;
  // BuildBoletoVer stored this title in Idioma and not in its own result, which is why it is
  // fetched from there.
  boletoVer.texTitulo = captions.texResulVer;
  WireStatisticsLines(boletoVer, p.saved.lines);
}

void WireHistorialVer(const Panels& p) {
  HistorialVer& historialVer = *p.history.historialVer;
  historialVer.btnHistorial = p.history.btnHistorial;
  historialVer.lista = p.history.lista;
  historialVer.frecuencia = p.history.frecuencia;
  historialVer.vacio = p.history.vacio;
  historialVer.btnAnterior = p.history.btnAnterior;
  historialVer.btnSiguiente = p.history.btnSiguiente;
  historialVer.texPagina = p.history.texPagina;
  historialVer.texTotal = p.history.texTotal;
}

}  // namespace

BoletoPanels BuildBoletoPanels(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                               Idioma& idioma) {
  BoletoPanels built;
  built.idioma = &idioma;
  // Parts is only declared in the header. A shared_ptr can still be copied and destroyed there,
  // since its deleter is fixed here, where the type is complete.
  auto p = std::make_shared<Panels>();
  p->ticket = BuildBoleto(scene, canvas, idioma);
  p->final = BuildBoletoFinal(scene, canvas, idioma);
  // The final ticket has to be built before this: the prize presentation and the match-end
  // controls both take its ApuestasPuntos by reference.
  p->prize = BuildPremios(scene, canvas, *p->final.puntos);
  p->end = BuildMatchEndControls(scene, canvas, canvasUI, idioma, *p->final.puntos);
  p->saved = BuildBoletoVer(scene, canvas, canvasUI, idioma);
  p->history = BuildHistorialVer(scene, canvas, canvasUI, idioma);

  built.boleto = p->ticket.boleto;
  built.panelBoleto = p->ticket.panel;
  built.btnAlePadre = p->ticket.btnAlePadre;
  built.puntos = p->final.puntos;
  built.boletoFinal = p->final.boletoFinal;
  built.audioPremios = p->prize.audioPremios;
  built.boletoVer = p->saved.boletoVer;
  built.panelVer = p->saved.panelVer;
  built.btnNuevoJuego = p->end.btnNuevoJuego;
  built.historialVer = p->history.historialVer;
  // This comes last because the move empties p, and the lines above still read through it. From
  // here on the parts are const.
  built.parts = std::move(p);
  return built;
}

// Needs the result of BuildBoletoPanels: in a default BoletoPanels both parts and idioma are null,
// and both are dereferenced. The const covers the pointers in Parts, not the components they lead
// to, which are written here. Each call fills a different component and reads nothing another one
// sets, so their order is free.
void WireBoletoPanels(const BoletoPanels& panels, Historial& historial) {
  const Panels& p = *panels.parts;
  WireBoleto(p);
  WireApuestasPuntos(p, *panels.idioma);
  WireBoletoFinal(p, *panels.idioma, historial);
  WireAudioPremios(p);
  WireCuentaPremio(p);
  WireBoletoVer(p, *panels.idioma);
  WireHistorialVer(p);
}

}  // namespace bombo
