#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/system/NetworkInterfaces.h"

namespace bombo {

class UiElement;

// Tells the player whether the device is online, at start and every 10 game seconds. It only
// asks the system about its network interfaces; no host is contacted.
class ChequearRed : public Component {
 public:
  UiElement* texConexion = nullptr;
  // Where the interfaces come from: the system's list unless the scene or a test sets one.
  std::function<std::vector<NetworkInterface>()> interfaces = ListNetworkInterfaces;

  void OnStart() override;
  void ChequearLaRed();
};

}  // namespace bombo
