#pragma once

#include <string>

namespace bombo {

// The two ways the game writes a points value. Both always use a point as the decimal separator,
// whatever the system's locale says, so a balance reads the same on every machine.

// One digit after the decimal point: 1000.0, 997.5, 0.0.
std::string FormatoF1(float valor);

// At most seven significant digits and no trailing zeros: 1000, 997.5, 2500998; from ten
// million on in exponent form (1.234568E+07).
std::string FormatoGeneral(float valor);

}  // namespace bombo
