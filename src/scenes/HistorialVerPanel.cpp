#include "scenes/BoletoPanelParts.h"

#include <glm/glm.hpp>
#include <string>

#include "match/CanvasUI.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "presentation/Etiquetas.h"
#include "presentation/Idioma.h"
#include "presentation/TiraSorteo.h"
#include "results/HistorialVer.h"
#include "scenes/BoletoKit.h"
#include "scenes/SceneKit.h"

namespace bombo {

using namespace ticket_kit;
using kit::CaptionOf;
using kit::Es;

namespace {

// The history panel's lines: the draw's number, its fifteen balls in order, its matches and its
// prize, under the headings of the last three.
void HistorialVerLines(Scene& scene, SceneObject& lista, Idioma& idioma,
                       HistorialVer& historialVer) {
  constexpr float kTop = -190.0f, kStep = 46.0f, kBall = 36.0f, kBallStep = 40.0f;
  constexpr float kFirstBall = -470.0f, kAciertos = 160.0f, kPremio = 280.0f;
  const float ballsCentre = kFirstBall + kBallStep * (HistorialVer::kBolas - 1) * 0.5f;
  idioma.Rotular(&kit::CaptionPanel(scene, lista, "TexSorteadas", {ballsCentre, -238}, {600, 30},
                                    "", 20, kInk),
                 Etiqueta::Sorteadas);
  idioma.Rotular(
      &kit::CaptionPanel(scene, lista, "TexCompartir", {-635, -238}, {144, 30}, "", 18, kInk),
      Etiqueta::Compartir);
  idioma.Rotular(
      &kit::CaptionPanel(scene, lista, "TexAciertos", {kAciertos, -238}, {130, 30}, "", 18, kInk),
      Etiqueta::Aciertos);
  idioma.Rotular(
      &kit::CaptionPanel(scene, lista, "TexPremio", {kPremio, -238}, {130, 30}, "", 20, kInk),
      Etiqueta::Premio);
  for (int i = 0; i < HistorialVer::kPorPagina; ++i) {
    // Every other line lightly shaded, so the eye keeps to a line across it.
    const glm::vec4 shade{0.0f, 0.0f, 0.0f, i % 2 == 0 ? 0.06f : 0.0f};
    SceneObject& row =
        kit::Panel(scene, lista, "Fila" + std::to_string(i),
                   {-185.0f, kTop + static_cast<float>(i) * kStep}, {1070, 42}, shade);
    HistorialVer::Fila fila;
    fila.fila = &row;
    // The draw's code on the face of its share control.
    fila.compartir = &kit::Button(scene, row, "BtnCompartir", {-450, 0}, {144, 40}, " ", kCard,
                                  {[&historialVer, i] { historialVer.Compartir(i); }});
    fila.sorteo = CaptionOf(*fila.compartir);
    fila.sorteo->SetFontSize(13);
    fila.sorteo->SetShrinkToFit(true);  // a code grows with the presses that decided the draw
    fila.sorteo->SetText("");  // written with the line
    fila.ver = &kit::Button(scene, row, "BtnVer", {-340, 0}, {68, 36}, Es(Etiqueta::Ver), kButton,
                            {[&historialVer, i] { historialVer.Ver(i); }});
    fila.texVer = CaptionOf(*fila.ver);
    fila.texVer->SetFontSize(13);
    fila.texVer->SetText("");  // written with the line, in the language shown
    for (int k = 0; k < HistorialVer::kBolas; ++k) {
      SceneObject& ball =
          kit::Panel(scene, row, "Bola" + std::to_string(k + 1),
                     {kFirstBall + 185.0f + static_cast<float>(k) * kBallStep, 0.0f},
                     glm::vec2(kBall), TiraSorteo::kSorteada);
      ball.Ui()->SetSprite("circle");
      // A fine rim sets the balls that are not matches off from the white sheet.
      kit::Panel(scene, ball, "Borde", {0.0f, 0.0f}, glm::vec2(kBall), glm::vec4(0, 0, 0, 0.16f))
          .Ui()
          ->SetSprite("ring");
      fila.bolas.push_back(ball.Ui());
      fila.numeros.push_back(kit::Caption(scene, ball, "", 17, kInk).Ui());
    }
    fila.aciertos = &kit::CaptionPanel(scene, row, "TexAciertos", {kAciertos + 185.0f, 0},
                                       {130, 40}, "", 24, kInk);
    fila.premio =
        &kit::CaptionPanel(scene, row, "TexPremio", {kPremio + 185.0f, 0}, {130, 40}, "", 22, kInk);
    historialVer.filas.push_back(fila);
  }
}

// The counts of each number over every draw kept, laid out as the ticket's 5 x 5 cells: the
// number, and under it how often it came out.
void HistorialVerCounts(Scene& scene, SceneObject& frecuencia, HistorialVer& historialVer) {
  constexpr glm::vec2 kCell{58.0f, 64.0f};
  constexpr float kStepX = 64.0f, kStepY = 70.0f, kTop = -175.0f;
  for (int n = 1; n <= 25; ++n) {
    const int row = (n - 1) / 5, column = (n - 1) % 5;
    SceneObject& cell = kit::Panel(
        scene, frecuencia, std::to_string(n),
        {static_cast<float>(column - 2) * kStepX, kTop + static_cast<float>(row) * kStepY}, kCell,
        kCard);
    kit::CaptionPanel(scene, cell, "Numero", {0, -13}, {54, 30}, std::to_string(n), 22, kInk);
    historialVer.celdas.push_back(cell.Ui());
    historialVer.veces.push_back(&kit::CaptionPanel(scene, cell, "Veces", {0, 16}, {54, 26}, "", 16,
                                                    glm::vec4(0.35f, 0.2f, 0.05f, 1)));
  }
}

}  // namespace

// The history of draws, beside the saved ticket's control, and its panel over the scene: the last
// draws on the left, ten to a page, and how often each number came out on the right.
HistorialVerPanel BuildHistorialVer(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                                    Idioma& idioma) {
  SceneObject& btnHistorial =
      kit::Button(scene, canvas, "BtnHistorial", {220, 975}, {110, 90}, Es(Etiqueta::Historial),
                  kButton, {[&canvasUI] { canvasUI.VerHistorial(); }});
  idioma.Rotular(CaptionOf(btnHistorial), Etiqueta::Historial);
  CaptionOf(btnHistorial)->SetFontSize(20);
  SceneObject& panelHistorial =
      kit::Panel(scene, canvas, "HistorialVer", {960, 505}, {1480, 660}, kPaper, true);
  auto& historialVer = panelHistorial.AddComponent<HistorialVer>();
  idioma.Rotular(
      &kit::CaptionPanel(scene, panelHistorial, "TexTitulo", {0, -290}, {600, 50}, "", 34, kInk),
      Etiqueta::Historial);
  kit::Button(scene, panelHistorial, "BtnCerrar", {690, -285}, {56, 56}, "X", kButton,
              {kit::Call(historialVer, &HistorialVer::Cerrar)});
  SceneObject& lista = kit::Panel(scene, panelHistorial, "Lista", {0, 0}, {1480, 660}, kNone);
  HistorialVerLines(scene, lista, idioma, historialVer);
  SceneObject& btnAnterior =
      kit::Button(scene, lista, "BtnAnterior", {-330, 285}, {70, 50}, "◀", kButton,
                  {kit::Call(historialVer, &HistorialVer::PaginaAnterior)});
  UiElement& texPagina =
      kit::CaptionPanel(scene, lista, "TexPagina", {-185, 285}, {160, 40}, "", 24, kInk);
  SceneObject& btnSiguiente =
      kit::Button(scene, lista, "BtnSiguiente", {-40, 285}, {70, 50}, "▶", kButton,
                  {kit::Call(historialVer, &HistorialVer::PaginaSiguiente)});
  SceneObject& frecuencia =
      kit::Panel(scene, panelHistorial, "Frecuencia", {555, 0}, {340, 660}, kNone);
  idioma.Rotular(
      &kit::CaptionPanel(scene, frecuencia, "TexVeces", {0, -238}, {340, 30}, "", 18, kInk),
      Etiqueta::HistorialVeces);
  HistorialVerCounts(scene, frecuencia, historialVer);
  UiElement& texTotal =
      kit::CaptionPanel(scene, frecuencia, "TexTotal", {0, 170}, {320, 34}, "", 22, kInk);
  SceneObject& vacio = kit::Panel(scene, panelHistorial, "Vacio", {0, 0}, {1000, 160}, kNone);
  idioma.Rotular(kit::Caption(scene, vacio, "", 30, kInk).Ui(), Etiqueta::HistorialVacio);
  HistorialVerPanel built;
  built.historialVer = &historialVer;
  built.btnHistorial = &btnHistorial;
  built.lista = &lista;
  built.frecuencia = &frecuencia;
  built.vacio = &vacio;
  built.btnAnterior = &btnAnterior;
  built.btnSiguiente = &btnSiguiente;
  built.texPagina = &texPagina;
  built.texTotal = &texTotal;
  return built;
}

}  // namespace bombo
