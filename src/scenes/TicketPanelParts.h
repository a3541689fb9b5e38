#pragma once

// The ticket's panels, each built by a function of its own (in the source named after it), and
// what each gives the wiring (WireTicketPanels, in TicketPanels.cpp).

#include <vector>

#include "scenes/TicketPanels.h"

namespace bombo {

class Animator;
class AudioPlayer;
class CuentaPremio;

// "Canvas/Boleto": the ticket the player marks, with its places on the screen, the random
// tickets' column and the points' column.
struct TicketPanel {
  Boleto* boleto = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* targetCen = nullptr;  // where the ticket stands while it is marked
  SceneObject* targetIzq = nullptr;  // where it is parked for the draw
  SceneObject* fondo = nullptr;
  SceneObject* btnJugar = nullptr;
  SceneObject* btnGuardar = nullptr;
  SceneObject* guardado = nullptr;
  SceneObject* btnAlePadre = nullptr;
  SceneObject* btnModo = nullptr;
  SceneObject* btnPremioPadre = nullptr;
  SceneObject* btnPublicidad = nullptr;
  UiElement* texApuesta = nullptr;
  UiElement* texAcierto = nullptr;
  UiElement* texAviso = nullptr;
  UiElement* texRechazo = nullptr;
  UiElement* texPuntos = nullptr;
  UiElement* texApuestas = nullptr;
  Animator* avisoAnim = nullptr;
  Animator* modoAnim = nullptr;
};
TicketPanel BuildTicket(Scene& scene, SceneObject& canvas, Idioma& idioma,
                        TicketPanels::Captions& captions);

// "Canvas/BoletoFinal": the points and the statistics, and the sheet with the result.
struct FinalTicketPanel {
  BoletoFinal* boletoFinal = nullptr;
  ApuestasPuntos* puntos = nullptr;
  SceneObject* tablero = nullptr;
  std::vector<UiElement*> lines;  // primes, multiples of 3, Fibonacci, odd, even, total
  UiElement* premiosNom = nullptr;
  UiElement* texAciertos = nullptr;
  UiElement* texPremio = nullptr;
  UiElement* texPuntosMi = nullptr;
  UiElement* texSorteo = nullptr;
  SceneObject* imgAgujero = nullptr;
  SceneObject* noGana = nullptr;
};
FinalTicketPanel BuildFinalTicket(Scene& scene, SceneObject& canvas,
                                  TicketPanels::Captions& captions);

// "Canvas/Premios": the prize presentation.
struct PrizePanel {
  AudioPremios* audioPremios = nullptr;
  CuentaPremio* cuentaPremio = nullptr;
  AudioPlayer* sound = nullptr;
  Animator* anim = nullptr;
  UiElement* texGrande = nullptr;
  UiElement* texCuenta = nullptr;
};
PrizePanel BuildPrizePresentation(Scene& scene, SceneObject& canvas, ApuestasPuntos& puntos);

// The end of a match, the advert bonus and the saved ticket's control.
struct MatchEndControls {
  SceneObject* btnNuevoJuego = nullptr;
  SceneObject* btnGameOver = nullptr;
  SceneObject* btnCartelPubli = nullptr;
  SceneObject* btnVerBoleto = nullptr;
};
MatchEndControls BuildMatchEndControls(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                                       Idioma& idioma, ApuestasPuntos& puntos,
                                       TicketPanels::Captions& captions);

// "Canvas/BoletoVer": the saved-ticket viewer.
struct SavedTicketPanel {
  BoletoVer* boletoVer = nullptr;
  SceneObject* panelVer = nullptr;
  SceneObject* resultado = nullptr;
  AudioPlayer* audResultado = nullptr;
  UiElement* texApuestaVer = nullptr;
  UiElement* texAciertoVer = nullptr;
  std::vector<UiElement*> lines;  // as the final ticket's
};
SavedTicketPanel BuildSavedTicketViewer(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                                        TicketPanels::Captions& captions);

// "Canvas/HistorialVer" and its control: the history of draws.
struct HistoryPanel {
  HistorialVer* historialVer = nullptr;
  SceneObject* btnHistorial = nullptr;
  SceneObject* lista = nullptr;
  SceneObject* frecuencia = nullptr;
  SceneObject* vacio = nullptr;
  SceneObject* btnAnterior = nullptr;
  SceneObject* btnSiguiente = nullptr;
  UiElement* texPagina = nullptr;
  UiElement* texTotal = nullptr;
};
HistoryPanel BuildHistoryPanel(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                               Idioma& idioma);

struct TicketPanels::Parts {
  TicketPanel ticket;
  FinalTicketPanel final;
  PrizePanel prize;
  MatchEndControls end;
  SavedTicketPanel saved;
  HistoryPanel history;
};

}  // namespace bombo
