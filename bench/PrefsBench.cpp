// The store's two costly moments: the ticket save, the longest run of writes in the game,
// committed as one frame (with its fsync), and reading every key of the schema at start.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "core/Keys.h"
#include "core/Log.h"
#include "core/Prefs.h"

namespace bombo {
namespace {

std::filesystem::path FreshDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bombo-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// Fills the running-match keys as a finished 15-mark draw leaves them.
void PlayAMatch(Prefs& prefs) {
  for (int n = 1; n <= 25; ++n) {
    prefs.SetInt(keys::preApuesta(n), n <= 15);
    prefs.SetInt(keys::PreGuardar(n), n % 2);
    prefs.SetInt(keys::preAciertos(n), n <= 15 && n % 2);
  }
  prefs.SetInt(keys::ApuestaNumeros, 15);
  prefs.SetInt(keys::PreTotal, 42);
}

// The writes of a save, in its order: clear the saved ticket, copy the running one, empty it.
void SaveTicket(Prefs& prefs) {
  for (int n = 0; n <= 25; ++n) {
    prefs.SetInt(keys::Guardar(n), 0);
    prefs.SetInt(keys::apuesta(n), 0);
    prefs.SetInt(keys::aciertos(n), 0);
    prefs.SetInt(keys::Fibona(n), 0);
  }
  for (auto key : {keys::NumerosApostados, keys::Acierto, keys::MultiCount, keys::ParCount,
                   keys::ImparCount, keys::PrimoCount, keys::FionaCount})
    prefs.SetInt(key, 0);
  prefs.SetInt(keys::GuardarBoleto, 1);
  for (int n = 0; n <= 25; ++n) {
    if (prefs.GetInt(keys::PreGuardar(n)) == 1) prefs.SetInt(keys::Guardar(n), 1);
    prefs.SetInt(keys::PreGuardar(n), 0);
    if (prefs.GetInt(keys::preApuesta(n)) == 1) prefs.SetInt(keys::apuesta(n), 1);
    prefs.SetInt(keys::preApuesta(n), 0);
    if (prefs.GetInt(keys::preAciertos(n)) == 1) prefs.SetInt(keys::aciertos(n), 1);
    prefs.SetInt(keys::preAciertos(n), 0);
    if (int f = prefs.GetInt(keys::PreFibona(n)); f >= 1) prefs.SetInt(keys::Fibona(n), f);
    prefs.SetInt(keys::PreFibona(n), 0);
  }
  prefs.SetInt(keys::NumerosApostados, prefs.GetInt(keys::ApuestaNumeros));
  prefs.SetInt(keys::Total, prefs.GetInt(keys::PreTotal));
  for (auto key : {keys::PreTotal, keys::PreMultiCount, keys::PreParCount, keys::PreImparCount,
                   keys::PrePrimoCount, keys::PreFionaCount})
    prefs.SetInt(key, 0);
}

void BM_TicketSaveFrameCommit(benchmark::State& state) {
  auto dir = FreshDir();
  Log log;
  auto prefs = Prefs::Open(dir, log);
  for (auto _ : state) {
    state.PauseTiming();
    PlayAMatch(*prefs);
    prefs->Commit();
    state.ResumeTiming();
    SaveTicket(*prefs);
    state.counters["writes"] = static_cast<double>(prefs->PendingCount());
    benchmark::DoNotOptimize(prefs->Commit());
  }
  prefs.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TicketSaveFrameCommit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpReadEveryKey(benchmark::State& state) {
  auto dir = FreshDir();
  Log log;
  {
    auto prefs = Prefs::Open(dir, log);
    PlayAMatch(*prefs);
    SaveTicket(*prefs);
    prefs->Commit();
  }
  for (auto _ : state) {
    auto prefs = Prefs::Open(dir, log);
    long sum = 0;
    for (const auto& key : keys::AllKeys())
      sum += key.kind == keys::Kind::Int ? prefs->GetInt(key)
                                         : static_cast<long>(prefs->GetFloat(key));
    for (const auto& family : keys::AllFamilies())
      for (int n = family.first; n <= family.last; ++n) sum += prefs->GetInt(family(n));
    benchmark::DoNotOptimize(sum);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpReadEveryKey)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A frame's commit while another program (a sqlite3 shell in BEGIN EXCLUSIVE) holds the file's
// lock: the frame must not wait for it. "worst_ms" is the slowest frame's time in the store;
// "landed" is 1 when the pending frame is in the file once the lock is released.
void BM_FrameCommitWhileAnotherProgramHoldsTheLock(benchmark::State& state) {
  auto dir = FreshDir();
  Log log;
  auto prefs = Prefs::Open(dir, log);
  PlayAMatch(*prefs);
  prefs->Commit();
  sqlite3* other = nullptr;
  sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  double worst = 0.0;
  int frame = 0;
  for (auto _ : state) {
    prefs->SetInt(keys::Publicidad, ++frame % 4);  // every frame writes something
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(prefs->Commit());
    worst = std::max(
        worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count());
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  const bool landed = prefs->Commit() && prefs->GetInt(keys::Publicidad) == frame % 4;
  state.counters["worst_ms"] = worst;
  state.counters["landed"] = landed ? 1.0 : 0.0;
  prefs.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameCommitWhileAnotherProgramHoldsTheLock)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace bombo
