#pragma once

// The ticket's panels, each built by a function of its own (in the source named after it), and
// what each gives the wiring (WireBoletoPanels, in BoletoPanels.cpp).

#include <vector>

#include "scenes/BoletoPanels.h"

namespace bombo {

class Animator;
class AudioPlayer;
class CuentaPremio;

// "Canvas/Boleto": the ticket the player marks, with its places on the screen, the random
// tickets' column and the points' column.
struct BoletoPanel {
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
BoletoPanel BuildBoleto(Scene& scene, SceneObject& canvas, Idioma& idioma);

// "Canvas/BoletoFinal": the points and the statistics, and the sheet with the result.
struct BoletoFinalPanel {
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
BoletoFinalPanel BuildBoletoFinal(Scene& scene, SceneObject& canvas, Idioma& idioma);

// "Canvas/Premios": the prize presentation.
struct PremiosPanel {
  AudioPremios* audioPremios = nullptr;
  CuentaPremio* cuentaPremio = nullptr;
  AudioPlayer* sound = nullptr;
  Animator* anim = nullptr;
  UiElement* texGrande = nullptr;
  UiElement* texCuenta = nullptr;
};
PremiosPanel BuildPremios(Scene& scene, SceneObject& canvas, ApuestasPuntos& puntos);

// The end of a match, the advert bonus and the saved ticket's control.
struct MatchEndControls {
  SceneObject* btnNuevoJuego = nullptr;
  SceneObject* btnGameOver = nullptr;
  SceneObject* btnCartelPubli = nullptr;
  SceneObject* btnVerBoleto = nullptr;
};
MatchEndControls BuildMatchEndControls(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                                       Idioma& idioma, ApuestasPuntos& puntos);

// "Canvas/BoletoVer": the saved-ticket viewer.
struct BoletoVerPanel {
  BoletoVer* boletoVer = nullptr;
  SceneObject* panelVer = nullptr;
  SceneObject* resultado = nullptr;
  AudioPlayer* audResultado = nullptr;
  UiElement* texApuestaVer = nullptr;
  UiElement* texAciertoVer = nullptr;
  std::vector<UiElement*> lines;  // as the final ticket's
};
BoletoVerPanel BuildBoletoVer(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                              Idioma& idioma);

// "Canvas/HistorialVer" and its control: the history of draws.
struct HistorialVerPanel {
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
HistorialVerPanel BuildHistorialVer(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                                    Idioma& idioma);

struct BoletoPanels::Parts {
  BoletoPanel ticket;
  BoletoFinalPanel final;
  PremiosPanel prize;
  MatchEndControls end;
  BoletoVerPanel saved;
  HistorialVerPanel history;
};

}  // namespace bombo
