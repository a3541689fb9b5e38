#include "presentation/TiraSorteo.h"

#include "core/Keys.h"
#include "core/Prefs.h"
#include "drum/SacaBola.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "platform/ui/UiElement.h"

namespace bombo {

namespace {

bool Acierto(const Prefs& prefs, const std::string& nombre) {
  const int numero = keys::BallNumber(nombre);
  return numero != 0 && prefs.GetInt(keys::preAciertos(numero)) == 1;
}

}  // namespace

void TiraSorteo::Vaciar() {
  anotadas = 0;
  orden.clear();
  for (UiElement* casilla : casillas)
    if (casilla) casilla->SetColor(kLibre);
  for (UiElement* numero : numeros)
    if (numero) numero->SetText("");
}

void TiraSorteo::Encender(SceneObject& bola) {
  if (bola.Find("Brillo")) return;
  SceneObject& brillo = GetScene().Create("Brillo", &bola);
  // A soft gold light round the ball, which reads as light, not as a disc behind it.
  Visual& visual = brillo.AddVisual();
  visual.glows = true;
  const Visual* own = bola.GetVisual();
  const float diameter = own ? own->size.x : 0.08f;
  visual.size = glm::vec3(diameter * kBrilloPorBola);
  visual.color = kBrillo;
  Alinear(bola, brillo);
}

// The light stays just behind its ball, however the ball turns.
void TiraSorteo::Alinear(SceneObject& bola, SceneObject& brillo) {
  const Visual* own = bola.GetVisual();
  const float radius = own ? own->size.x * 0.5f : 0.04f;
  brillo.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  brillo.SetPosition(bola.Position() + glm::vec3(0.0f, 0.0f, radius * 1.2f));
}

void TiraSorteo::OnFrame() {
  if (!scrSacaBola) return;
  // A restart starts the count of balls again.
  if (scrSacaBola->CuentaBolas < anotadas) Vaciar();
  if (scrSacaBola->CuentaBolas > anotadas) {
    if (SceneObject* bola = scrSacaBola->bola.Get()) {
      const auto at = static_cast<std::size_t>(anotadas);
      if (at < numeros.size() && numeros[at]) numeros[at]->SetText(bola->Name());
      if (at < casillas.size() && casillas[at]) casillas[at]->SetColor(kSorteada);
      orden.push_back(bola->Name());
    }
    anotadas = scrSacaBola->CuentaBolas;
  }
  // The ticket marks a match when its ball reaches the rack: light it there and on the strip.
  const Prefs& prefs = GetPrefs();
  for (SceneObject* bola : GetScene().FindAllWithTag("bolaOff")) {
    // A racked ball shows its number to the camera, upright, however it came to lie.
    if (Visual* look = bola->GetVisual()) look->facesCamera = true;
    if (SceneObject* brillo = bola->Find("Brillo")) {
      Alinear(*bola, *brillo);
      continue;
    }
    if (!Acierto(prefs, bola->Name())) continue;
    Encender(*bola);
    for (std::size_t i = 0; i < orden.size() && i < casillas.size(); ++i)
      if (orden[i] == bola->Name() && casillas[i]) casillas[i]->SetColor(kAcierto);
  }
}

}  // namespace bombo
