/*
 * Sets the click's volume from the preferences at start and leaves each press to Efectos::Tocar,
 * which receives the preferences again.
 */
#include "presentation/AudioBotones.h"

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/audio/AudioPlayer.h"
#include "presentation/Efectos.h"

namespace bombo {

void AudioBotones::OnStart() {
  if (audMi) audMi->SetVolume(GetPrefs().GetFloat(keys::VolumenFx));
}

void AudioBotones::BtnAudio() {
  Efectos::Tocar(audMi, GetPrefs(), true);
}

}  // namespace bombo
