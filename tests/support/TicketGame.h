#pragma once

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "JuegoGame.h"
#include "TempDir.h"
#include "core/Prefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Handle.h"
#include "results/BoletoVer.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/AudioPremios.h"

namespace bombo::test {

// The sounds of the ticket, the points, the final ticket, the prize presentation, the viewer and
// the celebration.
inline const std::vector<std::string>& TicketSounds() {
  static const std::vector<std::string> sounds{
      "sfx/boleto_rompe", "sfx/boleto_gana", "sfx/boleto_error", "sfx/boleto_on",
      "sfx/boleto_off",   "sfx/publicidad",  "sfx/puntos",       "sfx/no_gana",
      "sfx/tick",         "sfx/tick_ver",    "sfx/premio0",      "sfx/premio1",
      "sfx/premio2",      "sfx/premio3",     "sfx/premio4",      "sfx/ovacion"};
  return sounds;
}

struct TicketSetup {
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;       // empty: a fresh directory of the game's own
  std::optional<float> balance;        // a balance found in the store, as after an earlier run
  std::function<void(Prefs&)> stored;  // more keys found in the store
};

// A game whose store already holds this balance.
inline TicketSetup WithBalance(float balance, std::uint64_t seed = 1) {
  TicketSetup setup;
  setup.seed = seed;
  setup.balance = balance;
  return setup;
}
// A game whose store already holds what `stored` writes.
inline TicketSetup WithStored(std::function<void(Prefs&)> stored) {
  TicketSetup setup;
  setup.stored = std::move(stored);
  return setup;
}

// Holds the data directory of a game that was not given one, so that it outlives the game.
struct OwnDataDir {
  TempDir ownDir;
};

// The real game scene on the real store, each ticket sound a silent stand-in, with the ticket's
// controls at hand: the fixture of the ticket's and the results' tests.
struct TicketGame : OwnDataDir, JuegoGame {
  explicit TicketGame(const TicketSetup& setup = {})
      : JuegoGame(JuegoSetup{setup.seed, 0, 0, DirOf(setup, ownDir),
                             [setup](TestGame& g) {
                               for (const auto& sound : TicketSounds())
                                 g.game.Audio().AddClip(sound, AudioClip::Silent(sound, 0.25));
                               if (setup.balance) {
                                 g.prefs->SetFloat("PrimerPuntos", 1.0f);
                                 g.prefs->SetFloat("Puntos", *setup.balance);
                               }
                               if (setup.stored) setup.stored(*g.prefs);
                             }}),
        dataDir(DirOf(setup, ownDir)) {}

  ApuestasPuntos& puntos() { return Get<ApuestasPuntos>("Canvas/BoletoFinal"); }
  BoletoVer& viewer() { return Get<BoletoVer>("Canvas/BoletoVer/ImgTableroVer"); }
  AudioPremios& premios() { return Get<AudioPremios>("Canvas/Premios"); }
  Animator& presentation() { return *Object("Canvas/Premios").Anim(); }

  // A tap on cell n of the ticket.
  bool Tap(int n) { return Press("Boleto/" + std::to_string(n)); }
  void TapAll(const std::vector<int>& cells) {
    for (int n : cells) Tap(n);
  }
  // A control of the ticket: "BtnJugar", "BtnGuardar", "BtnAlePadre/BtnAle17", ...
  bool PressTicket(const std::string& control) { return Press("Boleto/" + control); }
  bool Random(int n) { return PressTicket("BtnAlePadre/BtnAle" + std::to_string(n)); }
  bool Toggle() { return PressTicket("BtnAlePadre/BtnModo"); }
  UiElement& Text(const std::string& path) { return *Object(path).Ui(); }

  // The numbers whose running-match mark is stored.
  std::vector<int> MarkedKeys() {
    std::vector<int> marked;
    for (int n = 1; n <= 25; ++n)
      if (prefs->GetInt("preApuesta" + std::to_string(n)) == 1) marked.push_back(n);
    return marked;
  }
  // The balance in the store's file, read through a connection of its own.
  float Stored() {
    prefs->Commit();
    Log quiet;
    return Prefs::Open(dataDir, quiet)->GetFloat("Puntos");
  }
  int PlayedCount(const std::string& clip) {
    const auto& played = game.Audio().Played();
    return static_cast<int>(std::count_if(played.begin(), played.end(),
                                          [&](const auto& record) { return record.clip == clip; }));
  }

  // Play, then the ticket once the camera has brought up the match buttons.
  void ToTicket() {
    ASSERT_TRUE(Press("BtnPlay"));
    Until([&] { return Shown("BtnManual"); }, 30.0, "the ticket and the match buttons");
  }
  // The advertising controller shows an advert asked for: the one in the scene does it within a
  // frame; without it the test plays its part.
  void AdvertShown() {
    driver.RunFrames(2);
    if (prefs->GetInt("Publicidad") == 1) prefs->SetInt("Publicidad", 2);
  }
  // Restarts the match (after its advert) and waits for Play.
  void Restart() {
    ASSERT_TRUE(PressRestart());
    Until([&] { return Shown("BtnPlay"); }, 30.0, "Play after the restart");
  }
  // Draws automatically until fifteen balls are racked; the numbers in the order drawn.
  std::vector<int> DrawAll(bool pressAuto = true) {
    if (pressAuto) {
      EXPECT_TRUE(Press("BtnAuto"));
    }
    std::vector<Handle<SceneObject>> taken;
    std::vector<int> draw;
    Until(
        [&] {
          SceneObject* ball = saca().bola.Get();
          if (ball && (taken.empty() || taken.back().Get() != ball)) {
            taken.emplace_back(ball);
            int number = 0;
            std::from_chars(ball->Name().data(), ball->Name().data() + ball->Name().size(), number);
            draw.push_back(number);
          }
          return Racked() == 15 && taken.size() == 15;
        },
        400.0, "fifteen balls racked");
    return draw;
  }

  std::filesystem::path dataDir;

 private:
  static std::filesystem::path DirOf(const TicketSetup& setup, const TempDir& own) {
    return setup.dataDir.empty() ? own.path() : setup.dataDir;
  }
};

// A finished draw of `matches` matches, as the running match keys hold it: 1 to 15 marked, the
// first `matches` of them drawn and the rest of the draw from 16 on.
inline void StoreDraw(TicketGame& g, int matches) {
  for (int n = 1; n <= 15; ++n) g.prefs->SetInt("preApuesta" + std::to_string(n), 1);
  for (int n = 1; n <= matches; ++n) g.prefs->SetInt("PreGuardar" + std::to_string(n), 1);
  for (int k = 0; k < 15 - matches; ++k) g.prefs->SetInt("PreGuardar" + std::to_string(16 + k), 1);
  g.prefs->SetInt("ApuestaNumeros", 15);
}

// Whether `n` is among `numbers`.
inline bool Has(const std::vector<int>& numbers, int n) {
  return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

// The prize of a draw with this many matches.
inline int PrizeFor(int matches) {
  switch (matches) {
    case 11:
      return 5;
    case 12:
      return 10;
    case 13:
      return 25;
    case 14:
      return 1600;
    case 15:
      return 2500000;
    default:
      return 0;
  }
}

// The price of a ticket of this many numbers: 2.5 points for each 15-number combination in it.
inline float PriceFor(int marks) {
  if (marks < 15 || marks > 20) return 0.0f;
  double combinations = 1.0;
  for (int k = 1; k <= marks - 15; ++k) combinations = combinations * (15 + k) / k;
  return static_cast<float>(2.5 * combinations);
}

}  // namespace bombo::test
