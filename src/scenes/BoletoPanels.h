#pragma once

#include <memory>

namespace bombo {

class ApuestasPuntos;
class AudioPremios;
class Boleto;
class BoletoFinal;
class BoletoVer;
class CanvasUI;
class Historial;
class HistorialVer;
class Idioma;
class Scene;
class SceneObject;
class UiElement;

// The game scene's ticket and results: the ticket panel with its cells and controls, the points,
// price and prize texts, the advert offer and bonus, the final-ticket panel with the statistics
// and the result, the prize presentation, the new-match control, the saved-ticket viewer and the
// history of draws.
struct BoletoPanels {
  Boleto* boleto = nullptr;              // on "Canvas/Boleto"
  SceneObject* panelBoleto = nullptr;    // "Canvas/Boleto", the panel the match controller shows
  SceneObject* btnAlePadre = nullptr;    // the random tickets, clear and free mode
  ApuestasPuntos* puntos = nullptr;      // on "Canvas/BoletoFinal"
  BoletoFinal* boletoFinal = nullptr;    // on "Canvas/BoletoFinal"
  AudioPremios* audioPremios = nullptr;  // on "Canvas/Premios"
  BoletoVer* boletoVer = nullptr;        // on "Canvas/BoletoVer/ImgTableroVer"
  SceneObject* panelVer = nullptr;       // "Canvas/BoletoVer"
  SceneObject* btnNuevoJuego = nullptr;  // "Canvas/BtnNuevoJuego"
  HistorialVer* historialVer = nullptr;  // on "Canvas/HistorialVer"

  // The language component, which the panels' captions are written to and named in.
  Idioma* idioma = nullptr;

  // Everything the panels' builders made, for WireBoletoPanels.
  struct Parts;
  std::shared_ptr<const Parts> parts;
};

// Builds them under `canvas`; their labels and captions go to `idioma`, which writes them in the
// player's language, and their presses to the match controller. Call it before the match buttons
// are made: the ticket lies under them.
BoletoPanels BuildBoletoPanels(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                               Idioma& idioma);
// Links the panels' components to one another, and the final ticket to the history it hands
// each result to.
void WireBoletoPanels(const BoletoPanels& panels, Historial& historial);

}  // namespace bombo
