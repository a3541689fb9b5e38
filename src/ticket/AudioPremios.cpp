/*
 * Gives the prize presentation its sounds and passes its steps on to ApuestasPuntos, which owns
 * the balance. The sound methods share one player, setting its volume and then the clip chosen by
 * position in cliAud. The "premios" integer on this object's animator moves the presentation on to
 * 2 and back to 0.
 */
#include "ticket/AudioPremios.h"

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "ticket/ApuestasPuntos.h"

namespace bombo {

float AudioPremios::VolumenFx() const {
  return GetPrefs().GetFloat(keys::VolumenFx);
}

void AudioPremios::Tocar(std::size_t entrada) {
  // A missing player or a list too short for the entry means silence, and the callers carry on
  // with their other work.
  if (!audMi || entrada >= cliAud.size()) return;
  audMi->SetClip(cliAud[entrada]);
  audMi->Play();
}

void AudioPremios::AudioPunto() {
  // Set again before the clip because AudioPuntoFin leaves the shared player at kVolumenFin.
  if (audMi) audMi->SetVolume(VolumenFx());
  Tocar(0);
}

void AudioPremios::AudioLanzar() {
  // Replaces the fixed prize text with the plain number: 14 matches turn "1.600" into "1600".
  if (scrApuestasPuntos && scrApuestasPuntos->texPremio)
    scrApuestasPuntos->texPremio->SetText(std::to_string(scrApuestasPuntos->premio));
  if (audMi) audMi->SetVolume(VolumenFx());
  Tocar(1);
}

void AudioPremios::AudioPuntoGana() {
  if (audMi) audMi->SetVolume(VolumenFx());
  Tocar(3);
  // The credit does not depend on the sound, so the prize is counted in even without a player or
  // clip.
  if (scrApuestasPuntos) scrApuestasPuntos->SumaPuntos();
}

void AudioPremios::SumaLosPuntos() {
  if (scrApuestasPuntos) scrApuestasPuntos->SumaPuntos();
}

void AudioPremios::AudioPuntoFin() {
  if (audMi) {
    audMi->SetVolume(VolumenFx());
    audMi->SetVolume(kVolumenFin);
  }
  Tocar(4);
  if (scrApuestasPuntos) scrApuestasPuntos->SumaPuntos();
}

void AudioPremios::SubeVolumen() {
  if (audMi) audMi->SetVolume(VolumenFx());
}

void AudioPremios::AnimaLosPuntos() {
  ScheduleCall(&AudioPremios::RetardoAnimaLosPuntos, "RetardoAnimaLosPuntos", 1.0f);
}

void AudioPremios::RetardoAnimaLosPuntos() {
  if (Animator* anim = Object().Anim()) anim->SetInt("premios", 2);
  CancelCall(&AudioPremios::RetardoAnimaLosPuntos);
}

void AudioPremios::SacaBtnNuevoJuego() {
  if (scrApuestasPuntos) scrApuestasPuntos->RetardoSacaBtnNuevo();
}

void AudioPremios::FinAnima() {
  if (Animator* anim = Object().Anim()) anim->SetInt("premios", 0);
}

}  // namespace bombo
