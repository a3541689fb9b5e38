#pragma once

#include <string>

#include "core/Sequence.h"
#include "platform/scene/Component.h"

namespace bombo {

class Animator;
class Boleto;
class SceneObject;
class UiElement;

// The player's points: the balance, the price of the ticket by its number of marks, the prize of
// a finished draw by its number of matches, and the bonus of an advert. While the ticket is
// marked the balance is kept in memory with the ticket's price already taken off, so the player
// always sees what will be left; it is stored when the ticket is paid, when a draw's result wins
// a prize (with the prize in, so that the store keeps the prize with the draw), when the prize is
// credited and when the bonus is granted.
class ApuestasPuntos : public Component {
 public:
  SceneObject* btnNuevoJuego = nullptr;   // the new-match control
  SceneObject* btnPublicidad = nullptr;   // the offer to watch an advert, with a sound of its own
  SceneObject* noGana = nullptr;          // the notice of a draw that pays nothing, with a sound
  SceneObject* btnCartelPubli = nullptr;  // the advert bonus control
  SceneObject* btnGameOver = nullptr;     // the end of a free-mode match
  Boleto* scrBoleto = nullptr;
  UiElement* premiosNom = nullptr;
  Animator* anPremios = nullptr;  // the prize presentation; int "premios"
  SceneObject* imgAgujero = nullptr;
  UiElement* texAciertosNom = nullptr;
  UiElement* texAciertos = nullptr;
  UiElement* texPremioNom = nullptr;
  UiElement* texPremio = nullptr;
  std::string strPremio;
  UiElement* texPuntosMi = nullptr;
  UiElement* texPuntosMiNom = nullptr;
  UiElement* texPuntos = nullptr;  // its object's sound plays when the bonus is granted
  UiElement* texApuestas = nullptr;

  float puntos = 0.0f;       // the balance, with the charged price taken off
  bool irAleatorio = true;   // false after a price above the balance was offered
  float apuesta = 0.0f;      // the price charged for the current ticket
  int acierto = 0;           // matches of the last result
  int premio = 0;            // prize of the last winning result
  bool apuestaOnOff = true;  // true when no price is taken off the balance

  // The price of a ticket of `marcas` numbers: 2.5 points for each 15-number combination in it.
  static float Precio(int marcas);
  // The prize of a draw with `aciertos` matches, and its fixed text; 0 and "0.0" below 11.
  static int Premio(int aciertos);
  static const char* TextoPremio(int aciertos);

  // The balance with no ticket charged: what a new ticket is priced against.
  float Saldo() const { return apuestaOnOff ? puntos : puntos + apuesta; }
  // The balance the store holds: Saldo() with a prize won and not yet counted in on screen, which
  // is the player's from the result on.
  float SaldoGuardado() const {
    return Saldo() + (premioPendiente_ ? static_cast<float>(premio) : 0.0f);
  }
  // The balance in memory without the last result's prize, whether credited yet or not: what
  // the prize presentation counts the prize into.
  float SaldoSinPremio() const {
    return premioPendiente_ ? puntos : puntos - static_cast<float>(premio);
  }

  void OnStart() override;
  // The price of a ticket with `valor` marks; below 15 marks the charged price is refunded.
  float ApuestaConDedo(int valor);
  // Charges `valor` in place of the price charged before, when the balance covers it.
  void Apuesta(float valor);
  void Borrar();
  // Refunds the charged price.
  void BtnReset();
  // The ticket is paid for good: the balance is stored.
  void BtnPlay();
  // The final ticket hands over the draw's matches.
  void SacarResultado(int valor);
  // The prize presentation credits the prize.
  void SumaPuntos();
  // The advert bonus control: the first press asks for an advert, the next one after it was
  // shown grants 100 points.
  void SumaPuntosPublicidad();
  // The prize presentation asks for the new-match control.
  void RetardoSacaBtnNuevo();
  // The player leaves a finished draw of `aciertos` matches: its prize reaches the balance now
  // unless the presentation has already credited it.
  void SaldarSorteo(int aciertos);
  void Reiniciar();

 private:
  Sequence RetardoSacarResultado();
  void SacarBtnNuevoJuego();
  void MostrarPuntos();
  // Shows the offer of an advert for points when the balance cannot pay for any ticket.
  void OfrecerSiNoAlcanza();
  // Stores the balance: a ticket not yet played is not paid, so its price stays in the store; a
  // prize won is, even before the presentation counts it in.
  void GuardarSaldo();
  bool EfectosOn() const;

  Sequence resultado_;
  bool resultadoDado_ = false;    // this match's draw has its result
  bool premioPendiente_ = false;  // a prize won and not yet credited
};

}  // namespace bombo
