#include "presentation/AudioMenuBtn.h"

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/audio/AudioPlayer.h"

namespace bombo {

void AudioMenuBtn::Sonar(const std::shared_ptr<const AudioClip>& clip) {
  if (!audMi) return;
  if (GetPrefs().GetInt(keys::BtnFx) != 0) {
    audMi->SetVolume(0.0f);
    return;
  }
  audMi->SetVolume(GetPrefs().GetFloat(keys::VolumenFx));
  audMi->SetClip(clip);
  audMi->Play();
}

void AudioMenuBtn::AudioMenuOn() {
  Sonar(clipOn);
}

void AudioMenuBtn::AudioMenuOff() {
  Sonar(clipOff);
}

}  // namespace bombo
