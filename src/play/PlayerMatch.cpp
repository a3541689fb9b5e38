/*
 * Drives a whole match through the on-screen controls, running the game between presses until each
 * expected state appears. Play works through the stages in a fixed order and fills the Result on
 * the way; a stage that fails or times out returns at once, with finished still false and the
 * fields gathered so far kept. Most presses go through PressWhenUsable, which waits for the
 * control first. The outcome is read from the scene's components and the stored preferences.
 */
#include "play/PlayerMatch.h"

#include <algorithm>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "drum/SacaBola.h"
#include "platform/anim/Animator.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "play/Controls.h"
#include "results/BoletoFinal.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"
#include "scenes/TituloScene.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Boleto.h"

namespace bombo {

namespace {

// Bounds in game seconds for each step; a match that takes longer is reported unfinished.
constexpr double kStepBound = 120.0;
// One wait covers the taking of all fifteen balls, hence the longer bound.
constexpr double kDrawBound = 900.0;

bool Shown(SceneObject* object) {
  return object && object->ActiveInHierarchy();
}

int BallNumber(const SceneObject& ball) {
  return keys::BallNumber(ball.Name());
}

}  // namespace

// Fails at once when the path finds nothing; only an object that already exists is waited for.
bool PlayerMatch::PressWhenUsable(std::string_view path, double maxGameSeconds) {
  Scene* scene = game_.CurrentScene();
  SceneObject* object = scene ? scene->Find(path) : nullptr;
  if (!object) return false;
  // The button may be destroyed while the game runs. The handle then turns empty, which ends the
  // wait early and makes the press fail.
  const Handle<SceneObject> button(object);
  if (!driver_.RunUntil([&] { return !button || Controls::TakesPresses(button.Get()); },
                        maxGameSeconds))
    return false;
  return button && Controls::PressIfTaken(button.Get());
}

PlayerMatch::Result PlayerMatch::Play(const Options& options) {
  Result result;
  if (!game_.CurrentScene()) {
    game_.LoadScene(kFirstScene);
    // If the opening scene leaves no current scene, the match goes straight to the game scene.
    if (!game_.CurrentScene()) game_.LoadScene(kJuego);
  }
  if (!game_.CurrentScene()) return result;
  if (game_.CurrentScene()->Name() == kTitulo) {
    result.fromTitle = true;
    if (!PressWhenUsable("Canvas/BtnPlay", kStepBound)) return result;
    const bool arrived = driver_.RunUntil(
        [&] { return game_.CurrentScene() && game_.CurrentScene()->Name() == kJuego; }, kStepBound);
    if (!arrived) return result;
  }
  // Taken only after the title scene has been left, because the reference and the component
  // pointers found through it are used until the end.
  Scene& scene = *game_.CurrentScene();
  if (scene.Name() != kJuego) return result;
  Prefs& prefs = game_.GetPrefs();
  SceneObject* ticketObject = scene.Find("Canvas/Boleto");
  SceneObject* results = scene.Find("Canvas/BoletoFinal");
  SceneObject* extractor = scene.Find("SacaBola");
  auto* boleto = ticketObject ? ticketObject->GetComponent<Boleto>() : nullptr;
  auto* puntos = results ? results->GetComponent<ApuestasPuntos>() : nullptr;
  auto* boletoFinal = results ? results->GetComponent<BoletoFinal>() : nullptr;
  auto* saca = extractor ? extractor->GetComponent<SacaBola>() : nullptr;
  if (!boleto || !puntos || !boletoFinal || !saca) return result;
  // Read before anything is pressed, so the ticket's cost has not yet been taken from it.
  result.balanceBefore = prefs.GetFloat(keys::Puntos);
  result.seed = game_.DrawSeed();

  // The drum, then the ticket once the camera has brought up the match buttons.
  if (!PressWhenUsable(Controls::kPlay.path, kStepBound)) return result;
  if (!driver_.RunUntil([&] { return Shown(scene.Find(Controls::kManual.path)); }, kStepBound))
    return result;

  const std::string cells = "Canvas/Boleto/";
  const std::string toggle = "Canvas/Boleto/BtnAlePadre/BtnModo";
  auto tapAll = [&] {
    // A cell that cannot be pressed is passed over; the ticket reported is read from the
    // preferences later, so it shows what was really marked.
    for (int n : options.ticket.marks) PressWhenUsable(cells + std::to_string(n), kStepBound);
  };
  auto playFree = [&] {
    // The toggle is pressed only when the mode is off, and freeMode then records the mode found,
    // not the one asked for.
    if (!boleto->modo) PressWhenUsable(toggle, kStepBound);
    result.freeMode = boleto->modo;
    tapAll();
  };
  switch (options.ticket.kind) {
    case Ticket::Kind::Free:
      playFree();
      break;
    case Ticket::Kind::Marks:
      tapAll();
      // A balance that cannot pay for the ticket leaves the free mode.
      if (boleto->counApuesta < Boleto::kMinMarcas) playFree();
      break;
    case Ticket::Kind::Random: {
      const int n = options.ticket.random;
      PressWhenUsable(cells + "BtnAlePadre/BtnAle" + std::to_string(n), kStepBound);
      // The request was not accepted, so the match goes on in free mode, with whatever cells
      // options.ticket.marks lists.
      if (boleto->apuestaAle != n) {
        playFree();
        break;
      }
      // The random marks may take time to appear; going on earlier would read an incomplete
      // ticket.
      if (!driver_.RunUntil([&] { return boleto->counApuesta == boleto->apuestaAle; }, kStepBound))
        return result;
      break;
    }
  }
  if (!boleto->modo) result.price = puntos->apuesta;
  // Counting upwards leaves the ticket sorted, which the binary search for matches below relies
  // on.
  for (int n = 1; n <= 25; ++n)
    if (prefs.GetInt(keys::preApuesta(n)) == 1) result.ticket.push_back(n);

  // The ticket to its place, then the automatic drawing.
  if (!PressWhenUsable(cells + "BtnJugar", kStepBound)) return result;
  if (!driver_.RunUntil([&] { return !boleto->mover; }, kStepBound)) return result;
  if (!PressWhenUsable(Controls::kAuto.path, kStepBound)) return result;

  std::vector<Handle<SceneObject>> taken;
  auto allRacked = [&] {
    // Taking the fifteenth ball is not the end: each one must also have been retagged "bolaOff",
    // or the run would stop with balls still on their way.
    if (taken.size() < 15) return false;
    return std::all_of(taken.begin(), taken.end(),
                       [](const auto& ball) { return ball && ball.Get()->Tag() == "bolaOff"; });
  };
  const bool drawn = driver_.RunUntil(
      [&] {
        SceneObject* ball = saca->bola.Get();
        // A ball stays in the hold over many checks, so it is added only when it differs from the
        // last one taken.
        if (ball && (taken.empty() || taken.back().Get() != ball)) {
          taken.emplace_back(ball);
          result.draw.push_back(BallNumber(*ball));
        }
        return allRacked();
      },
      kDrawBound);
  if (!drawn) return result;
  for (int n : result.draw)
    if (std::binary_search(result.ticket.begin(), result.ticket.end(), n))
      result.matches.push_back(n);

  // The statistics, the save once it opens, and the result to its end.
  SceneObject* btnGuardar = boleto->btnGuardar;
  SceneObject* gameOver = puntos->btnGameOver;
  SceneObject* noGana = puntos->noGana;
  SceneObject* nuevoJuego = puntos->btnNuevoJuego;
  Animator* presentation = puntos->anPremios;
  const bool ended = driver_.RunUntil(
      [&] {
        // Tried again at each check until the press is taken; while a requested save is
        // outstanding, the match does not count as ended.
        if (options.save && !result.saved && Controls::TakesPresses(btnGuardar))
          result.saved = btnGuardar->Ui()->Press();
        if (options.save && !result.saved) return false;
        // There are three endings: the game-over control in free mode, the no-win notice, or,
        // after a win, the new-game control together with the animator's "premios" back at 0.
        if (boleto->modo) return Shown(gameOver);
        if (Shown(noGana)) return true;
        return Shown(nuevoJuego) && presentation && presentation->GetInt("premios") == 0;
      },
      kStepBound);
  if (!ended) return result;
  // A missing line adds an empty text, so the entries keep their positions.
  for (UiElement* line : {boletoFinal->texPrimos, boletoFinal->texMulti3, boletoFinal->texFibona,
                          boletoFinal->texImpar, boletoFinal->texPar, boletoFinal->texTotal})
    result.statistics.push_back(line ? line->Text() : "");
  if (!boleto->modo) {
    // A prize is reported from 11 matches up; with 10 the result is 0 whatever premio holds.
    result.prize = puntos->acierto >= 11 ? puntos->premio : 0;
    result.prizeText = puntos->strPremio;
  }
  result.balanceAfter = prefs.GetFloat(keys::Puntos);
  result.finished = true;
  return result;
}

}  // namespace bombo
