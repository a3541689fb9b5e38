/*
 * Runs the title scene as two timed sequences: one brings in the balls and then the Play button,
 * the other removes the lids and then loads the next scene. Flags in Prefs carry over what earlier
 * visits did, namely whether the volumes were initialised, the intro's balls all brought in and
 * the promotion pressed. Scene objects that were not set are skipped, so the sequences still run
 * to their end.
 */
#include "shell/Inicio.h"

#include "core/GameClock.h"
#include "core/Keys.h"
#include "core/Prefs.h"
#include "core/Random.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/UrlOpener.h"
#include "presentation/Efectos.h"

namespace bombo {

Inicio::Inicio() = default;
Inicio::~Inicio() = default;

void Inicio::OnCreate() {
  Prefs& prefs = GetPrefs();
  // The separate flag lets a volume the player later sets to 0 stay at 0 instead of being taken
  // for one never written.
  if (prefs.GetInt(keys::VolumenIni) == 0) {
    prefs.SetInt(keys::VolumenIni, 1);
    prefs.SetFloat(keys::VolumenAudio, 0.5f);
    prefs.SetFloat(keys::VolumenFx, 0.5f);
    prefs.SetFloat(keys::VolumenTotal, 1.0f);
  }
  GetGame().Audio().SetMasterVolume(keys::MasterVolumeOf(prefs.GetFloat(keys::VolumenTotal)));
}

void Inicio::OnStart() {
  Prefs& prefs = GetPrefs();
  if (prefs.GetInt(keys::NewApp) == 1 && btnNewApp) btnNewApp->SetActive(false);
  GetGame().Clock().SetScale(2.0f);
  // On the first visit the key is still 0 here, as ActivarBolas sets it only after its last ball,
  // so the button shows from a later visit on.
  if (prefs.GetInt(keys::btnExit) == 1 && btnExit) btnExit->SetActive(true);
  activarBolas_ = ActivarBolas();
}

Sequence Inicio::ActivarBolas() {
  const std::size_t count = bolas ? bolas->ChildCount() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The wait comes before the null check, so an empty slot still takes its turn: 15 children
    // give 15 x 0.2 + 2.0 = 5.0 of waiting before Play appears.
    co_await Wait(0.2f);
    SceneObject* ball = bolas->Child(i);
    if (!ball) continue;
    if (PhysicsBody* body = ball->Body())
      body->SetMass(static_cast<float>(GetRandom().Range(3, 10)));
    ball->SetActive(true);
  }
  Prefs& prefs = GetPrefs();
  if (prefs.GetInt(keys::btnExit) == 0) prefs.SetInt(keys::btnExit, 1);
  co_await Wait(2.0f);
  if (btnPlay) btnPlay->SetActive(true);
  if (Efectos::Activos(prefs))
    if (AudioPlayer* player = Object().Audio()) Efectos::Tocar(player, prefs, true);
}

void Inicio::BtnInicio() {
  // One lid sequence per visit: a second press would open the lids again and load the game
  // scene twice.
  if (tapasEnMarcha_) return;
  // Nothing in this class clears the flag again, so it holds until the object itself goes.
  tapasEnMarcha_ = true;
  activarTapas_ = ActivarTapas();
}

Sequence Inicio::ActivarTapas() {
  for (int i = 0; i < kTapas; ++i) {
    co_await Wait(0.2f);
    const auto index = static_cast<std::size_t>(i);
    // Fewer than ten lids do not shorten the sequence: the waits stay at 10 x 0.2 + 1.0 = 3.0
    // before the scene loads.
    SceneObject* tapa = index < tapas.size() ? tapas[index] : nullptr;
    if (!tapa) continue;
    tapa->SetActive(false);
    const Prefs& prefs = GetPrefs();
    // Read anew for each lid, so switching the effects off midway silences the remaining ones.
    if (!Efectos::Activos(prefs)) continue;
    if (SceneObject* parent = tapa->Parent(); parent && parent->Audio()) {
      parent->Audio()->SetVolume(prefs.GetFloat(keys::VolumenFx));
      parent->Audio()->Play();
    }
  }
  co_await Wait(1.0f);
  BtnExitLevel();
}

void Inicio::BtnExitLevel() {
  GetGame().LoadScene(siguienteEscena);
}

// The press is recorded before the address is opened, so the button stays hidden on later visits
// even if the opening is refused or no opener is set.
void Inicio::BtnNewApp() {
  if (btnNewApp) btnNewApp->SetActive(false);
  GetPrefs().SetInt(keys::NewApp, 1);
  // Only an https address ever reaches the system's opener; a refusal changes nothing else.
  if (abridor) abridor->Open(direccionNewApp);
}

}  // namespace bombo
