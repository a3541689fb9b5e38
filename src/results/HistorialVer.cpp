#include "results/HistorialVer.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <string>

#include "core/DrawCode.h"
#include "core/Keys.h"
#include "core/PinnedDraws.h"
#include "core/Prefs.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiRefs.h"
#include "presentation/Etiquetas.h"
#include "presentation/TiraSorteo.h"
#include "ticket/Formato.h"

namespace bombo {

namespace {

// A count's cell warms from the card's colour to gold as its number nears the most drawn one.
constexpr glm::vec4 kFrio{0.98f, 0.95f, 0.82f, 1.0f};
constexpr glm::vec4 kCaliente{1.0f, 0.72f, 0.15f, 1.0f};

bool Has(const std::vector<int>& numbers, int n) {
  return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

}  // namespace

void HistorialVer::OnCreate() {
  Show(btnHistorial, GetGame().History() != nullptr);
  Show(&Object(), false);
}

void HistorialVer::OnFrame() {
  // Escribir stores the language first of all, so a change causes one rewrite and not one on every
  // frame.
  if (keys::kLanguageRange.Or(GetPrefs().GetInt(keys::IdiomaSelec), 0) != idioma_) Escribir();
}

bool HistorialVer::Abierto() const {
  return Object().ActiveSelf();
}

int HistorialVer::Paginas() const {
  const int draws = static_cast<int>(sorteos_.size());
  // Rounds up, with at least one page: 0 or 10 draws give 1, 11 give (11 + 9) / 10 = 2, and 50
  // give 5.
  return std::max(1, (draws + kPorPagina - 1) / kPorPagina);
}

void HistorialVer::Abrir() {
  Show(&Object(), true);
  Leer();
  pagina_ = 0;
  Escribir();
}

void HistorialVer::Cerrar() {
  Show(&Object(), false);
}

void HistorialVer::Refrescar() {
  if (!Abierto()) return;
  Leer();
  // Keeps the page within the list just read, so that no page past the end is written.
  pagina_ = std::min(pagina_, Paginas() - 1);
  Escribir();
}

void HistorialVer::PaginaAnterior() {
  if (pagina_ == 0) return;
  --pagina_;
  Escribir();
}

void HistorialVer::PaginaSiguiente() {
  if (pagina_ + 1 >= Paginas()) return;
  ++pagina_;
  Escribir();
}

void HistorialVer::Leer() {
  // Without a history the list is empty and the counts are zero, which leads Escribir to the
  // notice. The list stops at the newest 50 draws, while the counts and the total come from the
  // history as a whole.
  const DrawHistory* history = GetGame().History();
  sorteos_ = history ? history->Last(kUltimos) : std::vector<DrawHistory::Draw>{};
  cuentas_ = history ? history->Counts() : decltype(cuentas_){};
  total_ = history ? history->Size() : 0;
}

void HistorialVer::Escribir() {
  idioma_ = keys::kLanguageRange.Or(GetPrefs().GetInt(keys::IdiomaSelec), 0);
  const bool empty = sorteos_.empty();
  Show(vacio, empty);
  Show(lista, !empty);
  Show(frecuencia, !empty);
  // The lines and the grid are hidden by now, so their texts can stay as they were.
  if (empty) return;
  const std::size_t first = static_cast<std::size_t>(pagina_ * kPorPagina);
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const bool used = first + i < sorteos_.size();
    Show(filas[i].fila, used);
    if (used) EscribirFila(filas[i], sorteos_[first + i]);
  }
  SetText(texPagina, std::to_string(pagina_ + 1) + " / " + std::to_string(Paginas()));
  SetInteractable(btnAnterior, pagina_ > 0);
  SetInteractable(btnSiguiente, pagina_ + 1 < Paginas());
  EscribirCuentas();
}

void HistorialVer::EscribirFila(const Fila& fila, const DrawHistory::Draw& draw) const {
  // The code on two lines (its seed, then its ticket and presses): a control that shares it. A
  // damaged row's fields are not the draw's: it has no code.
  const auto code = draw.damaged ? std::nullopt : DrawCode::Of(draw);
  std::string shown;
  if (code) {
    const std::size_t cut = code->find('.') + 1;
    shown.append(*code, 0, cut).append(1, '\n').append(*code, cut);
  } else {
    shown = Etiquetas::Con(Etiqueta::Semilla, idioma_, {std::to_string(draw.seed)});
  }
  SetText(fila.sorteo, shown);
  Show(fila.compartir, true);
  SetInteractable(fila.compartir, code && GetGame().CanShare());
  // A damaged row's numbers are not the draw's: none is shown.
  for (std::size_t k = 0; k < fila.bolas.size() && k < fila.numeros.size(); ++k) {
    const int n = k < draw.numbers.size() && !draw.damaged ? draw.numbers[k] : 0;
    SetText(fila.numeros[k], n > 0 ? std::to_string(n) : "");
    fila.bolas[k]->SetColor(Has(draw.matches, n) ? TiraSorteo::kAcierto : TiraSorteo::kSorteada);
  }
  SetText(fila.aciertos, draw.damaged ? "–" : std::to_string(draw.matches.size()));
  // No prize (a free match, or fewer than eleven matches) reads as a dash, not as a zero won.
  SetText(fila.premio, draw.prize > 0 && !draw.damaged
                           ? FormatoGeneral(static_cast<float>(draw.prize))
                           : "–");
  // Only a front end that can show a replay offers one; a draw that cannot be played again says
  // why: kept before draws kept their presses, damaged on the disk, or drawn by other physics.
  const bool replayable = draw.presses && !draw.damaged &&
                          (!draw.physics || *draw.physics == PinnedDraws::Fingerprint());
  Show(fila.ver, GetGame().CanReplay() || draw.damaged);
  SetInteractable(fila.ver, replayable);
  SetText(fila.texVer, std::string(Etiquetas::Texto(replayable     ? Etiqueta::Ver
                                                    : draw.damaged ? Etiqueta::Danado
                                                                   : Etiqueta::NoRepetible,
                                                    idioma_)));
}

void HistorialVer::Ver(int fila) {
  const auto at = static_cast<std::size_t>(pagina_ * kPorPagina + fila);
  if (fila < 0 || at >= sorteos_.size() || !sorteos_[at].presses || sorteos_[at].damaged) return;
  GetGame().AskReplay(sorteos_[at]);
}

void HistorialVer::Compartir(int fila) {
  const auto at = static_cast<std::size_t>(pagina_ * kPorPagina + fila);
  if (fila < 0 || at >= sorteos_.size()) return;
  if (sorteos_[at].damaged) return;
  if (const auto code = DrawCode::Of(sorteos_[at])) GetGame().AskShare(*code);
}

void HistorialVer::EscribirCuentas() {
  // Numbers start at 1, so entry 0 of the counts is left out of the search for the highest.
  const long most = *std::max_element(cuentas_.begin() + 1, cuentas_.end());
  for (int n = 1; n <= DrawHistory::kNumbers; ++n) {
    const auto at = static_cast<std::size_t>(n - 1);
    const long count = cuentas_[static_cast<std::size_t>(n)];
    if (at < veces.size()) SetText(veces[at], std::to_string(count));
    // The share of the highest count sets the colour: 30 against a highest of 40 gives 0.75, three
    // quarters of the way to gold. With all counts at zero the test avoids a division by zero and
    // the cells stay cold.
    const float warmth = most > 0 ? static_cast<float>(count) / static_cast<float>(most) : 0.0f;
    if (at < celdas.size()) celdas[at]->SetColor(glm::mix(kFrio, kCaliente, warmth));
  }
  SetText(texTotal, Etiquetas::Con(Etiqueta::HistorialTotal, idioma_, {std::to_string(total_)}));
}

}  // namespace bombo
