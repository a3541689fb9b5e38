#pragma once

#include "platform/scene/Component.h"

namespace bombo {

class AudioPlayer;

// The click of the interface's buttons; it follows the effects switch.
class AudioBotones : public Component {
 public:
  AudioPlayer* audMi = nullptr;  // holds the click

  void OnStart() override;
  void BtnAudio();
};

}  // namespace bombo
