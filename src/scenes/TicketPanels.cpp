/*
 * Builds the ticket screen's panels, then joins them. All six builders run first and hand back
 * pointers to what they made; only then do the Wire functions copy those pointers into the
 * components that use them. Two passes are needed because the references cross panels: the ticket
 * holds a control made with the match-end controls, while the points component holds texts of both
 * the ticket and the final sheet. The components therefore share objects, and the returned
 * TicketPanels exposes a selection of the same ones.
 */
#include "scenes/TicketPanels.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "results/BoletoFinal.h"
#include "results/BoletoVer.h"
#include "results/HistorialVer.h"
#include "scenes/TicketKit.h"
#include "scenes/TicketPanelParts.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/AudioPremios.h"
#include "ticket/Boleto.h"
#include "ticket/CuentaPremio.h"

namespace bombo {

using ticket_kit::WireStatisticsLines;

namespace {

// Everything the ticket's panels are, as their builders made them.
struct Panels {
  TicketPanel ticket;
  FinalTicketPanel final;
  PrizePanel prize;
  MatchEndControls end;
  SavedTicketPanel saved;
  HistoryPanel history;
};

void WireBoleto(const Panels& p, AudioSystem& audio) {
  Boleto& boleto = *p.ticket.boleto;
  boleto.scrApuestaPunto = p.final.puntos;
  boleto.TargetCen = p.ticket.targetCen;
  boleto.TargetIzq = p.ticket.targetIzq;
  boleto.btnModo = p.ticket.btnModo;
  boleto.btnPlay = p.ticket.btnJugar;
  boleto.fondo = p.ticket.fondo;
  boleto.btnPremioPadre = p.ticket.btnPremioPadre;
  boleto.btnGuardar = p.ticket.btnGuardar;
  // This control is made with the match-end controls, and WireBoletoVer gives the same object to
  // the viewer, so the ticket and the viewer hold one control between them.
  boleto.btnVerBoleto = p.end.btnVerBoleto;
  boleto.texAcierto = p.ticket.texAcierto;
  boleto.texApuesta = p.ticket.texApuesta;
  boleto.aniBtn = p.ticket.modoAnim;
  boleto.aviso = p.ticket.avisoAnim;
  boleto.texAviso = p.ticket.texAviso;
  boleto.texRechazo = p.ticket.texRechazo;
  boleto.guardado = p.ticket.guardado;
  boleto.cliRompe = audio.LoadClip("sfx/boleto_rompe");
  boleto.cliGana = audio.LoadClip("sfx/boleto_gana");
  boleto.cliError = audio.LoadClip("sfx/boleto_error");
  boleto.cliBtnOn = audio.LoadClip("sfx/boleto_on");
  boleto.cliBtnOff = audio.LoadClip("sfx/boleto_off");
}

void WireApuestasPuntos(const Panels& p, const TicketPanels::Captions& captions) {
  // The press handler below keeps a reference to this component, so the component must live as
  // long as the button can be pressed.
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
  // The captions were passed to the builders by reference, so they are read only after the
  // builders have run. premiosNom above is the exception among the Nom texts: it comes from the
  // final sheet.
  puntos.texAciertosNom = captions.texAcierPremio;
  puntos.texAciertos = p.final.texAciertos;
  puntos.texPremioNom = captions.texAcierGano;
  puntos.texPremio = p.final.texPremio;
  puntos.texPuntosMi = p.final.texPuntosMi;
  puntos.texPuntosMiNom = captions.texAcierPunto;
  puntos.texPuntos = p.ticket.texPuntos;
  puntos.texApuestas = p.ticket.texApuestas;
}

void WireBoletoFinal(const Panels& p, const TicketPanels::Captions& captions) {
  BoletoFinal& boletoFinal = *p.final.boletoFinal;
  // Takes the final panel's tablero object, not the ticket; the ticket component goes into
  // scrBoleto below.
  boletoFinal.boleto = p.final.tablero;
  // Position gives each line its meaning: primes, multiples of 3, Fibonacci, odd, even, total. The
  // viewer's lines go through the same helper, so both builders must keep this order.
  WireStatisticsLines(boletoFinal, p.final.lines);
  boletoFinal.texSorteo = p.final.texSorteo;
  boletoFinal.texNomResultado = captions.texEstadis;
  boletoFinal.scrBoleto = p.ticket.boleto;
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
  // The two balance texts are the very elements ApuestasPuntos holds as texPuntos and texPuntosMi,
  // so a change to how either component writes them affects the other.
  cuentaPremio.texSaldo = p.ticket.texPuntos;
  cuentaPremio.texSaldoFinal = p.final.texPuntosMi;
}

void WireBoletoVer(const Panels& p, const TicketPanels::Captions& captions) {
  BoletoVer& boletoVer = *p.saved.boletoVer;
  boletoVer.resultado = p.saved.resultado;
  boletoVer.audResultado = p.saved.audResultado;
  boletoVer.btnVerBoleto = p.end.btnVerBoleto;
  boletoVer.texAcierto = p.saved.texAciertoVer;
  boletoVer.texApuesta = p.saved.texApuestaVer;
  boletoVer.texTitulo = captions.texResulVer;
  WireStatisticsLines(boletoVer, p.saved.lines);
}

// Unlike the other wirings, this one stays within a single panel.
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

TicketPanels BuildTicketPanels(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                               Idioma& idioma) {
  TicketPanels built;
  // Refers into the result itself, so what the builders put in the captions reaches both the
  // wiring and the caller.
  auto& captions = built.captions;
  Panels p;
  p.ticket = BuildTicket(scene, canvas, idioma, captions);
  // Must come before the prize presentation and the match-end controls, since both take the points
  // component made here.
  p.final = BuildFinalTicket(scene, canvas, captions);
  p.prize = BuildPrizePresentation(scene, canvas, *p.final.puntos);
  p.end = BuildMatchEndControls(scene, canvas, canvasUI, idioma, *p.final.puntos, captions);
  p.saved = BuildSavedTicketViewer(scene, canvas, canvasUI, captions);
  p.history = BuildHistoryPanel(scene, canvas, canvasUI, idioma);

  WireBoleto(p, scene.GetGame().Audio());
  WireApuestasPuntos(p, captions);
  WireBoletoFinal(p, captions);
  WireAudioPremios(p);
  WireCuentaPremio(p);
  WireBoletoVer(p, captions);
  WireHistorialVer(p);

  // `p` ends with this function. The Wire functions assigned copies of its pointers, so the
  // components do not depend on it.
  built.boleto = p.ticket.boleto;
  built.panelBoleto = p.ticket.panel;
  built.btnAlePadre = p.ticket.btnAlePadre;
  built.puntos = p.final.puntos;
  built.boletoFinal = p.final.boletoFinal;
  built.audioPremios = p.prize.audioPremios;
  built.boletoVer = p.saved.boletoVer;
  built.panelVer = p.saved.panelVer;
  built.btnNuevoJuego = p.end.btnNuevoJuego;
  built.historialVer = p.history.historialVer;
  return built;
}

}  // namespace bombo
