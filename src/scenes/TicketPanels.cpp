#include "scenes/TicketPanels.h"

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
#include "results/BoletoFinal.h"
#include "results/BoletoVer.h"
#include "results/HistorialVer.h"
#include "scenes/SceneKit.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/AudioPremios.h"
#include "ticket/Boleto.h"
#include "ticket/CuentaPremio.h"
#include "ticket/Formato.h"

namespace bombo {

namespace {

constexpr glm::vec4 kNone{1.0f, 1.0f, 1.0f, 0.0f};
constexpr glm::vec4 kInk{0.10f, 0.10f, 0.12f, 1.0f};
constexpr glm::vec4 kCard{0.98f, 0.95f, 0.82f, 1.0f};
constexpr glm::vec4 kSheet{1.0f, 1.0f, 1.0f, 0.95f};
// The history is read line by line: nothing of the scene shows through it.
constexpr glm::vec4 kPaper{0.97f, 0.97f, 0.97f, 1.0f};
constexpr glm::vec4 kButton{0.95f, 0.78f, 0.20f, 1.0f};
constexpr glm::vec4 kGreen{0.25f, 0.75f, 0.30f, 1.0f};
constexpr glm::vec4 kRed{0.85f, 0.12f, 0.10f, 0.95f};
constexpr glm::vec4 kPurple{0.55f, 0.25f, 0.75f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.0f, 0.55f};
constexpr glm::vec4 kGoldCalm{1.0f, 0.84f, 0.0f, 0.35f};
constexpr glm::vec4 kDrawnMark{1.0f, 0.55f, 0.10f, 1.0f};
constexpr glm::vec4 kThrough{0.16f, 0.19f, 0.27f, 1.0f};  // the scene behind a punched sheet

// The ticket stands on the left of the screen, large while it is marked and smaller for the draw,
// beside the machine, which the camera keeps on the right: the drum, the nozzle and the rack stay
// in view all match long. Its layout is drawn at kT of the viewer's, so that at the ticket's
// large scale it ends before the drum.
constexpr float kT = 0.66f;
constexpr float T(float value) {
  return value * kT;
}
constexpr glm::vec2 T(glm::vec2 value) {
  return value * kT;
}
constexpr glm::vec2 kTicketCentre{475.0f, 520.0f};
constexpr glm::vec2 kTicketParked{335.0f, 540.0f};
// The layout of the cells, in the viewer's pixels.
constexpr glm::vec2 kCardSize = T({420.0f, 436.0f});
constexpr float kCellSize = 46.0f;
constexpr float kCellStep = 64.0f;
constexpr glm::vec2 kFirstCell{-128.0f, -118.0f};

// A caption of its own at `centre` under `parent`: a transparent panel named `name` with the
// text in it. Returns the text.
UiElement& Label(Scene& scene, SceneObject& parent, std::string name, glm::vec2 centre,
                 glm::vec2 size, std::string text, float fontSize, glm::vec4 color = kInk) {
  SceneObject& holder = kit::Panel(scene, parent, std::move(name), centre, size, kNone);
  return *kit::Caption(scene, holder, std::move(text), fontSize, color).Ui();
}

using kit::CaptionOf;

using kit::Es;

// A hole punched through a ticket at `centre` under `parent`: a disc of `color` with a dark rim.
SceneObject& Hole(Scene& scene, SceneObject& parent, std::string name, glm::vec2 centre,
                  float diameter, glm::vec4 color) {
  SceneObject& hole =
      kit::Panel(scene, parent, std::move(name), centre, glm::vec2(diameter), color);
  hole.Ui()->SetSprite("circle");
  kit::Panel(scene, hole, "Borde", {0.0f, 0.0f}, glm::vec2(diameter), kInk).Ui()->SetSprite("ring");
  return hole;
}

// The 25 cells of a ticket under `parent`: "1" to "25", each with its number and the marks
// "Img" (the ball was drawn) and "agujero" (a match, punched out).
// `scale` sizes the cells from the viewer's.
void Cells(Scene& scene, SceneObject& parent, float top, Boleto* pressTo, float scale) {
  const float size = kCellSize * scale, step = kCellStep * scale;
  for (int n = 1; n <= 25; ++n) {
    const int row = (n - 1) / 5, column = (n - 1) % 5;
    const glm::vec2 centre{(kFirstCell.x + static_cast<float>(column) * kCellStep) * scale,
                           top * scale + static_cast<float>(row) * step};
    SceneObject& cell =
        pressTo ? kit::Button(scene, parent, std::to_string(n), centre, {size, size},
                              std::to_string(n), kNone, {[pressTo, n] { pressTo->Apuesta(n); }})
                : kit::Panel(scene, parent, std::to_string(n), centre, {size, size}, kNone);
    if (!pressTo) kit::Caption(scene, cell, std::to_string(n), size * 0.4f, kInk);
    // Drawn: an orange ring round the number. A match: besides, a punched hole in the corner,
    // white with a dark rim. Neither covers the number.
    SceneObject& drawn = kit::Panel(scene, cell, "Img", {0.0f, 0.0f}, glm::vec2(size), kDrawnMark);
    drawn.Ui()->SetSprite("ring");
    drawn.SetActive(false);
    SceneObject& agujero = Hole(scene, cell, "agujero", glm::vec2(size * 0.4f, -size * 0.4f),
                                size * 0.34f, glm::vec4(1.0f));
    agujero.SetActive(false);
  }
}

// A state that holds `value` of `property` on `path`: the resting pose of a two-state control.
AnimClip Hold(std::string name, std::string path, AnimProperty property, glm::vec4 value) {
  return AnimClip::Tween(std::move(name), 0.1f, std::move(path), property, value, value);
}

void AddTrack(AnimClip& clip, std::string path, AnimProperty property, std::vector<Keyframe> keys) {
  clip.tracks.push_back({std::move(path), property, std::move(keys)});
}

// The warning: "aviso" true shows it.
void BuildWarningAnimation(Animator& anim) {
  anim.AddState("Oculto", Hold("Oculto", "Cartel", AnimProperty::Active, glm::vec4(0.0f)));
  AnimClip shown = AnimClip::Tween("Visible", 0.25f, "Cartel", AnimProperty::LocalScale,
                                   glm::vec4(0.6f), glm::vec4(1.0f));
  AddTrack(shown, "Cartel", AnimProperty::Active, {{0.0f, glm::vec4(1.0f)}});
  anim.AddState("Visible", std::move(shown));
  anim.AddTransition({"Oculto", "Visible", [](const Animator& a) { return a.GetBool("aviso"); }});
  anim.AddTransition({"Visible", "Oculto", [](const Animator& a) { return !a.GetBool("aviso"); }});
}

// The free-mode toggle: "modo" true slides its knob over and lights it.
void BuildToggleAnimation(Animator& anim) {
  const glm::vec4 paid{T(-38.0f), 0.0f, 0.0f, 0.0f}, free{T(38.0f), 0.0f, 0.0f, 0.0f};
  AnimClip toPaid =
      AnimClip::Tween("Pago", 0.15f, "Perilla", AnimProperty::LocalPosition, free, paid);
  AddTrack(toPaid, "Perilla", AnimProperty::Color, {{0.0f, glm::vec4(0.4f, 0.4f, 0.4f, 1.0f)}});
  AnimClip toFree =
      AnimClip::Tween("Libre", 0.15f, "Perilla", AnimProperty::LocalPosition, paid, free);
  AddTrack(toFree, "Perilla", AnimProperty::Color, {{0.0f, glm::vec4(0.1f, 0.9f, 0.2f, 1.0f)}});
  anim.AddState("Pago", std::move(toPaid));
  anim.AddState("Libre", std::move(toFree));
  anim.AddTransition({"Pago", "Libre", [](const Animator& a) { return a.GetBool("modo"); }});
  anim.AddTransition({"Libre", "Pago", [](const Animator& a) { return !a.GetBool("modo"); }});
}

// The prize presentation. "premios" 1: the flash grows with the prize in it, large, the prize is
// shown as a number on the result, and a second later the second phase is asked for. 2: the
// prize is counted into the balance over two seconds with the presentation's ticks, the winning
// sound credits it as the count ends (the one event that does), the new-match control is asked
// for, and the presentation ends.
void BuildPrizeAnimation(Animator& anim, AudioPremios& premios, CuentaPremio& cuenta,
                         ApuestasPuntos& puntos) {
  anim.AddState("Reposo", Hold("Reposo", "Destello", AnimProperty::Active, glm::vec4(0.0f)));
  AnimClip presenta = AnimClip::Tween("Presenta", 2.0f, "Destello", AnimProperty::LocalScale,
                                      glm::vec4(0.2f), glm::vec4(1.0f));
  presenta.tracks.front().keys = {
      {0.0f, glm::vec4(0.2f)}, {0.5f, glm::vec4(1.2f)}, {1.0f, glm::vec4(1.0f)}};
  AddTrack(presenta, "Destello", AnimProperty::Active, {{0.0f, glm::vec4(1.0f)}});
  presenta.events = {{0.0f, "AudioPunto", kit::Call(premios, &AudioPremios::AudioPunto)},
                     {0.0f, "Mostrar", kit::Call(cuenta, &CuentaPremio::Mostrar)},
                     {0.5f, "AudioLanzar", kit::Call(premios, &AudioPremios::AudioLanzar)},
                     {1.0f, "AnimaLosPuntos", kit::Call(premios, &AudioPremios::AnimaLosPuntos)}};
  anim.AddState("Presenta", std::move(presenta));
  const float credit = CuentaPremio::kSegundos;
  AnimClip suma =
      AnimClip::Tween("Suma", credit + 1.2f, "Destello", AnimProperty::Color, kGold, kGold);
  suma.tracks.front().keys = {
      {0.0f, kGold}, {credit + 0.6f, kGold}, {credit + 1.2f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
  AddTrack(suma, "Destello", AnimProperty::Active, {{0.0f, glm::vec4(1.0f)}});
  suma.events = {{0.0f, "Contar", kit::Call(cuenta, &CuentaPremio::Contar)}};
  for (float tick = 0.4f; tick < credit; tick += 0.4f)
    suma.events.push_back({tick, "AudioPunto", kit::Call(premios, &AudioPremios::AudioPunto)});
  suma.events.push_back(
      {credit, "AudioPuntoGana", kit::Call(premios, &AudioPremios::AudioPuntoGana)});
  suma.events.push_back(
      {credit + 0.2f, "SacaBtnNuevoJuego", kit::Call(premios, &AudioPremios::SacaBtnNuevoJuego)});
  suma.events.push_back({credit + 1.1f, "FinAnima", kit::Call(premios, &AudioPremios::FinAnima)});
  anim.AddState("Suma", std::move(suma));
  auto phase = [](int value) {
    return [value](const Animator& a) { return a.GetInt("premios") == value; };
  };
  // Once counted, the prize stays in view, calmer, until the next match.
  AnimClip ganado =
      AnimClip::Tween("Ganado", 0.1f, "Destello", AnimProperty::Color, kGoldCalm, kGoldCalm);
  AddTrack(ganado, "Destello", AnimProperty::Active, {{0.0f, glm::vec4(1.0f)}});
  anim.AddState("Ganado", std::move(ganado));
  anim.AddTransition({"Reposo", "Presenta", phase(1)});
  anim.AddTransition({"Presenta", "Suma", phase(2)});
  anim.AddTransition({"Suma", "Ganado", phase(0)});
  anim.AddTransition({"Ganado", "Presenta", phase(1)});
  anim.AddTransition(
      {"Ganado", "Reposo", [&puntos](const Animator&) { return puntos.acierto == 0; }});
  // A restart ends the presentation at any phase.
  anim.AddTransition({"Presenta", "Reposo", phase(0)});
}

// The history panel's lines: the draw's number, its fifteen balls in order, its matches and its
// prize, under the headings of the last three.
void HistoryLines(Scene& scene, SceneObject& lista, Idioma& idioma, HistorialVer& historialVer) {
  constexpr float kTop = -190.0f, kStep = 46.0f, kBall = 36.0f, kBallStep = 40.0f;
  constexpr float kFirstBall = -470.0f, kAciertos = 160.0f, kPremio = 280.0f;
  const float ballsCentre = kFirstBall + kBallStep * (HistorialVer::kBolas - 1) * 0.5f;
  idioma.Rotular(&Label(scene, lista, "TexSorteadas", {ballsCentre, -238}, {600, 30}, "", 20),
                 Etiqueta::Sorteadas);
  idioma.Rotular(&Label(scene, lista, "TexAciertos", {kAciertos, -238}, {130, 30}, "", 18),
                 Etiqueta::Aciertos);
  idioma.Rotular(&Label(scene, lista, "TexPremio", {kPremio, -238}, {130, 30}, "", 20),
                 Etiqueta::Premio);
  for (int i = 0; i < HistorialVer::kPorPagina; ++i) {
    // Every other line lightly shaded, so the eye keeps to a line across it.
    const glm::vec4 shade{0.0f, 0.0f, 0.0f, i % 2 == 0 ? 0.06f : 0.0f};
    SceneObject& row =
        kit::Panel(scene, lista, "Fila" + std::to_string(i),
                   {-185.0f, kTop + static_cast<float>(i) * kStep}, {1070, 42}, shade);
    HistorialVer::Fila fila;
    fila.fila = &row;
    fila.sorteo = &Label(scene, row, "TexSorteo", {-425, 0}, {200, 40}, "", 19);
    fila.sorteo->SetAlignment(UiAlignment::Left);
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
    fila.aciertos = &Label(scene, row, "TexAciertos", {kAciertos + 185.0f, 0}, {130, 40}, "", 24);
    fila.premio = &Label(scene, row, "TexPremio", {kPremio + 185.0f, 0}, {130, 40}, "", 22);
    historialVer.filas.push_back(fila);
  }
}

// The counts of each number over every draw kept, laid out as the ticket's 5 x 5 cells: the
// number, and under it how often it came out.
void HistoryCounts(Scene& scene, SceneObject& frecuencia, HistorialVer& historialVer) {
  constexpr glm::vec2 kCell{58.0f, 64.0f};
  constexpr float kStepX = 64.0f, kStepY = 70.0f, kTop = -175.0f;
  for (int n = 1; n <= 25; ++n) {
    const int row = (n - 1) / 5, column = (n - 1) % 5;
    SceneObject& cell = kit::Panel(
        scene, frecuencia, std::to_string(n),
        {static_cast<float>(column - 2) * kStepX, kTop + static_cast<float>(row) * kStepY}, kCell,
        kCard);
    Label(scene, cell, "Numero", {0, -13}, {54, 30}, std::to_string(n), 22);
    historialVer.celdas.push_back(cell.Ui());
    historialVer.veces.push_back(
        &Label(scene, cell, "Veces", {0, 16}, {54, 26}, "", 16, glm::vec4(0.35f, 0.2f, 0.05f, 1)));
  }
}

}  // namespace

TicketPanels BuildTicketPanels(Scene& scene, SceneObject& canvas, CanvasUI& canvasUI,
                               Idioma& idioma) {
  AudioSystem& audio = scene.GetGame().Audio();
  TicketPanels built;
  auto& captions = built.captions;

  // ---- the places of the ticket
  SceneObject& targetCen = scene.Create("TargetCen", &canvas);
  targetCen.SetLocalPosition({kTicketCentre, 0.0f});
  SceneObject& targetIzq = scene.Create("TargetIzq", &canvas);
  targetIzq.SetLocalPosition({kTicketParked, 0.0f});

  // ---- the ticket
  SceneObject& panel = kit::Panel(scene, canvas, "Boleto", kTicketCentre, kCardSize, kNone, true);
  auto& boleto = panel.AddComponent<Boleto>();
  panel.AddAudio();
  // The backdrop sets the large ticket off from the scene behind it, and only the ticket: the
  // machine beside it stays in full view.
  SceneObject& fondo = kit::Panel(scene, panel, "Fondo", {0.0f, 0.0f}, T({680.0f, 470.0f}),
                                  glm::vec4(0, 0, 0, 0.55f));
  fondo.SetActive(false);
  kit::Panel(scene, panel, "Carta", T({0.0f, 0.0f}), kCardSize, kCard);
  captions.texApuesta =
      &Label(scene, panel, "TexApuestaNom", T({-130, -195}), T({140, 28}), "Apuesta", T(20));
  UiElement& texApuesta =
      Label(scene, panel, "TexApuesta", T({-130, -163}), T({140, 34}), "0", T(26));
  SceneObject& aciertos =
      kit::Panel(scene, panel, "TexAcierto", T({130, -180}), T({64, 52}), kGreen);
  UiElement& texAcierto = *kit::Caption(scene, aciertos, "0", T(30), glm::vec4(1.0f)).Ui();
  Cells(scene, panel, kFirstCell.y, &boleto, kT);
  SceneObject& btnJugar =
      kit::Button(scene, panel, "BtnJugar", T({0, 196}), T({170, 36}), Es(Etiqueta::Jugar), kButton,
                  {[&boleto] { boleto.BtnModoPlay(); }});
  idioma.Rotular(CaptionOf(btnJugar), Etiqueta::Jugar);
  SceneObject& btnGuardar =
      kit::Button(scene, panel, "BtnGuardar", T({190, 10}), T({30, 300}), "G\nU\nA\nR\nD\nA\nR",
                  kButton, {[&boleto] { boleto.GuardarPartida(); }});
  btnGuardar.Ui()->SetInteractable(false);
  // The save's confirmation, over the cells for two seconds.
  SceneObject& guardado = kit::Panel(scene, panel, "Guardado", T({0, -10}), T({300, 60}), kGreen);
  idioma.Rotular(kit::Caption(scene, guardado, "", T(24), glm::vec4(1.0f)).Ui(),
                 Etiqueta::Guardado);
  guardado.SetActive(false);
  captions.texGuardar = CaptionOf(btnGuardar);
  if (captions.texGuardar) captions.texGuardar->SetFontSize(T(18));

  // The warning over the cells.
  SceneObject& aviso = scene.Create("Aviso", &panel);
  aviso.SetLocalPosition({T({0.0f, -10.0f}), 0.0f});
  SceneObject& cartel = kit::Panel(scene, aviso, "Cartel", T({0, 0}), T({300, 100}), kRed);
  UiElement& texAviso = *kit::Caption(scene, cartel, "", T(24), glm::vec4(1.0f)).Ui();
  cartel.SetActive(false);
  Animator& avisoAnim = aviso.AddAnimator();
  BuildWarningAnimation(avisoAnim);

  // Random tickets, clear and the free mode: the controls that change the whole ticket, which
  // the first ball request puts away.
  SceneObject& btnAlePadre =
      kit::Panel(scene, panel, "BtnAlePadre", T({270, 0}), {T(124), kCardSize.y}, kCard);
  captions.texModoAle = &Label(scene, btnAlePadre, "TexModoAle", T({0, -190}), T({120, 50}),
                               "Modo\nAleatorio", T(16));
  for (int n = 15; n <= Boleto::kMaxMarcas; ++n) {
    // Each random ticket shows its size and its price: the price of 15 to 20 marks in view.
    const float y = T(-135.0f + static_cast<float>(n - 15) * 46.0f);
    SceneObject& button =
        kit::Button(scene, btnAlePadre, "BtnAle" + std::to_string(n), {0, y}, T({112, 40}),
                    Etiquetas::Con(Etiqueta::PrecioMarcas, 0,
                                   {std::to_string(n), FormatoF1(ApuestasPuntos::Precio(n))}),
                    kButton, {[&boleto, n] { boleto.ApuestaAleatoriaBorra(n); }});
    CaptionOf(button)->SetFontSize(T(15));
  }
  SceneObject& btnReset =
      kit::Button(scene, btnAlePadre, "BtnReset", T({0, 148}), T({100, 36}), Es(Etiqueta::Limpiar),
                  kButton, {[&boleto] { boleto.BtnReset(); }});
  idioma.Rotular(CaptionOf(btnReset), Etiqueta::Limpiar);
  SceneObject& btnModo =
      kit::Button(scene, btnAlePadre, "BtnModo", T({0, 196}), T({110, 44}), "Modo\nLibre", kButton,
                  {[&boleto] { boleto.AnimaBtn(!boleto.modo); }});
  captions.texModoLibre = CaptionOf(btnModo);
  if (captions.texModoLibre) captions.texModoLibre->SetFontSize(T(14));
  kit::Panel(scene, btnModo, "Perilla", T({-38, 0}), T({16, 16}),
             glm::vec4(0.4f, 0.4f, 0.4f, 1.0f));
  Animator& modoAnim = btnModo.AddAnimator();
  BuildToggleAnimation(modoAnim);

  // Points, price and the prize table: the paid mode's side of the ticket.
  SceneObject& btnPremioPadre =
      kit::Panel(scene, panel, "BtnPremioPadre", T({-270, 0}), {T(124), kCardSize.y}, kCard);
  captions.texPuntos =
      &Label(scene, btnPremioPadre, "TexPuntosNom", T({0, -195}), T({120, 28}), "Puntos", T(18));
  UiElement& texPuntos =
      Label(scene, btnPremioPadre, "TexPuntos", T({0, -165}), T({120, 30}), "0.0", T(22));
  texPuntos.Owner().AddAudio().SetClip(audio.LoadClip("sfx/puntos"));
  captions.texApuestas =
      &Label(scene, btnPremioPadre, "TexApuestasNom", T({0, -125}), T({120, 28}), "Apuesta", T(18));
  UiElement& texApuestas =
      Label(scene, btnPremioPadre, "TexApuestas", T({0, -95}), T({120, 30}), "0.0", T(22));
  captions.texPremio =
      &Label(scene, btnPremioPadre, "TexTablaPremio", T({0, -55}), T({120, 28}), "PREMIO", T(18));
  for (int matches = 11; matches <= 15; ++matches) {
    Label(scene, btnPremioPadre, "Premio" + std::to_string(matches),
          T({0.0f, -25.0f + static_cast<float>(matches - 11) * 28.0f}), T({120, 26}),
          std::to_string(matches) + " = " + ApuestasPuntos::TextoPremio(matches), T(15));
  }
  SceneObject& btnPublicidad =
      kit::Button(scene, btnPremioPadre, "BtnPublicidad", T({0, 180}), T({116, 76}),
                  " Consigue\n Puntos Viendo\n       Publicidad", kPurple, {});
  captions.texAvisoPubli = CaptionOf(btnPublicidad);
  if (captions.texAvisoPubli) captions.texAvisoPubli->SetFontSize(T(12));
  btnPublicidad.AddAudio().SetClip(audio.LoadClip("sfx/publicidad"));
  // Above the offer, why it was made: the price refused and the balance.
  SceneObject& rechazo =
      kit::Panel(scene, btnPremioPadre, "Rechazo", T({0, 121}), T({122, 40}), kRed);
  rechazo.SetParent(&btnPublicidad);
  UiElement& texRechazo = *kit::Caption(scene, rechazo, "", T(13), glm::vec4(1.0f)).Ui();
  btnPublicidad.SetActive(false);

  // ---- the final ticket: the points and the statistics live on an object that is never
  // hidden, so that a restart does not cut their reveal short.
  SceneObject& resultados = scene.Create("BoletoFinal", &canvas);
  auto& boletoFinal = resultados.AddComponent<BoletoFinal>();
  auto& puntos = resultados.AddComponent<ApuestasPuntos>();
  resultados.AddAudio().SetClip(audio.LoadClip("sfx/tick"));
  SceneObject& tablero =
      kit::Panel(scene, resultados, "Tablero", {1530, 520}, {600, 700}, kSheet, true);
  captions.texEstadis =
      &Label(scene, tablero, "TexEstadis", {0, -315}, {560, 44}, "ESTADISTICA", 30);
  std::vector<UiElement*> lines;
  for (const char* name :
       {"TexPrimos", "TexMulti3", "TexFibona", "TexImpar", "TexPar", "TexTotal"}) {
    const float y = -255.0f + static_cast<float>(lines.size()) * 42.0f;
    UiElement& line = Label(scene, tablero, name, {0, y}, {520, 38}, "", 26);
    line.SetAlignment(UiAlignment::Left);
    lines.push_back(&line);
  }
  // The result below the statistics; the no-prize notice below the result, covering none of it.
  SceneObject& bloque = kit::Panel(scene, tablero, "Resultado", {0, 150}, {560, 360}, kNone);
  UiElement& premiosNom = Label(scene, bloque, "PremiosNom", {0, -140}, {400, 40}, "", 30);
  captions.texAcierPremio =
      &Label(scene, bloque, "TexAciertosNom", {-130, -90}, {240, 36}, "ACIERTOS", 24);
  UiElement& texAciertos = Label(scene, bloque, "TexAciertos", {130, -90}, {240, 36}, "", 26);
  captions.texAcierGano =
      &Label(scene, bloque, "TexPremioNom", {-130, -45}, {240, 36}, "PREMIO", 24);
  UiElement& texPremio = Label(scene, bloque, "TexPremio", {130, -45}, {240, 36}, "", 26);
  captions.texAcierPunto =
      &Label(scene, bloque, "TexPuntosMiNom", {-130, 0}, {240, 36}, "PUNTOS", 24);
  UiElement& texPuntosMi = Label(scene, bloque, "TexPuntosMi", {130, 0}, {240, 36}, "", 26);
  // The checked ticket's punch beside the heading: a hole through the sheet, the scene dark
  // behind it.
  SceneObject& imgAgujero = Hole(scene, bloque, "ImgAgujero", {230, -140}, 44, kThrough);
  SceneObject& noGana = kit::Panel(scene, bloque, "NoGana", {0, 105}, {540, 150}, kRed);
  captions.texNoPremio =
      kit::Caption(scene, noGana, "Su Boleto\nNo Ha Sido\nPremiado.\nSuerte La\nProxima Vez", 22,
                   glm::vec4(1.0f))
          .Ui();
  noGana.AddAudio().SetClip(audio.LoadClip("sfx/no_gana"));
  noGana.SetActive(false);
  // The draw's number along the sheet's foot, clear of the result and its notice.
  UiElement& texSorteo = Label(scene, tablero, "TexSorteo", {0, 340}, {560, 20}, "", 18);
  tablero.SetActive(false);

  // ---- the prize presentation
  SceneObject& premiosObject = scene.Create("Premios", &canvas);
  // Above the rack, between the ticket and the statistics: the prize large, and the balance it
  // is counted into.
  premiosObject.SetLocalPosition({860.0f, 230.0f, 0.0f});
  SceneObject& destello = kit::Panel(scene, premiosObject, "Destello", {0, 0}, {560, 170}, kGold);
  UiElement& texGrande = Label(scene, destello, "Grande", {0, -28}, {540, 90}, "", 54);
  UiElement& texCuenta = Label(scene, destello, "Cuenta", {0, 50}, {540, 50}, "", 36);
  destello.SetActive(false);
  auto& audioPremios = premiosObject.AddComponent<AudioPremios>();
  auto& cuentaPremio = premiosObject.AddComponent<CuentaPremio>();
  AudioPlayer& premiosSound = premiosObject.AddAudio();
  for (int i = 0; i < 5; ++i)
    audioPremios.cliAud.push_back(audio.LoadClip("sfx/premio" + std::to_string(i)));
  Animator& premiosAnim = premiosObject.AddAnimator();
  BuildPrizeAnimation(premiosAnim, audioPremios, cuentaPremio, puntos);

  // ---- the end of a match, the advert bonus and the saved ticket's control
  auto restart = [&canvasUI] { canvasUI.BtnReinicio(); };
  SceneObject& btnNuevoJuego = kit::Button(scene, canvas, "BtnNuevoJuego", {860, 800}, {360, 90},
                                           Es(Etiqueta::NuevoJuego), kButton, {restart});
  idioma.Rotular(CaptionOf(btnNuevoJuego), Etiqueta::NuevoJuego);
  btnNuevoJuego.SetActive(false);
  // In the place of the new-match control, which a free-mode match never brings.
  SceneObject& btnGameOver = kit::Button(scene, canvas, "BtnGameOver", {860, 800}, {420, 110},
                                         Es(Etiqueta::FinDelJuego), kRed, {restart});
  idioma.Rotular(CaptionOf(btnGameOver), Etiqueta::FinDelJuego);
  btnGameOver.SetActive(false);
  SceneObject& btnCartelPubli =
      kit::Button(scene, canvas, "BtnCartelPubli", {80, 880}, {150, 80}, "+100", kPurple,
                  {[&puntos] { puntos.SumaPuntosPublicidad(); }});
  btnPublicidad.Ui()->OnPress([&puntos] { puntos.SumaPuntosPublicidad(); });
  SceneObject& btnVerBoleto =
      kit::Button(scene, canvas, "BtnVerBoleto", {80, 975}, {150, 90}, "Ver Voleto", kButton,
                  {[&canvasUI] { canvasUI.VerBoleto(); }});
  captions.texVerBoleto = CaptionOf(btnVerBoleto);
  if (captions.texVerBoleto) captions.texVerBoleto->SetFontSize(24);

  // ---- the saved-ticket viewer (the match controller hides it when it starts)
  SceneObject& panelVer =
      kit::Panel(scene, canvas, "BoletoVer", {960, 480}, {760, 680}, kSheet, true);
  SceneObject& tableroVer =
      kit::Panel(scene, panelVer, "ImgTableroVer", {-110, 20}, {420, 440}, kCard);
  auto& boletoVer = tableroVer.AddComponent<BoletoVer>();
  tableroVer.AddAudio().SetClip(audio.LoadClip("sfx/tick_ver"));
  captions.texApuestaVer =
      &Label(scene, tableroVer, "TexApuestaNom", {-120, -195}, {140, 28}, "Apuesta", 20);
  UiElement& texApuestaVer = Label(scene, tableroVer, "TexApuesta", {-20, -195}, {80, 34}, "", 26);
  SceneObject& aciertosVer =
      kit::Panel(scene, tableroVer, "TexAcierto", {150, -190}, {64, 52}, kGreen);
  UiElement& texAciertoVer = *kit::Caption(scene, aciertosVer, "", 30, glm::vec4(1.0f)).Ui();
  Cells(scene, tableroVer, -110.0f, nullptr, 1.0f);
  SceneObject& resultado = kit::Panel(scene, panelVer, "Resultado", {250, 20}, {220, 440},
                                      glm::vec4(0.9f, 0.9f, 0.9f, 1));
  captions.texResulVer =
      &Label(scene, resultado, "TexTitulo", {0, -190}, {210, 36}, "ESTADISTICA", 22);
  std::vector<UiElement*> linesVer;
  for (const char* name :
       {"TexPrimos", "TexMulti3", "TexFibona", "TexImpar", "TexPar", "TexTotal"}) {
    const float y = -130.0f + static_cast<float>(linesVer.size()) * 50.0f;
    UiElement& line = Label(scene, resultado, name, {0, y}, {210, 40}, "", 18);
    line.SetAlignment(UiAlignment::Left);
    linesVer.push_back(&line);
  }
  AudioPlayer& audResultado = resultado.AddAudio();
  audResultado.SetClip(audio.LoadClip("sfx/tick"));
  SceneObject& btnBorrar =
      kit::Button(scene, panelVer, "BtnBorrar", {-355, 20}, {40, 320}, "B\nO\nR\nR\nA\nR", kRed,
                  {[&boletoVer] { boletoVer.Borrar(); }});
  captions.texBorrar = CaptionOf(btnBorrar);
  if (captions.texBorrar) captions.texBorrar->SetFontSize(20);
  kit::Button(scene, panelVer, "BtnCerrar", {345, -305}, {56, 56}, "X", kButton,
              {[&canvasUI] { canvasUI.CerraBoleto(); }});

  // ---- the history of draws, beside the saved ticket's control, and its panel over the scene:
  // the last draws on the left, ten to a page, and how often each number came out on the right
  SceneObject& btnHistorial =
      kit::Button(scene, canvas, "BtnHistorial", {220, 975}, {110, 90}, Es(Etiqueta::Historial),
                  kButton, {[&canvasUI] { canvasUI.VerHistorial(); }});
  idioma.Rotular(CaptionOf(btnHistorial), Etiqueta::Historial);
  CaptionOf(btnHistorial)->SetFontSize(20);
  SceneObject& panelHistorial =
      kit::Panel(scene, canvas, "HistorialVer", {960, 505}, {1480, 660}, kPaper, true);
  auto& historialVer = panelHistorial.AddComponent<HistorialVer>();
  idioma.Rotular(&Label(scene, panelHistorial, "TexTitulo", {0, -290}, {600, 50}, "", 34),
                 Etiqueta::Historial);
  kit::Button(scene, panelHistorial, "BtnCerrar", {690, -285}, {56, 56}, "X", kButton,
              {kit::Call(historialVer, &HistorialVer::Cerrar)});
  SceneObject& lista = kit::Panel(scene, panelHistorial, "Lista", {0, 0}, {1480, 660}, kNone);
  HistoryLines(scene, lista, idioma, historialVer);
  SceneObject& btnAnterior =
      kit::Button(scene, lista, "BtnAnterior", {-330, 285}, {70, 50}, "◀", kButton,
                  {kit::Call(historialVer, &HistorialVer::PaginaAnterior)});
  UiElement& texPagina = Label(scene, lista, "TexPagina", {-185, 285}, {160, 40}, "", 24);
  SceneObject& btnSiguiente =
      kit::Button(scene, lista, "BtnSiguiente", {-40, 285}, {70, 50}, "▶", kButton,
                  {kit::Call(historialVer, &HistorialVer::PaginaSiguiente)});
  SceneObject& frecuencia =
      kit::Panel(scene, panelHistorial, "Frecuencia", {555, 0}, {340, 660}, kNone);
  idioma.Rotular(&Label(scene, frecuencia, "TexVeces", {0, -238}, {340, 30}, "", 18),
                 Etiqueta::HistorialVeces);
  HistoryCounts(scene, frecuencia, historialVer);
  UiElement& texTotal = Label(scene, frecuencia, "TexTotal", {0, 170}, {320, 34}, "", 22);
  SceneObject& vacio = kit::Panel(scene, panelHistorial, "Vacio", {0, 0}, {1000, 160}, kNone);
  idioma.Rotular(kit::Caption(scene, vacio, "", 30, kInk).Ui(), Etiqueta::HistorialVacio);

  // ---- wiring
  boleto.scrApuestaPunto = &puntos;
  boleto.TargetCen = &targetCen;
  boleto.TargetIzq = &targetIzq;
  boleto.btnModo = &btnModo;
  boleto.btnPlay = &btnJugar;
  boleto.fondo = &fondo;
  boleto.btnPremioPadre = &btnPremioPadre;
  boleto.btnGuardar = &btnGuardar;
  boleto.btnVerBoleto = &btnVerBoleto;
  boleto.texAcierto = &texAcierto;
  boleto.texApuesta = &texApuesta;
  boleto.aniBtn = &modoAnim;
  boleto.aviso = &avisoAnim;
  boleto.texAviso = &texAviso;
  boleto.texRechazo = &texRechazo;
  boleto.guardado = &guardado;
  boleto.cliRompe = audio.LoadClip("sfx/boleto_rompe");
  boleto.cliGana = audio.LoadClip("sfx/boleto_gana");
  boleto.cliError = audio.LoadClip("sfx/boleto_error");
  boleto.cliBtnOn = audio.LoadClip("sfx/boleto_on");
  boleto.cliBtnOff = audio.LoadClip("sfx/boleto_off");

  puntos.btnNuevoJuego = &btnNuevoJuego;
  puntos.btnPublicidad = &btnPublicidad;
  puntos.noGana = &noGana;
  puntos.btnCartelPubli = &btnCartelPubli;
  puntos.btnGameOver = &btnGameOver;
  puntos.scrBoleto = &boleto;
  puntos.premiosNom = &premiosNom;
  puntos.anPremios = &premiosAnim;
  puntos.imgAgujero = &imgAgujero;
  puntos.texAciertosNom = captions.texAcierPremio;
  puntos.texAciertos = &texAciertos;
  puntos.texPremioNom = captions.texAcierGano;
  puntos.texPremio = &texPremio;
  puntos.texPuntosMi = &texPuntosMi;
  puntos.texPuntosMiNom = captions.texAcierPunto;
  puntos.texPuntos = &texPuntos;
  puntos.texApuestas = &texApuestas;

  boletoFinal.boleto = &tablero;
  boletoFinal.texPrimos = lines[0];
  boletoFinal.texMulti3 = lines[1];
  boletoFinal.texFibona = lines[2];
  boletoFinal.texImpar = lines[3];
  boletoFinal.texPar = lines[4];
  boletoFinal.texTotal = lines[5];
  boletoFinal.texSorteo = &texSorteo;
  boletoFinal.texNomResultado = captions.texEstadis;
  boletoFinal.scrBoleto = &boleto;

  audioPremios.scrApuestasPuntos = &puntos;
  cuentaPremio.scrApuestasPuntos = &puntos;
  cuentaPremio.texGrande = &texGrande;
  cuentaPremio.texCuenta = &texCuenta;
  cuentaPremio.texSaldo = &texPuntos;
  cuentaPremio.texSaldoFinal = &texPuntosMi;
  audioPremios.audMi = &premiosSound;

  boletoVer.resultado = &resultado;
  boletoVer.audResultado = &audResultado;
  boletoVer.btnVerBoleto = &btnVerBoleto;
  boletoVer.texAcierto = &texAciertoVer;
  boletoVer.texApuesta = &texApuestaVer;
  boletoVer.texTitulo = captions.texResulVer;
  boletoVer.texPrimos = linesVer[0];
  boletoVer.texMulti3 = linesVer[1];
  boletoVer.texFibona = linesVer[2];
  boletoVer.texImpar = linesVer[3];
  boletoVer.texPar = linesVer[4];
  boletoVer.texTotal = linesVer[5];

  historialVer.btnHistorial = &btnHistorial;
  historialVer.lista = &lista;
  historialVer.frecuencia = &frecuencia;
  historialVer.vacio = &vacio;
  historialVer.btnAnterior = &btnAnterior;
  historialVer.btnSiguiente = &btnSiguiente;
  historialVer.texPagina = &texPagina;
  historialVer.texTotal = &texTotal;

  built.boleto = &boleto;
  built.panelBoleto = &panel;
  built.btnAlePadre = &btnAlePadre;
  built.puntos = &puntos;
  built.boletoFinal = &boletoFinal;
  built.audioPremios = &audioPremios;
  built.boletoVer = &boletoVer;
  built.panelVer = &panelVer;
  built.btnNuevoJuego = &btnNuevoJuego;
  built.historialVer = &historialVer;
  return built;
}

}  // namespace bombo
