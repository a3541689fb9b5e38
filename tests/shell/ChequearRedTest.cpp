/*
 * Checks the connectivity component by swapping its interface query for a list the test owns, then
 * reading the label text, the captured log and a count of queries. Loading the scene already
 * triggers one check, so the table-driven cases assert without running a frame. The timing test
 * goes on to drive the game clock and edits the list between checks, and the last test looks at
 * the wiring in the game scene itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JuegoGame.h"
#include "TestGame.h"
#include "core/GameClock.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "shell/ChequearRed.h"

namespace bombo {
namespace {

const NetworkInterface kLoopback{"lo", true, true, true, true};
const NetworkInterface kEthernet{"eth0", true, true, false, true};
// Differs from kEthernet in the third flag alone, which is enough to turn the expected result to
// False.
const NetworkInterface kUnplugged{"eth0", true, false, false, true};

// A label with the connectivity component, asking `interfaces` instead of the system.
struct Label : test::TestGame {
  // Keeps the pointer and copies the list at each query, so the vector must outlive the label and
  // later edits show at the next check.
  explicit Label(const std::vector<NetworkInterface>* interfaces) {
    Load([this, interfaces](Scene& scene) {
      SceneObject& label = scene.Create("TextoConexion");
      text = &label.AddUi();
      text->SetKind(UiKind::Text);
      auto& red = label.AddComponent<ChequearRed>();
      red.texConexion = text;
      red.interfaces = [this, interfaces] {
        ++asked;
        return *interfaces;
      };
    });
  }
  // Counts whole-line matches, not substrings.
  int Lines(const std::string& line) {
    int n = 0;
    for (const auto& captured : log.Captured()) n += captured == line;
    return n;
  }
  UiElement* text = nullptr;
  int asked = 0;
};

struct Network {
  const char* name;
  std::vector<NetworkInterface> interfaces;
  const char* label;
  const char* line;
  friend void PrintTo(const Network& c, std::ostream* out) { *out << c.name; }
};

class Connectivity : public ::testing::TestWithParam<Network> {};

TEST_P(Connectivity, TheLabelAndTheLogTellWhetherAnyNetworkIsReachable) {
  Label g(&GetParam().interfaces);
  EXPECT_EQ(g.text->Text(), GetParam().label);
  EXPECT_EQ(g.Lines(GetParam().line), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, Connectivity,
    ::testing::Values(
        Network{"none", {}, "No Conectado: False", "Internet False"},
        Network{"loopbackOnly", {kLoopback}, "No Conectado: False", "Internet False"},
        Network{"cableOut", {kLoopback, kUnplugged}, "No Conectado: False", "Internet False"},
        Network{"ethernet", {kLoopback, kEthernet}, "Conectado: True", "Internet True"}),
    [](const auto& info) { return std::string(info.param.name); });

// At start, then at once again, then every 10 game seconds: a network that goes away shows at
// the next check.
TEST(ChequearRed, ChecksAtStartAndEveryTenGameSeconds) {
  std::vector<NetworkInterface> interfaces{kEthernet};
  Label g(&interfaces);
  EXPECT_EQ(g.asked, 1);
  g.driver.RunFor(GameClock::kFixedStep);
  EXPECT_EQ(g.asked, 2);  // the repetition's first run has no delay: the first step
  interfaces.clear();
  g.driver.RunFor(9.9);
  EXPECT_EQ(g.asked, 2);
  EXPECT_EQ(g.text->Text(), "Conectado: True");
  g.driver.RunFor(0.2);
  // Repeats fall 10 s apart counted from the first step: 9.9 s after it is too early, 10.1 s is
  // past the third query.
  EXPECT_EQ(g.asked, 3);
  EXPECT_EQ(g.text->Text(), "No Conectado: False");
  g.driver.RunFor(20.0);
  // By 30.1 s after the first step, the repeats at 20 and 30 s have run: 3 + 2 = 5.
  EXPECT_EQ(g.asked, 5);
}

TEST(ChequearRed, TheGameScreenShowsTheConnection) {
  test::JuegoGame g;
  auto* red = g.Object("Canvas").GetComponent<ChequearRed>();
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->texConexion, g.Object("Canvas/TextoConexion").Ui());
  const std::string label = red->texConexion->Text();
  // The query is not replaced here, so either label is accepted.
  EXPECT_TRUE(label == "Conectado: True" || label == "No Conectado: False") << label;
}

}  // namespace
}  // namespace bombo
