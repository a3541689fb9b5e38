#include "shell/AvisoGuardado.h"

#include <chrono>

#include "core/Prefs.h"
#include "match/Keys.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "presentation/Etiquetas.h"

namespace bombo {

namespace {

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
    case SaveProblem::None:
    case SaveProblem::Failed:
      break;
  }
  return Etiqueta::SinGuardarFallo;
}

}  // namespace

std::string AvisoGuardado::Texto(SaveProblem problem, int idioma) {
  return Etiquetas::Con(Etiqueta::SinGuardar, idioma,
                        {std::string(Etiquetas::Texto(Motivo(problem), idioma))});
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
  if (problem == SaveProblem::Busy && durante < kOcupadoSinAviso) problem = SaveProblem::None;
  const int enIdioma = prefs.GetInt(keys::IdiomaSelec);
  if (problem == mostrado && enIdioma == idioma) return;
  if (problem != mostrado) Debug("AvisoGuardado " + std::string(SaveProblemText(problem)));
  mostrado = problem;
  idioma = enIdioma;
  if (panel) panel->SetActive(problem != SaveProblem::None);
  if (texAviso && problem != SaveProblem::None) texAviso->SetText(Texto(problem, idioma));
}

}  // namespace bombo
