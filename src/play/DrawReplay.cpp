/*
 * Replays a kept draw by rewinding its settings, marking its ticket and pressing each kept control
 * at its recorded step. Prepare must run before the scene loads; the constructor then puts up the
 * notice, presses what is already due and registers OnStep as the game's step watcher. From there
 * OnStep drives everything: it marks the ticket once, works through the kept presses with next_,
 * and collects the numbers in result_ until the match ends. WhyNot uses the same machinery on a
 * private game to judge a draw kept without a physics fingerprint.
 */
#include "play/DrawReplay.h"

#include <algorithm>
#include <utility>

#include "core/Keys.h"
#include "core/Log.h"
#include "core/PinnedDraws.h"
#include "core/Prefs.h"
#include "drum/SacaBola.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "play/Controls.h"
#include "play/TakenBalls.h"
#include "presentation/Disposicion.h"
#include "presentation/Etiquetas.h"
#include "presentation/Idioma.h"
#include "scenes/JuegoScene.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "ticket/Boleto.h"

namespace bombo {

namespace {

constexpr int kDrawn = 15;

// The setting a button stepping through `range` showed `presses` presses before it showed
// `after`.
int Before(int after, long presses, const keys::IntRange& range) {
  const long settings = range.Count();
  // Steps back around the range. With settings 1 to 3, an end at 1 after two presses gives (0 - 2)
  // % 3 = -2, raised to 1, so the start was 2. The remainder can be negative in C++, hence the
  // correction on the next line.
  const long back = (static_cast<long>(after - range.min) - presses) % settings;
  return range.min + static_cast<int>(back < 0 ? back + settings : back);
}

// The scene's layout, which keeps a row for the notice upright.
const Disposicion* LayoutOf(Scene* scene) {
  SceneObject* canvas = scene ? scene->Find("Canvas") : nullptr;
  return canvas ? canvas->GetComponent<Disposicion>() : nullptr;
}

Boleto* TicketOf(Scene* scene) {
  SceneObject* object = scene ? scene->Find("Canvas/Boleto") : nullptr;
  return object ? object->GetComponent<Boleto>() : nullptr;
}

}  // namespace

bool DrawReplay::Replayable(const FinishedDraw& kept) {
  // A draw without a fingerprint passes here; only WhyNot goes on to play it as a trial.
  return kept.presses && !kept.damaged &&
         (!kept.physics || *kept.physics == PinnedDraws::Fingerprint());
}

std::optional<std::string> DrawReplay::WhyNot(const FinishedDraw& kept) {
  if (!kept.presses) return "it was kept without the presses that decided it";
  if (kept.damaged) return "it is damaged in the save file (its row no longer matches its checksum)";
  if (kept.physics) {
    if (*kept.physics != PinnedDraws::Fingerprint()) return kOtherPhysics;
    return std::nullopt;
  }
  // The trial has its own log, preferences and game, so it leaves the player's untouched. Its
  // settings go in before LoadScene, as Prepare requires.
  Log log;
  Prefs prefs(log);
  Prepare(prefs, kept);
  Game game(log, prefs, kept.seed);
  AddScenes(game);
  game.LoadScene(kJuego);
  HeadlessDriver driver(game);
  // The temporary replay is destroyed at the end of this statement, which clears its step watcher
  // while the game still exists. A trial that runs out of time is unfinished and counts as other
  // physics.
  const auto played = DrawReplay(game, driver, kept).Play();
  if (played.finished && played.draw == kept.numbers) return std::nullopt;
  return kOtherPhysics;
}

void DrawReplay::Prepare(Prefs& prefs, const FinishedDraw& kept) {
  auto count = [&](std::string_view control) {
    // Without presses there is nothing to rewind, so the settings the draw ended with are used.
    if (!kept.presses) return 0L;
    return static_cast<long>(
        std::count_if(kept.presses->begin(), kept.presses->end(),
                      [&](const DrawPress& p) { return p.control == control; }));
  };
  prefs.SetInt(keys::SpeedJuego, Before(kept.speed, count(presses::kSpeed), keys::kSpeedRange));
  prefs.SetInt(keys::Vueltas, Before(kept.turns, count(presses::kTurns), keys::kTurnsRange));
}

void DrawReplay::TakeSettings(Prefs& prefs, const Prefs& player) {
  for (const keys::Key& key : {keys::IdiomaSelec, keys::BtnAudio, keys::BtnFx, keys::VolumenIni})
    prefs.SetInt(key, player.GetInt(key));
  for (const keys::Key& key : {keys::VolumenTotal, keys::VolumenAudio, keys::VolumenFx})
    prefs.SetFloat(key, player.GetFloat(key));
}

DrawReplay::DrawReplay(Game& game, HeadlessDriver& driver, FinishedDraw kept)
    : DrawReplay(game, std::move(kept)) {
  // Set after the other constructor has finished, so the first due presses are made before any
  // driver is known.
  driver_ = &driver;
}

DrawReplay::DrawReplay(Game& game, FinishedDraw kept, std::function<void(const Result&)> onEnd,
                       std::function<void()> onLeave, std::optional<std::string> refusal)
    : game_(game),
      scene_(game.CurrentScene()),
      kept_(std::move(kept)),
      onEnd_(std::move(onEnd)),
      onLeave_(std::move(onLeave)) {
  result_.seed = game_.DrawSeed();
  if (scene_ && refusal) {
    // Said, and nothing pressed: the machine stands still under the notice.
    game_.GetLog().Info("Replay: draw " + std::to_string(kept_.seed) +
                        " cannot be played again: " + *refusal);
    // Returning after this leaves no watcher registered, so OnStep never runs for a refused draw
    // and the notice keeps this first placement.
    ShowNotice(true);
    return;
  }
  // PressDue dereferences the kept presses without a check and relies on this return.
  if (!scene_ || !kept_.presses) return;
  ShowNotice(false);
  // A press before the scene's first step (a player's Play as soon as the scene shows) falls
  // due at once.
  PressDue();
  game_.WatchSteps([this] { OnStep(); });
}

DrawReplay::~DrawReplay() {
  // The watcher captures this object, so it must be removed before the object goes; the game must
  // therefore outlive the replay.
  game_.WatchSteps({});
}

// Over the strip of drawn numbers, in the language the flags choose, on a sheet over the whole
// screen that takes every press: far larger than the reference screen, so that it covers a
// window of any shape, whose edges the layout puts controls at.
void DrawReplay::ShowNotice(bool refused) {
  SceneObject* canvas = scene_->Find("Canvas");
  if (!canvas) return;
  // The sheet does not stop the replay's own presses: Controls looks up a button by path and tests
  // only that it is shown and interactable, not what covers it.
  SceneObject& sheet =
      kit::Panel(*scene_, *canvas, "Repeticion", {960, 540}, {20000, 20000}, glm::vec4(0.0f), true);
  UiElement& notice = kit::CaptionPanel(*scene_, sheet, "Aviso", {0, -375}, {440, 56}, "", 28,
                                        glm::vec4(1.0f, 0.85f, 0.2f, 1.0f));
  SceneObject* leave =
      onLeave_ ? &kit::Button(*scene_, sheet, "BtnSalir", {500, -375}, {56, 56}, "X",
                              glm::vec4(0.95f, 0.78f, 0.20f, 1.0f), {[this] { onLeave_(); }})
               : nullptr;
  notice_.emplace(*notice.Owner().Parent(), leave);  // the panel that holds the caption
  notice_->Colocar(game_.Screen(), LayoutOf(scene_));
  SceneObject* idioma = canvas->Find("Idioma");
  const Etiqueta says = refused ? Etiqueta::OtraFisica : Etiqueta::Repeticion;
  // With the language component present the caption is handed to it; otherwise the text of
  // language 0 is set once.
  if (auto* languages = idioma ? idioma->GetComponent<Idioma>() : nullptr)
    languages->Rotular(&notice, says);
  else
    notice.SetText(std::string(Etiquetas::Texto(says, 0)));
}

bool DrawReplay::PressControl(const std::string& control) {
  const std::string_view path = Controls::PathOf(control);
  // A name that belongs to no control gives an empty path and counts as a refused press.
  return !path.empty() && Controls::PressIfTaken(*scene_, path);
}

// The kept marks, tapped as a player taps them, in the free mode; then the ticket to its place.
bool DrawReplay::MarkTicket() {
  Boleto* boleto = TicketOf(scene_);
  SceneObject* cells = scene_->Find("Canvas/Boleto");
  // False makes OnStep try again at the next step, so nothing is marked until the ticket is there
  // and in the free mode.
  if (!boleto || !cells || !cells->ActiveInHierarchy()) return false;
  if (!boleto->modo) Controls::PressIfTaken(*scene_, "Canvas/Boleto/BtnAlePadre/BtnModo");
  if (!boleto->modo) return false;
  for (int n : kept_.marks)
    if (game_.GetPrefs().GetInt(keys::preApuesta(n)) != 1)
      Controls::PressIfTaken(*scene_, "Canvas/Boleto/" + std::to_string(n));
  Controls::PressIfTaken(*scene_, "Canvas/Boleto/BtnJugar");
  return true;
}

void DrawReplay::PressDue() {
  const auto& presses = *kept_.presses;
  // Expects the presses in ascending step order, since it stops at the first one not yet due. At
  // step 120, a press kept for 120 is made now, while one kept for 118 is too late and is listed
  // as refused without being pressed. Either way next_ moves on, so no press is tried twice.
  for (; next_ < presses.size() && presses[next_].step <= game_.DrawSteps(); ++next_)
    if (presses[next_].step < game_.DrawSteps() || !PressControl(presses[next_].control))
      result_.refused.push_back(std::to_string(presses[next_].step) + ":" + presses[next_].control);
}

void DrawReplay::OnStep() {
  // After a scene change scene_ is only compared, never used.
  if (game_.CurrentScene() != scene_) return;
  // Placed again at each step, even after the end, so that it follows changes of the screen or
  // layout.
  if (notice_) notice_->Colocar(game_.Screen(), LayoutOf(scene_));
  if (result_.finished) return;
  if (!marked_) {
    // The Manual button being shown is the sign that the ticket can be marked.
    SceneObject* manual = scene_->Find(Controls::kManual.path);
    if (manual && manual->ActiveInHierarchy()) marked_ = MarkTicket();
  }
  PressDue();
  Record();
  // The size of the draw is tested first, which spares the tag search until fifteen numbers are
  // noted; the match ends only when fifteen balls also carry the tag.
  if (result_.draw.size() < kDrawn || scene_->FindAllWithTag("bolaOff").size() < kDrawn) return;
  // Set before the callback, so that Finished() is already true inside it and later steps cannot
  // call it again.
  result_.finished = true;
  if (onEnd_) onEnd_(result_);
}

void DrawReplay::Record() {
  TakenBalls::Note(*scene_, result_.draw);
}

DrawReplay::Result DrawReplay::Play(double maxGameSeconds) {
  // Without a driver this returns at once with the result so far, as the game's own frames advance
  // the replay.
  if (driver_ && kept_.presses) driver_->RunUntil([this] { return Finished(); }, maxGameSeconds);
  return result_;
}

std::string DrawReplay::Listed(std::uint64_t seed, const std::vector<int>& draw) {
  return TakenBalls::Listed("draw", seed, draw);
}

}  // namespace bombo
