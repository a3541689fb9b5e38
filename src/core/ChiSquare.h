#pragma once

#include <span>

namespace bombo {

// Pearson's statistic of observed counts against one expected count for every cell.
double ChiSquareStatistic(std::span<const long> observed, double expected);

// The same against an expected count for each cell.
double ChiSquareStatistic(std::span<const long> observed, std::span<const double> expected);

// The probability that a chi-square variable with `dof` degrees of freedom is at least `x`.
double ChiSquarePValue(double x, int dof);

}  // namespace bombo
