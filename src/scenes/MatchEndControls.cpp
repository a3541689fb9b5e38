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
#include "scenes/BoletoKit.h"
#include "scenes/SceneKit.h"
#include "ticket/ApuestasPuntos.h"

namespace bombo {

using namespace ticket_kit;
using kit::CaptionOf;
using kit::Es;

// The end of a match, the advert bonus and the saved ticket's control.
MatchEndControls BuildMatchEndControls(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                                       Idioma& idioma, ApuestasPuntos& puntos) {
  auto restart = [&canvasUI] { canvasUI.BtnReinicio(); };
  // In the match buttons' row, in the place of the manual control, which the end of a match puts
  // away: nothing of it stands over the rack and its legs in the final framing.
  SceneObject& btnNuevoJuego = kit::Button(scene, canvas, "BtnNuevoJuego", {1740, 960}, {260, 110},
                                           Es(Etiqueta::NuevoJuego), kButton, {restart});
  idioma.Rotular(CaptionOf(btnNuevoJuego), Etiqueta::NuevoJuego);
  btnNuevoJuego.SetActive(false);
  // In the place of the new-match control, which a free-mode match never brings.
  SceneObject& btnGameOver = kit::Button(scene, canvas, "BtnGameOver", {1740, 960}, {260, 110},
                                         Es(Etiqueta::FinDelJuego), kRed, {restart});
  idioma.Rotular(CaptionOf(btnGameOver), Etiqueta::FinDelJuego);
  // At the size of the match buttons' names, which fits the longest language.
  for (SceneObject* button : {&btnNuevoJuego, &btnGameOver}) CaptionOf(*button)->SetFontSize(30);
  btnGameOver.SetActive(false);
  SceneObject& btnCartelPubli =
      kit::Button(scene, canvas, "BtnCartelPubli", {80, 880}, {150, 80}, "+100", kPurple,
                  {[&puntos] { puntos.SumaPuntosPublicidad(); }});
  SceneObject& btnVerBoleto =
      kit::Button(scene, canvas, "BtnVerBoleto", {80, 975}, {150, 90}, "Ver Voleto", kButton,
                  {[&canvasUI] { canvasUI.VerBoleto(); }});
  idioma.texVerBoleto = CaptionOf(btnVerBoleto);
  if (idioma.texVerBoleto) idioma.texVerBoleto->SetFontSize(24);
  MatchEndControls built;
  built.btnNuevoJuego = &btnNuevoJuego;
  built.btnGameOver = &btnGameOver;
  built.btnCartelPubli = &btnCartelPubli;
  built.btnVerBoleto = &btnVerBoleto;
  return built;
}

}  // namespace bombo
