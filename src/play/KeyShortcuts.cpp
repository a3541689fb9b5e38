#include "play/KeyShortcuts.h"

#include <algorithm>
#include <array>

#include "platform/anim/Animator.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "play/Controls.h"

namespace bombo {

namespace {

// A button a key presses and, for a key that closes panels, how to tell that the button's panel
// is open: an animator flag that is true while it is, or the panel's object being shown. With
// neither, the button is pressed whenever it takes presses.
struct Target {
  std::string_view button = {};
  std::string_view openFlag = {};
  std::string_view openPanel = {};
};

struct Shortcut {
  std::string_view key;
  std::string_view help;
  // Tried in order; the first button that takes the press ends the search. Unused places
  // have no button.
  std::array<Target, 7> targets;
};

// Automatic drawing has two buttons in one place, one shown at a time. Escape closes the
// innermost open panel by pressing the button a player would press to close it: an advert's
// page, the flags inside the sound menu, the sound menu, the flag panel, the saved-ticket viewer,
// the history of draws.
constexpr std::array<Shortcut, 5> kShortcuts{{
    {"Space", "draw a ball (the Manual button)", {{{Controls::kManual.path}}}},
    {"A", "automatic drawing on or off", {{{Controls::kAuto.path}, {Controls::kAutoOff.path}}}},
    {"R", "restart the match", {{{Controls::kRestart}}}},
    {"M", "open or close the sound menu", {{{"Canvas/BtnMenu"}}}},
    {"Escape",
     "close the open panel",
     {{{"Canvas/AnuncioPantalla/BtnCerrar", "", "Canvas/AnuncioPantalla"},
       {"Canvas/Menu/BtnBanderasMenu", "banderaMenu"},
       {"Canvas/BtnMenu", "menu"},
       // A restart hides the menu's button and leaves the menu open: its own OK closes it.
       {"Canvas/Menu/BtnGuardarAudio", "menu"},
       {"Canvas/BtnBanderas", "banderas"},
       {"Canvas/BoletoVer/BtnCerrar", "", "Canvas/BoletoVer"},
       {"Canvas/HistorialVer/BtnCerrar", "", "Canvas/HistorialVer"}}}},
}};

// While the full-screen advert is up the game waits: a key reaches only the advert's own controls.
constexpr std::string_view kAdvertPage = "Canvas/AnuncioPantalla";

bool Under(const SceneObject& object, const SceneObject& ancestor) {
  for (const SceneObject* at = &object; at; at = at->Parent())
    if (at == &ancestor) return true;
  return false;
}

bool FlagSet(const Scene& scene, std::string_view flag) {
  bool set = false;
  scene.ForEachObject([&](SceneObject& object) {
    if (!set && object.ActiveInHierarchy() && object.Anim() && object.Anim()->GetBool(flag))
      set = true;
  });
  return set;
}

}  // namespace

bool KeyShortcuts::Press(Scene& scene, std::string_view key) {
  const SceneObject* advert = scene.Find(kAdvertPage);
  if (advert && !advert->ActiveInHierarchy()) advert = nullptr;
  for (const auto& shortcut : kShortcuts) {
    if (shortcut.key != key) continue;
    for (const auto& target : shortcut.targets) {
      if (target.button.empty()) continue;
      SceneObject* object = scene.Find(target.button);
      if (!object || !object->Ui()) continue;
      if (advert && !Under(*object, *advert)) continue;
      if (!target.openFlag.empty() && !FlagSet(scene, target.openFlag)) continue;
      if (!target.openPanel.empty()) {
        const SceneObject* panel = scene.Find(target.openPanel);
        if (!panel || !panel->ActiveInHierarchy()) continue;
      }
      if (object->Ui()->Press()) return true;
    }
    return false;
  }
  return false;
}

std::string KeyShortcuts::Help() {
  std::string text;
  for (const auto& shortcut : kShortcuts) {
    std::string key(shortcut.key == "Escape" ? "Esc" : shortcut.key);
    key.resize(std::max<std::size_t>(key.size(), 18), ' ');
    text += "  " + key + std::string(shortcut.help) + "\n";
  }
  return text;
}

}  // namespace bombo
