#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace bombo {

// Every label the scenes put on the screen besides the translated captions: button names, menu
// entries, headings, notices. One row per label; add a row here and its four words to the table
// in Etiquetas.cpp (kCount follows).
enum class Etiqueta {
  // The match buttons and the top row.
  Jugar,
  Manual,
  Auto,
  AutoOff,
  Reiniciar,
  Camara,
  Menu,
  NuevoJuego,
  FinDelJuego,
  // The ticket.
  Limpiar,
  Precios,
  PrecioMarcas,      // "{} = {}": marks and their price
  NoAlcanza,         // a refused mark: "{}" the price, "{}" the balance
  Guardado,          // the save worked
  Sorteadas,         // heading of the strip of drawn numbers
  Sorteo,            // the draw on the final ticket and the history: "{}" its code
  AvisoMinimo,       // the play control's warning: fewer than 15 numbers in the paid mode
  AvisoMinimoLibre,  // the same in the free mode, with no number marked
  // The prize.
  Premios,
  PremioGanado,  // "{}" the prize, counted into the balance
  Pleno,         // the headline of a fifteen-match win
  CasiPleno,     // the headline of a fourteen-match win
  // The history of draws.
  Historial,
  HistorialVacio,  // no draw finished yet
  HistorialVeces,  // heading of the counts of each number
  HistorialTotal,  // "{}" how many draws the counts are over
  Aciertos,        // heading of a draw's matches
  Premio,          // heading of a draw's prize
  Ver,             // a draw's control that plays it again
  Compartir,       // a draw's control that shares its code
  NoRepetible,     // a draw kept without its presses (kept before draws kept them)
  Danado,          // a draw whose row was changed on the disk (its checksum fails)
  Repeticion,      // the notice over a draw played again
  OtraFisica,      // the notice over a draw that cannot be played again: other physics drew it
  Semilla,         // a draw without a code (it did not start at rest): "{}" its seed
  // The settings menu.
  Sonido,
  Voz,
  Efectos,
  VolumenVoz,
  VolumenEfectos,
  PantallaCompleta,  // the switch that fills the screen, where the front end can
  // The adverts: the page's marker and the house adverts' texts.
  Publicidad,
  AnuncioMarca,
  AnuncioLibre,
  AnuncioQuince,
  AnuncioGuarda,
  AnuncioVueltas,
  AnuncioMira,
  // The title scene.
  MasJuegos,
  // The notice that progress is not being saved: "{}" is the reason, one of the rows after it,
  // on a line of its own.
  SinGuardar,
  SinGuardarSoloLectura,
  SinGuardarDiscoLleno,
  SinGuardarBloqueado,
  SinGuardarOtraCopia,
  SinGuardarSinCerrojo,
  SinGuardarSinCarpeta,
  SinGuardarVersionNueva,
  SinGuardarDanado,
  SinGuardarRechazado,     // the browser refuses to keep the save in its storage
  SinGuardarSinRespuesta,  // the browser has not answered for the save in time
  SinGuardarFallo,
  // What the game kept of a damaged save when it started a fresh one: "{}" the draws and the
  // settings kept, then those lost.
  Rescatado,
  RescatadoResto,  // the same when the file cannot tell how much was lost: the draws and the
                   // settings kept, and "the rest could not be read"
  RescateNada,     // nothing of the damaged save could be read
  RescateSaldo,    // a line after those: the balance was lost, "{}" the last kept draw's
  // The browser's storage was cleared under the game, which writes its whole save there again.
  AlmacenBorrado,
  kCount
};

// The labels in the four languages, by language index (0 Spanish, 1 English, 2 French,
// 3 Portuguese), switched with the flags like the captions.
class Etiquetas {
 public:
  static constexpr int kIdiomas = 4;
  static constexpr int kCount = static_cast<int>(Etiqueta::kCount);

  // The label in the language; a language index outside 0 to 3 reads Spanish, as the captions do.
  static std::string_view Texto(Etiqueta etiqueta, int idioma);
  // The label with each "{}" replaced, in order, by the given values.
  static std::string Con(Etiqueta etiqueta, int idioma, std::initializer_list<std::string> valores);
  // A text written in Spanish, in the language: the row whose Spanish word it is, or the text
  // itself when no row has it (a number, a name).
  static std::string Traducir(std::string_view espanol, int idioma);

  // Every label in every language, in the order of Etiqueta.
  static const std::array<std::array<std::string_view, kIdiomas>, kCount> kTabla;
};

}  // namespace bombo
