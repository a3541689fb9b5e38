/*
 * Reduces the list of network interfaces to a yes or no, written to texConexion when that is set
 * and to the debug log regardless.
 */
#include "shell/ChequearRed.h"

#include <string>

#include "platform/ui/UiElement.h"

namespace bombo {

void ChequearRed::OnStart() {
  ChequearLaRed();
  ScheduleRepeating(&ChequearRed::ChequearLaRed, "ChequearLaRed", 10.0f);
}

void ChequearRed::ChequearLaRed() {
  // An unset source gives an empty list, as calling it would throw.
  const auto list = interfaces ? interfaces() : std::vector<NetworkInterface>{};
  const bool conectado = ReachabilityOf(list) != Reachability::NotReachable;
  const std::string estado = conectado ? "True" : "False";
  if (texConexion) texConexion->SetText((conectado ? "Conectado: " : "No Conectado: ") + estado);
  Debug("Internet " + estado);
}

}  // namespace bombo
