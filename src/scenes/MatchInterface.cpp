#include "scenes/MatchInterface.h"

#include <string>
#include <utility>

#include "drum/RotarPalas.h"
#include "match/CanvasUI.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "presentation/CamaraMueve.h"
#include "presentation/Etiquetas.h"
#include "presentation/Idioma.h"
#include "presentation/TiraSorteo.h"
#include "results/BoletoFinal.h"
#include "results/Historial.h"
#include "scenes/SceneKit.h"
#include "ticket/Boleto.h"

namespace bombo {

namespace {

constexpr glm::vec4 kButton{0.95f, 0.78f, 0.20f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

using kit::Es;

// The controls of the match along the bottom, the menu and flags at the top right, and the
// speed and turns buttons at the top left; Play, before the match, on the left beside the
// machine at rest, where the ticket then stands (at the bottom it stood over the machine's foot).
void BuildMatchButtons(Scene& scene, MatchInterface& ui, CamaraMueve& camaraMueve,
                       RotarPalas& rotarPalas) {
  SceneObject& canvas = *ui.canvas;
  CanvasUI& canvasUI = *ui.canvasUI;
  Boleto& ticket = *ui.ticket.boleto;
  SceneObject& btnPlay = kit::Button(
      scene, canvas, "BtnPlay", {240, 540}, {300, 120}, Es(Etiqueta::Jugar), kButton,
      {kit::Call(canvasUI, &CanvasUI::CerraBoleto), kit::Call(canvasUI, &CanvasUI::BtnPlay),
       kit::Call(camaraMueve, &CamaraMueve::CamaraTobera)});
  SceneObject& btnManual =
      kit::Button(scene, canvas, "BtnManual", {1740, 960}, {260, 110}, Es(Etiqueta::Manual), kGreen,
                  {kit::Call(canvasUI, &CanvasUI::BtnManual), kit::Call(ticket, &Boleto::BtnBola)});
  ui.imgManual = &kit::Panel(scene, canvas, "ImgManual", {1895, 960}, {30, 30}, kGreen);
  SceneObject& btnAuto =
      kit::Button(scene, canvas, "BtnAuto", {1460, 960}, {260, 110}, Es(Etiqueta::Auto), kButton,
                  {kit::Call(canvasUI, &CanvasUI::BtnAuto), kit::Call(ticket, &Boleto::BtnBola)});
  SceneObject& btnAutoOff =
      kit::Button(scene, canvas, "BtnAutoOff", {1460, 960}, {260, 110}, Es(Etiqueta::AutoOff),
                  kButton, {kit::Call(canvasUI, &CanvasUI::BtnAutoOff)});
  SceneObject& btnReinicio =
      kit::Button(scene, canvas, "BtnReinicio", {1170, 960}, {250, 110}, Es(Etiqueta::Reiniciar),
                  kButton, {kit::Call(canvasUI, &CanvasUI::BtnReinicio)});
  SceneObject& btnCamara2 =
      kit::Button(scene, canvas, "BtnCamara2", {920, 960}, {200, 110}, Es(Etiqueta::Camara),
                  kButton, {kit::Call(camaraMueve, &CamaraMueve::TargetCamara2)});
  SceneObject& btnMenu = kit::Button(scene, canvas, "BtnMenu", {1840, 80}, {110, 110},
                                     Es(Etiqueta::Menu), kButton, {});
  SceneObject& btnBanderas =
      kit::Button(scene, canvas, "BtnBanderas", {1700, 80}, {110, 110}, "Idioma", kButton, {});
  for (auto [button, etiqueta] : {std::pair{&btnPlay, Etiqueta::Jugar},
                                  {&btnManual, Etiqueta::Manual},
                                  {&btnAuto, Etiqueta::Auto},
                                  {&btnAutoOff, Etiqueta::AutoOff},
                                  {&btnReinicio, Etiqueta::Reiniciar},
                                  {&btnCamara2, Etiqueta::Camara},
                                  {&btnMenu, Etiqueta::Menu}})
    ui.idioma->Rotular(kit::CaptionOf(*button), etiqueta);
  // The names of the match buttons, long in some languages, at one size that fits them all.
  for (SceneObject* button : {&btnManual, &btnAuto, &btnAutoOff, &btnReinicio, &btnCamara2})
    kit::CaptionOf(*button)->SetFontSize(32);
  for (SceneObject* button : {&btnMenu, &btnBanderas}) kit::CaptionOf(*button)->SetFontSize(28);
  SceneObject& btnSpeed = kit::Button(scene, canvas, "BtnSpeed", {80, 80}, {110, 110}, "", kButton,
                                      {kit::Call(rotarPalas, &RotarPalas::BtnSpeedJuego)});
  ui.texSpeed = kit::Caption(scene, btnSpeed, "2", 48, glm::vec4(0, 0, 0, 1)).Ui();
  SceneObject& btnVueltas = kit::Button(scene, canvas, "BtnVueltas", {240, 80}, {110, 110}, "",
                                        kButton, {kit::Call(rotarPalas, &RotarPalas::BtnVueltas)});
  ui.texVueltas = kit::Caption(scene, btnVueltas, "0", 48, glm::vec4(0, 0, 0, 1)).Ui();
  ui.btnPlay = &btnPlay;
  ui.btnManual = &btnManual;
  ui.btnAuto = &btnAuto;
  ui.btnAutoOff = &btnAutoOff;
  ui.btnReinicio = &btnReinicio;
  ui.btnCamara2 = &btnCamara2;
  ui.btnMenu = &btnMenu;
  ui.btnBanderas = &btnBanderas;
}

// The strip of the drawn numbers, in the order they came, under the advert banner.
TiraSorteo& BuildDrawStrip(Scene& scene, SceneObject& canvas, Idioma& idioma) {
  SceneObject& tira = kit::Panel(scene, canvas, "TiraSorteo", {960, 100}, {1130, 60},
                                 glm::vec4(0.0f, 0.0f, 0.0f, 0.25f));
  auto& tiraSorteo = tira.AddComponent<TiraSorteo>();
  SceneObject& tituloTira = kit::Panel(scene, tira, "Titulo", {-470, 0}, {170, 50}, glm::vec4(0));
  UiElement& texTituloTira = *kit::Caption(scene, tituloTira, "", 18).Ui();
  idioma.Rotular(&texTituloTira, Etiqueta::Sorteadas);
  for (int i = 0; i < 15; ++i) {
    SceneObject& casilla =
        kit::Panel(scene, tira, "Bola" + std::to_string(i + 1),
                   {-330.0f + static_cast<float>(i) * 56.0f, 0.0f}, {50, 50}, TiraSorteo::kLibre);
    casilla.Ui()->SetSprite("circle");
    tiraSorteo.casillas.push_back(casilla.Ui());
    tiraSorteo.numeros.push_back(kit::Caption(scene, casilla, "", 24, glm::vec4(0, 0, 0, 1)).Ui());
  }
  return tiraSorteo;
}

}  // namespace

MatchInterface BuildMatchInterface(Scene& scene, CamaraMueve& camaraMueve, RotarPalas& rotarPalas) {
  MatchInterface ui;
  SceneObject& canvas = scene.Create("Canvas");
  ui.canvas = &canvas;
  ui.canvasUI = &canvas.AddComponent<CanvasUI>();
  // The interface's lowest layer, drawn under everything after it: a won prize's celebration,
  // which must never lie over what the player reads.
  scene.Create("Celebracion", &canvas);
  // The language speaks through a player of its own.
  ui.idioma = &scene.Create("Idioma", &canvas).AddComponent<Idioma>();
  ui.ticket = BuildBoletoPanels(scene, canvas, *ui.canvasUI, *ui.idioma);
  BuildMatchButtons(scene, ui, camaraMueve, rotarPalas);
  ui.recupera =
      &kit::Panel(scene, canvas, "Recupera", {960, 200}, {400, 80}, glm::vec4(0, 0, 0, 0.5f));
  ui.tiraSorteo = &BuildDrawStrip(scene, canvas, *ui.idioma);
  // The player's history of draws, beside the final ticket that has each result.
  ui.historial = &ui.ticket.boletoFinal->Object().AddComponent<Historial>();
  ui.audLindo = &canvas.AddAudio();
  ui.audLindo->SetClip(scene.GetGame().Audio().LoadClip("sfx/lindo"));
  return ui;
}

}  // namespace bombo
