/*
 * Lists the save format's keys for code that must go through all of them, and reads ball numbers
 * from names.
 */
#include "core/Keys.h"

#include <array>
#include <charconv>

namespace bombo::keys {

std::string Family::operator()(int n) const {
  std::string key(prefix);
  key += std::to_string(n);
  return key;
}

namespace {

// Kept by hand: a key added to the header reaches AllKeys only when it is listed here too.
constexpr std::array kKeys{
    VolumenIni,  VolumenTotal,  VolumenAudio,   VolumenFx,     BtnAudio,         BtnFx,
    IdiomaSelec, SpeedJuego,    Vueltas,        btnExit,       NewApp,           PrimerPuntos,
    Puntos,      Publicidad,    ApuestaNumeros, PreTotal,      PreMultiCount,    PreFionaCount,
    PreParCount, PreImparCount, PrePrimoCount,  GuardarBoleto, NumerosApostados, Total,
    MultiCount,  FionaCount,    ParCount,       ImparCount,    PrimoCount,       Acierto,
};

constexpr std::array kFamilies{preApuesta, PreGuardar, preAciertos, PreFibona,
                               Guardar,    apuesta,    aciertos,    Fibona};

}  // namespace

// The whole name must be a number in range: "25" gives 25, while "26", "7a" and an empty name give
// 0.
int BallNumber(std::string_view name) {
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return 0;
  return kBallRange.Contains(number) ? number : 0;
}

std::span<const Key> AllKeys() {
  return kKeys;
}
std::span<const Family> AllFamilies() {
  return kFamilies;
}

}  // namespace bombo::keys
