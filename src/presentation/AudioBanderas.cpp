/*
 * Plays one of three clips through the object's single player, as long as audOnOff allows it.
 * CargaVolumen sets that switch and the volume from the preferences, so a changed setting takes
 * effect only at its next call.
 */
#include "presentation/AudioBanderas.h"

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "presentation/Efectos.h"

namespace bombo {

void AudioBanderas::OnStart() {
  audOnOff = true;
}

void AudioBanderas::CargaVolumen() {
  // The comparison is exact: a master volume of 0.9 silences these sounds as 0 does.
  if (!Efectos::Activos(GetPrefs()) || GetGame().Audio().MasterVolume() != 1.0f) {
    audOnOff = false;
    return;
  }
  if (AudioPlayer* player = Object().Audio())
    player->SetVolume(GetPrefs().GetFloat(keys::VolumenFx));
  audOnOff = true;
}

void AudioBanderas::Sonar(std::size_t clip) {
  if (!audOnOff) return;
  AudioPlayer* player = Object().Audio();
  if (!player) return;
  player->SetClip(cliAudio[clip]);
  player->Play();
}

void AudioBanderas::AudioLanza() {
  Sonar(0);
}

void AudioBanderas::AudioAgranda() {
  Sonar(1);
}

void AudioBanderas::AudioEncoje() {
  Sonar(2);
}

}  // namespace bombo
