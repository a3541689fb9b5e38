#include "results/Historial.h"

#include <algorithm>
#include <chrono>

#include "core/DrawHistory.h"
#include "core/Keys.h"
#include "core/PinnedDraws.h"
#include "core/Prefs.h"
#include "drum/SacaBola.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "results/HistorialVer.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Boleto.h"

namespace bombo {

namespace {

constexpr std::size_t kDrawn = 15;

}  // namespace

void Historial::OnFrame() {
  if (!scrSacaBola) return;
  // A restart empties the extractor's count: the notes start again with the next draw.
  if (scrSacaBola->CuentaBolas == 0) sorteo_.clear();
  const SceneObject* ball = scrSacaBola->bola.Get();
  if (!ball) return;
  const int number = keys::BallNumber(ball->Name());
  if (number >= 1 && std::find(sorteo_.begin(), sorteo_.end(), number) == sorteo_.end())
    sorteo_.push_back(number);
}

FinishedDraw Historial::Deciding(Game& game) {
  const Prefs& prefs = game.GetPrefs();
  FinishedDraw draw;
  draw.seed = game.DrawSeed();
  if (game.DrawStartedAtRest()) draw.presses = game.DrawPresses();
  draw.physics = PinnedDraws::Fingerprint();
  draw.speed = keys::kSpeedRange.Or(prefs.GetInt(keys::SpeedJuego), 2);
  draw.turns = keys::kTurnsRange.Or(prefs.GetInt(keys::Vueltas), 0);
  for (int n = 1; n <= DrawHistory::kNumbers; ++n)
    if (prefs.GetInt(keys::preApuesta(n)) == 1) draw.marks.push_back(n);
  return draw;
}

void Historial::Anotar() {
  DrawHistory* history = GetGame().History();
  // Only a draw that reached its fifteenth ball in this match, and only once.
  const bool whole = scrSacaBola && scrSacaBola->CuentaBolas == static_cast<int>(kDrawn) &&
                     sorteo_.size() == kDrawn;
  if (!history || !whole || !scrBoleto || !scrApuestasPuntos) return;
  Prefs& prefs = GetPrefs();
  DrawHistory::Draw draw = Deciding(GetGame());
  draw.time = std::chrono::duration_cast<std::chrono::seconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
  draw.numbers = sorteo_;
  for (int n : draw.marks)
    if (std::find(sorteo_.begin(), sorteo_.end(), n) != sorteo_.end()) draw.matches.push_back(n);
  const bool free = scrBoleto->modo;
  const int count = static_cast<int>(draw.marks.size());
  draw.price = free || count < Boleto::kMinMarcas ? 0.0 : ApuestasPuntos::Precio(count);
  draw.prize = free ? 0 : ApuestasPuntos::Premio(static_cast<int>(draw.matches.size()));
  // The result has put the prize into the stored balance already (its presentation, which
  // follows, only counts it in on screen): the draw goes to the file in the same commit, now, so
  // that an open history panel shows it.
  draw.balance = prefs.GetFloat(keys::Puntos);
  prefs.KeepDraw(std::move(draw));
  prefs.Commit();
  sorteo_.clear();
  if (scrHistorialVer) scrHistorialVer->Refrescar();
}

}  // namespace bombo
