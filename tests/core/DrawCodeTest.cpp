#include <gtest/gtest.h>

#include "core/DrawCode.h"
#include "core/PinnedDraws.h"

namespace bombo {
namespace {

FinishedDraw Typical() {
  FinishedDraw draw;
  draw.seed = 734'215'906;  // a later draw's seed: below a thousand million
  draw.speed = 2;
  draw.turns = 0;
  draw.marks = {1, 3, 4, 7, 9, 11, 12, 14, 15, 17, 19, 20, 22, 24, 25};
  draw.presses = std::vector<DrawPress>{{1, "Play"}, {602, "Auto"}};
  return draw;
}

// A code reads back as the draw it was made of, in either case and with stray spaces, and a
// typical match's (Play, then the automatic drawing) fits in 40 characters.
TEST(DrawCode, ReadsBackAsItsDraw) {
  FinishedDraw busy = Typical();
  busy.seed = 18'446'744'073'709'551'615ull;  // the largest seed
  busy.speed = 4;
  busy.turns = 10;
  busy.marks = {};
  busy.presses = std::vector<DrawPress>{{0, "Manual"},  {25, "Turns"},     {25, "Auto"},
                                        {400, "Speed"}, {9999, "AutoOff"}, {123456, "Play"}};
  for (const FinishedDraw& draw : {Typical(), busy}) {
    const auto code = DrawCode::Of(draw);
    ASSERT_TRUE(code);
    std::string why;
    for (std::string text : {*code, " " + *code + "\n"}) {
      for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      const auto read = DrawCode::Parse(text, why);
      ASSERT_TRUE(read) << why;
      EXPECT_FALSE(read->otherPhysics);
      EXPECT_EQ(read->draw.seed, draw.seed);
      EXPECT_EQ(read->draw.speed, draw.speed);
      EXPECT_EQ(read->draw.turns, draw.turns);
      EXPECT_EQ(read->draw.marks, draw.marks);
      EXPECT_EQ(read->draw.presses, draw.presses);
      EXPECT_EQ(read->draw.physics, PinnedDraws::Fingerprint());
    }
  }
  EXPECT_LE(DrawCode::Of(Typical())->size(), 40u) << *DrawCode::Of(Typical());
}

// What is not a draw's code is refused, saying so: a mistyped character, a cut code, a plain
// seed, nonsense; a draw kept without its presses has no code.
TEST(DrawCode, RefusesWhatNamesNoDraw) {
  const std::string code = *DrawCode::Of(Typical());
  std::vector<std::string> bad = {
      "", "77", "seed 77", code.substr(0, code.size() - 2), code + "0", "zz.zz.zz.z"};
  for (std::size_t at = 0; at + 1 < code.size(); ++at) {
    if (code[at] == '.') continue;
    std::string typo = code;
    typo[at] = typo[at] == '7' ? '8' : '7';
    bad.push_back(typo);
  }
  int mistyped = 0;
  for (const auto& text : bad) {
    std::string why;
    const auto read = DrawCode::Parse(text, why);
    // A changed character may by chance still check (one in 36): it must then name another
    // draw, never this one.
    if (read) {
      EXPECT_TRUE(read->draw.seed != Typical().seed || read->draw.presses != Typical().presses ||
                  read->draw.marks != Typical().marks || read->otherPhysics)
          << text;
      continue;
    }
    EXPECT_FALSE(why.empty()) << text;
    mistyped += why.find("mistyped") != std::string::npos;
  }
  EXPECT_GE(mistyped, 10);
  FinishedDraw old = Typical();
  old.presses.reset();
  EXPECT_FALSE(DrawCode::Of(old));
}

// A code carries its physics: one made under another fingerprint reads as other physics.
TEST(DrawCode, CarriesItsPhysics) {
  FinishedDraw draw = Typical();
  std::string other = PinnedDraws::Fingerprint();
  for (char& c : other) c = c == 'f' ? '0' : static_cast<char>(c == '9' ? 'a' : c + 1);
  ASSERT_NE(DrawCode::Tag(other), DrawCode::Tag(PinnedDraws::Fingerprint()));
  draw.physics = other;
  std::string why;
  const auto read = DrawCode::Parse(*DrawCode::Of(draw), why);
  ASSERT_TRUE(read) << why;
  EXPECT_TRUE(read->otherPhysics);
  EXPECT_NE(read->draw.physics, PinnedDraws::Fingerprint());
  EXPECT_TRUE(read->draw.physics);
}

}  // namespace
}  // namespace bombo
