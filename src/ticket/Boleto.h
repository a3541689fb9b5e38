#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "core/Sequence.h"
#include "platform/scene/Component.h"

namespace bombo {

class Animator;
class ApuestasPuntos;
struct AudioClip;
class SceneObject;
class UiElement;

// The ticket: the 25 numbers the player marks before the draw, a random ticket, the free mode,
// the slide to its parked place, the drawn balls and matches marked on it, and the save of the
// ticket once the draw's statistics are in.
class Boleto : public Component {
 public:
  ApuestasPuntos* scrApuestaPunto = nullptr;
  // The ticket's places; each one's scale multiplies the ticket's size there (a layout gives the
  // ticket more room on some screens). At rest, the ticket stays with its place when it moves.
  SceneObject* TargetCen = nullptr;       // the ticket's place in the centre of the screen
  SceneObject* TargetIzq = nullptr;       // its parked place at the side
  SceneObject* btnModo = nullptr;         // the free-mode toggle
  SceneObject* btnPlay = nullptr;         // the ticket's own play control
  SceneObject* fondo = nullptr;           // the backdrop while the ticket stands in the centre
  SceneObject* btnPremioPadre = nullptr;  // the prize and price display, paid mode only
  SceneObject* btnGuardar = nullptr;      // the save control
  SceneObject* btnVerBoleto = nullptr;    // the control that opens the saved ticket
  UiElement* texAcierto = nullptr;        // matches so far
  UiElement* texApuesta = nullptr;        // numbers marked
  Animator* aniBtn = nullptr;             // the toggle's look; bool "modo"
  Animator* aviso = nullptr;              // the warning; bool "aviso"
  UiElement* texAviso = nullptr;
  UiElement* texRechazo = nullptr;             // on the advert offer: why a mark was refused
  SceneObject* guardado = nullptr;             // the short confirmation of a save
  std::shared_ptr<const AudioClip> cliRompe;   // a ball reaches the collector
  std::shared_ptr<const AudioClip> cliGana;    // a drawn ball is a match
  std::shared_ptr<const AudioClip> cliError;   // a refused tap
  std::shared_ptr<const AudioClip> cliBtnOn;   // a number is marked
  std::shared_ptr<const AudioClip> cliBtnOff;  // a number is unmarked

  int counApuesta = 0;        // numbers marked
  bool juegoOn = true;        // marking allowed; the first ball request locks it
  bool modo = false;          // free mode
  bool mover = false;         // sliding to the parked place
  float escala = 2.2f;        // the slide's current scale
  int apuestaAle = 0;         // the count the ticket is meant to have (a random fill's target)
  SceneObject* mi = nullptr;  // the root of the cell lookups
  int counAcier = 0;          // matches found so far

  static constexpr int kMaxMarcas = 20;
  static constexpr int kMinMarcas = 15;
  static constexpr float kEscalaCentro = 2.0114f;
  static constexpr float kEscalaAparcado = 1.38101f;
  static constexpr float kEscalaCelda = 1.3236f;
  static constexpr float kDuracionGuardado = 2.0f;  // the save's confirmation stays this long
  static constexpr float kPasoEscala = 0.06f;       // the shrink of one frame of the slide
  // The slide's speed in reference pixels per game second.
  static constexpr float kVelocidadDeslizar = 1000.0f;

  // Set up as soon as the scene is built: the match controller hides the ticket when it starts,
  // and a hidden object's start would wait until the ticket is first shown.
  void OnCreate() override;
  // The slide.
  void OnFrame() override;
  // At rest, the ticket keeps to its place, which a layout may have moved this frame.
  void OnRealFrame() override;

  // A tap on cell n (1 to 25).
  void Apuesta(int n);
  // A random-ticket control asking for n numbers.
  void ApuestaAleatoriaBorra(int n);
  // The clear control.
  void BtnReset();
  // The free-mode toggle: true switches the free mode on.
  void AnimaBtn(bool ani);
  // The ticket's play control: sends the ticket to its parked place, or warns.
  void BtnModoPlay();
  // The first ball request: the ticket goes to its parked place as Play would send it, however
  // it was filled (a player often goes from a random ticket straight to the draw).
  void Aparcar();
  // Bound to the manual and automatic draw controls after the match controller: once a request
  // has locked the ticket, its price is paid for good.
  void BtnBola();
  // A new match.
  void Reiniciar();
  void ActivarFondoBoleto();
  // A drawn ball reached the collector.
  void BolasSalen(const std::string& n);
  // The fifteenth ball is out.
  void SacarAciertos();
  // The final ticket has stored this draw's statistics: from now on the ticket can be saved.
  void ResultadoListo();
  // The save control: copies the running match into the saved ticket.
  void GuardarPartida();

  // The refusal on the advert offer, if a price was refused, said again against the balance as
  // it stands now: unmarking or clearing changes the balance a refused price is weighed against.
  void RechazoAlDia();

  // True from the statistics of this match's draw until the save.
  bool PuedeGuardar() const { return puedeGuardar_; }
  // True once this match's fifteenth ball is out.
  bool SorteoTerminado() const { return sorteoTerminado_; }

 private:
  Sequence ApuestaAleatoria();
  void RetardoAviso();
  void GuardarPartidaOK();
  void RetardoGuardado();

  void Marcar(int n);
  void Desmarcar(int n);
  void ConsiderarCelda(int celda);
  void CompletarRelleno();
  void PararRelleno();
  void LimpiarCeldas();
  // The advert offer; with the price refused, it says the price and the balance.
  void OfrecerPublicidad(float precio = -1.0f);
  void MostrarAviso(bool modoLibre);
  void Sonar(const std::shared_ptr<const AudioClip>& clip);
  void AlCentro();
  // At rest, the ticket stands at its place, at the size it has there.
  void EnSuSitio();
  static float Tamano(const SceneObject* sitio);
  bool aparcado_ = false;
  float precioRechazado_ = -1.0f;  // the price the refusal on the offer says; negative: none
  void EncuadrarFondo();
  SceneObject* Celda(int n) const;
  bool EfectosOn() const;
  float VolumenFx() const;

  Sequence relleno_;
  int celdaRelleno_ = 1;  // the next cell the random fill considers
  bool pagado_ = false;   // this match's ticket is paid
  bool sorteoTerminado_ = false;
  bool puedeGuardar_ = false;
  glm::vec4 fondoEntero_{0.0f};  // the backdrop's centre and size round the prize column too
};

}  // namespace bombo
