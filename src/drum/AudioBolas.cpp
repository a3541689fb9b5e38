/*
 * Gates a ball's collision sound with one flag, cleared by a call scheduled at start and set again
 * when the extractor releases the ball.
 */
#include "drum/AudioBolas.h"

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "presentation/Efectos.h"

namespace bombo {

void AudioBolas::OnStart() {
  ScheduleCall(&AudioBolas::Inicio, "Inicio", 3.0f);
  if (AudioPlayer* sound = Object().Audio())
    sound->SetVolume(Efectos::Activos(GetPrefs()) ? Efectos::Volumen(GetPrefs()) : 0.0f);
}

void AudioBolas::Inicio() {
  bomboOff = false;
  CancelCall(&AudioBolas::Inicio);
}

void AudioBolas::OnCollision(SceneObject& other) {
  AudioPlayer* sound = Object().Audio();
  if (!sound || !bomboOff) return;
  const bool byBall = other.Tag() == "bola";
  // Drum contacts wait for the current sound to end; a hit between balls calls Play regardless.
  const bool onDrum = other.Tag() == "bombo" && !sound->IsPlaying();
  // Checked at each hit, since the extractor later sets the ball's volume to 0.3 and 0.2 even with
  // effects off.
  const bool soundOn = GetGame().Audio().MasterVolume() > 0.0f && Efectos::Activos(GetPrefs());
  if ((byBall || onDrum) && soundOn) sound->Play();
}

}  // namespace bombo
