#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace bombo {

class ApuestasPuntos;
class AudioPlayer;
struct AudioClip;

// The handlers of the prize presentation's animation events: its sounds, the prize shown as a
// number, the credit of the prize, and the moves of the animation to its next phase and to its
// end. It sits on the object whose animation the int "premios" drives: 1 starts the
// presentation, 2 is its second phase, 0 the rest.
class AudioPremios : public Component {
 public:
  ApuestasPuntos* scrApuestasPuntos = nullptr;
  std::vector<std::shared_ptr<const AudioClip>> cliAud;  // entries 0, 1, 3 and 4 are played
  AudioPlayer* audMi = nullptr;

  static constexpr float kVolumenFin = 0.2f;

  void AudioPunto();
  void AudioLanzar();
  // Plays the winning sound and credits the prize.
  void AudioPuntoGana();
  // Credits the prize.
  void SumaLosPuntos();
  // Plays the closing sound, always at 0.2, and credits the prize.
  void AudioPuntoFin();
  void SubeVolumen();
  // The second phase, one second from now.
  void AnimaLosPuntos();
  void RetardoAnimaLosPuntos();
  void SacaBtnNuevoJuego();
  void FinAnima();

 private:
  void Tocar(std::size_t entrada);
  float VolumenFx() const;
};

}  // namespace bombo
