#pragma once

#include "platform/scene/Component.h"

namespace bombo {

// The viewer of the saved ticket.
class BoletoVer : public Component {
 public:
  // Opens the viewer on the saved ticket.
  void Recuperar();
  // Closes the viewer when a match starts.
  void CerrarDeBtnPlay();
};

}  // namespace bombo
