/*
 * Builds the viewer of a saved ticket: a sheet with the card and its cells on the left, the
 * statistics on the right, an erase strip and a close button. The BoletoVer component sits on the
 * card, not on the sheet, and gets its texts later, in WireBoletoVer. Erasing goes to that
 * component, while closing goes to the match controller.
 */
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
#include "results/BoletoVer.h"
#include "scenes/BoletoKit.h"
#include "scenes/SceneKit.h"

namespace bombo {

using namespace ticket_kit;
using kit::CaptionOf;
using kit::Es;

// The saved-ticket viewer (the match controller hides it when it starts).
BoletoVerPanel BuildBoletoVer(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                              Idioma& idioma) {
  AudioSystem& audio = scene.GetGame().Audio();
  SceneObject& panelVer =
      kit::Panel(scene, canvas, "BoletoVer", {960, 480}, {760, 680}, kSheet, true);
  // Across the sheet, whose half width is 380, the card spans -320 to 100, the statistics 140 to
  // 360 and the erase strip -375 to -335, so none overlap.
  SceneObject& tableroVer =
      kit::Panel(scene, panelVer, "ImgTableroVer", {-110, 20}, {420, 440}, kCard);
  auto& boletoVer = tableroVer.AddComponent<BoletoVer>();
  tableroVer.AddAudio().SetClip(audio.LoadClip("sfx/tick_ver"));
  idioma.texApuestaVer = &kit::CaptionPanel(scene, tableroVer, "TexApuestaNom", {-120, -195},
                                            {140, 28}, "Apuesta", 20, kInk);
  UiElement& texApuestaVer =
      kit::CaptionPanel(scene, tableroVer, "TexApuesta", {-20, -195}, {80, 34}, "", 26, kInk);
  SceneObject& aciertosVer =
      kit::Panel(scene, tableroVer, "TexAcierto", {150, -190}, {64, 52}, kGreen);
  UiElement& texAciertoVer = *kit::Caption(scene, aciertosVer, "", 30, glm::vec4(1.0f)).Ui();
  // With no Boleto to press to, the cells only show the saved numbers. The scale is 1 because this
  // panel is the measure the playable ticket is shrunk from.
  Cells(scene, tableroVer, -110.0f, nullptr, 1.0f);
  SceneObject& resultado = kit::Panel(scene, panelVer, "Resultado", {250, 20}, {220, 440},
                                      glm::vec4(0.9f, 0.9f, 0.9f, 1));
  idioma.texResulVer = &kit::CaptionPanel(scene, resultado, "TexTitulo", {0, -190}, {210, 36},
                                          "ESTADISTICA", 22, kInk);
  // Six lines, 50 apart from -130, end at 120, well inside the panel's half height of 220.
  const std::vector<UiElement*> linesVer =
      StatisticsLines(scene, resultado, -130, 50, {210, 40}, 18);
  AudioPlayer& audResultado = resultado.AddAudio();
  audResultado.SetClip(audio.LoadClip("sfx/tick"));
  SceneObject& btnBorrar =
      kit::Button(scene, panelVer, "BtnBorrar", {-355, 20}, {40, 320}, "B\nO\nR\nR\nA\nR", kRed,
                  {[&boletoVer] { boletoVer.Borrar(); }});
  // The stacked letters are only the initial text: Idioma holds the caption from here on.
  idioma.texBorrar = CaptionOf(btnBorrar);
  if (idioma.texBorrar) idioma.texBorrar->SetFontSize(20);
  kit::Button(scene, panelVer, "BtnCerrar", {345, -305}, {56, 56}, "X", kButton,
              {[&canvasUI] { canvasUI.CerraBoleto(); }});
  BoletoVerPanel built;
  built.boletoVer = &boletoVer;
  built.panelVer = &panelVer;
  built.resultado = &resultado;
  built.audResultado = &audResultado;
  built.texApuestaVer = &texApuestaVer;
  built.texAciertoVer = &texAciertoVer;
  built.lines = linesVer;
  return built;
}

}  // namespace bombo
