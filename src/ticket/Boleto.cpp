#include "ticket/Boleto.h"

#include "core/Prefs.h"
#include "match/Keys.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"

namespace bombo {

void Boleto::BolasSalen(const std::string& nombre) {
  const int bola = std::stoi(nombre);
  GetPrefs().SetInt(keys::PreGuardar(bola), 1);
}

void Boleto::SacarAciertos() {
  if (btnGuardar && btnGuardar->Ui()) btnGuardar->Ui()->SetInteractable(true);
}

void Boleto::ActivarFondoBoleto() {
  if (fondoBoleto) fondoBoleto->SetActive(true);
}

void Boleto::Reiniciar() {
  Prefs& prefs = GetPrefs();
  for (int n = 0; n <= 25; ++n) {
    prefs.SetInt(keys::PreGuardar(n), 0);
    prefs.SetInt(keys::preApuesta(n), 0);
    prefs.SetInt(keys::preAciertos(n), 0);
  }
  prefs.SetInt(keys::Acierto, 0);
  juegoOn = true;
}

}  // namespace bombo
