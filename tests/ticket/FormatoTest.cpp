#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>

#include "ticket/Formato.h"

namespace bombo {
namespace {

struct NumberCase {
  float value;
  const char* f1;
  const char* general;
};

const NumberCase kNumbers[] = {
    {1000.0f, "1000.0", "1000"},
    {997.5f, "997.5", "997.5"},
    {0.0f, "0.0", "0"},
    {2.5f, "2.5", "2.5"},
    {40.0f, "40.0", "40"},
    {38760.0f, "38760.0", "38760"},
    {11240.0f, "11240.0", "11240"},
    {2501000.0f, "2501000.0", "2501000"},
    {2500997.5f, "2500997.5", "2500998"},
    {12345678.0f, "12345678.0", "1.234568E+07"},
    {-0.0f, "0.0", "0"},
    {0.25f, "0.3", "0.25"},
    {0.35f, "0.3", "0.35"},
    {-2.25f, "-2.3", "-2.25"},
    {0.04f, "0.0", "0.04"},
    {0.05f, "0.1", "0.05"},
};

TEST(Formato, OneDecimalAndTheGeneralFormat) {
  for (const NumberCase& c : kNumbers) {
    EXPECT_EQ(FormatoF1(c.value), c.f1) << c.value;
    EXPECT_EQ(FormatoGeneral(c.value), c.general) << c.value;
  }
}

// A locale whose decimal separator is a comma, as many of the game's players have.
struct Comma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(Formato, ThePointStaysWhateverTheLocaleSays) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
  std::ostringstream stream;
  stream << 997.5;
  EXPECT_EQ(stream.str(), "997,5");  // the locale is in force
  EXPECT_EQ(FormatoF1(997.5f), "997.5");
  EXPECT_EQ(FormatoGeneral(997.5f), "997.5");
  // A system locale with a comma too, where one is installed.
  for (const char* name : {"de_DE.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8"}) {
    if (!std::setlocale(LC_ALL, name)) continue;
    EXPECT_EQ(FormatoF1(997.5f), "997.5") << name;
    EXPECT_EQ(FormatoGeneral(2.5f), "2.5") << name;
  }
  std::setlocale(LC_ALL, "C");
  std::locale::global(previous);
}

}  // namespace
}  // namespace bombo
