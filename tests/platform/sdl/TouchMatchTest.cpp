#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "ScreenshotChecks.h"
#include "TempDir.h"
#include "WindowFixture.h"
#include "core/Keys.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "drum/SacaBola.h"
#include "platform/anim/Animator.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Game.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/WindowedDriver.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"
#include "play/KeyShortcuts.h"
#include "presentation/Menu.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"
#include "scenes/TituloScene.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Boleto.h"

namespace bombo {
namespace {

constexpr double kStepBound = 120.0;  // game seconds for any one step of the match

int BallNumber(const SceneObject& ball) {
  int number = 0;
  std::from_chars(ball.Name().data(), ball.Name().data() + ball.Name().size(), number);
  return number;
}

// A whole match played with a finger, as on a phone: every press is an SDL touch event at a
// share of the window, taken by the window's own event handling, never a call on a button. The
// game runs on the real store; the frames advance headless and each touch lands on a drawn
// frame.
class TouchMatchTest : public test::WindowFixture {
 protected:
  TouchMatchTest()
      : prefs_(Prefs::Open(dir_.path(), log_)),
        game_(log_, *prefs_, 23, nullptr, Assets()),
        frames_(game_),
        window_(game_, window(), renderer(), {KeyShortcuts::Press, 0}) {
    AddScenes(game_);
  }

  Scene& scene() { return *game_.CurrentScene(); }
  SceneObject* Object(const std::string& path) { return scene().Find(path); }
  static bool Usable(const SceneObject* object) {
    return object && object->ActiveInHierarchy() && object->Ui() && object->Ui()->Interactable();
  }
  bool WaitUntilUsable(const std::string& path) {
    return frames_.RunUntil([&] { return Usable(Object(path)); }, kStepBound);
  }

  void Draw() {
    renderer().Draw(game_.CurrentScene(), window().DrawableSize(), game_.Clock().StepFraction());
    window().Swap();
  }
  // A finger event at a reference point of the interface.
  void Touch(Uint32 type, glm::vec2 reference) {
    const glm::vec2 size(window().Size());
    const glm::vec2 share = ReferenceToWindow(reference, size) / size;
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 1;
    event.tfinger.x = share.x;
    event.tfinger.y = share.y;
    event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    event.tfinger.windowID = window().Id();
    window_.HandleEvent(event);
  }
  // A point `across` of the way along an element, at its middle height.
  glm::vec2 PointOn(const std::string& path, float across = 0.5f) {
    const glm::vec4 rect = Object(path)->Ui()->ReferenceRect();
    return {rect.x + rect.z * across, rect.y + rect.w * 0.5f};
  }
  // Waits until the element takes presses, then taps its middle with a finger: down, a frame,
  // up. The element must be what lies topmost there.
  bool Tap(const std::string& path) {
    if (!WaitUntilUsable(path)) {
      ADD_FAILURE() << path << " never became usable";
      return false;
    }
    const glm::vec2 at = PointOn(path);
    EXPECT_EQ(HitTest(scene(), at), Object(path)->Ui()) << path << " is covered";
    Draw();
    Touch(SDL_FINGERDOWN, at);
    frames_.Frame();
    Touch(SDL_FINGERUP, at);
    frames_.Frame();
    return true;
  }
  // Puts a finger on a slider at `from` of its width and drags it to `to` in small moves.
  void Drag(const std::string& path, float from, float to) {
    ASSERT_TRUE(WaitUntilUsable(path)) << path;
    Draw();
    Touch(SDL_FINGERDOWN, PointOn(path, from));
    frames_.Frame();
    for (int step = 1; step <= 10; ++step) {
      Touch(SDL_FINGERMOTION, PointOn(path, from + (to - from) * static_cast<float>(step) / 10));
      frames_.Frame();
    }
    Touch(SDL_FINGERUP, PointOn(path, to));
    frames_.Frame();
  }
  void Shoot(const std::string& name) {
    Draw();
    const Screenshot shot = Screenshot::Capture(window().DrawableSize());
    EXPECT_TRUE(shot.SavePng(ShotFile(name))) << name;
    EXPECT_GT(test::Colours(shot), 200u) << name << ": too few colours for a drawn scene";
    EXPECT_GT(test::Covered(shot, {0, 0, kWidth, kHeight}), 0.1f) << name << ": mostly backdrop";
  }
  std::vector<int> Racked() {
    std::vector<int> numbers;
    for (SceneObject* ball : scene().FindAllWithTag("bolaOff"))
      numbers.push_back(BallNumber(*ball));
    return numbers;
  }

  test::TempDir dir_;
  Log log_;
  std::unique_ptr<Prefs> prefs_;
  Game game_;
  HeadlessDriver frames_;
  WindowedDriver window_;
};

TEST_F(TouchMatchTest, AWholeMatchIsPlayedByFingerAlone) {
  game_.LoadScene(kTitulo);
  ASSERT_TRUE(Tap("Canvas/BtnPlay")) << "the title's Play";
  ASSERT_TRUE(frames_.RunUntil([&] { return scene().Name() == kJuego; }, kStepBound));
  ASSERT_TRUE(Tap("Canvas/BtnPlay")) << "the drum's Play";
  auto& boleto = *Object("Canvas/Boleto")->GetComponent<Boleto>();
  auto& puntos = *Object("Canvas/BoletoFinal")->GetComponent<ApuestasPuntos>();

  // A paid ticket of fifteen numbers, marked cell by cell.
  for (int n = 1; n <= 15; ++n) Tap("Canvas/Boleto/" + std::to_string(n));
  EXPECT_EQ(boleto.counApuesta, 15);
  for (int n = 1; n <= 25; ++n)
    EXPECT_EQ(prefs_->GetInt(keys::preApuesta(n)), n <= 15 ? 1 : 0) << "cell " << n;
  Shoot("touch-1-ticket.png");
  ASSERT_TRUE(Tap("Canvas/Boleto/BtnJugar"));
  ASSERT_TRUE(frames_.RunUntil([&] { return !boleto.mover; }, kStepBound));

  // The sound menu: both volumes dragged by a finger and kept with OK.
  auto& menu = *Object("Canvas/Menu")->GetComponent<Menu>();
  ASSERT_TRUE(Tap("Canvas/BtnMenu"));
  ASSERT_TRUE(frames_.RunUntil([&] { return menu.aniMenu->GetBool("menu"); }, kStepBound));
  frames_.RunFor(1.5);  // the panel slides in
  Drag("Canvas/Menu/SliderAudio", 0.9f, 0.3f);
  Drag("Canvas/Menu/SliderFx", 0.1f, 0.7f);
  Shoot("touch-2-menu.png");
  ASSERT_TRUE(Tap("Canvas/Menu/BtnGuardarAudio"));
  EXPECT_NEAR(prefs_->GetFloat(keys::VolumenAudio), 0.3f, 0.02f);
  EXPECT_NEAR(prefs_->GetFloat(keys::VolumenFx), 0.7f, 0.02f);
  frames_.RunFor(1.5);  // the panel slides out

  // Every ball by a tap on Manual. While the rack changes over after the eighth ball, Manual
  // stays lit but takes no request: the player taps again.
  auto& saca = *Object("SacaBola")->GetComponent<SacaBola>();
  std::vector<Handle<SceneObject>> taken;
  auto newBall = [&] {
    SceneObject* ball = saca.bola.Get();
    return ball && (taken.empty() || taken.back().Get() != ball);
  };
  int taps = 0;
  while (taken.size() < 15 && taps < 30) {
    ASSERT_TRUE(Tap("Canvas/BtnManual")) << "tap " << taps + 1;
    ++taps;
    if (frames_.RunUntil(newBall, 10.0)) taken.emplace_back(saca.bola.Get());
  }
  ASSERT_EQ(taken.size(), 15u) << "the fifteenth ball never came after " << taps << " taps";
  ASSERT_TRUE(frames_.RunUntil([&] { return Racked().size() == 15; }, kStepBound));
  const std::vector<int> drawn = Racked();

  // The result of the ticket marked by touch: the matches counted, the price and the prize in
  // the stored balance.
  ASSERT_TRUE(frames_.RunUntil(
      [&] {
        if (puntos.noGana && puntos.noGana->ActiveInHierarchy()) return true;
        return puntos.btnNuevoJuego && puntos.btnNuevoJuego->ActiveInHierarchy() &&
               puntos.anPremios->GetInt("premios") == 0;
      },
      kStepBound));
  const auto matches =
      std::count_if(drawn.begin(), drawn.end(), [](int n) { return n >= 1 && n <= 15; });
  EXPECT_EQ(boleto.counAcier, matches);
  // Fewer than eleven matches pay nothing and show the notice.
  EXPECT_EQ(puntos.acierto, matches >= 11 ? matches : 0);
  EXPECT_EQ(puntos.noGana->ActiveInHierarchy(), matches < 11);
  Shoot("touch-3-result.png");
  prefs_->Commit();

  // What the fingers chose is in the file.
  Log other;
  auto stored = Prefs::Open(dir_.path(), other);
  EXPECT_NEAR(stored->GetFloat(keys::VolumenAudio), 0.3f, 0.02f);
  EXPECT_NEAR(stored->GetFloat(keys::VolumenFx), 0.7f, 0.02f);
  EXPECT_FLOAT_EQ(stored->GetFloat(keys::Puntos),
                  1000.0f - 2.5f + static_cast<float>(ApuestasPuntos::Premio(puntos.acierto)));
}

}  // namespace
}  // namespace bombo
