#include "presentation/AudioBotones.h"

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/audio/AudioPlayer.h"

namespace bombo {

void AudioBotones::OnStart() {
  if (audMi) audMi->SetVolume(GetPrefs().GetFloat(keys::VolumenFx));
}

void AudioBotones::BtnAudio() {
  if (!audMi) return;
  if (GetPrefs().GetInt(keys::BtnFx) != 0) {
    audMi->SetVolume(0.0f);
    return;
  }
  audMi->SetVolume(GetPrefs().GetFloat(keys::VolumenFx));
  audMi->Play();
}

}  // namespace bombo
