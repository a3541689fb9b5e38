#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "presentation/Etiquetas.h"

namespace bombo {

class Animator;
class AudioPlayer;
class UiElement;

// The player's language: writes every translated caption of the game screen, shows the chosen
// flag on both language buttons, opens and closes the two flag panels and speaks the number of
// each drawn ball.
class Idioma : public Component {
 public:
  static constexpr int kIdiomas = 4;
  static constexpr int kTextos = 19;

  std::vector<std::string> imgBandera;  // flag sprite per language index
  std::function<void()> alCambiar;      // told after the player chose another language
  Animator* aniMi = nullptr;            // flag panel of the game screen: "banderas"
  Animator* aniMenu = nullptr;          // flag panel of the settings menu: "banderaMenu"
  UiElement* btnBanderas = nullptr;
  UiElement* btnBanderasMenu = nullptr;
  UiElement* texVerBoleto = nullptr;
  UiElement* texBorrar = nullptr;
  UiElement* texApuestaVer = nullptr;
  UiElement* texResulVer = nullptr;
  UiElement* texGuardar = nullptr;
  UiElement* texApuesta = nullptr;
  UiElement* texModoAle = nullptr;
  UiElement* texModoLibre = nullptr;
  UiElement* texPuntos = nullptr;
  UiElement* texApuestas = nullptr;
  UiElement* texEstadis = nullptr;
  UiElement* texPremio = nullptr;
  UiElement* texAcierPremio = nullptr;
  UiElement* texAcierGano = nullptr;
  UiElement* texAcierPunto = nullptr;
  UiElement* texAvisoPubli = nullptr;
  UiElement* texNoPremio = nullptr;
  UiElement* texVueltas = nullptr;
  UiElement* texSpeed = nullptr;

  // Every caption in every language, in the order IdiomaTexto writes them.
  static const std::array<std::array<std::string_view, kIdiomas>, kTextos> kCaptions;

  void OnStart() override;
  void IdiomaTexto(int idioma);
  void SelecIdioma(int idioma);
  void SacarBanderas();
  void GuardaBanderas();
  void SacarBanderasMenu();
  void EscondeBanderasMenu();
  // Speaks the number of the ball with this scene name, when the voice is on.
  void CargarAudio(const std::string& valor);

  // A label of the scene's own on `texto`, written now and again with the captions whenever the
  // language changes.
  void Rotular(UiElement* texto, Etiqueta etiqueta);
  // The language shown.
  int IdiomaSelec() const { return idiomaSelec; }

 private:
  void MostrarBandera();
  void EscribirRotulos(int idioma);

  struct Rotulo {
    UiElement* texto;
    Etiqueta etiqueta;
  };
  std::vector<Rotulo> rotulos;

  int idiomaSelec = 0;
  AudioPlayer* audMi = nullptr;
};

}  // namespace bombo
