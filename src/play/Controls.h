#pragma once

#include <array>
#include <string_view>

#include "core/DrawPress.h"

namespace bombo {

class Scene;
class SceneObject;

// The game scene's controls as whoever plays a match from outside presses them (the players, the
// replay, the simulation, the browser page's hooks): where each control of the draw machine is,
// under the name its presses are kept by, and the one test of whether a control takes a press.
class Controls {
 public:
  struct Control {
    std::string_view press;  // the name a kept draw notes its presses by
    std::string_view path;   // the button's object in the game scene
  };

  static constexpr Control kPlay{presses::kPlay, "Canvas/BtnPlay"};
  static constexpr Control kManual{presses::kManual, "Canvas/BtnManual"};
  static constexpr Control kAuto{presses::kAuto, "Canvas/BtnAuto"};
  static constexpr Control kAutoOff{presses::kAutoOff, "Canvas/BtnAutoOff"};
  static constexpr Control kSpeed{presses::kSpeed, "Canvas/BtnSpeed"};
  static constexpr Control kTurns{presses::kTurns, "Canvas/BtnVueltas"};
  static constexpr std::array kDrawMachine{kPlay, kManual, kAuto, kAutoOff, kSpeed, kTurns};

  // The restart, which a kept draw does not note: it ends the draw.
  static constexpr std::string_view kRestart = "Canvas/BtnReinicio";

  // The button of the control whose presses are kept as `press`, or empty for none.
  static std::string_view PathOf(std::string_view press);

  // Whether `object` takes a press now: shown, with an interface element that is interactable.
  static bool TakesPresses(const SceneObject* object);
  // Presses `object` if it takes presses; whether it did.
  static bool PressIfTaken(SceneObject* object);
  // The same for the object at `path` of `scene`.
  static bool PressIfTaken(Scene& scene, std::string_view path);
};

}  // namespace bombo
