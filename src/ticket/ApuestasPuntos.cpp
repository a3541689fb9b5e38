#include "ticket/ApuestasPuntos.h"

#include <cmath>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "core/Random.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiRefs.h"
#include "presentation/Efectos.h"
#include "presentation/Etiquetas.h"
#include "ticket/Boleto.h"
#include "ticket/Formato.h"

namespace bombo {

namespace {

constexpr float kPuntosIniciales = 1000.0f;
constexpr float kBonoPublicidad = 100.0f;
constexpr int kPrimerPremiado = 11;

}  // namespace

float ApuestasPuntos::Precio(int marcas) {
  switch (marcas) {
    case 15:
      return 2.5f;
    case 16:
      return 40.0f;
    case 17:
      return 340.0f;
    case 18:
      return 2040.0f;
    case 19:
      return 9690.0f;
    case 20:
      return 38760.0f;
    default:
      return 0.0f;
  }
}

int ApuestasPuntos::Premio(int aciertos) {
  switch (aciertos) {
    case 11:
      return 5;
    case 12:
      return 10;
    case 13:
      return 25;
    case 14:
      return 1600;
    case 15:
      return 2500000;
    default:
      return 0;
  }
}

const char* ApuestasPuntos::TextoPremio(int aciertos) {
  switch (aciertos) {
    case 11:
      return "5.0";
    case 12:
      return "10.0";
    case 13:
      return "25.0";
    case 14:
      return "1.600";
    case 15:
      return "2.500.000";
    default:
      return "0.0";
  }
}

bool ApuestasPuntos::EfectosOn() const {
  return Efectos::Activos(GetPrefs());
}

void ApuestasPuntos::MostrarPuntos() {
  SetText(texPuntos, FormatoF1(puntos));
  SetText(texApuestas, FormatoF1(apuesta));
  if (scrBoleto) scrBoleto->RechazoAlDia();
}

void ApuestasPuntos::GuardarSaldo() {
  // A prize won is stored from the result on, in the commit that keeps the draw.
  GetPrefs().SetFloat(keys::Puntos, SaldoGuardado());
}

void ApuestasPuntos::OfrecerSiNoAlcanza() {
  // A ticket is paid only while its price stays below the balance.
  if (!(Precio(Boleto::kMinMarcas) < Saldo())) Show(btnPublicidad, true);
}

void ApuestasPuntos::OnStart() {
  apuestaOnOff = true;
  acierto = 0;
  irAleatorio = true;
  Prefs& prefs = GetPrefs();
  if (prefs.GetFloat(keys::PrimerPuntos) == 0.0f) {
    prefs.SetFloat(keys::PrimerPuntos, 1.0f);
    prefs.SetFloat(keys::Puntos, kPuntosIniciales);
  }
  puntos = prefs.GetFloat(keys::Puntos);
  // A balance the store could not read (left out as damaged, or not a number) starts again from
  // the first run's grant rather than from nothing.
  if (!prefs.HasKey(keys::Puntos) || !std::isfinite(puntos)) {
    Debug("Puntos: the stored balance could not be read; starting again from " +
          FormatoF1(kPuntosIniciales));
    puntos = kPuntosIniciales;
    prefs.SetFloat(keys::Puntos, puntos);
  }
  Debug(FormatoGeneral(puntos));
  SetText(texPuntos, FormatoF1(puntos));
  OfrecerSiNoAlcanza();
}

float ApuestasPuntos::ApuestaConDedo(int valor) {
  Debug(std::to_string(valor));
  if (valor < 15) {
    BtnReset();
    return 0.0f;
  }
  return Precio(valor);
}

void ApuestasPuntos::Apuesta(float valor) {
  irAleatorio = true;
  if (puntos < valor) {
    irAleatorio = false;
    return;
  }
  if (apuestaOnOff && apuesta != valor) {
    apuesta = valor;
    apuestaOnOff = false;
    puntos -= valor;
    MostrarPuntos();
    Debug("Apuesta1 " + FormatoGeneral(puntos));
    return;
  }
  puntos += apuesta;
  apuesta = valor;
  Debug("Apuesta2 " + FormatoGeneral(puntos));
  MostrarPuntos();
  Borrar();
  apuestaOnOff = false;
}

void ApuestasPuntos::Borrar() {
  puntos -= apuesta;
  Debug("ApuestaBorrar " + FormatoGeneral(puntos));
  MostrarPuntos();
  apuestaOnOff = true;
}

void ApuestasPuntos::BtnReset() {
  puntos += apuesta;
  apuesta = 0.0f;
  Debug("ApuestaReset " + FormatoGeneral(puntos));
  MostrarPuntos();
  apuestaOnOff = true;
}

void ApuestasPuntos::BtnPlay() {
  GetPrefs().SetFloat(keys::Puntos, puntos);
  apuesta = 0.0f;
  SetText(texPuntos, FormatoF1(puntos));
  SetText(texPuntosMi, FormatoF1(puntos));
}

void ApuestasPuntos::SacarResultado(int valor) {
  GetGame().SetDrawAtStake(false);  // the draw has its result
  if (scrBoleto && scrBoleto->modo) {
    Show(btnGameOver, true);
    return;
  }
  Debug(std::to_string(valor));
  acierto = valor;
  strPremio = TextoPremio(0);
  resultadoDado_ = true;
  if (valor >= kPrimerPremiado && valor <= 15) {
    premio = Premio(valor);
    strPremio = TextoPremio(valor);
    premioPendiente_ = true;
    GuardarSaldo();
  }
  resultado_ = RetardoSacarResultado();
}

Sequence ApuestasPuntos::RetardoSacarResultado() {
  if (imgAgujero)
    imgAgujero->SetLocalEuler({0.0f, 0.0f, static_cast<float>(GetRandom().Range(0, 360))});
  co_await Wait(0.3f);
  Prefs& prefs = GetPrefs();
  SetText(premiosNom,
          std::string(Etiquetas::Texto(Etiqueta::Premios, GetPrefs().GetInt(keys::IdiomaSelec))));
  SetText(texAciertos, std::to_string(acierto));
  // The balance as it was before the prize, which the presentation counts in.
  SetText(texPuntosMi, FormatoGeneral(Saldo()));
  if (acierto >= kPrimerPremiado) {
    Debug("Premio");
    if (anPremios) anPremios->SetInt("premios", 1);
    SetText(texPremio, strPremio);
  } else {
    Debug("PremioNo");
    SetText(texAciertos, "");
    SetText(texPremio, "");
    acierto = 0;
    Show(noGana, true);
    if (AudioPlayer* sound = noGana ? noGana->Audio() : nullptr) {
      sound->SetVolume(EfectosOn() ? prefs.GetFloat(keys::VolumenFx) : 0.0f);
      // The notice's sound starts as the notice appears.
      sound->Play();
    }
    SetText(texPremio, "0.0");
  }
}

void ApuestasPuntos::SumaPuntos() {
  premioPendiente_ = false;
  puntos += static_cast<float>(premio);
  SetText(texPuntosMi, FormatoGeneral(puntos));
  SetText(texPuntos, FormatoF1(puntos));
  GuardarSaldo();
  SetText(texPremio, "0.0");
}

void ApuestasPuntos::SumaPuntosPublicidad() {
  Prefs& prefs = GetPrefs();
  const int estado = prefs.GetInt(keys::Publicidad);
  if (estado == 0) {
    prefs.SetInt(keys::Publicidad, 1);
    return;
  }
  if (estado != 2) return;
  Show(btnCartelPubli, false);
  // The offer has done its work once the bonus is granted.
  Show(btnPublicidad, false);
  prefs.SetInt(keys::Publicidad, 3);
  puntos += kBonoPublicidad;
  SetText(texPuntos, FormatoGeneral(puntos));
  if (AudioPlayer* sound = texPuntos ? texPuntos->Owner().Audio() : nullptr) {
    if (!EfectosOn()) {
      sound->SetVolume(0.0f);
    } else {
      sound->SetVolume(prefs.GetFloat(keys::VolumenFx));
      sound->Play();
    }
  }
  GuardarSaldo();
}

void ApuestasPuntos::RetardoSacaBtnNuevo() {
  ScheduleCall(&ApuestasPuntos::SacarBtnNuevoJuego, "SacarBtnNuevoJuego", 4.0f);
}

void ApuestasPuntos::SacarBtnNuevoJuego() {
  Show(btnNuevoJuego, true);
  CancelCall(&ApuestasPuntos::SacarBtnNuevoJuego);
}

void ApuestasPuntos::SaldarSorteo(int aciertos) {
  if (scrBoleto && scrBoleto->modo) return;
  if (!resultadoDado_ && aciertos >= kPrimerPremiado && aciertos <= 15) {
    // The result was never shown: its prize is paid as the result would have paid it.
    resultadoDado_ = true;
    acierto = aciertos;
    premio = Premio(aciertos);
    premioPendiente_ = true;
  }
  if (premioPendiente_) SumaPuntos();
}

void ApuestasPuntos::Reiniciar() {
  Debug("ReiniciaApuesta");
  GetGame().SetDrawAtStake(false);
  // Nothing of the last result goes on into the next match: not its sequence, not its
  // presentation (which would credit it again), not its new-match control.
  resultado_.Stop();
  if (anPremios) anPremios->SetInt("premios", 0);
  CancelCall(&ApuestasPuntos::SacarBtnNuevoJuego);
  Show(btnNuevoJuego, false);
  resultadoDado_ = false;
  premioPendiente_ = false;
  irAleatorio = true;
  acierto = 0;
  SetText(texPuntosMi, FormatoF1(puntos));
  SetText(texApuestas, "0.0");
  SetText(texAciertos, "");
  SetText(texPremio, "");
  Show(noGana, false);
  // The notices of the last match go with it.
  Show(btnGameOver, false);
  Show(btnPublicidad, false);
  SetText(texPuntos, FormatoF1(puntos));
  OfrecerSiNoAlcanza();
}

}  // namespace bombo
