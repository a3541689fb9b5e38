#pragma once

#include "platform/scene/Component.h"

namespace bombo {

class CanvasUI;

// On the nozzle: passes the nozzle animation's return event on to the match controller.
class ToberaAnima : public Component {
 public:
  CanvasUI* scrCanvasUI = nullptr;
  void ActivarBtn();
};

}  // namespace bombo
