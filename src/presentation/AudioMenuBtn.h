#pragma once

#include <memory>

#include "platform/scene/Component.h"

namespace bombo {

class AudioPlayer;
struct AudioClip;

// The sounds of opening and closing the settings menu.
class AudioMenuBtn : public Component {
 public:
  std::shared_ptr<const AudioClip> clipOn;
  std::shared_ptr<const AudioClip> clipOff;
  AudioPlayer* audMi = nullptr;

  void AudioMenuOn();
  void AudioMenuOff();

 private:
  void Sonar(const std::shared_ptr<const AudioClip>& clip);
};

}  // namespace bombo
