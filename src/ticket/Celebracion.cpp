#include "ticket/Celebracion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <utility>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/CameraView.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "platform/ui/UiElement.h"
#include "presentation/Efectos.h"
#include "presentation/TiraSorteo.h"
#include "ticket/ApuestasPuntos.h"

namespace bombo {

namespace {

constexpr glm::vec4 kColores[] = {{1.00f, 0.82f, 0.20f, 1.0f},
                                  {1.00f, 0.97f, 0.85f, 1.0f},
                                  {0.95f, 0.35f, 0.30f, 1.0f},
                                  {0.35f, 0.65f, 1.00f, 1.0f},
                                  {0.45f, 0.90f, 0.45f, 1.0f}};
constexpr float kGravedad = 1400.0f;  // reference pixels per second squared

}  // namespace

int Celebracion::Nivel(int aciertos) {
  return aciertos >= 11 && aciertos <= 15 ? aciertos - 10 : 0;
}

int Celebracion::Chispas(int nivel) {
  static constexpr int kChispas[] = {0, 0, 14, 30, 54, 96};
  return kChispas[std::clamp(nivel, 0, 5)];
}

float Celebracion::Fogonazo(int nivel) {
  static constexpr float kFuerza[] = {0.0f, 0.0f, 0.22f, 0.30f, 0.38f, 0.45f};
  return kFuerza[std::clamp(nivel, 0, 5)];
}

glm::vec4 Celebracion::Tono(int nivel) {
  static constexpr glm::vec4 kTonos[] = {{0.72f, 0.62f, 0.34f, 1.0f}, {0.72f, 0.62f, 0.34f, 1.0f},
                                         {0.90f, 0.72f, 0.22f, 1.0f}, {1.00f, 0.74f, 0.16f, 1.0f},
                                         {1.00f, 0.78f, 0.12f, 1.0f}, {1.00f, 0.86f, 0.30f, 1.0f}};
  return kTonos[std::clamp(nivel, 0, 5)];
}

float Celebracion::Halo(int nivel) {
  static constexpr float kAlcance[] = {0.0f, 3.0f, 5.0f, 7.0f, 9.0f, 10.0f};
  return kAlcance[std::clamp(nivel, 0, 5)];
}

glm::vec4 Celebracion::TonoHalo(int nivel) {
  // Over the dark view a faint light reads as grey: the halo is the panel's gold, lighter, and
  // strong.
  static constexpr float kLuz[] = {0.0f, 0.30f, 0.42f, 0.55f, 0.68f, 0.80f};
  const glm::vec3 luz = glm::mix(glm::vec3(Tono(nivel)), glm::vec3(1.0f), 0.2f);
  return {luz, kLuz[std::clamp(nivel, 0, 5)]};
}

float Celebracion::Volumen(int nivel) {
  static constexpr float kVolumen[] = {0.0f, 0.0f, 0.35f, 0.55f, 0.8f, 1.0f};
  return kVolumen[std::clamp(nivel, 0, 5)];
}

void Celebracion::OnFrame() {
  const Animator* presentacion = scrApuestasPuntos ? scrApuestasPuntos->anPremios : nullptr;
  const int premios = presentacion ? presentacion->GetInt("premios") : 0;
  if (premios == 1 && premiosAntes_ != 1) Empezar(Nivel(scrApuestasPuntos->acierto));
  premiosAntes_ = premios;
  Titulares();
  if (tiempo_ < 0.0f) return;
  tiempo_ += DeltaTime();
  if (tiempo_ >= kSegundos)
    Terminar();
  else
    Avanzar(tiempo_);
}

void Celebracion::Empezar(int nivel) {
  if (nivel == 0) return;
  nivel_ = nivel;
  tiempo_ = 0.0f;
  // The panel swells from the size the layout gives it.
  if (premios) escalaPremios_ = premios->LocalScale();
  // The sparks leave the prize's panel all round, at speeds that vary from one to the next: the
  // golden angle spreads any number of them evenly without random numbers.
  const glm::vec2 desde = premios ? glm::vec2(premios->Position()) : glm::vec2(960.0f, 300.0f);
  vuelos_.clear();
  const int cuantas = std::min<int>(Chispas(nivel), static_cast<int>(chispas.size()));
  for (int i = 0; i < cuantas; ++i) {
    const float angulo = static_cast<float>(i) * 2.39996f;
    // Speeds and launches spread by sequences of their own, so that no two follow each other.
    const float rapidez = 520.0f + 140.0f * static_cast<float>(nivel) +
                          320.0f * std::fmod(static_cast<float>(i) * 0.754878f, 1.0f);
    const float salida = 0.3f * std::fmod(static_cast<float>(i) * 0.569840f, 1.0f);
    // Upwards more than downwards, as a burst thrown into the air.
    const glm::vec2 direccion{std::cos(angulo), std::sin(angulo) * 0.8f - 0.45f};
    vuelos_.push_back(
        {desde, direccion * rapidez, 16.0f + static_cast<float>(i % 4) * 5.0f, salida});
    SceneObject& chispa = *chispas[static_cast<std::size_t>(i)];
    chispa.SetActive(true);
    if (UiElement* ui = chispa.Ui()) ui->SetColor(kColores[i % 5]);
  }
  if (fogonazo) fogonazo->SetActive(Fogonazo(nivel) > 0.0f);
  if (audOvacion && Volumen(nivel) > 0.0f) {
    const Prefs& prefs = GetPrefs();
    const bool efectos = Efectos::Activos(prefs);
    audOvacion->SetVolume(efectos ? prefs.GetFloat(keys::VolumenFx) * Volumen(nivel) : 0.0f);
    audOvacion->Play();
  }
  Debug("Celebracion " + std::to_string(nivel));
}

void Celebracion::Avanzar(float t) {
  // The prize's panel swells and settles in the first half second, more for a larger prize.
  if (premios) {
    const float swell = t < 0.5f ? std::sin(t / 0.5f * glm::pi<float>()) : 0.0f;
    Hinchar(1.0f + swell * (0.05f + 0.03f * static_cast<float>(nivel_)));
  }
  const float fade = std::clamp((kSegundos - t) / 0.8f, 0.0f, 1.0f);
  for (std::size_t i = 0; i < vuelos_.size(); ++i) {
    const Vuelo& vuelo = vuelos_[i];
    SceneObject& chispa = *chispas[i];
    const float s = std::max(0.0f, t - vuelo.salida);  // in the air since its launch
    const glm::vec2 at =
        vuelo.desde + vuelo.velocidad * s + glm::vec2(0.0f, 0.5f * kGravedad * s * s);
    chispa.SetLocalPosition({at, 0.0f});
    if (UiElement* ui = chispa.Ui()) {
      ui->SetSize(glm::vec2(vuelo.tamano));
      glm::vec4 color = kColores[i % 5];
      color.a = t < vuelo.salida ? 0.0f : fade;
      ui->SetColor(color);
    }
  }
  // A flash that is over at once: lingering, it would only veil the view in grey.
  if (fogonazo && fogonazo->ActiveSelf()) {
    if (UiElement* ui = fogonazo->Ui())
      ui->SetColor({1.0f, 0.85f, 0.35f, Fogonazo(nivel_) * std::max(0.0f, 1.0f - t / kFogonazo)});
    if (t >= kFogonazo) fogonazo->SetActive(false);
  }
  // The gold light behind the matched balls beats, stronger for a larger prize.
  if (nivel_ >= 2) Brillos(0.5f + 0.5f * std::sin(t * 9.0f));
}

void Celebracion::OnRealFrame() {
  Tenir();
  if (tiempo_ < 0.0f) return;
  // Under the panels a spark is hidden, but seen through a see-through one it would still cross
  // the words on it: it is not shown where any text lies once this frame's animations have moved
  // the panels, nor over a rack number. Where those lie is gathered once for all the sparks:
  // showing or hiding a spark changes the scene's tree, and with it what a search of the tree
  // has kept.
  textos_.clear();
  if (const SceneObject* interfaz = Object().Parent()) Textos(*interfaz);
  Letreros();
  for (std::size_t i = 0; i < vuelos_.size(); ++i) {
    SceneObject& chispa = *chispas[i];
    const glm::vec4 rect = chispa.Ui() ? chispa.Ui()->ReferenceRect() : glm::vec4(0.0f);
    const glm::vec2 at{rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f};
    chispa.SetActive(!SobreTexto(at, vuelos_[i].tamano) && !SobreLetrero(at, vuelos_[i].tamano));
  }
}

void Celebracion::Textos(const SceneObject& object) {
  if (!object.ActiveSelf() || &object == &Object()) return;
  if (const UiElement* ui = object.Ui(); ui && !ui->Text().empty())
    textos_.push_back(ui->ReferenceRect());
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Textos(*object.Child(i));
}

bool Celebracion::SobreTexto(glm::vec2 at, float tamano) const {
  const glm::vec2 low = at - glm::vec2(tamano * 0.5f), high = at + glm::vec2(tamano * 0.5f);
  for (const glm::vec4 texto : textos_)
    if (low.x < texto.x + texto.z && texto.x < high.x && low.y < texto.y + texto.w &&
        texto.y < high.y)
      return true;
  return false;
}

void Celebracion::Letreros() {
  letrerosEnVista_.clear();
  const CameraView vista = CameraView::Of(GetScene(), GetGame().Screen());
  const auto circulo = [&](glm::vec3 donde, float radioMundo) {
    const glm::vec2 centro = vista.ToReference(donde);
    const float radio =
        glm::distance(vista.ToReference(donde + glm::vec3(0.0f, radioMundo, 0.0f)), centro);
    letrerosEnVista_.emplace_back(centro, radio);
  };
  for (const SceneObject* letrero : letreros)
    if (letrero->ActiveInHierarchy()) circulo(letrero->Position(), radioLetrero);
  // The matched balls in the rack carry their numbers too.
  for (const SceneObject* bola : GetScene().FindAllWithTag("bolaOff"))
    if (const Visual* visual = bola->GetVisual()) circulo(bola->Position(), visual->size.x * 0.5f);
}

bool Celebracion::SobreLetrero(glm::vec2 at, float tamano) const {
  for (const glm::vec3 letrero : letrerosEnVista_)
    if (glm::distance(at, glm::vec2(letrero)) < letrero.z + tamano * 0.5f) return true;
  return false;
}

void Celebracion::Brillos(float pulso) {
  const float crece = 1.0f + pulso * 0.12f * static_cast<float>(nivel_);
  for (SceneObject* bola : GetScene().FindAllWithTag("bolaOff")) {
    SceneObject* brillo = bola->Find("Brillo");
    Visual* luz = brillo ? brillo->GetVisual() : nullptr;
    const Visual* propia = bola->GetVisual();
    if (!luz || !propia) continue;
    const float diametro = propia->size.x * TiraSorteo::kBrilloPorBola * crece;
    luz->size.x = luz->size.y = diametro;
  }
}

void Celebracion::Titulares() {
  const SceneObject* destello = premios ? premios->Find("Destello") : nullptr;
  const bool enVista = destello && destello->ActiveInHierarchy() && scrApuestasPuntos;
  const int aciertos = enVista ? scrApuestasPuntos->acierto : 0;
  for (auto [titular, cuantos] : {std::pair{titular14, 14}, {titular15, 15}})
    if (titular && titular->ActiveSelf() != (aciertos == cuantos))
      titular->SetActive(aciertos == cuantos);
}

// The presentation's animation fades the panel in and out: its alpha is kept, its colour is the
// prize's, fully opaque while the prize is being presented (the animation's own gold is see-through
// and reads as olive over the dark view).
void Celebracion::Tenir() {
  SceneObject* destello = premios ? premios->Find("Destello") : nullptr;
  SceneObject* halo = destello ? destello->Find("Halo") : nullptr;
  const bool enVista = destello && destello->ActiveInHierarchy() && scrApuestasPuntos;
  const int nivel = enVista ? Nivel(scrApuestasPuntos->acierto) : 0;
  if (halo && halo->ActiveSelf() != (nivel > 0)) halo->SetActive(nivel > 0);
  UiElement* panel = destello ? destello->Ui() : nullptr;
  if (nivel == 0 || !panel) return;
  // The animation's gold has an alpha of 0.55 as the prize is counted and 0.35 once it stands
  // calm: either is a wholly opaque panel, the animation's fade at the end a fading one.
  const float alpha = std::clamp(panel->Color().a / 0.35f, 0.0f, 1.0f);
  panel->SetColor({glm::vec3(Tono(nivel)), alpha});
  if (!halo) return;
  // It beats with the celebration, and stands calm once it is over.
  const float pulso = tiempo_ >= 0.0f ? 0.75f + 0.25f * std::sin(tiempo_ * 9.0f) : 0.6f;
  glm::vec4 color = TonoHalo(nivel);
  color.a *= alpha * pulso;
  const glm::vec2 size = panel->Size();
  const float ancho = Halo(nivel);
  const glm::vec2 mitad = size * 0.5f - glm::vec2(ancho * 0.5f);
  const struct {
    const char* nombre;
    glm::vec2 donde, tamano;
  } lados[] = {{"Arriba", {0.0f, -mitad.y}, {size.x, ancho}},
               {"Abajo", {0.0f, mitad.y}, {size.x, ancho}},
               {"Izquierda", {-mitad.x, 0.0f}, {ancho, size.y - 2.0f * ancho}},
               {"Derecha", {mitad.x, 0.0f}, {ancho, size.y - 2.0f * ancho}}};
  for (const auto& lado : lados) {
    SceneObject* parte = halo->Find(lado.nombre);
    UiElement* luz = parte ? parte->Ui() : nullptr;
    if (!luz) continue;
    parte->SetLocalPosition({lado.donde, 0.0f});
    luz->SetSize(lado.tamano);
    luz->SetColor(color);
  }
}

// The headline stays where it stands while the panel swells under it: swollen with the panel it
// would reach up into the strip of drawn numbers above it.
void Celebracion::Hinchar(float factor) {
  premios->SetLocalScale(escalaPremios_ * factor);
  for (SceneObject* titular : {titular14, titular15}) {
    if (!titular) continue;
    titular->SetLocalScale(1.0f / factor);
    titular->SetLocalPosition(kSitioTitular / factor);
  }
}

void Celebracion::Terminar() {
  tiempo_ = -1.0f;
  for (SceneObject* chispa : chispas) chispa->SetActive(false);
  if (fogonazo) fogonazo->SetActive(false);
  if (premios) Hinchar(1.0f);
  Brillos(0.0f);
  vuelos_.clear();
}

}  // namespace bombo
