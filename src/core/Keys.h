#pragma once

// The save format: every key of the persistent store, with the valid range of each value beside
// it. Components name keys only through these constants; none spells a key of its own.

#include <cmath>
#include <span>
#include <string>
#include <string_view>

namespace bombo::keys {

enum class Kind { Int, Float };

// A key under which one value is kept.
struct Key {
  std::string_view name;
  Kind kind;
  constexpr operator std::string_view() const { return name; }
};

// A family of numbered keys: the prefix followed by a whole number in decimal without leading
// zeros, so that preApuesta(7) is "preApuesta7".
struct Family {
  std::string_view prefix;
  Kind kind;
  int first;  // the lowest number any writer or reader uses
  int last;   // the highest
  std::string operator()(int n) const;
};

// The valid values of an int key; a stored value outside them is the reader's to refuse.
struct IntRange {
  int min;
  int max;
  constexpr bool Contains(int value) const { return value >= min && value <= max; }
  // `value` when valid, else `fallback`.
  constexpr int Or(int value, int fallback) const { return Contains(value) ? value : fallback; }
  // How many values are valid.
  constexpr int Count() const { return max - min + 1; }
  // The setting a button that steps through the range shows after `value`: the next one, and
  // after the highest the lowest again.
  constexpr int Next(int value) const { return value >= max ? min : value + 1; }
};

// The valid values of a float key.
struct FloatRange {
  float min;
  float max;
  constexpr bool Contains(float value) const { return value >= min && value <= max; }
  // `value` clamped into the range; NaN becomes `fallback`.
  float Clamp(float value, float fallback) const {
    if (std::isnan(value)) return fallback;
    return value < min ? min : value > max ? max : value;
  }
};

// Settings and first-run flags.
inline constexpr Key VolumenIni{"VolumenIni", Kind::Int};        // 1 once the audio defaults exist
inline constexpr Key VolumenTotal{"VolumenTotal", Kind::Float};  // master sound: 1.0 on, 0.0 off
inline constexpr Key VolumenAudio{"VolumenAudio", Kind::Float};  // voice volume 0.0 to 1.0
inline constexpr Key VolumenFx{"VolumenFx", Kind::Float};        // effects volume 0.0 to 1.0
inline constexpr Key BtnAudio{"BtnAudio", Kind::Int};            // voice switch: 0 on, 1 off
inline constexpr Key BtnFx{"BtnFx", Kind::Int};                  // effects switch: 0 on, 1 off
inline constexpr Key IdiomaSelec{"IdiomaSelec", Kind::Int};      // language index 0 to 3
inline constexpr Key SpeedJuego{"SpeedJuego", Kind::Int};        // game-speed level 0 to 4
inline constexpr Key Vueltas{"Vueltas", Kind::Int};              // paddle turns per ball 0 to 10
inline constexpr Key btnExit{"btnExit", Kind::Int};              // 1 once an intro ran to its end
inline constexpr Key NewApp{"NewApp", Kind::Int};  // 1 once the promoted app was opened

// Points and advert pacing.
inline constexpr Key PrimerPuntos{"PrimerPuntos", Kind::Float};  // 1.0 once the grant was made
inline constexpr Key Puntos{"Puntos", Kind::Float};              // the points balance
inline constexpr Key Publicidad{"Publicidad", Kind::Int};        // advert pacing state 0 to 3

// The running match.
inline constexpr Family preApuesta{"preApuesta", Kind::Int, 0, 26};    // 1: number n is marked
inline constexpr Family PreGuardar{"PreGuardar", Kind::Int, 0, 26};    // 1: ball n was drawn
inline constexpr Family preAciertos{"preAciertos", Kind::Int, 0, 25};  // 1: ball n is a match
inline constexpr Family PreFibona{"PreFibona", Kind::Int, 0, 25};      // a ball number
inline constexpr Key ApuestaNumeros{"ApuestaNumeros", Kind::Int};
inline constexpr Key PreTotal{"PreTotal", Kind::Int};
inline constexpr Key PreMultiCount{"PreMultiCount", Kind::Int};
inline constexpr Key PreFionaCount{"PreFionaCount", Kind::Int};
inline constexpr Key PreParCount{"PreParCount", Kind::Int};
inline constexpr Key PreImparCount{"PreImparCount", Kind::Int};
inline constexpr Key PrePrimoCount{"PrePrimoCount", Kind::Int};

// The saved ticket.
inline constexpr Key GuardarBoleto{"GuardarBoleto", Kind::Int};  // 1 while a saved ticket exists
inline constexpr Family Guardar{"Guardar", Kind::Int, 0, 25};
inline constexpr Family apuesta{"apuesta", Kind::Int, 0, 25};
inline constexpr Family aciertos{"aciertos", Kind::Int, 0, 25};
inline constexpr Family Fibona{"Fibona", Kind::Int, 0, 25};
inline constexpr Key NumerosApostados{"NumerosApostados", Kind::Int};
inline constexpr Key Total{"Total", Kind::Int};
inline constexpr Key MultiCount{"MultiCount", Kind::Int};
inline constexpr Key FionaCount{"FionaCount", Kind::Int};
inline constexpr Key ParCount{"ParCount", Kind::Int};
inline constexpr Key ImparCount{"ImparCount", Kind::Int};
inline constexpr Key PrimoCount{"PrimoCount", Kind::Int};
inline constexpr Key Acierto{"Acierto", Kind::Int};  // always written 0

// Valid values of the keys whose readers index tables or test exact values.
inline constexpr IntRange kSwitchRange{0, 1};          // BtnAudio, BtnFx, VolumenIni, flags
inline constexpr IntRange kLanguageRange{0, 3};        // IdiomaSelec
inline constexpr IntRange kSpeedRange{0, 4};           // SpeedJuego
inline constexpr IntRange kTurnsRange{0, 10};          // Vueltas
inline constexpr IntRange kPacingRange{0, 3};          // Publicidad
inline constexpr IntRange kBallRange{1, 25};           // ball and ticket numbers
inline constexpr IntRange kMarksRange{0, 25};          // ApuestaNumeros, NumerosApostados
inline constexpr FloatRange kVolumeRange{0.0f, 1.0f};  // VolumenAudio, VolumenFx, VolumenTotal

// The master volume a stored "VolumenTotal" stands for. Its writers store only 1.0 (on) and 0.0
// (off); anything else was left by another program and counts as on, so that a damaged value can
// never keep the game mute with a switch that no longer toggles.
constexpr float MasterVolumeOf(float stored) {
  return stored == 0.0f ? 0.0f : 1.0f;
}

// The number a ball or a ticket cell is named after ("7" is 7), or 0 when the name is not one of
// the numbers 1 to 25 written whole.
int BallNumber(std::string_view name);

// Every fixed key and every family, as the schema lists them.
std::span<const Key> AllKeys();
std::span<const Family> AllFamilies();

}  // namespace bombo::keys
