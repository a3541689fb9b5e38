#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace bombo {

class Animator;
class AudioPlayer;
class UiElement;
struct AudioClip;

// The sound settings menu: a sliding panel with the master, voice and effects switches and the
// voice and effects volume sliders, and the sounds of its own animation. Every setting lives in
// the store, where each sound reads it as it plays.
class Menu : public Component {
 public:
  Animator* aniMenu = nullptr;                               // the panel: "menu" (true = open)
  std::array<std::shared_ptr<const AudioClip>, 3> cliAud{};  // entering, middle, leaving
  std::array<std::string, 2> sprSwis{};                      // switch faces: on, off
  AudioPlayer* audBombo = nullptr;                           // the drum's running sound
  UiElement* imgBtnAudio = nullptr;
  UiElement* imgBtnFx = nullptr;
  UiElement* imgBtnVolumen = nullptr;
  UiElement* imgSliderAudio = nullptr;
  UiElement* imgSliderFx = nullptr;
  UiElement* sliderAudio = nullptr;
  UiElement* sliderFx = nullptr;

  void OnStart() override;
  void BtnMenu();
  void BtnVolumen();
  void BtnAudioOnOff();
  void BtnFxOnOff();
  void AudioSlider();
  void AudioSliderFx();
  void BtnSliderPres();
  void BtnSliderFxPres();
  void GuardarAudio();
  void AudioAniEntra();
  void AudioAnimaMedio();
  void AudioAnimaSale();

 private:
  void Inicio();
  // With the master sound off, the voice and effects controls look out of use (they still take
  // a press, which turns the sound on).
  void Atenuar();
  glm::vec4 colorSliderAudio{1.0f};
  glm::vec4 colorSliderFx{1.0f};
  // The face of a switch whose stored value is `off`: the game stores 0 (on) and 1 (off); any
  // other value reads as off, as the sounds read it, and never indexes the faces.
  const std::string& Cara(int off) const { return sprSwis[off == 0 ? 0 : 1]; }
  void SetFace(UiElement* image, int off) const;
  void MenuSound(std::size_t clip);
};

}  // namespace bombo
