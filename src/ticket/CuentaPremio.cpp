#include "ticket/CuentaPremio.h"

#include <algorithm>
#include <string>

#include "core/Prefs.h"
#include "match/Keys.h"
#include "platform/ui/UiElement.h"
#include "presentation/Etiquetas.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Formato.h"

namespace bombo {

void CuentaPremio::Mostrar() {
  if (!scrApuestasPuntos || !texGrande) return;
  texGrande->SetText(Etiquetas::Con(Etiqueta::PremioGanado, GetPrefs().GetInt(keys::IdiomaSelec),
                                    {std::to_string(scrApuestasPuntos->premio)}));
  if (texCuenta) texCuenta->SetText(FormatoF1(scrApuestasPuntos->puntos));
}

void CuentaPremio::Contar() {
  cuenta_ = Cuenta();
}

void CuentaPremio::Escribir(float saldo) {
  if (texCuenta) texCuenta->SetText(FormatoF1(saldo));
  if (texSaldo) texSaldo->SetText(FormatoF1(saldo));
  if (texSaldoFinal) texSaldoFinal->SetText(FormatoGeneral(saldo));
}

Sequence CuentaPremio::Cuenta() {
  if (!scrApuestasPuntos) co_return;
  // The balance before the credit, which comes as the count ends.
  const float desde = scrApuestasPuntos->puntos;
  const float premio = static_cast<float>(scrApuestasPuntos->premio);
  const double inicio = Time();
  for (double pasado = 0.0; pasado < kSegundos;) {
    co_await Wait(kSegundos / kPasos);
    // A restart during the count: the new match's texts are not ours to write.
    if (scrApuestasPuntos->acierto == 0) co_return;
    pasado = std::min(Time() - inicio, static_cast<double>(kSegundos));
    Escribir(desde + premio * static_cast<float>(pasado / kSegundos));
  }
  // Once credited, the balance shown is the one stored.
  co_await Wait(0.1f);
  if (scrApuestasPuntos->acierto != 0 && scrApuestasPuntos->puntos != desde)
    Escribir(scrApuestasPuntos->puntos);
}

}  // namespace bombo
