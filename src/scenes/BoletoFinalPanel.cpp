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
#include "results/BoletoFinal.h"
#include "scenes/BoletoKit.h"
#include "scenes/SceneKit.h"
#include "ticket/ApuestasPuntos.h"

namespace bombo {

using namespace ticket_kit;
using kit::CaptionOf;
using kit::Es;

// The final ticket: the points and the statistics live on an object that is never hidden, so that a
// restart does not cut their reveal short.
BoletoFinalPanel BuildBoletoFinal(Scene& scene, SceneObject& canvas, Idioma& idioma) {
  AudioSystem& audio = scene.GetGame().Audio();
  SceneObject& resultados = scene.Create("BoletoFinal", &canvas);
  auto& boletoFinal = resultados.AddComponent<BoletoFinal>();
  auto& puntos = resultados.AddComponent<ApuestasPuntos>();
  resultados.AddAudio().SetClip(audio.LoadClip("sfx/tick"));
  SceneObject& tablero =
      kit::Panel(scene, resultados, "Tablero", {1530, 520}, {600, 700}, kSheet, true);
  idioma.texEstadis = &kit::CaptionPanel(scene, tablero, "TexEstadis", {0, -315}, {560, 44},
                                         "ESTADISTICA", 30, kInk);
  const std::vector<UiElement*> lines = StatisticsLines(scene, tablero, -255, 42, {520, 38}, 26);
  // The result below the statistics; the no-prize notice below the result, covering none of it.
  SceneObject& bloque = kit::Panel(scene, tablero, "Resultado", {0, 150}, {560, 360}, kNone);
  UiElement& premiosNom =
      kit::CaptionPanel(scene, bloque, "PremiosNom", {0, -140}, {400, 40}, "", 30, kInk);
  idioma.texAcierPremio = &kit::CaptionPanel(scene, bloque, "TexAciertosNom", {-130, -90},
                                             {240, 36}, "ACIERTOS", 24, kInk);
  UiElement& texAciertos =
      kit::CaptionPanel(scene, bloque, "TexAciertos", {130, -90}, {240, 36}, "", 26, kInk);
  idioma.texAcierGano =
      &kit::CaptionPanel(scene, bloque, "TexPremioNom", {-130, -45}, {240, 36}, "PREMIO", 24, kInk);
  UiElement& texPremio =
      kit::CaptionPanel(scene, bloque, "TexPremio", {130, -45}, {240, 36}, "", 26, kInk);
  idioma.texAcierPunto =
      &kit::CaptionPanel(scene, bloque, "TexPuntosMiNom", {-130, 0}, {240, 36}, "PUNTOS", 24, kInk);
  UiElement& texPuntosMi =
      kit::CaptionPanel(scene, bloque, "TexPuntosMi", {130, 0}, {240, 36}, "", 26, kInk);
  texPuntosMi.SetShrinkToFit(true);  // a balance can grow past any width
  // The checked ticket's punch beside the heading: a hole through the sheet, the scene dark
  // behind it.
  SceneObject& imgAgujero = Hole(scene, bloque, "ImgAgujero", {230, -140}, 44, kThrough);
  SceneObject& noGana = kit::Panel(scene, bloque, "NoGana", {0, 105}, {540, 150}, kRed);
  idioma.texNoPremio =
      kit::Caption(scene, noGana, "Su Boleto\nNo Ha Sido\nPremiado.\nSuerte La\nProxima Vez", 22,
                   glm::vec4(1.0f))
          .Ui();
  noGana.AddAudio().SetClip(audio.LoadClip("sfx/no_gana"));
  noGana.SetActive(false);
  // The draw's number along the sheet's foot, clear of the result and its notice.
  UiElement& texSorteo =
      kit::CaptionPanel(scene, tablero, "TexSorteo", {0, 340}, {560, 24}, "", 18, kInk);
  texSorteo.SetShrinkToFit(true);  // a code grows with the presses that decided the draw
  tablero.SetActive(false);
  BoletoFinalPanel built;
  built.boletoFinal = &boletoFinal;
  built.puntos = &puntos;
  built.tablero = &tablero;
  built.lines = lines;
  built.premiosNom = &premiosNom;
  built.texAciertos = &texAciertos;
  built.texPremio = &texPremio;
  built.texPuntosMi = &texPuntosMi;
  built.texSorteo = &texSorteo;
  built.imgAgujero = &imgAgujero;
  built.noGana = &noGana;
  return built;
}

}  // namespace bombo
