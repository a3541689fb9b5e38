/*
 * Builds the ticket the player marks: the card with its 25 cells in the middle, the controls that
 * change the whole ticket on one side and the points on the other. BuildBoleto creates the panel
 * and its Boleto component first; the builders of the card and the two columns then hang their
 * objects under that panel and record pointers to them in one shared BoletoPanel. Presses go
 * straight to Boleto through lambdas, except the advert offer's, which is attached during wiring.
 * Captions that follow the language are handed to Idioma, through one of its fields or through
 * Rotular.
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
#include "scenes/BoletoKit.h"
#include "scenes/SceneKit.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Boleto.h"
#include "ticket/Formato.h"

namespace bombo {

using namespace ticket_kit;
using kit::CaptionOf;
using kit::Es;

namespace {

// The warning: "aviso" true shows it.
void BuildWarningAnimation(Animator& anim) {
  // Holds Active at 0, so the card stays off for as long as this state lasts. The path names a
  // child of the object that carries the animator, so it must match the name BuildCard gives that
  // child.
  anim.AddState("Oculto", Hold("Oculto", "Cartel", AnimProperty::Active, glm::vec4(0.0f)));
  AnimClip shown = AnimClip::Tween("Visible", 0.25f, "Cartel", AnimProperty::LocalScale,
                                   glm::vec4(0.6f), glm::vec4(1.0f));
  // The tween drives the scale alone. Oculto left Active at 0, so without this key at the very
  // start the growth from 0.6 to 1.0 would play on a hidden card.
  AddTrack(shown, "Cartel", AnimProperty::Active, {{0.0f, glm::vec4(1.0f)}});
  anim.AddState("Visible", std::move(shown));
  // The two conditions are opposites of one bool: exactly one holds at a time, so the states
  // cannot bounce between each other.
  anim.AddTransition({"Oculto", "Visible", [](const Animator& a) { return a.GetBool("aviso"); }});
  anim.AddTransition({"Visible", "Oculto", [](const Animator& a) { return !a.GetBool("aviso"); }});
}

// The free-mode toggle: "modo" true slides its knob over and lights it.
void BuildToggleAnimation(Animator& anim) {
  // The knob's two resting places, either side of the button's centre: T(38) = 38 * 0.66 = 25.08.
  // The paid one must agree with the position at which BuildRandomColumn creates the knob.
  const glm::vec4 paid{T(-38.0f), 0.0f, 0.0f, 0.0f}, free{T(38.0f), 0.0f, 0.0f, 0.0f};
  AnimClip toPaid =
      AnimClip::Tween("Pago", 0.15f, "Perilla", AnimProperty::LocalPosition, free, paid);
  // A single key at 0 gives the colour one value for the whole clip: it switches as the slide
  // starts instead of fading along with it.
  AddTrack(toPaid, "Perilla", AnimProperty::Color, {{0.0f, glm::vec4(0.4f, 0.4f, 0.4f, 1.0f)}});
  AnimClip toFree =
      AnimClip::Tween("Libre", 0.15f, "Perilla", AnimProperty::LocalPosition, paid, free);
  AddTrack(toFree, "Perilla", AnimProperty::Color, {{0.0f, glm::vec4(0.1f, 0.9f, 0.2f, 1.0f)}});
  anim.AddState("Pago", std::move(toPaid));
  anim.AddState("Libre", std::move(toFree));
  anim.AddTransition({"Pago", "Libre", [](const Animator& a) { return a.GetBool("modo"); }});
  anim.AddTransition({"Libre", "Pago", [](const Animator& a) { return !a.GetBool("modo"); }});
}

// The card: its bet and matches, the 25 cells, Play, the save control with its confirmation,
// and the warning over the cells.
void BuildCard(Scene& scene, Idioma& idioma, BoletoPanel& built) {
  SceneObject& panel = *built.panel;
  Boleto& boleto = *built.boleto;
  // The backdrop sets the large ticket off from the scene behind it, and only the ticket: the
  // machine beside it stays in full view.
  SceneObject& fondo = kit::Panel(scene, panel, "Fondo", {0.0f, 0.0f}, T({680.0f, 470.0f}),
                                  glm::vec4(0, 0, 0, 0.55f));
  // The side columns reach 270 + 62 = 332 units from the centre before scaling, so a backdrop 680
  // wide clears them by 8 on each side.
  fondo.SetActive(false);
  kit::Panel(scene, panel, "Carta", T({0.0f, 0.0f}), kCardSize, kCard);
  idioma.texApuesta = &kit::CaptionPanel(scene, panel, "TexApuestaNom", T({-130, -195}),
                                         T({140, 28}), "Apuesta", T(20), kInk);
  UiElement& texApuesta = kit::CaptionPanel(scene, panel, "TexApuesta", T({-130, -163}),
                                            T({140, 34}), "0", T(26), kInk);
  SceneObject& aciertos =
      kit::Panel(scene, panel, "TexAcierto", T({130, -180}), T({64, 52}), kGreen);
  UiElement& texAcierto = *kit::Caption(scene, aciertos, "0", T(30), glm::vec4(1.0f)).Ui();
  // Unlike the positions around it, the top goes in unscaled, in the viewer's pixels; kT is passed
  // separately as the scale of the cells.
  Cells(scene, panel, kFirstCell.y, &boleto, kT);
  SceneObject& btnJugar =
      kit::Button(scene, panel, "BtnJugar", T({0, 196}), T({170, 44}), Es(Etiqueta::Jugar), kButton,
                  {[&boleto] { boleto.BtnModoPlay(); }});
  idioma.Rotular(CaptionOf(btnJugar), Etiqueta::Jugar);
  // The button is a strip 48 wide, so its letters are stacked one to a line. It spans 160 to 208
  // before scaling, just inside the card's edge at 210.
  SceneObject& btnGuardar =
      kit::Button(scene, panel, "BtnGuardar", T({184, 10}), T({48, 300}), "G\nU\nA\nR\nD\nA\nR",
                  kButton, {[&boleto] { boleto.GuardarPartida(); }});
  btnGuardar.Ui()->SetInteractable(false);
  // The save's confirmation, over the cells for two seconds.
  SceneObject& guardado = kit::Panel(scene, panel, "Guardado", T({0, -10}), T({300, 60}), kGreen);
  idioma.Rotular(kit::Caption(scene, guardado, "", T(24), glm::vec4(1.0f)).Ui(),
                 Etiqueta::Guardado);
  // It is made after the cells because what is created later lies on top; made earlier, it would
  // be covered by them.
  guardado.SetActive(false);
  idioma.texGuardar = CaptionOf(btnGuardar);
  if (idioma.texGuardar) idioma.texGuardar->SetFontSize(T(18));

  // The warning over the cells.
  SceneObject& aviso = scene.Create("Aviso", &panel);
  aviso.SetLocalPosition({T({0.0f, -10.0f}), 0.0f});
  SceneObject& cartel = kit::Panel(scene, aviso, "Cartel", T({0, 0}), T({300, 100}), kRed);
  UiElement& texAviso = *kit::Caption(scene, cartel, "", T(24), glm::vec4(1.0f)).Ui();
  cartel.SetActive(false);
  // The animator sits on the parent, Aviso, and not on the card itself: the card is switched off
  // while hidden, and the object that has to bring it back must stay active.
  Animator& avisoAnim = aviso.AddAnimator();
  BuildWarningAnimation(avisoAnim);

  built.fondo = &fondo;
  built.texApuesta = &texApuesta;
  built.texAcierto = &texAcierto;
  built.btnJugar = &btnJugar;
  built.btnGuardar = &btnGuardar;
  built.guardado = &guardado;
  built.texAviso = &texAviso;
  built.avisoAnim = &avisoAnim;
}

// Random tickets, clear and the free mode: the controls that change the whole ticket, which the
// first ball request puts away.
void BuildRandomColumn(Scene& scene, Idioma& idioma, BoletoPanel& built) {
  SceneObject& panel = *built.panel;
  Boleto& boleto = *built.boleto;
  // Only the width goes through T. kCardSize is scaled already, and scaling its height again would
  // leave the column at 0.66 of the card's.
  SceneObject& btnAlePadre =
      kit::Panel(scene, panel, "BtnAlePadre", T({270, 0}), {T(124), kCardSize.y}, kCard);
  idioma.texModoAle = &kit::CaptionPanel(scene, btnAlePadre, "TexModoAle", T({0, -190}),
                                         T({120, 50}), "Modo\nAleatorio", T(16), kInk);
  // Rows are 40 high, one every 46: 15 marks sit at T(-135) = -89.1 and 20 marks at T(95) = 62.7.
  // A row for 21 would reach from 121 to 161 before scaling and run into the clear button, which
  // starts at 126.
  for (int n = 15; n <= Boleto::kMaxMarcas; ++n) {
    // Each random ticket shows its size and its price: the price of 15 to 20 marks in view.
    const float y = T(-135.0f + static_cast<float>(n - 15) * 46.0f);
    // The lambda copies n, since the loop variable changes with each row and is gone by the time a
    // button is pressed.
    SceneObject& button =
        kit::Button(scene, btnAlePadre, "BtnAle" + std::to_string(n), {0, y}, T({112, 40}),
                    Etiquetas::Con(Etiqueta::PrecioMarcas, 0,
                                   {std::to_string(n), FormatoF1(ApuestasPuntos::Precio(n))}),
                    kButton, {[&boleto, n] { boleto.ApuestaAleatoriaBorra(n); }});
    CaptionOf(button)->SetFontSize(T(15));
  }
  SceneObject& btnReset =
      kit::Button(scene, btnAlePadre, "BtnReset", T({0, 148}), T({100, 44}), Es(Etiqueta::Limpiar),
                  kButton, {[&boleto] { boleto.BtnReset(); }});
  idioma.Rotular(CaptionOf(btnReset), Etiqueta::Limpiar);
  // The mode is read when the button is pressed, not when it is built, so each press asks for the
  // opposite of the current one.
  SceneObject& btnModo =
      kit::Button(scene, btnAlePadre, "BtnModo", T({0, 196}), T({110, 44}), "Modo\nLibre", kButton,
                  {[&boleto] { boleto.AnimaBtn(!boleto.modo); }});
  idioma.texModoLibre = CaptionOf(btnModo);
  if (idioma.texModoLibre) idioma.texModoLibre->SetFontSize(T(14));
  // Position and grey are those the Pago clip ends on, so the knob already shows the paid mode
  // before an animation has run.
  kit::Panel(scene, btnModo, "Perilla", T({-38, 0}), T({16, 16}),
             glm::vec4(0.4f, 0.4f, 0.4f, 1.0f));
  Animator& modoAnim = btnModo.AddAnimator();
  BuildToggleAnimation(modoAnim);

  built.btnAlePadre = &btnAlePadre;
  built.btnModo = &btnModo;
  built.modoAnim = &modoAnim;
}

// Points, price and the prize table: the paid mode's side of the ticket, with the advert offer
// made when the price is refused.
void BuildPointsColumn(Scene& scene, Idioma& idioma, BoletoPanel& built) {
  AudioSystem& audio = scene.GetGame().Audio();
  SceneObject& panel = *built.panel;
  SceneObject& btnPremioPadre =
      kit::Panel(scene, panel, "BtnPremioPadre", T({-270, 0}), {T(124), kCardSize.y}, kCard);
  idioma.texPuntos = &kit::CaptionPanel(scene, btnPremioPadre, "TexPuntosNom", T({0, -195}),
                                        T({120, 28}), "Puntos", T(18), kInk);
  UiElement& texPuntos = kit::CaptionPanel(scene, btnPremioPadre, "TexPuntos", T({0, -165}),
                                           T({120, 30}), "0.0", T(22), kInk);
  texPuntos.SetShrinkToFit(true);  // a balance can grow past any width
  texPuntos.Owner().AddAudio().SetClip(audio.LoadClip("sfx/puntos"));
  idioma.texApuestas = &kit::CaptionPanel(scene, btnPremioPadre, "TexApuestasNom", T({0, -125}),
                                          T({120, 28}), "Apuesta", T(18), kInk);
  UiElement& texApuestas = kit::CaptionPanel(scene, btnPremioPadre, "TexApuestas", T({0, -95}),
                                             T({120, 30}), "0.0", T(22), kInk);
  idioma.texPremio = &kit::CaptionPanel(scene, btnPremioPadre, "TexTablaPremio", T({0, -55}),
                                        T({120, 28}), "PREMIO", T(18), kInk);
  for (int matches = 11; matches <= 15; ++matches) {
    // The rows follow 28 apart: 11 matches at -25, 13 at -25 + 2 * 28 = 31, and 15 at 87, which
    // ends at 100, just above the refusal text.
    kit::CaptionPanel(scene, btnPremioPadre, "Premio" + std::to_string(matches),
                      T({0.0f, -25.0f + static_cast<float>(matches - 11) * 28.0f}), T({120, 26}),
                      std::to_string(matches) + " = " + ApuestasPuntos::TextoPremio(matches), T(15),
                      kInk);
  }
  // The press handler stays empty here because the ApuestasPuntos it needs is built later, with
  // the final ticket; WireApuestasPuntos attaches it.
  SceneObject& btnPublicidad =
      kit::Button(scene, btnPremioPadre, "BtnPublicidad", T({0, 180}), T({116, 76}),
                  " Consigue\n Puntos Viendo\n       Publicidad", kPurple, {});
  idioma.texAvisoPubli = CaptionOf(btnPublicidad);
  if (idioma.texAvisoPubli) idioma.texAvisoPubli->SetFontSize(T(12));
  btnPublicidad.AddAudio().SetClip(audio.LoadClip("sfx/publicidad"));
  // Above the offer, why it was made: the price refused and the balance.
  SceneObject& rechazo =
      kit::Panel(scene, btnPremioPadre, "Rechazo", T({0, 121}), T({122, 40}), kRed);
  // It is placed in the column's coordinates, from 101 to 141, right above the offer that starts
  // at 142. Moving it under the offer makes the two show and hide together.
  rechazo.SetParent(&btnPublicidad);
  UiElement& texRechazo = *kit::Caption(scene, rechazo, "", T(13), glm::vec4(1.0f)).Ui();
  btnPublicidad.SetActive(false);
  built.btnPremioPadre = &btnPremioPadre;
  built.texPuntos = &texPuntos;
  built.texApuestas = &texApuestas;
  built.btnPublicidad = &btnPublicidad;
  built.texRechazo = &texRechazo;
}

}  // namespace

BoletoPanel BuildBoleto(Scene& scene, SceneObject& canvas, Idioma& idioma) {
  BoletoPanel built;
  // Where the ticket stands while it is marked, and where it is parked for the draw.
  SceneObject& targetCen = scene.Create("TargetCen", &canvas);
  targetCen.SetLocalPosition({kBoletoCentre, 0.0f});
  SceneObject& targetIzq = scene.Create("TargetIzq", &canvas);
  targetIzq.SetLocalPosition({kBoletoParked, 0.0f});

  SceneObject& panel = kit::Panel(scene, canvas, "Boleto", kBoletoCentre, kCardSize, kNone, true);
  built.boleto = &panel.AddComponent<Boleto>();
  AudioSystem& audio = scene.GetGame().Audio();
  // The five clips are kept in the component, and the panel's audio player below gets none of its
  // own: one player serves them all.
  built.boleto->cliRompe = audio.LoadClip("sfx/boleto_rompe");
  built.boleto->cliGana = audio.LoadClip("sfx/boleto_gana");
  built.boleto->cliError = audio.LoadClip("sfx/boleto_error");
  built.boleto->cliBtnOn = audio.LoadClip("sfx/boleto_on");
  built.boleto->cliBtnOff = audio.LoadClip("sfx/boleto_off");
  panel.AddAudio();
  built.targetCen = &targetCen;
  built.targetIzq = &targetIzq;
  built.panel = &panel;
  // The panel and boleto pointers must be set by now, as the three builders dereference them
  // without a check. The card comes first and the columns after it.
  BuildCard(scene, idioma, built);
  BuildRandomColumn(scene, idioma, built);
  BuildPointsColumn(scene, idioma, built);
  return built;
}

}  // namespace bombo
