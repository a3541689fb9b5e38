#pragma once

#include <array>
#include <memory>

#include "platform/scene/Component.h"

namespace bombo {

struct AudioClip;

// The sounds of a flag panel's animation, played through the player on its own object.
class AudioBanderas : public Component {
 public:
  std::array<std::shared_ptr<const AudioClip>, 3> cliAudio{};  // launch, grow, shrink

  void OnStart() override;
  void CargaVolumen();
  void AudioLanza();
  void AudioAgranda();
  void AudioEncoje();

 private:
  void Sonar(std::size_t clip);

  bool audOnOff = true;
};

}  // namespace bombo
