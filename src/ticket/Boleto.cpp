#include "ticket/Boleto.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "core/Random.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/VectorMath.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiRefs.h"
#include "presentation/Efectos.h"
#include "presentation/Etiquetas.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Formato.h"

namespace bombo {

namespace {

constexpr glm::vec4 kSinMarca{1.0f, 1.0f, 1.0f, 0.0f};
constexpr glm::vec4 kMarcada{0.0f, 1.0f, 0.0f, 0.42f};
constexpr glm::vec4 kBlanco{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kSaldoMinimo = 2.5f;     // below it an unmarked cell cannot be marked
constexpr float kSaldoMinimoAle = 2.6f;  // below it no random ticket above 15 is given
constexpr float kEsperaCelda = 0.1f;     // the random fill's wait before each cell it considers
constexpr float kDuracionAviso = 1.5f;

void SetColor(SceneObject* object, glm::vec4 color) {
  if (object && object->Ui()) object->Ui()->SetColor(color);
}

}  // namespace

bool Boleto::EfectosOn() const {
  return Efectos::Activos(GetPrefs());
}

float Boleto::VolumenFx() const {
  return GetPrefs().GetFloat(keys::VolumenFx);
}

SceneObject* Boleto::Celda(int n) const {
  return mi ? mi->Find(std::to_string(n)) : nullptr;
}

void Boleto::Sonar(const std::shared_ptr<const AudioClip>& clip) {
  AudioPlayer* sound = Object().Audio();
  if (!sound) return;
  sound->SetVolume(VolumenFx());
  sound->SetClip(clip);
  sound->Play();
}

float Boleto::Tamano(const SceneObject* sitio) {
  return sitio ? sitio->LocalScale() : 1.0f;
}

void Boleto::AlCentro() {
  aparcado_ = false;
  EnSuSitio();
}

void Boleto::EnSuSitio() {
  SceneObject* sitio = aparcado_ ? TargetIzq : TargetCen;
  if (sitio) Object().SetPosition(sitio->Position());
  Object().SetLocalScale((aparcado_ ? kEscalaAparcado : kEscalaCentro) * Tamano(sitio));
}

// --- start and match start

void Boleto::OnCreate() {
  if (AudioPlayer* sound = Object().Audio()) sound->SetVolume(VolumenFx());
  AlCentro();
  SetText(texAcierto, "0");
  SetText(texApuesta, "0");
  counApuesta = 0;
  counAcier = 0;
  juegoOn = true;
  modo = false;
  mover = false;
  SetInteractable(btnGuardar, false);
  mi = &Object();
  Reiniciar();
}

void Boleto::Reiniciar() {
  // A ticket abandoned before its first ball was paid for nothing: its price goes back.
  if (scrApuestaPunto && scrApuestaPunto->apuesta != 0.0f) scrApuestaPunto->BtnReset();
  // Nothing of the old ticket may go on into the new one: not its random fill, which would mark
  // a cell of the new ticket, nor its slide, which would send the new ticket away unasked.
  PararRelleno();
  if (mover) {
    mover = false;
    escala = kEscalaCentro;
  }
  Prefs& prefs = GetPrefs();
  for (int n = 0; n <= 25; ++n) {
    prefs.SetInt(keys::PreGuardar(n), 0);
    prefs.SetInt(keys::preApuesta(n), 0);
    prefs.SetInt(keys::preAciertos(n), 0);
    // A match killed before its save leaves its matches here; the next save must not copy them.
    prefs.SetInt(keys::PreFibona(n), 0);
    SceneObject* celda = n == 0 ? nullptr : Celda(n);
    if (!celda) continue;
    celda->SetLocalScale(kEscalaCelda);
    SetColor(celda, kSinMarca);
    Show(celda->Find("Img"), false);
    if (SceneObject* agujero = celda->Find("agujero")) {
      SetColor(agujero, kBlanco);
      agujero->SetActive(false);
    }
  }
  Debug("REinicioBoleto");
  counAcier = 0;
  apuestaAle = 0;
  counApuesta = 0;
  SetText(texApuesta, "0");
  SetText(texAcierto, "0");
  prefs.SetInt(keys::Acierto, 0);
  SetInteractable(btnGuardar, false);
  Show(fondo, false);
  juegoOn = true;
  modo = false;
  AlCentro();
  Show(btnPlay, true);
  SetInteractable(btnVerBoleto, prefs.GetInt(keys::GuardarBoleto) == 1);
  Show(btnPremioPadre, true);
  // Every match starts in the paid mode, and the toggle is there to change it.
  Show(btnModo, true);
  if (aniBtn) aniBtn->SetBool("modo", false);
  pagado_ = false;
  sorteoTerminado_ = false;
  puedeGuardar_ = false;
}

void Boleto::ActivarFondoBoleto() {
  Show(fondo, true);
}

// --- marking

void Boleto::Marcar(int n) {
  ++counApuesta;
  ++apuestaAle;
  Sonar(cliBtnOn);
  SetColor(Celda(n), kMarcada);
  GetPrefs().SetInt(keys::preApuesta(n), 1);
}

void Boleto::Desmarcar(int n) {
  --counApuesta;
  --apuestaAle;
  Sonar(cliBtnOff);
  SetColor(Celda(n), kSinMarca);
  GetPrefs().SetInt(keys::preApuesta(n), 0);
}

void Boleto::OfrecerPublicidad(float precio) {
  if (!scrApuestaPunto || !scrApuestaPunto->btnPublicidad) return;
  SceneObject& oferta = *scrApuestaPunto->btnPublicidad;
  oferta.SetActive(true);
  if (precio >= 0.0f) {
    precioRechazado_ = precio;
    RechazoAlDia();
  }
  if (!EfectosOn()) return;
  if (AudioPlayer* sound = oferta.Audio()) {
    sound->SetVolume(VolumenFx());
    sound->Play();
  }
}

void Boleto::RechazoAlDia() {
  if (!texRechazo || !scrApuestaPunto || precioRechazado_ < 0.0f) return;
  texRechazo->SetText(
      Etiquetas::Con(Etiqueta::NoAlcanza, GetPrefs().GetInt(keys::IdiomaSelec),
                     {FormatoF1(precioRechazado_), FormatoF1(scrApuestaPunto->puntos)}));
}

void Boleto::Apuesta(int n) {
  if (!keys::kBallRange.Contains(n) || !scrApuestaPunto) return;
  ApuestasPuntos& puntos = *scrApuestaPunto;
  Prefs& prefs = GetPrefs();
  const int estado = prefs.GetInt(keys::preApuesta(n));
  if (!juegoOn || !(puntos.puntos >= kSaldoMinimo || estado == 1 || modo)) return;

  enum class Toque { Marca, Desmarca, Error };
  Toque toque = Toque::Error;
  // The limit of 20 applies to the count the ticket is meant to have, so that taps during a
  // random fill cannot take it past 20 either.
  if (apuestaAle < kMaxMarcas && (puntos.irAleatorio || modo)) {
    if (estado == 0) {
      Marcar(n);
      toque = Toque::Marca;
    } else if (estado == 1) {
      Desmarcar(n);
      toque = Toque::Desmarca;
    }
    SetText(texApuesta, std::to_string(counApuesta));
    prefs.SetInt(keys::ApuestaNumeros, counApuesta);
  } else if (estado == 1) {
    Desmarcar(n);
    toque = Toque::Desmarca;
    prefs.SetInt(keys::ApuestaNumeros, counApuesta);
  } else {
    Sonar(cliError);
  }

  // The price of the count the ticket is meant to have: during a random fill that is the
  // fill's target, whose price was charged when the ticket was asked for.
  const float precio = puntos.ApuestaConDedo(apuestaAle);
  Debug(FormatoGeneral(precio));
  if (!modo) {
    if (toque == Toque::Marca && precio >= puntos.puntos) {
      // The balance must stay above the price of the whole ticket: the mark is undone.
      --counApuesta;
      --apuestaAle;
      SetColor(Celda(n), kSinMarca);
      prefs.SetInt(keys::preApuesta(n), 0);
      prefs.SetInt(keys::ApuestaNumeros, counApuesta);
      OfrecerPublicidad(precio);
      if (EfectosOn()) Sonar(cliError);
    } else if (toque == Toque::Marca) {
      puntos.Apuesta(precio);
    } else if (toque == Toque::Desmarca) {
      // Down to the price of the smaller ticket, from the balance before any price: what is
      // left after the old price may not cover the new one, and an unmark is never refused.
      if (precio > 0.0f) puntos.BtnReset();
      puntos.Apuesta(precio);
    }
    // A refused tap changes no price.
  }
  SetText(texApuesta, std::to_string(counApuesta));
}

void Boleto::ApuestaAleatoriaBorra(int n) {
  if (!scrApuestaPunto) return;
  ApuestasPuntos& puntos = *scrApuestaPunto;
  if (AudioPlayer* sound = Object().Audio()) sound->SetVolume(VolumenFx());
  if (!puntos.irAleatorio) {
    Debug("ConsigueMasPuntos");
    if (!modo) OfrecerPublicidad();
    return;
  }
  Debug(std::to_string(n));
  if ((n == 15 && puntos.puntos < kSaldoMinimo) || (n > 15 && puntos.puntos < kSaldoMinimoAle) ||
      !juegoOn)
    return;
  if (n < 1 || n > kMaxMarcas) return;
  if (!modo) {
    // Priced like the same ticket marked by hand: its last mark must leave the balance above
    // its price.
    const float precio = ApuestasPuntos::Precio(n);
    if (!(precio < puntos.Saldo() - ApuestasPuntos::Precio(n - 1))) {
      Debug("ConsigueMasPuntos");
      OfrecerPublicidad(precio);
      return;
    }
  }
  // One fill at a time: a second one beside the first would mark more than was asked for.
  PararRelleno();
  counApuesta = 0;
  apuestaAle = n;
  SetText(texApuesta, std::to_string(n));
  LimpiarCeldas();
  if (!modo) {
    const float precio = puntos.ApuestaConDedo(n);
    puntos.BtnReset();
    if (precio > 0.0f) puntos.Apuesta(precio);
  }
  celdaRelleno_ = 1;
  relleno_ = ApuestaAleatoria();
}

void Boleto::ConsiderarCelda(int celda) {
  Prefs& prefs = GetPrefs();
  if (GetRandom().Range(0, 2) != 1 || prefs.GetInt(keys::preApuesta(celda)) != 0) return;
  prefs.SetInt(keys::preApuesta(celda), 1);
  ++counApuesta;
  prefs.SetInt(keys::ApuestaNumeros, counApuesta);
  if (AudioPlayer* sound = Object().Audio()) {
    if (EfectosOn()) {
      sound->SetVolume(VolumenFx());
      sound->Play();
    } else {
      sound->SetVolume(0.0f);
    }
  }
  SetColor(Celda(celda), kMarcada);
}

Sequence Boleto::ApuestaAleatoria() {
  while (counApuesta < apuestaAle) {
    if (AudioPlayer* sound = Object().Audio()) sound->SetClip(cliBtnOn);
    for (; celdaRelleno_ <= 25; ++celdaRelleno_) {
      if (counApuesta >= apuestaAle) continue;
      co_await Wait(kEsperaCelda);
      if (counApuesta < apuestaAle) ConsiderarCelda(celdaRelleno_);
    }
    celdaRelleno_ = 1;
  }
}

void Boleto::CompletarRelleno() {
  relleno_.Stop();
  // The same walk as the fill's, without its waits; each pass over a ticket with a free cell
  // marks one with odds of at least one half, so the bound is never reached in practice.
  for (int pasada = 0; pasada < 64 && counApuesta < apuestaAle; ++pasada) {
    for (; celdaRelleno_ <= 25 && counApuesta < apuestaAle; ++celdaRelleno_)
      ConsiderarCelda(celdaRelleno_);
    if (celdaRelleno_ > 25) celdaRelleno_ = 1;
  }
}

void Boleto::PararRelleno() {
  relleno_.Stop();
}

void Boleto::BtnReset() {
  // An empty ticket costs nothing: the price of the one cleared goes back (nothing, once paid).
  if (scrApuestaPunto) scrApuestaPunto->BtnReset();
  PararRelleno();
  counApuesta = 0;
  apuestaAle = 0;
  SetText(texApuesta, "0");
  LimpiarCeldas();
}

void Boleto::LimpiarCeldas() {
  for (int celda = 1; celda <= 25; ++celda) {
    SetColor(Celda(celda), kSinMarca);
    GetPrefs().SetInt(keys::preApuesta(celda), 0);
  }
}

void Boleto::AnimaBtn(bool ani) {
  if (aniBtn) aniBtn->SetBool("modo", ani);
  modo = ani;
  if (ani) {
    Show(btnPremioPadre, false);
    if (scrApuestaPunto) scrApuestaPunto->BtnReset();
  } else {
    Show(btnPremioPadre, true);
  }
  EncuadrarFondo();
  BtnReset();
}

// The backdrop frames what the ticket shows: without the prize column (free mode) it ends at
// the card, leaving no empty dark slab where the column stood.
void Boleto::EncuadrarFondo() {
  UiElement* backdrop = fondo ? fondo->Ui() : nullptr;
  const UiElement* column = btnPremioPadre ? btnPremioPadre->Ui() : nullptr;
  if (!backdrop || !column) return;
  if (fondoEntero_.z <= 0.0f) fondoEntero_ = {glm::vec2(fondo->LocalPosition()), backdrop->Size()};
  glm::vec2 centre(fondoEntero_), size(fondoEntero_.z, fondoEntero_.w);
  if (modo) {
    const float left = centre.x - size.x * 0.5f, right = centre.x + size.x * 0.5f;
    const float columnLeft = btnPremioPadre->LocalPosition().x - column->Size().x * 0.5f;
    const float margin = columnLeft - left;
    const float newLeft = columnLeft + column->Size().x - margin;
    centre.x = (newLeft + right) * 0.5f;
    size.x = right - newLeft;
  }
  fondo->SetLocalPosition({centre, fondo->LocalPosition().z});
  backdrop->SetSize(size);
}

// --- the play press and the warning

void Boleto::BtnModoPlay() {
  if (counApuesta > 0 && (counApuesta == apuestaAle || modo)) {
    Aparcar();
    if (modo) Debug("ModoLibre True");
  }
  if (!modo && counApuesta <= kMinMarcas - 1) MostrarAviso(false);
  if (modo && counApuesta <= 0) MostrarAviso(true);
}

void Boleto::Aparcar() {
  Show(btnModo, false);
  Show(btnPlay, false);
  if (!aparcado_) mover = true;
}

void Boleto::MostrarAviso(bool modoLibre) {
  if (aviso) aviso->SetBool("aviso", true);
  // A stored language the game never writes reads Spanish, as the captions do.
  const Etiqueta texto = modoLibre ? Etiqueta::AvisoMinimoLibre : Etiqueta::AvisoMinimo;
  SetText(texAviso, std::string(Etiquetas::Texto(texto, GetPrefs().GetInt(keys::IdiomaSelec))));
  if (AudioPlayer* sound = Object().Audio()) {
    if (EfectosOn()) {
      sound->SetVolume(VolumenFx());
      sound->Play();
    } else {
      sound->SetVolume(0.0f);
    }
  }
  ScheduleCall(&Boleto::RetardoAviso, "RetardoAviso", kDuracionAviso);
}

void Boleto::RetardoGuardado() {
  Show(guardado, false);
  CancelCall(&Boleto::RetardoGuardado);
}

void Boleto::RetardoAviso() {
  if (aviso) aviso->SetBool("aviso", false);
  CancelCall(&Boleto::RetardoAviso);
}

void Boleto::BtnBola() {
  if (juegoOn || pagado_ || !scrApuestaPunto) return;
  pagado_ = true;
  scrApuestaPunto->BtnPlay();
  if (!modo) GetGame().SetDrawAtStake(true);
}

// --- the slide

void Boleto::OnRealFrame() {
  if (!mover || !TargetIzq) EnSuSitio();
}

void Boleto::OnFrame() {
  if (!mover || !TargetIzq) return;
  const glm::vec3 destino = TargetIzq->Position();
  Object().SetPosition(MoveTowards(Object().Position(), destino, kVelocidadDeslizar * DeltaTime()));
  // The ticket shrinks by one notch a fixed step; however many steps the slide takes, never below
  // the size it parks at. Between two places of different sizes, the size goes from the one to
  // the other as it shrinks.
  const float paso = std::max(escala, kEscalaAparcado);
  const float hecho = (kEscalaCentro - paso) / (kEscalaCentro - kEscalaAparcado);
  Object().SetLocalScale(paso * glm::mix(Tamano(TargetCen), Tamano(TargetIzq), hecho));
  escala -= kPasoEscala;
  if (SamePoint(Object().Position(), destino)) {
    Show(fondo, false);
    aparcado_ = true;
    EnSuSitio();
    escala = kEscalaCentro;
    mover = false;
  }
}

// --- the draw

void Boleto::BolasSalen(const std::string& n) {
  const int bola = keys::BallNumber(n);
  if (bola == 0) return;
  Prefs& prefs = GetPrefs();
  // Each ball counts once.
  if (prefs.GetInt(keys::PreGuardar(bola)) == 1) return;
  // A random fill still running when the first ball arrives finishes at once, so that every
  // number is marked or not before any ball is compared with it.
  if (counApuesta < apuestaAle) CompletarRelleno();
  AudioPlayer* sound = Object().Audio();
  if (sound) {
    sound->SetVolume(VolumenFx());
    sound->SetClip(cliRompe);
  }
  SceneObject* celda = Celda(bola);
  Show(celda ? celda->Find("Img") : nullptr, true);
  prefs.SetInt(keys::PreGuardar(bola), 1);
  if (prefs.GetInt(keys::preApuesta(bola)) == 1) {
    prefs.SetInt(keys::preAciertos(bola), 1);
    prefs.SetInt(keys::PreFibona(counAcier), bola);
    ++counAcier;
    SetText(texAcierto, std::to_string(counAcier));
    if (sound) sound->SetClip(cliGana);
    Show(celda ? celda->Find("agujero") : nullptr, true);
  }
  if (!sound) return;
  if (!EfectosOn()) {
    sound->SetVolume(0.0f);
  } else {
    sound->SetVolume(VolumenFx());
    sound->Play();
  }
}

void Boleto::SacarAciertos() {
  sorteoTerminado_ = true;
}

void Boleto::ResultadoListo() {
  // A reveal left over from an earlier match does not open this one's save.
  if (!sorteoTerminado_) return;
  puedeGuardar_ = true;
  SetInteractable(btnGuardar, true);
}

// --- the save

void Boleto::GuardarPartida() {
  // Only a finished draw with its statistics is saved: the save empties the running match.
  if (!puedeGuardar_) return;
  Prefs& prefs = GetPrefs();
  for (int n = 0; n <= 25; ++n) {
    prefs.SetInt(keys::Guardar(n), 0);
    prefs.SetInt(keys::apuesta(n), 0);
    prefs.SetInt(keys::aciertos(n), 0);
    prefs.SetInt(keys::Fibona(n), 0);
  }
  for (const keys::Key& key :
       {keys::NumerosApostados, keys::Acierto, keys::MultiCount, keys::ParCount, keys::ImparCount,
        keys::PrimoCount, keys::FionaCount})
    prefs.SetInt(key, 0);
  GuardarPartidaOK();
}

void Boleto::GuardarPartidaOK() {
  puedeGuardar_ = false;
  SetInteractable(btnGuardar, false);
  Prefs& prefs = GetPrefs();
  prefs.SetInt(keys::GuardarBoleto, 1);
  for (int n = 0; n <= 25; ++n) {
    if (prefs.GetInt(keys::PreGuardar(n)) == 1) prefs.SetInt(keys::Guardar(n), 1);
    prefs.SetInt(keys::PreGuardar(n), 0);
    if (prefs.GetInt(keys::preApuesta(n)) == 1) prefs.SetInt(keys::apuesta(n), 1);
    prefs.SetInt(keys::preApuesta(n), 0);
    if (prefs.GetInt(keys::preAciertos(n)) == 1) {
      prefs.SetInt(keys::aciertos(n), 1);
      Debug(std::to_string(prefs.GetInt(keys::aciertos(n))));
    }
    prefs.SetInt(keys::preAciertos(n), 0);
    const int fibona = prefs.GetInt(keys::PreFibona(n));
    if (fibona >= 1) prefs.SetInt(keys::Fibona(n), fibona);
    prefs.SetInt(keys::PreFibona(n), 0);
  }
  prefs.SetInt(keys::NumerosApostados, prefs.GetInt(keys::ApuestaNumeros));
  prefs.SetInt(keys::Acierto, 0);
  prefs.SetInt(keys::MultiCount, prefs.GetInt(keys::PreMultiCount));
  prefs.SetInt(keys::ParCount, prefs.GetInt(keys::PreParCount));
  prefs.SetInt(keys::ImparCount, prefs.GetInt(keys::PreImparCount));
  prefs.SetInt(keys::PrimoCount, prefs.GetInt(keys::PrePrimoCount));
  prefs.SetInt(keys::FionaCount, prefs.GetInt(keys::PreFionaCount));
  prefs.SetInt(keys::Total, prefs.GetInt(keys::PreTotal));
  for (const keys::Key& key : {keys::PreTotal, keys::PreMultiCount, keys::PreParCount,
                               keys::PreImparCount, keys::PrePrimoCount, keys::PreFionaCount})
    prefs.SetInt(key, 0);
  // The player sees that it worked.
  Show(guardado, true);
  ScheduleCall(&Boleto::RetardoGuardado, "RetardoGuardado", kDuracionGuardado);
}

}  // namespace bombo
