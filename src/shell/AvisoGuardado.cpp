/*
 * Keeps one notice panel in step with the state of the save store, polled at start and again on
 * each real frame. Every poll reads the current problem and the salvage record from Prefs, works
 * out what should be on screen, and touches the panel and its text only when that differs from
 * what was last shown. A save problem takes precedence over the salvage report. The static text
 * builders use no state of the object, so a notice can be worded without a panel.
 */
#include "shell/AvisoGuardado.h"

#include <chrono>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "presentation/Etiquetas.h"
#include "ticket/Formato.h"

namespace bombo {

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a new
// SaveProblem without a reason here. Failed shares the general label with the two values that need
// no reason of their own.
Etiqueta Motivo(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::ReadOnly:
      return Etiqueta::SinGuardarSoloLectura;
    case SaveProblem::DiskFull:
      return Etiqueta::SinGuardarDiscoLleno;
    case SaveProblem::Busy:
      return Etiqueta::SinGuardarBloqueado;
    case SaveProblem::OtherCopy:
      return Etiqueta::SinGuardarOtraCopia;
    case SaveProblem::NoLock:
      return Etiqueta::SinGuardarSinCerrojo;
    case SaveProblem::NoPlace:
      return Etiqueta::SinGuardarSinCarpeta;
    case SaveProblem::NewerGame:
      return Etiqueta::SinGuardarVersionNueva;
    case SaveProblem::Damaged:
      return Etiqueta::SinGuardarDanado;
    case SaveProblem::NotKept:
      return Etiqueta::SinGuardarRechazado;
    case SaveProblem::NoAnswer:
      return Etiqueta::SinGuardarSinRespuesta;
    case SaveProblem::Cleared:  // said in a notice of its own
    case SaveProblem::None:
    case SaveProblem::Failed:
      break;
  }
  return Etiqueta::SinGuardarFallo;
}

}  // namespace

std::string AvisoGuardado::Texto(SaveProblem problem, int idioma) {
  // Nothing is lost: the game is writing its save into the emptied storage.
  if (problem == SaveProblem::Cleared)
    return std::string(Etiquetas::Texto(Etiqueta::AlmacenBorrado, idioma));
  return Etiquetas::Con(Etiqueta::SinGuardar, idioma,
                        {std::string(Etiquetas::Texto(Motivo(problem), idioma))});
}

std::string AvisoGuardado::Texto(const StoreSalvage& salvage, int idioma) {
  if (salvage.nothingRead) return std::string(Etiquetas::Texto(Etiqueta::RescateNada, idioma));
  // One negative count is enough to choose the other wording: drawsLost -1 with settingsLost 2
  // gives RescatadoResto, while 0 and 2 give Rescatado.
  const bool told = salvage.drawsLost >= 0 && salvage.settingsLost >= 0;
  auto text =
      Etiquetas::Con(told ? Etiqueta::Rescatado : Etiqueta::RescatadoResto, idioma,
                     {std::to_string(salvage.drawsKept), std::to_string(salvage.settingsKept),
                      std::to_string(salvage.drawsLost), std::to_string(salvage.settingsLost)});
  // The balance was lost with the settings: it is the one the last kept draw left.
  // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict inside
  // `const char* + std::string`.
  if (salvage.balanceFromDraw) {
    text += '\n';
    text += Etiquetas::Con(Etiqueta::RescateSaldo, idioma,
                           {FormatoGeneral(static_cast<float>(*salvage.balanceFromDraw))});
  }
  return text;
}

void AvisoGuardado::OnStart() {
  if (panel) panel->SetActive(false);
  Mostrar();
}

void AvisoGuardado::OnRealFrame() {
  Mostrar();
}

void AvisoGuardado::Mostrar() {
  const Prefs& prefs = GetPrefs();
  SaveProblem problem = prefs.Problem();
  const double durante = std::chrono::duration<double>(prefs.ProblemFor()).count();
  // A lock held for 0.4 s counts as no problem, which also lets the salvage report stay up; at 1.0
  // s the comparison fails and the notice appears.
  if (problem == SaveProblem::Busy && durante < kOcupadoSinAviso) problem = SaveProblem::None;
  const StoreSalvage& salvage = prefs.Salvage();
  // The steady clock keeps a change of the system's time from cutting or stretching the 15
  // seconds. They run on while a problem hides the report, which comes back only for what is left
  // of them.
  const bool rescate =
      problem == SaveProblem::None && salvage.Happened() &&
      std::chrono::duration<double>(std::chrono::steady_clock::now() - salvage.when).count() <
          kRescateVisible;
  const int enIdioma = prefs.GetInt(keys::IdiomaSelec);
  // Including the language here makes a standing notice change its words as soon as the player
  // picks another one.
  if (problem == mostrado && rescate == rescateMostrado && enIdioma == idioma) return;
  // Both log lines compare with the previous state, so they must come before it is overwritten
  // below; that way each change is logged once and not every frame.
  if (problem != mostrado) Debug("AvisoGuardado " + std::string(SaveProblemText(problem)));
  if (rescate && !rescateMostrado) Debug("AvisoGuardado " + salvage.Kept());
  mostrado = problem;
  rescateMostrado = rescate;
  idioma = enIdioma;
  if (panel) panel->SetActive(problem != SaveProblem::None || rescate);
  // At most one of these two texts is set, because rescate requires that there is no problem.
  if (texAviso && problem != SaveProblem::None) texAviso->SetText(Texto(problem, idioma));
  if (texAviso && rescate) texAviso->SetText(Texto(salvage, idioma));
}

}  // namespace bombo
