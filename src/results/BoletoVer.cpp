/*
 * Reveals the saved ticket from the preferences in two sequences, the first of which starts the
 * second. Opening empties the texts, stops whatever still runs and starts the cell reveal, which
 * marks the cells one by one and then starts the statistics lines. Both sequences are held in
 * members, so that a later opening can stop them. The cells are looked up by number under the
 * object stored at creation, so OnCreate has to come first.
 */
#include "results/BoletoVer.h"

#include <glm/glm.hpp>
#include <string>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiRefs.h"
#include "presentation/Efectos.h"

namespace bombo {

namespace {

constexpr glm::vec4 kInvisible{1.0f, 1.0f, 1.0f, 0.0f};
constexpr glm::vec4 kBlanco{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kApostada{1.0f, 0.0f, 0.0f, 0.65f};
// At these steps the 25 cells take 25 x 0.1 = 2.5 and the six lines after them 6 x 0.2 = 1.2, in
// the unit Wait takes.
constexpr float kPasoCelda = 0.1f;
constexpr float kPasoLinea = 0.2f;

void SetColor(SceneObject* object, glm::vec4 color) {
  if (object && object->Ui()) object->Ui()->SetColor(color);
}

}  // namespace

// Cells are found by their decimal name, "1" to "25". Before OnCreate has set the root the result
// is null, so callers check it.
SceneObject* BoletoVer::Celda(int n) const {
  return mi ? mi->Find(std::to_string(n)) : nullptr;
}

void BoletoVer::OnCreate() {
  mi = &Object();
  Prefs& prefs = GetPrefs();
  if (AudioPlayer* sound = Object().Audio()) sound->SetVolume(prefs.GetFloat(keys::VolumenFx));
  SetText(texApuesta, std::to_string(prefs.GetInt(keys::NumerosApostados)));
  counApuesta = 0;
  Show(resultado, false);
}

// The reveal only adds marks to the cells, so those of an earlier opening would stay without this
// reset.
void BoletoVer::ResetCeldas() {
  for (int n = 1; n <= 25; ++n) {
    SceneObject* celda = Celda(n);
    if (!celda) continue;
    celda->SetLocalScale(kEscalaCelda);
    SetColor(celda, kInvisible);
    SceneObject* agujero = celda->Find("agujero");
    SetColor(agujero, kBlanco);
    Show(celda->Find("Img"), false);
    Show(agujero, false);
  }
}

void BoletoVer::Tick() {
  Efectos::Tocar(Object().Audio(), GetPrefs(), false);  // at the volume the opening set
}

void BoletoVer::Recuperar() {
  if (texTitulo) Show(&texTitulo->Owner(), false);
  for (UiElement* line : {texPrimos, texMulti3, texFibona, texImpar, texPar, texTotal})
    SetText(line, "");
  Prefs& prefs = GetPrefs();
  // Read again at each opening, because the setting may have changed since creation and Tick plays
  // at the volume set here.
  if (AudioPlayer* sound = Object().Audio()) sound->SetVolume(prefs.GetFloat(keys::VolumenFx));
  SetText(texApuesta, std::to_string(prefs.GetInt(keys::NumerosApostados)));
  // Opening again starts over.
  revelado_.Stop();
  // The statistics run as a sequence of their own: stopping the reveal alone would let old lines
  // go on filling the texts just emptied.
  resultados_.Stop();
  revelado_ = RecuperarBoleto();
}

Sequence BoletoVer::RecuperarBoleto() {
  Prefs& prefs = GetPrefs();
  counApuesta = 0;
  ResetCeldas();
  for (int n = 1; n <= 25; ++n) {
    SceneObject* celda = Celda(n);
    // The three stored flags of a number act independently: one shows Img, one shows the hole and
    // raises the count, one tints the cell. A number may have none of them and still takes its
    // step.
    if (prefs.GetInt(keys::Guardar(n)) == 1) Show(celda ? celda->Find("Img") : nullptr, true);
    const int acierto = prefs.GetInt(keys::aciertos(n));
    if (acierto == 1) {
      Debug(std::to_string(acierto));
      ++counApuesta;
      SetText(texAcierto, std::to_string(counApuesta));
      Show(celda ? celda->Find("agujero") : nullptr, true);
    }
    if (prefs.GetInt(keys::apuesta(n)) == 1) SetColor(celda, kApostada);
    Tick();
    co_await Wait(kPasoCelda);
  }
  SetText(texApuesta, std::to_string(prefs.GetInt(keys::NumerosApostados)));
  resultados_ = SacarResultados();
}

void BoletoVer::audVolumen() {
  Efectos::Tocar(audResultado, GetPrefs(), true);
}

Sequence BoletoVer::SacarResultados() {
  Prefs& prefs = GetPrefs();
  Show(resultado, true);
  if (texTitulo) Show(&texTitulo->Owner(), true);
  for (UiElement* line : {texPrimos, texMulti3, texFibona, texImpar, texPar, texTotal})
    SetText(line, "");
  co_await Wait(kPasoLinea);
  audVolumen();
  SetText(texPrimos, "Primos     = " + std::to_string(prefs.GetInt(keys::PrimoCount)));
  co_await Wait(kPasoLinea);
  audVolumen();
  SetText(texMulti3, "Multiplo 3 = " + std::to_string(prefs.GetInt(keys::MultiCount)));
  co_await Wait(kPasoLinea);
  audVolumen();
  SetText(texFibona, "Fibonacci  = " + std::to_string(prefs.GetInt(keys::FionaCount)));
  co_await Wait(kPasoLinea);
  audVolumen();
  SetText(texImpar, "Impares   = " + std::to_string(prefs.GetInt(keys::ImparCount)));
  co_await Wait(kPasoLinea);
  audVolumen();
  SetText(texPar, "Pares      = " + std::to_string(prefs.GetInt(keys::ParCount)));
  co_await Wait(kPasoLinea);
  audVolumen();
  SetText(texTotal, "TOTAL  = " + std::to_string(prefs.GetInt(keys::Total)));
}

void BoletoVer::CerrarDeBtnPlay() {
  Reiniciar();
  // Recuperar does not hide the results box, so it is hidden here; otherwise the next opening
  // would show it before the cells are done.
  Show(resultado, false);
}

void BoletoVer::Reiniciar() {
  counApuesta = 0;
  ResetCeldas();
  // Hiding the panel ends a reveal still running.
  Show(Object().Parent(), false);
}

void BoletoVer::Borrar() {
  Prefs& prefs = GetPrefs();
  prefs.SetInt(keys::GuardarBoleto, 0);
  if (btnVerBoleto && btnVerBoleto->Ui()) btnVerBoleto->Ui()->SetInteractable(false);
  SetText(texAcierto, "");
  SetText(texApuesta, "");
  counApuesta = 0;
  Show(resultado, false);
  for (const keys::Key& key :
       {keys::GuardarBoleto, keys::Acierto, keys::FionaCount, keys::MultiCount, keys::ParCount,
        keys::ImparCount, keys::PrimoCount, keys::Total, keys::NumerosApostados})
    prefs.SetInt(key, 0);
  // Index 0 has stored flags to clear but no cell, hence the skip before the lookup.
  for (int n = 0; n <= 25; ++n) {
    prefs.SetInt(keys::apuesta(n), 0);
    prefs.SetInt(keys::Guardar(n), 0);
    prefs.SetInt(keys::aciertos(n), 0);
    prefs.SetInt(keys::Fibona(n), 0);
    if (n == 0) continue;
    if (SceneObject* celda = Celda(n)) {
      Show(celda->Find("Img"), false);
      Show(celda->Find("agujero"), false);
      SetColor(celda, kInvisible);
    }
  }
  Show(Object().Parent(), false);
}

}  // namespace bombo
