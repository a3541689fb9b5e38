#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "SceneLookup.h"
#include "TestGame.h"
#include "drum/AperturaTapas.h"
#include "drum/RecojeBolas.h"
#include "drum/RotarPalas.h"
#include "drum/SacaBola.h"
#include "match/CanvasUI.h"
#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "presentation/CamaraMueve.h"
#include "results/BoletoFinal.h"
#include "scenes/JuegoScene.h"
#include "scenes/Measures.h"
#include "scenes/Scenes.h"
#include "ticket/Boleto.h"

namespace bombo::test {

// How a JuegoGame starts: its seed, the settings stored before the scene loads, the store (the
// real one when a data directory is given) and anything else to do before the scene loads.
struct JuegoSetup {
  std::uint64_t seed = 1;
  int speed = 0;
  int turns = 0;
  std::filesystem::path dataDir;
  std::function<void(TestGame&)> beforeLoad;
};

// The real game scene, headless, on an in-memory store: the fixture of the draw machine's tests.
struct JuegoGame : TestGame, SceneLookup {
  explicit JuegoGame(std::uint64_t seed = 1, int speed = 0, int turns = 0)
      : JuegoGame(JuegoSetup{seed, speed, turns, {}, {}}) {}
  explicit JuegoGame(const JuegoSetup& setup)
      : TestGame(setup.seed, setup.dataDir), SceneLookup(game) {
    if (setup.speed) prefs->SetInt("SpeedJuego", setup.speed);
    if (setup.turns) prefs->SetInt("Vueltas", setup.turns);
    if (setup.beforeLoad) setup.beforeLoad(*this);
    AddScenes(game);
    game.LoadScene(kJuego);
  }

  CanvasUI& canvas() { return Get<CanvasUI>("Canvas"); }
  SacaBola& saca() { return Get<SacaBola>("SacaBola"); }
  RecojeBolas& recoje() { return Get<RecojeBolas>("RecojeBolas"); }
  RotarPalas& rotor() { return Get<RotarPalas>("Palas"); }
  AperturaTapas& tapas() { return Get<AperturaTapas>("Bombo"); }
  CamaraMueve& camara() { return Get<CamaraMueve>("CamaraPadre"); }
  Boleto& boleto() { return Get<Boleto>("Canvas/Boleto"); }
  BoletoFinal& boletoFinal() { return Get<BoletoFinal>("Canvas/BoletoFinal"); }
  UiElement& Button(const std::string& name) { return *Object("Canvas/" + name).Ui(); }
  bool Shown(const std::string& name) { return Object("Canvas/" + name).ActiveInHierarchy(); }

  // Presses a button as a player would: true when it took the press.
  bool Press(const std::string& name) { return Button(name).Press(); }
  // The restart a player gets once the match's advert was shown: the advert marked shown, then
  // the restart button pressed. True when the button took the press.
  bool PressRestart() {
    prefs->SetInt("Publicidad", 2);  // the advert was shown
    return Press("BtnReinicio");
  }
  // Runs until `done` holds; fails the test when it does not within `seconds` of game time.
  void Until(const std::function<bool()>& done, double seconds, const char* what) {
    ASSERT_TRUE(driver.RunUntil(done, seconds))
        << "waited " << seconds << " game seconds for " << what;
  }
  // Play, then the match buttons once the camera has reached the nozzle.
  void StartMatch(bool freeMode = true) {
    boleto().modo = freeMode;
    ASSERT_TRUE(Press("BtnPlay"));
    Until([&] { return Shown("BtnManual"); }, 30.0, "the match buttons");
  }
  int Racked() { return static_cast<int>(scene().FindAllWithTag("bolaOff").size()); }
  // How many times the final ticket has begun revealing a draw's statistics: its first step
  // writes the marked numbers as "Apostado : ...".
  int Reveals() {
    int reveals = 0;
    for (const auto& line : log.Captured()) reveals += line.starts_with("Apostado : ");
    return reveals;
  }
};

}  // namespace bombo::test
