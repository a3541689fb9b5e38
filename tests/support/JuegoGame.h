#pragma once

#include <gtest/gtest.h>

#include <string>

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

// The real game scene, headless, on an in-memory store: the fixture of the draw machine's tests.
struct JuegoGame : TestGame {
  explicit JuegoGame(std::uint64_t seed = 1, int speed = 0, int turns = 0) : TestGame(seed) {
    if (speed) prefs->SetInt("SpeedJuego", speed);
    if (turns) prefs->SetInt("Vueltas", turns);
    AddScenes(game);
    game.LoadScene(kJuego);
  }

  Scene& scene() { return *game.CurrentScene(); }
  SceneObject& Object(const std::string& path) {
    SceneObject* object = scene().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  template <class C>
  C& Get(const std::string& path) {
    C* component = Object(path).GetComponent<C>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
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
};

}  // namespace bombo::test
