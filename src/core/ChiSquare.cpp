/*
 * Sums squared deviations over expected counts and turns such a sum into a tail probability. The
 * two sums differ in whether the cells share one expected count or each has its own.
 * ChiSquarePValue halves both its arguments and leaves the numerical work to UpperGamma.
 */
#include "core/ChiSquare.h"

#include <cmath>

namespace bombo {

double ChiSquareStatistic(std::span<const long> observed, double expected) {
  double sum = 0.0;
  for (long count : observed) {
    const double d = static_cast<double>(count) - expected;
    sum += d * d / expected;
  }
  return sum;
}

double ChiSquareStatistic(std::span<const long> observed, std::span<const double> expected) {
  double sum = 0.0;
  // The shorter span ends the sum: cells without a partner add nothing.
  for (std::size_t i = 0; i < observed.size() && i < expected.size(); ++i) {
    const double d = static_cast<double>(observed[i]) - expected[i];
    sum += d * d / expected[i];
  }
  return sum;
}

namespace {

// The regularised upper incomplete gamma function Q(s, x), by its series for x < s + 1 and by
// its continued fraction otherwise (both converge fast there).
double UpperGamma(double s, double x) {
  if (x <= 0.0) return 1.0;
  // Kept as a logarithm, since the power and the gamma function can each overflow where their
  // quotient does not.
  const double logPrefix = s * std::log(x) - x - std::lgamma(s);
  if (x < s + 1.0) {
    double term = 1.0 / s, sum = term;
    for (int n = 1; n < 1000 && std::abs(term) > std::abs(sum) * 1e-15; ++n) {
      term *= x / (s + n);
      sum += term;
    }
    return 1.0 - std::exp(logPrefix) * sum;
  }
  // c starts huge so that a / c adds practically nothing in the first round.
  double b = x + 1.0 - s, c = 1e300, d = 1.0 / b, h = d;
  for (int n = 1; n < 1000; ++n) {
    const double a = -n * (n - s);
    b += 2.0;
    d = a * d + b;
    if (std::abs(d) < 1e-300) d = 1e-300;
    c = b + a / c;
    if (std::abs(c) < 1e-300) c = 1e-300;
    d = 1.0 / d;
    const double delta = d * c;
    h *= delta;
    if (std::abs(delta - 1.0) < 1e-15) break;
  }
  return std::exp(logPrefix) * h;
}

}  // namespace

double ChiSquarePValue(double x, int dof) {
  return UpperGamma(dof / 2.0, x / 2.0);
}

}  // namespace bombo
