/*
 * Both sounds share one player, so the clip is set just before playing; with effects off the
 * volume drops to 0 and nothing is started.
 */
#include "presentation/AudioMenuBtn.h"

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/audio/AudioPlayer.h"
#include "presentation/Efectos.h"

namespace bombo {

void AudioMenuBtn::Sonar(const std::shared_ptr<const AudioClip>& clip) {
  if (!audMi) return;
  if (!Efectos::Activos(GetPrefs())) {
    audMi->SetVolume(0.0f);
    return;
  }
  audMi->SetClip(clip);
  Efectos::Tocar(audMi, GetPrefs(), true);
}

void AudioMenuBtn::AudioMenuOn() {
  Sonar(clipOn);
}

void AudioMenuBtn::AudioMenuOff() {
  Sonar(clipOff);
}

}  // namespace bombo
