#pragma once

#include <array>
#include <vector>

#include "core/DrawHistory.h"
#include "platform/scene/Component.h"

namespace bombo {

class SceneObject;
class UiElement;

// The player's history on screen: the last 50 finished draws, newest first and ten to a page,
// each with its number, its fifteen balls in the order they came out (the matches lit), its
// matches and its prize; beside them, how often each number came out over every draw kept. It
// reads the game's DrawHistory each time it opens; a game that keeps none has no control for it.
class HistorialVer : public Component {
 public:
  static constexpr int kUltimos = 50;
  static constexpr int kPorPagina = 10;
  static constexpr int kBolas = 15;

  // One line of the list.
  struct Fila {
    SceneObject* fila = nullptr;  // hidden when the page has no draw for it
    UiElement* sorteo = nullptr;  // the draw's code, on its share control's face
    SceneObject* compartir = nullptr;  // shares the code, where the game can
    std::vector<UiElement*> bolas;    // the fifteen places, in the order of the draw
    std::vector<UiElement*> numeros;  // their numbers
    UiElement* aciertos = nullptr;
    UiElement* premio = nullptr;
    SceneObject* ver = nullptr;  // plays the draw again, where the game can and the draw allows
    UiElement* texVer = nullptr;
  };

  std::vector<Fila> filas;              // the page's lines, top to bottom
  std::vector<UiElement*> celdas;       // the counts' grid, numbers 1 to 25
  std::vector<UiElement*> veces;        // the count in each cell
  SceneObject* btnHistorial = nullptr;  // the control that opens the panel
  SceneObject* lista = nullptr;         // the lines, their headings and the page controls
  SceneObject* frecuencia = nullptr;    // the grid with its heading
  SceneObject* vacio = nullptr;         // the notice that no draw has finished yet
  SceneObject* btnAnterior = nullptr;   // newer draws
  SceneObject* btnSiguiente = nullptr;  // older draws
  UiElement* texPagina = nullptr;
  UiElement* texTotal = nullptr;

  // Set up as soon as the scene is built, while the panel is still shown: the panel starts
  // hidden, and without a history its control is hidden for good.
  void OnCreate() override;
  // An open panel follows the language the flags choose.
  void OnFrame() override;
  // Opens on the newest draws.
  void Abrir();
  void Cerrar();
  void PaginaAnterior();
  void PaginaSiguiente();
  // Plays again the draw of the page's line `fila`.
  void Ver(int fila);
  // Shares the code of the draw on line `fila` of the page (a link in the browser, the code
  // printed on the desktop).
  void Compartir(int fila);
  // A draw has been added: an open panel shows it, on the page it was on.
  void Refrescar();
  bool Abierto() const;
  // The page shown, from 0 (the newest draws).
  int Pagina() const { return pagina_; }
  int Paginas() const;

 private:
  void Leer();
  void Escribir();
  void EscribirFila(const Fila& fila, const DrawHistory::Draw& draw) const;
  void EscribirCuentas();

  std::vector<DrawHistory::Draw> sorteos_;
  std::array<long, DrawHistory::kNumbers + 1> cuentas_{};
  long total_ = 0;
  int pagina_ = 0;
  int idioma_ = -1;  // the language the texts were last written in
};

}  // namespace bombo
