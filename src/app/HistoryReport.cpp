/*
 * Turns draws handed over oldest first into one printable text. The newest rows are walked from
 * the back into a table, then the whole list is tallied by number. A damaged row still takes its
 * place in the table, but its numbers stay out of the tally.
 */
#include "app/HistoryReport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include "core/DrawHistory.h"

namespace bombo {

namespace {

std::string When(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &utc);
  return text;
}

// A line past 255 characters is cut off there; strings must come as C pointers, since the values
// go through varargs.
std::string Printed(const char* format, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

std::string HistoryReport::Table(const std::vector<FinishedDraw>& draws) {
  const long kept = static_cast<long>(draws.size());
  if (kept == 0) return "No draws kept yet.\n";
  const std::size_t shown = std::min(draws.size(), static_cast<std::size_t>(kShown));
  std::string text = Printed("The last %zu of %ld draws, newest first (UTC):\n", shown, kept);
  text += Printed("%-16s %10s %5s %5s  %-44s %-7s %7s %7s %10s\n", "time", "draw", "speed", "turns",
                  "numbers", "matches", "price", "prize", "balance");
  // `shown` never exceeds the size, so the end stays in range: of 60 draws, indexes 59 down to 10
  // are printed.
  for (auto draw = draws.rbegin(); draw != draws.rbegin() + static_cast<long>(shown); ++draw) {
    if (draw->damaged) {
      text += Printed("%-16s %10s  damaged: this row was changed on the disk\n", "?", "?");
      continue;
    }
    text += Printed("%-16s %10llu %5d %5d  %-44s %7zu %7.1f %7d %10.1f\n", When(draw->time).c_str(),
                    static_cast<unsigned long long>(draw->seed), draw->speed, draw->turns,
                    DrawHistory::Joined(draw->numbers).c_str(), draw->matches.size(), draw->price,
                    draw->prize, draw->balance);
  }
  text += Printed("\nHow often each number came out over the %ld draws:\n", kept);
  text += "number  drawn\n";
  // One slot extra lets a number be its own index; slot 0 stays unused.
  std::array<long, DrawHistory::kNumbers + 1> counts{};
  // The range check keeps a stray number from indexing outside `counts`.
  for (const auto& draw : draws)
    for (int n : draw.damaged ? std::vector<int>{} : draw.numbers)
      if (n >= 1 && n <= DrawHistory::kNumbers) ++counts[static_cast<std::size_t>(n)];
  for (int n = 1; n <= DrawHistory::kNumbers; ++n)
    text += Printed("%6d %6ld\n", n, counts[static_cast<std::size_t>(n)]);
  return text;
}

}  // namespace bombo
