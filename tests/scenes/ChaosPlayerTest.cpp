// The chaos player: over many seeded matches it taps, at random moments, every control of the
// game screen and presses every keyboard shortcut, as a restless player would, and checks after
// every press and every frame what must hold whatever the player does. BOMBO_CHAOS_PRESSES sets
// how many presses a long run makes across seeds (nice -n 10 it on a shared machine).
//
// The advertising service answers on a thread of its own, which a loaded machine slows: left to
// itself it made a seed take another path now and then, and a fault found on one could not be
// played again. The player decides instead when the service answers: mostly before the next
// frame, sometimes only after a hold of some frames (an advert that loads late, a bonus asked for
// before the advert is ready), both drawn from the seed, so that a seed plays the same match on
// any machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ShellGame.h"
#include "TicketGame.h"
#include "core/Random.h"
#include "drum/RecojeBolas.h"
#include "drum/RotarPalas.h"
#include "drum/SacaBola.h"
#include "platform/ads/HouseAdService.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UiInput.h"
#include "play/KeyShortcuts.h"
#include "results/BoletoFinal.h"
#include "shell/AdController.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Boleto.h"
#include "ticket/Formato.h"

namespace bombo {
namespace {

using test::PriceFor;
using test::PrizeFor;

constexpr glm::vec2 kWindow{1920.0f, 1080.0f};  // one window pixel per reference pixel
constexpr const char* kKeys[] = {"Space", "A", "R", "M", "Escape"};
// A draw the player keeps asking balls for racks its fifteenth ball within this much game time.
constexpr double kDrawBound = 600.0;

int Number(const std::string& name) {
  int number = 0;
  std::from_chars(name.data(), name.data() + name.size(), number);
  return number;
}

// What one chaos player did.
struct Tally {
  long presses = 0;
  long keys = 0;
  long frames = 0;
  int draws = 0;     // draws that racked fifteen balls
  int restarts = 0;  // matches restarted
  int prizes = 0;    // prizes credited
  int adverts = 0;   // full-screen adverts shown
};

class ChaosPlayer {
 public:
  explicit ChaosPlayer(std::uint64_t seed)
      : g_(dir_, test::kQuickAdverts, "Juego", seed), random_(seed * 7919 + 13) {
    g_.log.Capture(false);
    saca_ = &g_.Get<SacaBola>("SacaBola");
    recoje_ = &g_.Get<RecojeBolas>("RecojeBolas");
    rotor_ = &g_.Get<RotarPalas>("Palas");
    boleto_ = &g_.Get<Boleto>("Canvas/Boleto");
    puntos_ = &g_.Get<ApuestasPuntos>("Canvas/BoletoFinal");
    prizeLook_ = g_.Object("Canvas/Premios").Anim();
    adverts_ = dynamic_cast<HouseAdService*>(g_.Get<AdController>("Canvas").servicio.get());
    g_.scene().ForEachObject([&](SceneObject& object) {
      if (object.Ui() &&
          (object.Ui()->Kind() == UiKind::Button || object.Ui()->Kind() == UiKind::Slider))
        controls_.push_back(Handle<SceneObject>(&object));
    });
    saldo_ = puntos_->Saldo();
  }

  // `presses` presses at random moments, mostly of what is on the screen.
  void Chaos(int presses) {
    for (int i = 0; i < presses && !Failed(); ++i) {
      if (random_.Range(0, 8) == 0)
        PressKey(kKeys[random_.Range(0, 5)]);
      else
        Tap(PickControl());
      Frames(Pause());
    }
  }

  // From wherever the game is, plays on as a player who wants the draw to end: closes what is
  // open, starts a match, makes the ticket playable and asks for balls. The draw must end
  // within the bound, fifteen distinct balls in the rack.
  void DriveToTheEnd() {
    if (saca_->CuentaBolas == 15) NewMatch();
    const double start = g_.game.Clock().Now();
    int cell = 1;
    for (int step = 0; !Failed() && !(saca_->CuentaBolas == 15 && Racked() == 15); ++step) {
      ASSERT_LT(g_.game.Clock().Now() - start, kDrawBound)
          << "the draw did not end: " << Describe();
      ASSERT_LT(step, 200000) << "the game stands still: " << Describe();
      const bool ready = boleto_->counApuesta >= 15 || boleto_->modo;
      // A paid ticket, of seventeen numbers when the balance allows, so that prizes come too.
      const int wanted = puntos_->Saldo() > 700.0f ? 17 : 15;
      while (cell <= 25 && g_.prefs->GetInt("preApuesta" + std::to_string(cell)) == 1) ++cell;
      const bool marking = boleto_->juegoOn && !boleto_->modo && cell <= 25 &&
                           boleto_->counApuesta == boleto_->apuestaAle &&
                           boleto_->counApuesta < wanted && puntos_->Saldo() > 2.5f;
      if (Shown("Canvas/AnuncioPantalla")) {
        Tap("Canvas/AnuncioPantalla/BtnCerrar");
      } else if (Shown("Canvas/BoletoVer")) {
        Tap("Canvas/BoletoVer/BtnCerrar");
      } else if (MenuOpen()) {
        Tap("Canvas/Menu/BtnGuardarAudio");
      } else if (Usable("Canvas/BtnPlay")) {
        Tap("Canvas/BtnPlay");
      } else if (!Shown("Canvas/BtnManual") && !Shown("Canvas/BtnAutoOff")) {
        // the camera is on its way
      } else if (marking) {
        Tap("Canvas/Boleto/" + std::to_string(cell++));
      } else if (!ready && boleto_->counApuesta < boleto_->apuestaAle) {
        // a random ticket fills in
      } else if (!ready && boleto_->juegoOn && !boleto_->modo &&
                 Usable("Canvas/Boleto/BtnAlePadre/BtnModo")) {
        Tap("Canvas/Boleto/BtnAlePadre/BtnModo");
      } else if (!ready) {
        NewMatch();  // nothing left to make this ticket playable
        cell = 1;
        continue;
      } else if (Usable("Canvas/BtnAuto")) {
        Tap("Canvas/BtnAuto");
      } else if (Usable("Canvas/BtnManual")) {
        Tap("Canvas/BtnManual");
      }
      Frames(10);
    }
    // The result, the prize and the save follow.
    Frames(random_.Range(0, 900));
  }

  const Tally& Counts() const { return tally_; }

 private:
  // --- the player's hands

  bool Failed() const { return ::testing::Test::HasFatalFailure(); }

  SceneObject* Find(const std::string& path) { return g_.scene().Find(path); }
  bool Shown(const std::string& path) {
    SceneObject* object = Find(path);
    return object && object->ActiveInHierarchy();
  }
  bool Usable(const std::string& path) {
    SceneObject* object = Find(path);
    return object && object->ActiveInHierarchy() && object->Ui()->Interactable();
  }
  bool MenuOpen() {
    SceneObject* menu = Find("Canvas/Menu");
    return menu && menu->Anim() && menu->Anim()->GetBool("menu");
  }
  int Racked() { return static_cast<int>(g_.scene().FindAllWithTag("bolaOff").size()); }

  // Mostly something on the screen, sometimes the place of anything at all.
  SceneObject* PickControl() {
    std::vector<SceneObject*> shown, all;
    for (const auto& handle : controls_) {
      SceneObject* object = handle.Get();
      if (!object) continue;
      all.push_back(object);
      if (object->ActiveInHierarchy()) shown.push_back(object);
    }
    auto& from = shown.empty() || random_.Range(0, 10) == 0 ? all : shown;
    SceneObject* picked = from[static_cast<std::size_t>(random_.Range(0, int(from.size())))];
    // Restarts are rarer than the rest, so that draws reach their end and what follows it.
    const std::string& name = picked->Name();
    if ((name == "BtnReinicio" || name == "BtnNuevoJuego" || name == "BtnGameOver") &&
        random_.Range(0, 4) != 0)
      return PickControl();
    return picked;
  }

  // Frames between presses: mostly a few, sometimes long enough for the draw to move on.
  int Pause() {
    switch (random_.Range(0, 10)) {
      case 0:
        return random_.Range(60, 300);
      case 1:
      case 2:
        return 0;
      default:
        return random_.Range(1, 30);
    }
  }

  void Tap(const std::string& path) {
    if (SceneObject* object = Find(path)) Tap(object);
  }
  // A tap where the control is on the screen, wherever in it: what lies on top takes it.
  void Tap(SceneObject* control) {
    const glm::vec4 rect = control->Ui()->ReferenceRect();
    const glm::vec2 point{rect.x + rect.z * static_cast<float>(random_.Range(5, 96)) / 100.0f,
                          rect.y + rect.w * static_cast<float>(random_.Range(5, 96)) / 100.0f};
    Pressed before = Before();
    PressAt(g_.scene(), point, kWindow);
    Remember("tap " + control->Name());
    ++tally_.presses;
    SCOPED_TRACE("after a tap on " + control->Name());
    AfterPress(before);
  }
  void PressKey(const char* key) {
    Pressed before = Before();
    KeyShortcuts::Press(g_.scene(), key);
    Remember(std::string("key ") + key);
    ++tally_.presses;
    ++tally_.keys;
    SCOPED_TRACE(std::string("after the key ") + key);
    AfterPress(before);
  }

  // A restart as a player makes one: presses until the advert has come and gone and the drum
  // is ready again.
  void NewMatch() {
    for (int i = 0; i < 400 && !Shown("Canvas/BtnPlay") && !Failed(); ++i) {
      if (Shown("Canvas/AnuncioPantalla"))
        Tap("Canvas/AnuncioPantalla/BtnCerrar");
      else if (Shown("Canvas/BoletoVer"))
        Tap("Canvas/BoletoVer/BtnCerrar");
      else if (MenuOpen())
        Tap("Canvas/Menu/BtnGuardarAudio");
      else
        Tap("Canvas/BtnReinicio");
      Frames(10);
    }
    ASSERT_TRUE(Shown("Canvas/BtnPlay")) << "no new match: " << Describe();
  }

  // The last presses with their game time: what a failure's message shows.
  void Remember(const std::string& press) {
    last_.push_back(std::to_string(g_.game.Clock().Now()) + " " + press);
    if (last_.size() > 12) last_.erase(last_.begin());
  }

  // --- what must hold

  struct Pressed {
    float saldo;
    int pacing;
    bool locked;  // the ticket was locked before the press
    float price;  // the price charged for it
  };
  Pressed Before() {
    return {puntos_->Saldo(), g_.prefs->GetInt("Publicidad"), !boleto_->juegoOn, puntos_->apuesta};
  }

  void AfterPress(const Pressed& before) {
    // The balance moves on a press only by the ticket's payment, the advert bonus or a prize.
    const float saldo = puntos_->Saldo();
    if (saldo != before.saldo) {
      const float change = saldo - before.saldo;
      if (!before.locked && !boleto_->juegoOn) {
        EXPECT_EQ(change, -before.price) << "the payment of a ticket";
      } else if (before.pacing == 2 && change == 100.0f) {
        // the bonus
      } else {
        Credited(change);
      }
      saldo_ = saldo;
    }
    Check();
  }

  // The advertising service answers only between frames, never during one (where what it
  // answers would reach the game in this frame or the next by the thread's luck): everything due
  // before the next frame, unless a hold of some frames is under way; now and then one begins.
  void AdvertsAnswer() {
    if (!adverts_) return;
    if (held_ > 0) {
      --held_;
      return;
    }
    adverts_->Hold(false);
    adverts_->Settle();
    adverts_->Hold(true);
    if (random_.Range(0, 40) == 0) held_ = random_.Range(1, 240);
  }

  void Frames(int frames) {
    for (int i = 0; i < frames && !Failed(); ++i) {
      const bool advert = Shown("Canvas/AnuncioPantalla");
      const double before = g_.game.Clock().Now();
      AdvertsAnswer();
      g_.driver.Frame();
      ++tally_.frames;
      if (advert && Shown("Canvas/AnuncioPantalla")) {
        EXPECT_EQ(g_.game.Clock().Now(), before) << "the game went on under the advert";
      }
      if (!advert && Shown("Canvas/AnuncioPantalla")) ++tally_.adverts;
      const float saldo = puntos_->Saldo();
      if (saldo != saldo_) {
        Credited(saldo - saldo_);  // between presses only a prize moves the balance
        saldo_ = saldo;
      }
      Check();
    }
  }

  // A rise of the balance that is not a payment or the bonus: the prize of the finished draw,
  // once.
  void Credited(float change) {
    EXPECT_TRUE(finished_) << "points from nowhere: " << change << " " << Describe();
    EXPECT_FALSE(credited_) << "the prize was credited twice";
    EXPECT_EQ(change, static_cast<float>(PrizeFor(matches_))) << Describe();
    credited_ = true;
    ++tally_.prizes;
  }

  void Check() {
    Scene& scene = g_.scene();
    // A new match: the last one's prize, if it won one, has been paid.
    if (Shown("Canvas/BtnPlay") && (finished_ || asked_)) {
      if (finished_) {
        EXPECT_EQ(credited_, PrizeFor(matches_) > 0 && paid_)
            << "a finished draw of " << matches_ << " matches left without its prize";
      }
      if (!finished_ || Racked() < 15) ++tally_.restarts;
      finished_ = credited_ = asked_ = false;
      drawn_.clear();
    }
    if (saca_->CuentaBolas > 0) asked_ = true;

    // At most one ball on its way: taken, not yet racked.
    const SceneObject* set = scene.FindWithTag("bolaPadre");
    int onTheirWay = 0;
    for (SceneObject* ball : scene.FindAllWithTag("bola"))
      if (ball->Parent() != set) {
        ++onTheirWay;
        drawn_.insert(Number(ball->Name()));
      }
    ASSERT_LE(onTheirWay, 1) << "two balls on their way: " << Describe();
    for (SceneObject* ball : scene.FindAllWithTag("bolaOff")) {
      drawn_.insert(Number(ball->Name()));
      // Only the extractor takes balls out of the set: a racked ball still in it was never drawn.
      ASSERT_TRUE(!set || ball->Parent() != set)
          << "ball " << ball->Name() << " racked without being drawn: " << Describe();
    }
    ASSERT_LE(drawn_.size(), 15u) << "more than fifteen balls drawn";

    // The draw's end: its matches are those of the ticket's marks among the fifteen balls.
    if (!finished_ && boleto_->SorteoTerminado()) {
      finished_ = true;
      ASSERT_EQ(drawn_.size(), 15u) << Describe();
      matches_ = 0;
      for (int n : drawn_) matches_ += g_.prefs->GetInt("preApuesta" + std::to_string(n)) == 1;
      paid_ = !boleto_->modo;
    }
    if (finished_ && !counted_ && Racked() == 15) {
      ++tally_.draws;
      counted_ = true;
    }
    if (!finished_) counted_ = false;

    // With no turns the paddles turn whenever a ball is asked for.
    if (rotor_->vueltas == 0 && saca_->CuentaBolas < 15 &&
        g_.Object("SacaBola").ColliderEnabled()) {
      ASSERT_TRUE(rotor_->palasOnOff) << "a ball asked for from a still drum: " << Describe();
    }

    // The stored balance is the balance with a ticket not yet played unpaid and a prize won in,
    // never below zero.
    ASSERT_GE(puntos_->puntos, 0.0f) << "a charge took the balance below zero";
    ASSERT_EQ(g_.prefs->GetFloat("Puntos"), puntos_->SaldoGuardado())
        << "the stored balance holds a price never paid: " << Describe();
    // The balance shown is the balance.
    const std::string& shown =
        g_.Object("Canvas/Boleto/BtnPremioPadre/TexPuntos/Text").Ui()->Text();
    if (!(shown == FormatoF1(puntos_->puntos) || shown == FormatoGeneral(puntos_->puntos))) {
      // The prize presentation counts the prize into the balance shown, and the credit comes
      // as the count ends: meanwhile the number shown lies within the prize of the balance.
      ASSERT_EQ(prizeLook_->CurrentState(), "Suma")
          << "shown " << shown << " for " << puntos_->puntos << ": " << Describe();
      ASSERT_LE(std::fabs(std::stof(shown) - puntos_->puntos),
                static_cast<float>(puntos_->premio) + 0.05f)
          << "shown " << shown << " for " << puntos_->puntos;
    }

    // No control of another phase.
    if (Shown("Canvas/BtnNuevoJuego") || Shown("Canvas/BtnGameOver")) {
      ASSERT_TRUE(boleto_->SorteoTerminado()) << "the new-match control before the draw's end";
    }
    if (Usable("Canvas/Boleto/BtnGuardar")) {
      ASSERT_TRUE(boleto_->PuedeGuardar()) << "the save before the statistics";
    }
    if (Shown("Canvas/BoletoFinal/Tablero/Resultado/NoGana")) {
      ASSERT_TRUE(boleto_->SorteoTerminado()) << "the no-prize notice during a match";
    }
    if (Shown("Canvas/BtnPlay")) {
      ASSERT_FALSE(Shown("Canvas/BtnManual") || Shown("Canvas/BtnAutoOff"))
          << "drawing controls before Play";
    }
    // The marks.
    ASSERT_LE(boleto_->counApuesta, boleto_->apuestaAle);
    ASSERT_LE(boleto_->apuestaAle, 20);
  }

  std::string Describe() {
    std::string text =
        "balls " + std::to_string(saca_->CuentaBolas) + " racked " + std::to_string(Racked()) +
        " round " + std::to_string(recoje_->cuenta) + " auto " + std::to_string(saca_->autoOnOff) +
        " turns " + std::to_string(rotor_->vueltas) + " paddles " +
        std::to_string(rotor_->palasOnOff) + " marks " + std::to_string(boleto_->counApuesta) +
        "/" + std::to_string(boleto_->apuestaAle) + " free " + std::to_string(boleto_->modo) +
        " on " + std::to_string(boleto_->juegoOn) + " pacing " +
        std::to_string(g_.prefs->GetInt("Publicidad")) + " saldo " +
        std::to_string(puntos_->Saldo()) + " shown:";
    for (const auto& handle : controls_)
      if (SceneObject* object = handle.Get();
          object && object->ActiveInHierarchy() && object->Ui()->Interactable())
        text += " " + object->Name();
    text += "; the last presses:";
    for (const auto& press : last_) text += "\n  " + press;
    return text;
  }

  test::TempDir dir_;
  test::ShellGame g_;
  Random random_;
  SacaBola* saca_ = nullptr;
  RecojeBolas* recoje_ = nullptr;
  RotarPalas* rotor_ = nullptr;
  Boleto* boleto_ = nullptr;
  ApuestasPuntos* puntos_ = nullptr;
  Animator* prizeLook_ = nullptr;  // the prize presentation
  HouseAdService* adverts_ = nullptr;
  int held_ = 0;  // frames the advertising service's answers are still held back
  std::vector<Handle<SceneObject>> controls_;
  float saldo_ = 0.0f;
  std::set<int> drawn_;
  bool finished_ = false;
  bool credited_ = false;
  bool asked_ = false;
  bool counted_ = false;
  bool paid_ = false;
  int matches_ = 0;
  Tally tally_;
  std::vector<std::string> last_;  // the latest presses, for the failure's message
};

// A few thousand presses per seed, then a draw to its end, over several matches.
Tally Play(std::uint64_t seed, int rounds, int pressesPerRound) {
  ChaosPlayer player(seed);
  for (int round = 0; round < rounds && !::testing::Test::HasFatalFailure(); ++round) {
    player.Chaos(pressesPerRound);
    if (::testing::Test::HasFatalFailure()) break;
    player.DriveToTheEnd();
  }
  return player.Counts();
}

class ChaosPlayerRun : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(ChaosPlayerRun, EveryMomentOfAMatchStaysSound) {
  const Tally tally = Play(GetParam(), 3, 300);
  EXPECT_GE(tally.draws, 3);
  RecordProperty("presses", static_cast<int>(tally.presses));
  RecordProperty("draws", tally.draws);
  std::printf(
      "seed %llu: %ld presses (%ld keys), %ld frames, %d draws, %d restarts, %d prizes, %d "
      "adverts\n",
      static_cast<unsigned long long>(GetParam()), tally.presses, tally.keys, tally.frames,
      tally.draws, tally.restarts, tally.prizes, tally.adverts);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChaosPlayerRun, ::testing::Values(1u, 2u, 3u));

// The long run: BOMBO_CHAOS_PRESSES presses across seeds from 100 on.
TEST(ChaosPlayerLongRun, HoldsOverAHundredThousandPresses) {
  const char* wanted = std::getenv("BOMBO_CHAOS_PRESSES");
  if (!wanted) GTEST_SKIP() << "set BOMBO_CHAOS_PRESSES to run it";
  const long target = std::atol(wanted);
  Tally total;
  std::uint64_t seed = 100;
  while (total.presses < target && !HasFatalFailure()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Tally tally = Play(seed++, 10, 500);
    total.presses += tally.presses;
    total.keys += tally.keys;
    total.frames += tally.frames;
    total.draws += tally.draws;
    total.restarts += tally.restarts;
    total.prizes += tally.prizes;
    total.adverts += tally.adverts;
  }
  std::printf(
      "long run: %llu seeds, %ld presses (%ld keys), %ld frames, %d draws to the end, %d matches "
      "restarted, %d prizes, %d adverts\n",
      static_cast<unsigned long long>(seed - 100), total.presses, total.keys, total.frames,
      total.draws, total.restarts, total.prizes, total.adverts);
}

}  // namespace
}  // namespace bombo
