/*
 * Plays a whole match through the scene's own buttons and records what the extractor takes. Each
 * wait runs frames through the driver, and its condition doubles as the place where the caller's
 * hook and the mixing sample are run. A missing object, or a button that cannot be used in time,
 * ends the match early with finished still false.
 */
#include "scenes/AutoMatch.h"

#include <string>

#include "drum/SacaBola.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "ticket/Boleto.h"

namespace bombo {

bool AutoMatch::PressWhenShown(const char* button, double maxGameSeconds) {
  Scene& scene = *game_.CurrentScene();
  SceneObject* object = scene.Find(std::string("Canvas/") + button);
  if (!object || !object->Ui()) return false;
  const bool shown = driver_.RunUntil(
      [this, object] {
        Watch();
        return object->ActiveInHierarchy() && object->Ui()->Interactable();
      },
      maxGameSeconds);
  return shown && object->Ui()->Press();
}

AutoMatch::Result AutoMatch::Play(double maxGameSeconds, std::function<void()> everyFrame) {
  everyFrame_ = std::move(everyFrame);
  Result result;
  Scene& scene = *game_.CurrentScene();
  SceneObject* extractor = scene.Find("SacaBola");
  auto* saca = extractor ? extractor->GetComponent<SacaBola>() : nullptr;
  auto* ticket =
      scene.Find("Canvas/Boleto") ? scene.Find("Canvas/Boleto")->GetComponent<Boleto>() : nullptr;
  if (!saca || !ticket) return result;

  const double start = game_.Clock().Now();
  if (!PressWhenShown("BtnPlay", maxGameSeconds)) return result;
  ticket->modo = true;
  if (!PressWhenShown("BtnAuto", maxGameSeconds)) return result;

  const Handle<SceneObject> ballSet(scene.FindWithTag("bolaPadre"));
  std::vector<Handle<SceneObject>> taken;
  auto allRacked = [&] {
    // Taking the fifteenth ball is not enough: the match ends once all of them carry the racked
    // tag.
    if (taken.size() < 15) return false;
    for (const auto& ball : taken)
      if (!ball || ball.Get()->Tag() != "bolaOff") return false;
    return true;
  };
  // The time limit applies to each of the three waits separately, so 600 allows up to 1800 for the
  // match.
  result.finished = driver_.RunUntil(
      [&] {
        Watch();
        if (const SceneObject* set = ballSet.Get()) result.mixing.Sample(*set);
        SceneObject* ball = saca->bola.Get();
        // The extractor holds a ball over many frames; comparing it with the last one taken notes
        // it once.
        if (ball && (taken.empty() || taken.back().Get() != ball)) {
          taken.emplace_back(ball);
          result.draw.push_back(std::stoi(ball->Name()));
        }
        return allRacked();
      },
      maxGameSeconds);
  result.gameSeconds = game_.Clock().Now() - start;
  return result;
}

}  // namespace bombo
