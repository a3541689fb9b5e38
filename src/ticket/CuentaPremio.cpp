#include "ticket/CuentaPremio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/ui/UiElement.h"
#include "presentation/Etiquetas.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Formato.h"

namespace bombo {

void CuentaPremio::Mostrar() {
  if (!scrApuestasPuntos || !texGrande) return;
  texGrande->SetText(Etiquetas::Con(Etiqueta::PremioGanado, GetPrefs().GetInt(keys::IdiomaSelec),
                                    {std::to_string(scrApuestasPuntos->premio)}));
  fase_ = Fase::Mostrando;
  Escribir(scrApuestasPuntos->SaldoSinPremio());
}

void CuentaPremio::Contar() {
  if (!scrApuestasPuntos) return;
  fase_ = Fase::Contando;
  inicio_ = Time();
}

float CuentaPremio::Contado() const {
  if (fase_ != Fase::Contando) return 0.0f;
  const double pasos = std::floor((Time() - inicio_) / kSegundos * kPasos);
  return static_cast<float>(std::min(pasos, static_cast<double>(kPasos)) / kPasos);
}

void CuentaPremio::OnRealFrame() {
  if (fase_ == Fase::Quieta || !scrApuestasPuntos) return;
  // A restart ends the presentation: the new match's texts are not ours to write.
  if (scrApuestasPuntos->acierto == 0) {
    fase_ = Fase::Quieta;
    return;
  }
  // Counted in, the prize stays in view with the balance until the next match.
  Escribir(scrApuestasPuntos->SaldoSinPremio() +
           static_cast<float>(scrApuestasPuntos->premio) * Contado());
}

void CuentaPremio::Escribir(float saldo) {
  if (texCuenta) texCuenta->SetText(FormatoF1(saldo));
  if (texSaldo) texSaldo->SetText(FormatoF1(saldo));
  if (texSaldoFinal) texSaldoFinal->SetText(FormatoGeneral(saldo));
}

}  // namespace bombo
