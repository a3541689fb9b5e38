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
#include "ticket/AudioPremios.h"
#include "ticket/CuentaPremio.h"

namespace bombo {

using namespace ticket_kit;
using kit::CaptionOf;
using kit::Es;

namespace {

// The prize presentation. "premios" 1: the flash grows with the prize in it, large, the prize is
// shown as a number on the result, and a second later the second phase is asked for. 2: the
// prize is counted into the balance over two seconds with the presentation's ticks, the winning
// sound credits it as the count ends (the one event that does), the new-match control is asked
// for, and the presentation ends.
void BuildPremiosAnimation(Animator& anim, AudioPremios& premios, CuentaPremio& cuenta,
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

}  // namespace

// The prize presentation.
PremiosPanel BuildPremios(Scene& scene, SceneObject& canvas, ApuestasPuntos& puntos) {
  AudioSystem& audio = scene.GetGame().Audio();
  SceneObject& premiosObject = scene.Create("Premios", &canvas);
  // Above the rack, between the ticket and the statistics, with room above it under the strip of
  // drawn numbers for a big win's headline: the prize large, and the balance it is counted into.
  premiosObject.SetLocalPosition({860.0f, 300.0f, 0.0f});
  SceneObject& destello = kit::Panel(scene, premiosObject, "Destello", {0, 0}, {560, 170}, kGold);
  UiElement& texGrande =
      kit::CaptionPanel(scene, destello, "Grande", {0, -28}, {540, 90}, "", 54, kInk);
  UiElement& texCuenta =
      kit::CaptionPanel(scene, destello, "Cuenta", {0, 50}, {540, 50}, "", 36, kInk);
  // The rim of light the celebration lights round the inside of the panel, clear of its texts,
  // in the prize's colours: its four sides, each placed and sized by the celebration.
  SceneObject& halo = scene.Create("Halo", &destello);
  for (const char* side : {"Arriba", "Abajo", "Izquierda", "Derecha"})
    kit::Panel(scene, halo, side, {0, 0}, {0, 0}, kGold);
  halo.SetActive(false);
  destello.SetActive(false);
  auto& audioPremios = premiosObject.AddComponent<AudioPremios>();
  auto& cuentaPremio = premiosObject.AddComponent<CuentaPremio>();
  AudioPlayer& premiosSound = premiosObject.AddAudio();
  for (int i = 0; i < 5; ++i)
    audioPremios.cliAud.push_back(audio.LoadClip("sfx/premio" + std::to_string(i)));
  Animator& premiosAnim = premiosObject.AddAnimator();
  BuildPremiosAnimation(premiosAnim, audioPremios, cuentaPremio, puntos);
  PremiosPanel built;
  built.audioPremios = &audioPremios;
  built.cuentaPremio = &cuentaPremio;
  built.sound = &premiosSound;
  built.anim = &premiosAnim;
  built.texGrande = &texGrande;
  built.texCuenta = &texCuenta;
  return built;
}

}  // namespace bombo
