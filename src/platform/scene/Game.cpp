#include "platform/scene/Game.h"

#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiInput.h"

namespace bombo {

Game::Game(Log& log, Prefs& prefs, std::uint64_t seed, std::unique_ptr<AudioBackend> audio,
           std::filesystem::path resources)
    : log_(log),
      prefs_(prefs),
      random_(seed),
      drawRandom_(seed),
      seed_(seed),
      drawSeed_(seed),
      resources_(std::move(resources)),
      audio_(std::make_unique<AudioSystem>(
          audio ? std::move(audio) : std::make_unique<SilentAudioBackend>(), resources_)) {}

Game::~Game() {
  scene_.reset();
  prefs_.Commit();
}

std::uint64_t Game::BeginDraw() {
  // Short enough to read off the final ticket and type after --watch.
  drawSeed_ = draws_++ == 0 ? seed_ : static_cast<std::uint64_t>(random_.Range(1, 1'000'000'000));
  drawAtRest_ = false;
  return drawSeed_;
}

void Game::StartDrawAtRest() {
  drawRandom_.Seed(drawSeed_);
  drawSteps_ = 0;
  drawPresses_.clear();
  drawAtRest_ = true;
  if (scene_) scene_->RenewPhysics();
}

void Game::NotePress(std::string_view control) {
  drawPresses_.push_back({drawSteps_, std::string(control)});
}

void Game::AddScene(std::string name, SceneBuilder builder) {
  builders_.insert_or_assign(std::move(name), std::move(builder));
}

void Game::LoadScene(std::string name) {
  nextScene_ = std::move(name);
  // A running scene may be inside one of its own callbacks: it goes at the end of a frame.
  if (!scene_) SwitchScene();
}

void Game::SwitchScene() {
  if (!nextScene_) return;
  std::string name = std::move(*nextScene_);
  nextScene_.reset();
  auto builder = builders_.find(name);
  if (builder == builders_.end()) {
    log_.Info("Game: no scene named " + name);
    return;
  }
  prefs_.Commit();
  scene_.reset();  // the old scene goes whole before the new one is built
  drawAtStake_ = false;
  scene_ = std::make_unique<Scene>(*this, name);
  scene_->BuildWith(builder->second);
}

void Game::PointerPress(glm::vec2 pixel, glm::vec2 windowSize) {
  presses_.push_back({pixel, windowSize});
}

void Game::DeliverInput() {
  auto presses = std::move(presses_);
  presses_.clear();
  for (const auto& press : presses)
    if (scene_) PressAt(*scene_, press.pixel, press.window);
}

void Game::Frame(double realSeconds) {
  ++frames_;
  if (scene_) DeliverInput();
  const auto frame = clock_.Advance(realSeconds);
  for (int i = 0; i < frame.steps && scene_; ++i) {
    Step(*scene_);
    // The next scene starts at the next step, however the steps fall into frames.
    SwitchScene();
  }
  if (scene_) scene_->RealFrameUpdate();
  audio_->Update(realSeconds);
  SwitchScene();
  prefs_.Commit();
}

void Game::Step(Scene& scene) {
  inStep_ = true;
  ++drawSteps_;
  clock_.Step();
  scene.StartPending();
  scene.PhysicsStep(static_cast<float>(GameClock::kFixedStep));
  scene.FrameUpdate();
  scene.Calls().RunDue(clock_.Now() + GameClock::kSameInstant);
  scene.DestroyMarked();
  scene.Sequences().Step();
  scene.DestroyMarked();
  scene.AnimationUpdate(static_cast<float>(GameClock::kFixedStep));
  // A copy: the watcher may stop watching from inside.
  if (stepWatcher_) scene.Invoke(std::function<void()>(stepWatcher_));
  inStep_ = false;
}

void Game::WatchSteps(std::function<void()> watcher) {
  stepWatcher_ = std::move(watcher);
}

}  // namespace bombo
