#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HistoryGame.h"
#include "JuegoGame.h"
#include "core/DrawCode.h"
#include "core/DrawHistory.h"
#include "core/Prefs.h"
#include "play/KeyShortcuts.h"
#include "presentation/Etiquetas.h"
#include "presentation/Idioma.h"
#include "presentation/TiraSorteo.h"
#include "results/HistorialVer.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Formato.h"

namespace bombo {
namespace {

constexpr const char* kPanel = "Canvas/HistorialVer";

// Draw i of a made-up history: fifteen different numbers starting at a place of its own, the
// ticket 1 to 15, a prize that grows with i so that each line can be told apart.
DrawHistory::Draw MadeUpDraw(int i) {
  DrawHistory::Draw draw;
  draw.time = 1'700'000'000 + i;
  draw.seed = 1000u + static_cast<std::uint64_t>(i);
  draw.speed = 2;
  for (int k = 0; k < 15; ++k) draw.numbers.push_back((i + k * 7) % 25 + 1);
  for (int n = 1; n <= 15; ++n) draw.marks.push_back(n);
  for (int n : draw.marks)
    if (std::find(draw.numbers.begin(), draw.numbers.end(), n) != draw.numbers.end())
      draw.matches.push_back(n);
  draw.price = 2.5;
  draw.prize = i % 3 == 0 ? 0 : 5 * i;
  draw.balance = 1000.0 + i;
  return draw;
}

struct Start {
  int draws = 0;
  bool keeps = true;  // false: no history, as when the store's file could not be opened
  int idioma = 0;
  bool savedTicket = false;
  std::uint64_t seed = test::HistorySetup{}.seed;
};

// The game scene on a real store, its history kept in the store's file with `draws` made-up
// draws in it.
test::HistorySetup HistoryWith(const Start& start) {
  test::HistorySetup setup;
  setup.seed = start.seed;
  setup.keeps = start.keeps;
  setup.beforeHistory = [start](test::TestGame& t) {
    t.prefs->SetInt("IdiomaSelec", start.idioma);
    t.prefs->SetInt("GuardarBoleto", start.savedTicket ? 1 : 0);
    t.prefs->SetFloat("PrimerPuntos", 1.0f);
    t.prefs->SetFloat("Puntos", 100000.0f);  // points to spare for a ticket of twenty
  };
  setup.afterHistory = [draws = start.draws](test::TestGame& t, DrawHistory* history) {
    ASSERT_NE(history, nullptr);
    for (int i = 1; i <= draws; ++i) t.prefs->KeepDraw(MadeUpDraw(i));
    ASSERT_TRUE(t.prefs->Commit());
  };
  return setup;
}

struct HistoryPanelGame : test::HistoryGame {
  explicit HistoryPanelGame(int draws) : HistoryPanelGame(Start{draws}) {}
  explicit HistoryPanelGame(const Start& start) : HistoryGame(HistoryWith(start)) {
    g->driver.Frame();
  }

  HistorialVer& panel() { return g->Get<HistorialVer>(kPanel); }
  bool Open() { return g->Shown("HistorialVer"); }
  std::string Text(const std::string& path) {
    return g->Object(std::string(kPanel) + "/" + path + "/Text").Ui()->Text();
  }
  std::string Line(int row, const std::string& what) {
    return Text("Lista/Fila" + std::to_string(row) + "/" + what);
  }
  bool LineShown(int row) { return g->Shown("HistorialVer/Lista/Fila" + std::to_string(row)); }
  // The numbers on a line, in their places' order, and those lit as matches.
  std::vector<int> Balls(int row, bool litOnly = false) {
    std::vector<int> balls;
    for (int k = 1; k <= 15; ++k) {
      const std::string place = "Lista/Fila" + std::to_string(row) + "/Bola" + std::to_string(k);
      const bool lit =
          g->Object(std::string(kPanel) + "/" + place).Ui()->Color() == TiraSorteo::kAcierto;
      if (!litOnly || lit) balls.push_back(std::stoi(Text(place)));
    }
    return balls;
  }
  bool PressPanel(const std::string& control) { return g->Press("HistorialVer/" + control); }
};

// What a line's share control shows of a draw: its code on two lines, or its seed as a seed
// when it has no code (kept without its presses).
std::string CodeShown(const DrawHistory::Draw& draw) {
  const auto code = DrawCode::Of(draw);
  if (!code) return "Semilla " + std::to_string(draw.seed);
  const std::size_t cut = code->find('.') + 1;
  return code->substr(0, cut) + "\n" + code->substr(cut);
}

// The line a kept draw should make.
void ExpectLine(HistoryPanelGame& h, int row, const DrawHistory::Draw& draw) {
  SCOPED_TRACE("line " + std::to_string(row) + ", draw " + std::to_string(draw.seed));
  ASSERT_TRUE(h.LineShown(row));
  EXPECT_EQ(h.Line(row, "BtnCompartir"), CodeShown(draw));
  EXPECT_EQ(h.Balls(row), draw.numbers);
  std::vector<int> lit = h.Balls(row, true);
  std::sort(lit.begin(), lit.end());
  EXPECT_EQ(lit, draw.matches);
  EXPECT_EQ(h.Line(row, "TexAciertos"), std::to_string(draw.matches.size()));
  EXPECT_EQ(h.Line(row, "TexPremio"),
            draw.prize > 0 ? FormatoGeneral(static_cast<float>(draw.prize)) : "–");
}

void ExpectCounts(HistoryPanelGame& h) {
  const auto counts = h.history->Counts();
  for (int n = 1; n <= 25; ++n)
    EXPECT_EQ(h.Text("Frecuencia/" + std::to_string(n) + "/Veces"), std::to_string(counts[n])) << n;
  EXPECT_EQ(h.Text("Frecuencia/TexTotal"), "Sorteos: " + std::to_string(h.history->Size()));
}

TEST(HistorialVer, ShowsTheDrawsNewestFirstWithTheirBallsAndTheCountsOfEachNumber) {
  HistoryPanelGame h(3);
  EXPECT_FALSE(h.Open());
  ASSERT_TRUE(h.g->Press("BtnHistorial"));
  h.g->driver.Frame();
  ASSERT_TRUE(h.Open());
  for (int row = 0; row < 3; ++row) ExpectLine(h, row, MadeUpDraw(3 - row));
  for (int row = 3; row < HistorialVer::kPorPagina; ++row) EXPECT_FALSE(h.LineShown(row)) << row;
  ExpectCounts(h);
  EXPECT_EQ(h.Text("Lista/TexPagina"), "1 / 1");
  EXPECT_FALSE(h.g->Button("HistorialVer/Lista/BtnAnterior").Interactable());
  EXPECT_FALSE(h.g->Button("HistorialVer/Lista/BtnSiguiente").Interactable());
  EXPECT_FALSE(h.g->Shown("HistorialVer/Vacio"));
  ASSERT_TRUE(h.PressPanel("BtnCerrar"));
  EXPECT_FALSE(h.Open());
}

// Of 57 kept draws the pages reach the newest 50, ten to a page, and no further; the counts are
// over all 57.
// Each line offers its draw to watch again where the game can show a replay (a window can; a
// game without a front end for it shows no such control). A draw kept without its presses says
// it cannot be watched, and its control takes no press.
TEST(HistorialVer, EachLineOffersItsDrawToWatchAgainWhereTheGameCan) {
  HistoryPanelGame h(2);
  auto watchable = MadeUpDraw(3);
  watchable.presses = std::vector<DrawPress>{{0, "Play"}, {250, "Auto"}};
  h.g->prefs->KeepDraw(watchable);
  ASSERT_TRUE(h.g->prefs->Commit());
  ASSERT_TRUE(h.g->Press("BtnHistorial"));
  EXPECT_FALSE(h.g->Shown("HistorialVer/Lista/Fila0/BtnVer"));  // nothing here shows replays
  h.PressPanel("BtnCerrar");

  std::vector<std::uint64_t> asked;
  h.g->game.ServeReplays([&](const FinishedDraw& draw) { asked.push_back(draw.seed); });
  ASSERT_TRUE(h.g->Press("BtnHistorial"));
  ASSERT_TRUE(h.g->Shown("HistorialVer/Lista/Fila0/BtnVer"));
  EXPECT_EQ(h.Line(0, "BtnVer"), "Ver");
  EXPECT_EQ(h.Line(1, "BtnVer"), "Sin\nrepetir");
  EXPECT_FALSE(h.PressPanel("Lista/Fila1/BtnVer"));
  EXPECT_TRUE(h.PressPanel("Lista/Fila0/BtnVer"));
  EXPECT_EQ(asked, std::vector<std::uint64_t>{watchable.seed});
}

TEST(HistorialVer, OnlyTheLastFiftyDrawsCanBeReached) {
  HistoryPanelGame h(57);
  ASSERT_TRUE(h.g->Press("BtnHistorial"));
  std::set<std::string> seen;
  int pages = 0;
  do {
    ++pages;
    ASSERT_LE(pages, 10) << "the pages do not end";
    EXPECT_EQ(h.Text("Lista/TexPagina"), std::to_string(pages) + " / 5");
    for (int row = 0; row < HistorialVer::kPorPagina; ++row) {
      const int newest = 57 - (pages - 1) * HistorialVer::kPorPagina - row;
      ExpectLine(h, row, MadeUpDraw(newest));
      seen.insert(h.Line(row, "BtnCompartir"));
    }
    EXPECT_EQ(h.g->Button("HistorialVer/Lista/BtnAnterior").Interactable(), pages > 1);
  } while (h.PressPanel("Lista/BtnSiguiente"));
  EXPECT_EQ(pages, 5);
  EXPECT_EQ(seen.size(), 50u);
  EXPECT_FALSE(seen.contains("Semilla 1007"));  // the 51st newest
  ExpectCounts(h);
  // Back to the newest; opening again always starts there.
  while (h.PressPanel("Lista/BtnAnterior")) {
  }
  EXPECT_EQ(h.panel().Pagina(), 0);
  ASSERT_TRUE(h.PressPanel("Lista/BtnSiguiente"));
  ASSERT_TRUE(h.g->Press("BtnHistorial"));
  EXPECT_EQ(h.Text("Lista/TexPagina"), "1 / 5");
}

// With no draw finished the panel says so; with no history at all (the store's file could not be
// opened) there is no control for it.
TEST(HistorialVer, AnEmptyHistorySaysSoAndNoHistoryHasNoControl) {
  struct Case {
    const char* name;
    bool keeps;
    int draws;
    bool control, empty;
  };
  for (const Case& c :
       {Case{"no history", false, 0, false, false}, Case{"an empty history", true, 0, true, true},
        Case{"one draw", true, 1, true, false}}) {
    SCOPED_TRACE(c.name);
    HistoryPanelGame h(Start{c.draws, c.keeps});
    EXPECT_EQ(h.g->Shown("BtnHistorial"), c.control);
    if (!c.control) {
      EXPECT_FALSE(h.g->Press("BtnHistorial"));
      EXPECT_FALSE(h.Open());
      continue;
    }
    ASSERT_TRUE(h.g->Press("BtnHistorial"));
    EXPECT_EQ(h.g->Shown("HistorialVer/Vacio"), c.empty);
    EXPECT_EQ(h.g->Shown("HistorialVer/Lista"), !c.empty);
    EXPECT_EQ(h.g->Shown("HistorialVer/Frecuencia"), !c.empty);
    if (c.empty) {
      EXPECT_EQ(h.Text("Vacio"), Etiquetas::Texto(Etiqueta::HistorialVacio, 0));
      EXPECT_TRUE(h.Text("Vacio").starts_with("Todavía no hay sorteos"));
    }
  }
}

// The control, the panel's titles and its lines are in the player's language, and follow a
// change of language made while the panel is open.
TEST(HistorialVer, TheCaptionsAreInThePlayersLanguage) {
  struct Case {
    int idioma;
    const char* caption;
    const char* draw;
    const char* total;
    const char* empty;
  };
  const Case cases[] = {{0, "Historial", "Semilla 1001", "Sorteos: 1", "Todavía no hay"},
                        {1, "History", "Seed 1001", "Draws: 1", "No finished draws"},
                        {2, "Historique", "Graine 1001", "Tirages : 1", "Aucun tirage"},
                        {3, "Histórico", "Semente 1001", "Sorteios: 1", "Ainda não há"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto expect = [&c](HistoryPanelGame& h) {
      EXPECT_EQ(h.g->Object("Canvas/BtnHistorial/Text").Ui()->Text(), c.caption);
      EXPECT_EQ(h.Text("TexTitulo"), c.caption);
      EXPECT_EQ(h.Line(0, "BtnCompartir"), c.draw);
      EXPECT_EQ(h.Text("Frecuencia/TexTotal"), c.total);
      EXPECT_TRUE(h.Text("Vacio").starts_with(c.empty)) << h.Text("Vacio");
      EXPECT_EQ(h.Text("Lista/TexPremio"), Etiquetas::Texto(Etiqueta::Premio, c.idioma));
    };
    {
      HistoryPanelGame started(Start{1, true, c.idioma});
      ASSERT_TRUE(started.g->Press("BtnHistorial"));
      expect(started);
    }
    // Open in another language, then the flags change it.
    HistoryPanelGame changed(Start{1, true, (c.idioma + 1) % 4});
    ASSERT_TRUE(changed.g->Press("BtnHistorial"));
    changed.g->Get<Idioma>("Canvas/Idioma").SelecIdioma(c.idioma);
    changed.g->driver.Frame();
    expect(changed);
  }
}

// Escape closes the panel, and only while it is open.
TEST(HistorialVer, EscapeClosesIt) {
  HistoryPanelGame h(2);
  EXPECT_FALSE(KeyShortcuts::Press(h.g->scene(), "Escape"));
  ASSERT_TRUE(h.g->Press("BtnHistorial"));
  EXPECT_TRUE(KeyShortcuts::Press(h.g->scene(), "Escape"));
  EXPECT_FALSE(h.Open());
  EXPECT_FALSE(KeyShortcuts::Press(h.g->scene(), "Escape"));
}

// One panel at a time: the saved-ticket viewer and the history take each other's place, Play
// puts the history away, and the sound menu opens over it (Escape closes the menu first, then the
// history).
TEST(HistorialVer, OnePanelAtATimeAndPlayPutsItAway) {
  HistoryPanelGame h(Start{2, true, 0, true});
  ASSERT_TRUE(h.g->Press("BtnVerBoleto"));
  ASSERT_TRUE(h.g->Shown("BoletoVer"));
  ASSERT_TRUE(h.g->Press("BtnHistorial"));
  EXPECT_TRUE(h.Open());
  EXPECT_FALSE(h.g->Shown("BoletoVer"));
  ASSERT_TRUE(h.g->Press("BtnVerBoleto"));
  EXPECT_FALSE(h.Open());
  EXPECT_TRUE(h.g->Shown("BoletoVer"));
  ASSERT_TRUE(h.g->Press("BtnHistorial"));

  ASSERT_TRUE(h.g->Press("BtnPlay"));
  EXPECT_FALSE(h.Open());
  EXPECT_FALSE(h.g->Shown("BoletoVer"));
  h.g->Until([&] { return h.g->Shown("BtnManual"); }, 30.0, "the match buttons");

  ASSERT_TRUE(h.g->Press("BtnHistorial"));
  Animator& menu = *h.g->Object("Canvas/Menu").Anim();
  ASSERT_TRUE(KeyShortcuts::Press(h.g->scene(), "M"));
  h.g->driver.RunFor(0.5);
  ASSERT_TRUE(menu.GetBool("menu"));
  EXPECT_TRUE(h.Open());
  EXPECT_TRUE(KeyShortcuts::Press(h.g->scene(), "Escape"));
  EXPECT_FALSE(menu.GetBool("menu"));
  EXPECT_TRUE(h.Open());
  EXPECT_TRUE(KeyShortcuts::Press(h.g->scene(), "Escape"));
  EXPECT_FALSE(h.Open());
}

// A player opens the history at every moment of a paid match, looks, and closes it with Escape;
// the match goes on each time, and a panel left open over the result shows the new draw as soon
// as it is kept.
TEST(HistorialVer, OpensAndClosesAtEveryMomentOfAMatch) {
  HistoryPanelGame h(Start{.draws = 2, .seed = 2});  // a draw that pays the ticket of twenty
  test::JuegoGame& g = *h.g;
  auto lookAndClose = [&](const std::string& moment) {
    SCOPED_TRACE(moment);
    ASSERT_TRUE(g.Press("BtnHistorial"));
    EXPECT_TRUE(h.Open());
    g.driver.RunFrames(3);
    EXPECT_TRUE(h.Open()) << "the match closed it";
    EXPECT_TRUE(KeyShortcuts::Press(g.scene(), "Escape"));
    EXPECT_FALSE(h.Open());
  };
  lookAndClose("at rest");
  ASSERT_TRUE(g.Press("BtnPlay"));
  g.driver.RunFor(0.5);
  lookAndClose("the balls falling into the drum");
  g.Until([&] { return g.Shown("BtnManual"); }, 30.0, "the ticket");
  for (int n = 1; n <= 20; ++n) ASSERT_TRUE(g.Press("Boleto/" + std::to_string(n)));
  lookAndClose("marking the ticket");
  ASSERT_TRUE(g.Press("Boleto/BtnJugar"));
  g.driver.RunFor(1.0);
  ASSERT_TRUE(g.Press("BtnAuto"));

  Animator& nozzle = *g.Object("Tobera").Anim();
  Animator& rack = *g.Object("Recogedor").Anim();
  Animator& prize = *g.Object("Canvas/Premios").Anim();
  const std::vector<std::pair<std::string, std::function<bool()>>> moments{
      {"the nozzle's lift", [&] { return nozzle.GetBool("tobera"); }},
      {"a ball on the chute",
       [&] { return g.saca().bola.Get() && !nozzle.GetBool("tobera") && g.Racked() > 0; }},
      {"the trapdoor open between rounds", [&] { return rack.GetInt("recogeBolas") == 9; }},
  };
  for (const auto& [moment, now] : moments) {
    g.Until(now, 400.0, moment.c_str());
    lookAndClose(moment);
  }
  g.Until([&] { return g.Shown("BoletoFinal/Tablero"); }, 400.0, "the statistics reveal");
  ASSERT_TRUE(g.Press("BtnHistorial"));
  EXPECT_EQ(h.Text("Frecuencia/TexTotal"), "Sorteos: 2");
  g.Until([&] { return h.history->Size() == 3; }, 30.0, "the draw kept");
  ASSERT_TRUE(h.Open());
  const DrawHistory::Draw kept = h.history->Last(1).front();
  EXPECT_EQ(kept.seed, g.game.DrawSeed());
  ExpectLine(h, 0, kept);
  ExpectLine(h, 1, MadeUpDraw(2));
  ExpectCounts(h);
  EXPECT_TRUE(KeyShortcuts::Press(g.scene(), "Escape"));
  g.Until([&] { return prize.GetInt("premios") >= 1; }, 10.0, "the prize presentation");
  lookAndClose("the prize presentation");
  g.Until([&] { return g.Shown("BtnNuevoJuego"); }, 20.0, "the new-match control");
  lookAndClose("the new-match control");

  // A new match, the history open over it: Play puts it away.
  g.prefs->SetInt("Publicidad", 2);  // the advert seen
  ASSERT_TRUE(g.Press("BtnNuevoJuego"));
  lookAndClose("the restart");
  g.Until([&] { return g.Shown("BtnPlay"); }, 30.0, "Play after the restart");
  ASSERT_TRUE(g.Press("BtnHistorial"));
  EXPECT_EQ(h.Line(0, "BtnCompartir"), CodeShown(kept));
  ASSERT_TRUE(g.Press("BtnPlay"));
  EXPECT_FALSE(h.Open());
  g.Until([&] { return g.Shown("BtnManual"); }, 30.0, "the next match's buttons");
}

}  // namespace
}  // namespace bombo
