#include "ticket/Formato.h"

#include <array>
#include <charconv>
#include <cmath>

namespace bombo {

namespace {

// std::to_chars never looks at a locale, which is why it is used here rather than printf or
// streams.
template <class... Args>
std::string ToChars(float valor, Args... args) {
  std::array<char, 64> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valor, args...);
  if (error != std::errc()) return "0";
  return std::string(buffer.data(), end);
}

}  // namespace

std::string FormatoF1(float valor) {
  if (!std::isfinite(valor)) return "0.0";
  // Tenths, exactly: a float times ten is exact in a double. A value halfway between two tenths
  // rounds away from zero, as a shop's till would.
  const double decimas = std::round(static_cast<double>(valor) * 10.0);
  if (std::fabs(decimas) >= 1e15) return ToChars(valor, std::chars_format::fixed, 1);
  const long long entero = static_cast<long long>(decimas);
  const long long absoluto = entero < 0 ? -entero : entero;
  std::string texto = entero < 0 ? "-" : "";
  texto += std::to_string(absoluto / 10);
  texto += '.';
  texto += static_cast<char>('0' + absoluto % 10);
  return texto;
}

std::string FormatoGeneral(float valor) {
  if (!std::isfinite(valor)) return "0";
  std::string texto = ToChars(valor, std::chars_format::general, 7);
  if (texto == "-0") texto = "0";
  // The exponent form reads 1.234568E+07, with a capital E.
  for (char& c : texto)
    if (c == 'e') c = 'E';
  return texto;
}

}  // namespace bombo
