/*
 * Plays whole matches headlessly in several ticket modes and checks the result against the rules,
 * the balance and the store. Each case gets its own temporary directory, and the steps run in a
 * fixed order on it. A first game is given a balance and plays the match, a second game opened on
 * the same directory reports the balance it finds, and for saved matches the preferences are then
 * read directly. The directory is the only state these three share, so what the later steps see
 * must have reached the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "TempDir.h"
#include "TestGame.h"
#include "TicketGame.h"
#include "play/PlayerMatch.h"
#include "scenes/JuegoScene.h"
#include "scenes/Scenes.h"
#include "ticket/ApuestasPuntos.h"

namespace bombo {
namespace {

using test::PriceFor;
using test::PrizeFor;
using Kind = PlayerMatch::Ticket::Kind;

struct ModeCase {
  const char* name;
  Kind kind;
  std::vector<int> marks;  // Marks: the cells tapped
  int random;              // Random: the count asked for
  float balance;           // the balance the store holds before the match
  bool fromTitle;
  bool save;
  std::uint64_t seed;
  // GoogleTest finds this by argument lookup and prints the case's name in failure messages
  // instead of its raw bytes.
  friend void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }
};

// The balance goes into the store before any scene is loaded, so the match starts from it. The
// game is local and is gone on return, which leaves the directory free for the next one.
PlayerMatch::Result Play(const std::filesystem::path& dir, const ModeCase& c) {
  test::TestGame g(c.seed, dir);
  g.prefs->SetFloat("PrimerPuntos", 1.0f);
  g.prefs->SetFloat("Puntos", c.balance);
  AddScenes(g.game);
  if (!c.fromTitle) g.game.LoadScene(kJuego);
  PlayerMatch::Options options;
  options.ticket.kind = c.kind;
  options.ticket.marks = c.marks;
  options.ticket.random = c.random;
  options.save = c.save;
  return PlayerMatch(g.game, g.driver).Play(options);
}

// The game started again on the same store, as the next run of the program would.
float BalanceAtTheNextStart(const std::filesystem::path& dir, std::string* shown) {
  test::TestGame g(99, dir);
  AddScenes(g.game);
  g.game.LoadScene(kJuego);
  // The component belongs to this game, so its text and balance are copied out before the game is
  // destroyed.
  auto* puntos = g.game.CurrentScene()->Find("Canvas/BoletoFinal")->GetComponent<ApuestasPuntos>();
  *shown = puntos->texPuntos->Text();
  return puntos->puntos;
}

class HeadlessMatch : public ::testing::TestWithParam<ModeCase> {};

TEST_P(HeadlessMatch, PlaysFromTheTicketToThePrizeAndKeepsTheBalanceAcrossARestart) {
  const ModeCase& c = GetParam();
  test::TempDir dir;
  const auto result = Play(dir.path(), c);
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.fromTitle, c.fromTitle);
  EXPECT_EQ(result.freeMode, c.kind == Kind::Free);

  // The ticket, the draw and its matches.
  if (c.kind == Kind::Random) {
    // The cells of a random ticket can't be known beforehand, so only their number is checked.
    EXPECT_EQ(result.ticket.size(), static_cast<std::size_t>(c.random));
  } else {
    // The result lists its ticket in ascending order, whatever the order of the taps: paid17 taps
    // 25 first and 2 last. The binary searches below depend on that order.
    std::vector<int> marks = c.marks;
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(result.ticket, marks);
  }
  ASSERT_EQ(result.draw.size(), 15u);
  // A set drops repeats, so a size of 15 means no ball came out twice.
  EXPECT_EQ(std::set<int>(result.draw.begin(), result.draw.end()).size(), 15u);
  // Built by walking the draw, so matches are expected in the order the balls came out, not in
  // ascending order.
  std::vector<int> matches;
  for (int n : result.draw)
    if (std::binary_search(result.ticket.begin(), result.ticket.end(), n)) matches.push_back(n);
  EXPECT_EQ(result.matches, matches);
  // Stops the test here if lines are missing, since the next checks index up to 5.
  ASSERT_EQ(result.statistics.size(), 6u);
  EXPECT_TRUE(result.statistics[0].starts_with("Primos   = "));
  EXPECT_TRUE(result.statistics[5].starts_with("TOTAL= "));

  // What the match cost and paid.
  const int count = static_cast<int>(result.ticket.size());
  const float expected =
      c.kind == Kind::Free
          ? c.balance
          : c.balance - PriceFor(count) + static_cast<float>(PrizeFor(int(matches.size())));
  EXPECT_EQ(result.price, c.kind == Kind::Free ? 0.0f : PriceFor(count));
  EXPECT_EQ(result.prize, c.kind == Kind::Free ? 0 : PrizeFor(int(matches.size())));
  EXPECT_EQ(result.balanceBefore, c.balance);
  EXPECT_EQ(result.balanceAfter, expected);
  EXPECT_EQ(result.saved, c.save);

  // Checked before the save test below: the balance must survive a restart even when the ticket
  // isn't saved, as in paid15.
  std::string shown;
  EXPECT_EQ(BalanceAtTheNextStart(dir.path(), &shown), expected);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(expected));
  EXPECT_EQ(shown, text);

  if (!c.save) return;
  Log quiet;
  auto stored = Prefs::Open(dir.path(), quiet);
  EXPECT_EQ(stored->GetInt("GuardarBoleto"), 1);
  // Every cell is checked, so a flag wrongly set fails too. With marks 5, 10 and 15, a drawn 10
  // stores 1, 1, 1 and a drawn 7 stores 1, 0, 0.
  for (int n = 1; n <= 25; ++n) {
    const bool drawn = std::count(result.draw.begin(), result.draw.end(), n) > 0;
    const bool marked = std::binary_search(result.ticket.begin(), result.ticket.end(), n);
    EXPECT_EQ(stored->GetInt("Guardar" + std::to_string(n)), drawn ? 1 : 0) << n;
    EXPECT_EQ(stored->GetInt("apuesta" + std::to_string(n)), marked ? 1 : 0) << n;
    EXPECT_EQ(stored->GetInt("aciertos" + std::to_string(n)), drawn && marked ? 1 : 0) << n;
  }
  EXPECT_EQ("TOTAL= " + std::to_string(stored->GetInt("Total")), result.statistics[5]);
}

std::vector<int> Cells(std::initializer_list<int> cells) {
  return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HeadlessMatch,
    ::testing::Values(
        ModeCase{"paid15", Kind::Marks,
                 Cells({2, 4, 6, 8, 10, 11, 13, 15, 17, 19, 20, 21, 22, 24, 25}), 0, 1000.0f, false,
                 false, 21},
        ModeCase{"paid17", Kind::Marks,
                 Cells({25, 1, 3, 5, 7, 9, 11, 12, 14, 16, 18, 19, 20, 22, 23, 24, 2}), 0, 1000.0f,
                 false, true, 22},
        ModeCase{"paid20", Kind::Marks,
                 Cells({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}), 0,
                 50000.0f, false, true, 23},
        ModeCase{"random", Kind::Random, {}, 15, 1000.0f, true, true, 24},
        ModeCase{"free", Kind::Free, Cells({5, 10, 15}), 0, 1000.0f, false, true, 25}),
    [](const auto& info) { return std::string(info.param.name); });

// With too few points for a ticket the headless player falls back to the free mode.
TEST(HeadlessMatch, WithoutPointsForATicketItPlaysTheFreeMode) {
  // A random ticket of 15 is requested with a balance of 2, so free mode here can only come from
  // the fallback, and the balance must stay at 2.
  test::TempDir dir;
  const auto result =
      Play(dir.path(), ModeCase{"broke", Kind::Random, {}, 15, 2.0f, false, false, 26});
  ASSERT_TRUE(result.finished);
  EXPECT_TRUE(result.freeMode);
  EXPECT_EQ(result.balanceAfter, 2.0f);
}

}  // namespace
}  // namespace bombo
