#include "play/AutoMatch.h"

#include <algorithm>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "drum/RotarPalas.h"
#include "drum/SacaBola.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "play/Controls.h"
#include "play/TakenBalls.h"
#include "ticket/Boleto.h"

namespace bombo {

namespace {

constexpr int kTicketSize = 15;
constexpr int kDrawn = 15;
// The automatic drawing is asked for this many steps (12 s) after Play, once the ticket is in
// play: a fixed count, because the way there (the camera's move, the ticket's slide) is longer
// on an upright screen than on a wide one (about 10 s against 9.5), and the draw must not
// depend on the window.
constexpr std::uint64_t kAutoAfterPlay = 600;

}  // namespace

AutoMatch::AutoMatch(Game& game, HeadlessDriver& driver) : AutoMatch(game) {
  driver_ = &driver;
}

AutoMatch::AutoMatch(Game& game, std::function<void(const Result&)> onEnd)
    : game_(game), scene_(game.CurrentScene()), onEnd_(std::move(onEnd)) {
  start_ = game_.Clock().Now();
  result_.seed = game_.DrawSeed();
  SceneObject* ticketObject = scene_ ? scene_->Find("Canvas/Boleto") : nullptr;
  Boleto* boleto = ticketObject ? ticketObject->GetComponent<Boleto>() : nullptr;
  SceneObject* extractor = scene_ ? scene_->Find("SacaBola") : nullptr;
  if (!boleto || !extractor || !extractor->GetComponent<SacaBola>()) return;
  if (SceneObject* palas = scene_->Find("Palas")) rotor_ = palas->GetComponent<RotarPalas>();

  const std::string cells = "Canvas/Boleto/";
  moves_ = {
      [this] {
        playPressed_ = game_.DrawSteps();
        return Controls::PressIfTaken(*scene_, Controls::kPlay.path);
      },
      // The ticket once the camera has brought up the match buttons.
      [this] { return Shown(Controls::kManual.path); },
      [this, boleto, cells] {
        return boleto->modo || Controls::PressIfTaken(*scene_, cells + "BtnAlePadre/BtnModo");
      },
      [this, cells] {
        return Controls::PressIfTaken(*scene_,
                                      cells + "BtnAlePadre/BtnAle" + std::to_string(kTicketSize));
      },
      [boleto] { return boleto->apuestaAle == kTicketSize && boleto->counApuesta == kTicketSize; },
      [this, cells] { return Controls::PressIfTaken(*scene_, cells + "BtnJugar"); },
      [this] { return game_.DrawSteps() >= playPressed_ + kAutoAfterPlay; },
      [this] { return Controls::PressIfTaken(*scene_, Controls::kAuto.path); },
  };
  game_.WatchSteps([this] { OnStep(); });
}

AutoMatch::~AutoMatch() {
  game_.WatchSteps({});
}

bool AutoMatch::Shown(std::string_view path) const {
  SceneObject* object = scene_->Find(path);
  return object && object->ActiveInHierarchy();
}

void AutoMatch::OnStep() {
  // Another scene, or the match already over: nothing more to press.
  if (result_.finished || game_.CurrentScene() != scene_ || moves_.empty()) return;
  if (everyStep_) everyStep_();
  const bool opened = !result_.draw.empty();
  Record();
  SampleOrder();
  if (rotor_ && !opened && !result_.draw.empty())
    result_.mixing.AddFirstOpening(rotor_->tiempoMezcla);
  if (move_ < moves_.size()) {
    if (moves_[move_]()) ++move_;
    if (move_ == moves_.size()) ballSet_ = Handle<SceneObject>(scene_->FindWithTag("bolaPadre"));
    return;
  }
  if (const SceneObject* set = ballSet_.Get()) result_.mixing.Sample(*set);
  if (result_.draw.size() < kDrawn) return;  // spares the search below on every other step
  const auto taken = scene_->FindAllWithTag("bolaOff");
  if (taken.size() < kDrawn) return;
  for (int n = 1; n <= 25; ++n)
    if (game_.GetPrefs().GetInt(keys::preApuesta(n)) == 1) result_.ticket.push_back(n);
  result_.gameSeconds = game_.Clock().Now() - start_;
  result_.finished = true;
  if (onEnd_) onEnd_(result_);
}

void AutoMatch::Record() {
  TakenBalls::Note(*scene_, result_.draw);
}

// Once a step the paddles have stirred the loaded drum further: standing paddles between balls of
// the turns mode leave the order as it is.
void AutoMatch::SampleOrder() {
  if (!rotor_) return;
  if (!loaded_) loaded_ = Handle<SceneObject>(scene_->FindWithTag("bolaPadre"));
  const SceneObject* set = loaded_.Get();
  if (!set || rotor_->tiempoMezcla <= stirred_) return;
  stirred_ = rotor_->tiempoMezcla;
  result_.mixing.SampleOrder(*set, stirred_);
}

AutoMatch::Result AutoMatch::Play(double maxGameSeconds, std::function<void()> everyStep) {
  everyStep_ = std::move(everyStep);
  if (driver_ && !moves_.empty()) driver_->RunUntil([this] { return Finished(); }, maxGameSeconds);
  if (!result_.finished) result_.gameSeconds = game_.Clock().Now() - start_;
  return result_;
}

std::string AutoMatch::Listed(std::uint64_t seed, const std::vector<int>& draw) {
  return TakenBalls::Listed("seed", seed, draw);
}

}  // namespace bombo
