/*
 * Applies the stored effects switch and volume to a sound at the moment it is asked to play.
 */
#include "presentation/Efectos.h"

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/audio/AudioPlayer.h"

namespace bombo {

bool Efectos::Activos(const Prefs& prefs) {
  return prefs.GetInt(keys::BtnFx) == 0;
}

float Efectos::Volumen(const Prefs& prefs) {
  return prefs.GetFloat(keys::VolumenFx);
}

void Efectos::Tocar(AudioPlayer* sound, const Prefs& prefs, bool aVolumen) {
  if (!sound) return;
  if (!Activos(prefs)) {
    sound->SetVolume(0.0f);
    return;
  }
  // Set before Play, so that the sound starts at the stored volume.
  if (aVolumen) sound->SetVolume(Volumen(prefs));
  sound->Play();
}

}  // namespace bombo
