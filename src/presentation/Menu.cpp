/*
 * Ties the sound switches and sliders to the stored preferences and to the audio that is playing.
 * OnStart fills the controls from the store; after that a switch writes its setting at once, while
 * a slider's position is stored only by GuardarAudio. The voice and effects switches depend on the
 * master one: turning either on also turns the master on if it was off.
 */
#include "presentation/Menu.h"

#include <cmath>
#include <cstdio>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "presentation/Efectos.h"

namespace bombo {
namespace {

// A stored float as a whole number for the log: its integer part ("1", "0"), "nan" or "inf".
std::string WholeNumber(float value) {
  char text[64];
  // Truncating first matters because "%.0f" rounds: 0.6 would print as "1" but gives "0" here. The
  // longest float has 39 digits, so the buffer is large enough.
  std::snprintf(text, sizeof text, "%.0f", std::trunc(static_cast<double>(value)));
  return text;
}

}  // namespace

void Menu::SetFace(UiElement* image, int off) const {
  if (image) image->SetSprite(Cara(off));
}

void Menu::OnStart() {
  Prefs& prefs = GetPrefs();
  AudioSystem& audio = GetGame().Audio();
  audio.SetMasterVolume(keys::MasterVolumeOf(prefs.GetFloat(keys::VolumenTotal)));
  if (AudioPlayer* player = Object().Audio()) player->SetVolume(prefs.GetFloat(keys::VolumenFx));
  // Placing the sliders is not a player's change: the fills are set below, the drum's volume
  // stays as it is.
  if (sliderAudio) sliderAudio->SetValue(prefs.GetFloat(keys::VolumenAudio), false);
  if (sliderFx) sliderFx->SetValue(prefs.GetFloat(keys::VolumenFx), false);
  SetFace(imgBtnAudio, prefs.GetInt(keys::BtnAudio));
  SetFace(imgBtnFx, prefs.GetInt(keys::BtnFx));
  Debug("Volumen " + WholeNumber(prefs.GetFloat(keys::VolumenTotal)));
  Inicio();
  if (imgSliderAudio && sliderAudio) imgSliderAudio->SetFill(sliderAudio->Value());
  if (imgSliderFx && sliderFx) imgSliderFx->SetFill(sliderFx->Value());
  // The original colours must be saved before Atenuar runs, since it paints the fills from these
  // members; otherwise they would get the default white.
  if (imgSliderAudio) colorSliderAudio = imgSliderAudio->Color();
  if (imgSliderFx) colorSliderFx = imgSliderFx->Color();
  Atenuar();
}

void Menu::Atenuar() {
  const bool on = GetPrefs().GetFloat(keys::VolumenTotal) != 0.0f;
  const glm::vec4 faded{0.55f, 0.55f, 0.55f, 0.45f};
  for (UiElement* face : {imgBtnAudio, imgBtnFx})
    if (face) face->SetColor(on ? glm::vec4(1.0f) : faded);
  // Fading starts from the saved colour, not the one on screen, so repeated calls do not darken it
  // further: red 0.8 with alpha 1 always fades to 0.4 and 0.45.
  for (auto [fill, color] :
       {std::pair{imgSliderAudio, colorSliderAudio}, std::pair{imgSliderFx, colorSliderFx}})
    if (fill) fill->SetColor(on ? color : glm::vec4(glm::vec3(color) * 0.5f, color.a * 0.45f));
}

void Menu::Inicio() {
  if (imgBtnVolumen)
    imgBtnVolumen->SetSprite(sprSwis[GetPrefs().GetFloat(keys::VolumenTotal) != 0.0f ? 0 : 1]);
}

void Menu::BtnMenu() {
  if (!aniMenu) return;
  if (aniMenu->GetBool("menu")) {
    aniMenu->SetBool("menu", false);
  } else {
    aniMenu->SetBool("menu", true);
    Inicio();
  }
}

void Menu::BtnVolumen() {
  Prefs& prefs = GetPrefs();
  AudioSystem& audio = GetGame().Audio();
  // Only exact zero counts as off. The earlier level is not remembered: a stored 0.5 becomes 0 on
  // one press and 1 on the next.
  if (prefs.GetFloat(keys::VolumenTotal) == 0.0f) {
    prefs.SetFloat(keys::VolumenTotal, 1.0f);
    if (imgBtnVolumen) imgBtnVolumen->SetSprite(sprSwis[0]);
    audio.SetMasterVolume(1.0f);
  } else {
    // 1.0, or a value another program left, which plays as on: the switch turns it off.
    prefs.SetFloat(keys::VolumenTotal, 0.0f);
    audio.SetMasterVolume(0.0f);
    if (imgBtnVolumen) imgBtnVolumen->SetSprite(sprSwis[1]);
  }
  // Atenuar reads the store, so it has to follow the write above.
  Atenuar();
}

void Menu::BtnAudioOnOff() {
  Prefs& prefs = GetPrefs();
  if (prefs.GetInt(keys::BtnAudio) == 0) {
    prefs.SetInt(keys::BtnAudio, 1);
    if (imgBtnAudio) imgBtnAudio->SetSprite(sprSwis[1]);
  } else {
    prefs.SetInt(keys::BtnAudio, 0);
    if (imgBtnAudio) imgBtnAudio->SetSprite(sprSwis[0]);
    // With the master off the voice would stay silent although its switch shows on. BtnVolumen is
    // a toggle, so it may be called only when the master is off.
    if (prefs.GetFloat(keys::VolumenTotal) == 0.0f) BtnVolumen();
  }
}

void Menu::BtnFxOnOff() {
  Prefs& prefs = GetPrefs();
  if (prefs.GetInt(keys::BtnFx) == 0) {
    if (audBombo) audBombo->Stop();
    prefs.SetInt(keys::BtnFx, 1);
    if (imgBtnFx) imgBtnFx->SetSprite(sprSwis[1]);
  } else {
    if (audBombo) {
      // Set before Play so the drum does not start at a level left from earlier.
      audBombo->SetVolume(prefs.GetFloat(keys::VolumenFx));
      audBombo->Play();
    }
    prefs.SetInt(keys::BtnFx, 0);
    if (imgBtnFx) imgBtnFx->SetSprite(sprSwis[0]);
    if (prefs.GetFloat(keys::VolumenTotal) == 0.0f) BtnVolumen();
  }
}

void Menu::AudioSlider() {
  if (imgSliderAudio && sliderAudio) imgSliderAudio->SetFill(sliderAudio->Value());
}

void Menu::AudioSliderFx() {
  if (!sliderFx) return;
  if (imgSliderFx) imgSliderFx->SetFill(sliderFx->Value());
  // The drum follows the slider while it moves, before anything is stored.
  if (audBombo) audBombo->SetVolume(sliderFx->Value());
}

void Menu::BtnSliderPres() {
  if (GetPrefs().GetInt(keys::BtnAudio) == 1) BtnAudioOnOff();
  // The store is read afresh because BtnAudioOnOff may just have turned the master on; a value
  // read earlier would make this toggle switch it off again.
  if (GetPrefs().GetFloat(keys::VolumenTotal) == 0.0f) BtnVolumen();
}

void Menu::BtnSliderFxPres() {
  if (GetPrefs().GetInt(keys::BtnFx) == 1) BtnFxOnOff();
  if (GetPrefs().GetFloat(keys::VolumenTotal) == 0.0f) BtnVolumen();
}

void Menu::GuardarAudio() {
  Debug("Guardar");
  Prefs& prefs = GetPrefs();
  if (sliderAudio) prefs.SetFloat(keys::VolumenAudio, sliderAudio->Value());
  if (sliderFx) prefs.SetFloat(keys::VolumenFx, sliderFx->Value());
  // Volumes are read back after the writes, so a missing slider leaves its stored value in force.
  if (AudioPlayer* player = Object().Audio()) player->SetVolume(prefs.GetFloat(keys::VolumenFx));
  if (Efectos::Activos(prefs) && audBombo) audBombo->SetVolume(Efectos::Volumen(prefs));
}

// The index is not checked, so callers must pass 0 to 2, the entries of cliAud.
void Menu::MenuSound(std::size_t clip) {
  if (!Efectos::Activos(GetPrefs())) return;
  AudioPlayer* player = Object().Audio();
  if (!player) return;
  player->SetClip(cliAud[clip]);
  player->Play();
}

void Menu::AudioAniEntra() {
  MenuSound(0);
}

void Menu::AudioAnimaMedio() {
  MenuSound(1);
}

void Menu::AudioAnimaSale() {
  MenuSound(2);
}

}  // namespace bombo
