/*
 * Turns a finished draw into a short text code and reads such a code back. Dots split the code
 * into a two-character physics tag joined to the seed, then the settings and marks, then the
 * presses, then one check character. Of writes these in order; Parse tests the shape first, then
 * the check character, and only then the values. Both rest on the same base-36 helpers, limits and
 * control letters, so a change of layout has to be made on both sides. A draw of other physics
 * still parses, but flagged, and the caller decides what to do with it.
 */
#include "core/DrawCode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "core/PinnedDraws.h"

namespace bombo {

namespace {

constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int kNumbers = 25;
constexpr int kMarksWidth = 5;  // 36^5 > 2^25: one bit a number
// Turns and speed get one base-36 digit each, so neither limit may pass 35; 10 turns are written
// "a".
constexpr int kMaxTurns = 10;
constexpr int kMaxSpeed = 4;

// The controls, each by the letter the code writes it with.
constexpr std::array<std::pair<char, std::string_view>, 6> kControls{{{'p', "Play"},
                                                                      {'m', "Manual"},
                                                                      {'a', "Auto"},
                                                                      {'o', "AutoOff"},
                                                                      {'s', "Speed"},
                                                                      {'t', "Turns"}}};

// Zero still yields one digit, because the loop body runs before its test. `width` is a minimum,
// padded with zeros: 5 at width 5 gives "00005", and a longer value is not cut.
std::string Base36(std::uint64_t value, int width = 1) {
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value % 36]);
    value /= 36;
  } while (value > 0 || static_cast<int>(text.size()) < width);
  return text;
}

// Gives nothing for empty text, a character outside the base (capitals included) or a value past
// 64 bits. Thirteen base-36 digits are enough for any 64-bit value.
std::optional<std::uint64_t> FromBase36(std::string_view text, int base = 36) {
  if (text.empty() || text.size() > 13) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    const auto digit = kDigits.find(c);
    if (digit == std::string_view::npos || static_cast<int>(digit) >= base) return std::nullopt;
    const std::uint64_t next = value * static_cast<std::uint64_t>(base) + digit;
    if (next / static_cast<std::uint64_t>(base) != value) return std::nullopt;  // too large
    value = next;
  }
  return value;
}

// "the code 'k7…'", built by appending: GCC 12 warns of a string literal added to a temporary.
std::string TheCode(std::string_view text) {
  std::string named = "the code '";
  named += text;
  named += '\'';
  return named;
}

char Check(std::string_view body) {
  return kDigits[PinnedDraws::Hash(body) % 36];
}

}  // namespace

// Takes the first eight hex digits modulo 1296, which always fits two characters: "000004d2" is
// 1234 and gives "ya". Text that does not read as lowercase hex counts as 0, so "00".
std::string DrawCode::Tag(std::string_view fingerprint) {
  const auto value = FromBase36(fingerprint.substr(0, 8), 16);
  return Base36(value.value_or(0) % (36 * 36), 2);
}

std::optional<std::string> DrawCode::Of(const FinishedDraw& draw) {
  if (!draw.presses) return std::nullopt;
  std::uint64_t marks = 0;
  // Number n sets bit n - 1, so marks 1 and 3 make 5; repeats merge and the order of marking is
  // lost.
  for (int n : draw.marks)
    if (n >= 1 && n <= kNumbers) marks |= std::uint64_t{1} << (n - 1);
  std::string code = Tag(draw.physics.value_or(PinnedDraws::Fingerprint()));
  code += Base36(draw.seed);
  code += '.';
  code += Base36(static_cast<std::uint64_t>(std::clamp(draw.speed, 0, kMaxSpeed)));
  code += Base36(static_cast<std::uint64_t>(std::clamp(draw.turns, 0, kMaxTurns)));
  code += Base36(marks, kMarksWidth);
  code += '.';
  std::uint64_t last = 0;
  for (const auto& press : *draw.presses) {
    const auto control = std::find_if(kControls.begin(), kControls.end(),
                                      [&](const auto& c) { return c.second == press.control; });
    // Steps are written as differences, so presses at 5 and 393 become 5 and 388. A step going
    // backwards would wrap the unsigned subtraction, so such a draw gets no code.
    if (control == kControls.end() || press.step < last) return std::nullopt;
    code += control->first;
    code += std::to_string(press.step - last);
    last = press.step;
  }
  code += ".";
  // The hash covers the final dot too, and Parse must hash exactly the same stretch.
  code += Check(code);
  return code;
}

std::optional<DrawCode::Read> DrawCode::Parse(std::string_view text, std::string& why) {
  std::string code;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c)))
      code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto refuse = [&why](std::string reason) {
    why = std::move(reason);
    return std::nullopt;
  };
  const auto dot1 = code.find('.');
  const auto dot2 = dot1 == std::string::npos ? dot1 : code.find('.', dot1 + 1);
  const auto dot3 = dot2 == std::string::npos ? dot2 : code.find('.', dot2 + 1);
  // A missing dot carries npos down to `dot3`. Otherwise exactly one character must follow the
  // last dot, and at least three precede the first: the tag and one seed digit.
  if (dot3 == std::string::npos || dot3 + 2 != code.size() || dot1 < 3)
    return refuse(TheCode(text) +
                  " is not a draw's code (the final ticket and the history show them, as "
                  "k75yc1s.200ab3c.p5a388.x)");
  if (Check(std::string_view(code).substr(0, dot3 + 1)) != code.back())
    return refuse(TheCode(text) + " is mistyped: its last character does not check");
  Read read;
  const auto seed = FromBase36(std::string_view(code).substr(2, dot1 - 2));
  const std::string_view settings = std::string_view(code).substr(dot1 + 1, dot2 - dot1 - 1);
  const auto speed = FromBase36(settings.substr(0, 1));
  const auto turns = FromBase36(settings.substr(1, 1));
  std::optional<std::uint64_t> marks;
  if (settings.size() == 2 + kMarksWidth) marks = FromBase36(settings.substr(2));
  // Five base-36 digits can exceed 2^25, so the shift refuses marks above number 25.
  if (!seed || !speed || !turns || !marks || *speed > kMaxSpeed || *turns > kMaxTurns ||
      (*marks >> kNumbers) != 0)
    return refuse(TheCode(text) + " names no draw");
  read.draw.seed = *seed;
  read.draw.speed = static_cast<int>(*speed);
  read.draw.turns = static_cast<int>(*turns);
  for (int n = 1; n <= kNumbers; ++n)
    if (*marks >> (n - 1) & 1) read.draw.marks.push_back(n);
  std::vector<DrawPress> presses;
  std::uint64_t step = 0;
  const std::string_view list = std::string_view(code).substr(dot2 + 1, dot3 - dot2 - 1);
  for (std::size_t at = 0; at < list.size();) {
    const auto control = std::find_if(kControls.begin(), kControls.end(),
                                      [&](const auto& c) { return c.first == list[at]; });
    std::size_t end = at + 1;
    while (end < list.size() && std::isdigit(static_cast<unsigned char>(list[end]))) ++end;
    // A letter without digits leaves empty text here, which is refused like an unknown letter.
    const auto delta = FromBase36(list.substr(at + 1, end - at - 1), 10);
    if (control == kControls.end() || !delta) return refuse(TheCode(text) + " names no draw");
    step += *delta;
    presses.push_back({step, std::string(control->second)});
    at = end;
  }
  // Set even when the list is empty, which keeps a draw without presses apart from one whose
  // presses are unknown.
  read.draw.presses = std::move(presses);
  const std::string tag = code.substr(0, 2);
  read.otherPhysics = tag != Tag(PinnedDraws::Fingerprint());
  // Other physics is only known by its tag, which no fingerprint equals.
  read.draw.physics = read.otherPhysics ? "tag " + tag : PinnedDraws::Fingerprint();
  return read;
}

}  // namespace bombo
