#pragma once

namespace bombo {

class AudioPlayer;
class Idioma;
class Scene;
class SceneObject;

// What the game screen's shell is wired to in the rest of the game scene.
struct JuegoShellLinks {
  Idioma& idioma;            // the language component, which the extractor asks to speak
  AudioPlayer* audBombo;     // the drum's running sound, which the effects switch controls
  SceneObject& btnMenu;      // the button that opens the sound settings menu
  SceneObject& btnBanderas;  // the button that opens the flag panel
};

// Builds the shell of the game screen under `canvas`: the translated captions, the two flag
// panels, the sound settings menu with its switches and sliders, the interface sounds, the
// connectivity label and the advertising controller with its house adverts. Call it last, so
// that the captions find the controls built before it and the advert page lies over them all.
void BuildJuegoShell(Scene& scene, SceneObject& canvas, const JuegoShellLinks& links);

}  // namespace bombo
