#pragma once

namespace bombo {

class AudioPlayer;
class Prefs;

// The sound rule for effects: a sound effect reads the stored "BtnFx" at the moment it plays;
// 0 plays it at the stored "VolumenFx", anything else keeps it silent.
class Efectos {
 public:
  // Whether effects play: "BtnFx" is 0.
  static bool Activos(const Prefs& prefs);
  // The effects volume, "VolumenFx".
  static float Volumen(const Prefs& prefs);
  // Plays `sound` by the rule: with effects off it is turned down to 0 and plays nothing; with
  // them on it plays, at the effects volume when `aVolumen`, else at the volume it has.
  static void Tocar(AudioPlayer* sound, const Prefs& prefs, bool aVolumen);
};

}  // namespace bombo
