/*
 * Turns snapshots of the balls in the drum into two records: running totals of speed and height,
 * and rank-correlation sums kept in bins of stirring time. Both samplers reach the balls through
 * ForEachLooseBall, so they apply the same test of what is in play. Only sums and counts are
 * stored and the getters divide on reading, which lets Add merge meters by plain addition. Each
 * draw needs a meter of its own, filled before it is added to a total, or the per-bin draw counts
 * come out too low.
 */
#include "play/MixingMeter.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <numeric>
#include <vector>

#include "core/Keys.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"
#include "scenes/Measures.h"

namespace bombo {

namespace m = measures;

namespace {

// The balls of the set in play inside the drum.
template <typename Each>
void ForEachLooseBall(const SceneObject& ballSet, Each each) {
  for (std::size_t i = 0; i < ballSet.ChildCount(); ++i) {
    const SceneObject& ball = *ballSet.Child(i);
    const PhysicsBody* body = ball.Body();
    if (ball.Tag() != "bola" || !body || !body->IsDynamic()) continue;
    const glm::vec3 p = ball.Position();
    // The drum's axis is the z axis through the origin, so the radius is measured in x and y
    // alone; a ball exactly on a limit is left out.
    const bool inDrum =
        glm::length(glm::vec2(p.x, p.y)) < m::kDrumRadius && std::abs(p.z) < m::kDrumHalfDepth;
    if (inDrum) each(ball, *body, p);
  }
}

// Each value's rank, 0 for the least; tied values (balls of one level) share their mean rank.
std::vector<double> Ranks(const std::vector<double>& values) {
  // Indices are sorted instead of the values, so that each rank can be written back at its value's
  // own place.
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (std::size_t from = 0; from < order.size();) {
    std::size_t to = from + 1;
    while (to < order.size() && values[order[to]] == values[order[from]]) ++to;
    // For {5, 2, 5} the 2 gets rank 0; the fives fill sorted places 1 and 2, so from = 1, to = 3
    // and both get (1 + 3 - 1) / 2 = 1.5.
    const double shared = (static_cast<double>(from) + static_cast<double>(to) - 1.0) / 2.0;
    for (std::size_t r = from; r < to; ++r) ranks[order[r]] = shared;
    from = to;
  }
  return ranks;
}

// Spearman's rank correlation: Pearson's over the ranks.
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
  const std::vector<double> ra = Ranks(a), rb = Ranks(b);
  // Sharing mean ranks keeps their sum at 0 + 1 + ... + (n - 1), so this mean holds with ties too.
  const double mean = (static_cast<double>(ra.size()) - 1.0) / 2.0;  // of either's ranks
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t i = 0; i < ra.size(); ++i) {
    ab += (ra[i] - mean) * (rb[i] - mean);
    aa += (ra[i] - mean) * (ra[i] - mean);
    bb += (rb[i] - mean) * (rb[i] - mean);
  }
  // A list whose values all tie has no spread, as when the balls left are of one level; it counts
  // as uncorrelated instead of dividing by zero.
  return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

}  // namespace

void MixingMeter::Sample(const SceneObject& ballSet) {
  ForEachLooseBall(ballSet, [&](const SceneObject&, const PhysicsBody& body, glm::vec3 p) {
    ++samples_;
    speedSum_ += glm::length(body.LinearVelocity());
    above_ += p.y > 0.0f;
  });
}

int MixingMeter::BinOf(double stirred) {
  // The sign is tested before the cast, which truncates towards zero: -0.1 / 0.25 = -0.4 would
  // land in bin 0. At the other end 29.9 gives bin 119, the last, and 30.0 gives 120, so -1.
  if (stirred < 0.0) return -1;
  const int bin = static_cast<int>(stirred / kBin);
  return bin < kBins ? bin : -1;
}

void MixingMeter::SampleOrder(const SceneObject& ballSet, double stirred) {
  const int bin = BinOf(stirred);
  if (bin < 0) return;
  std::array<std::vector<double>, kPairs> loading, place;
  constexpr int kTubes = m::kTubeColumns * m::kTubeRows;
  ForEachLooseBall(ballSet, [&](const SceneObject& ball, const PhysicsBody&, glm::vec3 p) {
    const int at = keys::BallNumber(ball.Name()) - 1;  // the balls stand in number order
    // With ten tubes, ball 14 has at = 13: tube 3, level 1. The tube number then splits into
    // column and row.
    const int tube = at % kTubes;
    loading[kLevelHeight].push_back(at / kTubes);
    place[kLevelHeight].push_back(p.y);
    loading[kColumnAngle].push_back(tube % m::kTubeColumns);
    place[kColumnAngle].push_back(std::atan2(p.x, -p.y));  // 0 at the bottom, the cut at the top
    loading[kRowDepth].push_back(tube / m::kTubeColumns);
    place[kRowDepth].push_back(p.z);
  });
  // The three pairs' lists grow together, so the size of the first stands for them all.
  if (loading[0].size() < 3) return;  // too few balls in the drum yet to have an order
  Bin& into = bins_[static_cast<std::size_t>(bin)];
  for (std::size_t pair = 0; pair < kPairs; ++pair)
    into.sums[pair] += RankCorrelation(loading[pair], place[pair]);
  ++into.samples;
  into.draws = std::max(into.draws, 1L);  // one meter is one draw's until meters are added
}

void MixingMeter::AddFirstOpening(double stirred) {
  // The count is raised last: while it is still 0, leastOpening_ holds no real opening and must
  // not enter the minimum.
  leastOpening_ = openings_ ? std::min(leastOpening_, stirred) : stirred;
  ++openings_;
  openingSum_ += stirred;
}

void MixingMeter::Add(const MixingMeter& other) {
  samples_ += other.samples_;
  above_ += other.above_;
  speedSum_ += other.speedSum_;
  for (std::size_t i = 0; i < bins_.size(); ++i) {
    for (std::size_t pair = 0; pair < kPairs; ++pair)
      bins_[i].sums[pair] += other.bins_[i].sums[pair];
    bins_[i].samples += other.bins_[i].samples;
    bins_[i].draws += other.bins_[i].draws;
  }
  // A meter without openings is skipped because its leastOpening_ of 0 would win every minimum.
  if (other.openings_) {
    leastOpening_ = openings_ ? std::min(leastOpening_, other.leastOpening_) : other.leastOpening_;
    openings_ += other.openings_;
    openingSum_ += other.openingSum_;
  }
}

double MixingMeter::MeanSpeed() const {
  return samples_ ? speedSum_ / static_cast<double>(samples_) : 0.0;
}

double MixingMeter::AboveAxisPercent() const {
  return samples_ ? 100.0 * static_cast<double>(above_) / static_cast<double>(samples_) : 0.0;
}

double MixingMeter::Correlation(Pair pair, double stirred) const {
  const int bin = BinOf(stirred);
  if (bin < 0) return 0.0;
  const Bin& b = bins_[static_cast<std::size_t>(bin)];
  return b.samples ? b.sums[pair] / static_cast<double>(b.samples) : 0.0;
}

std::optional<double> MixingMeter::OrderForgottenAfter() const {
  long most = 0;
  for (const Bin& b : bins_) most = std::max(most, b.draws);
  // From the horizon back to the last bin whose order is still remembered, over the bins that at
  // least half the draws reach.
  std::optional<double> after;
  bool sampled = false;
  for (int bin = kBins - 1; bin >= 0; --bin) {
    const Bin& b = bins_[static_cast<std::size_t>(bin)];
    // Skipped bins neither end the scan nor move the answer. If the best-reached bin has 10 draws,
    // one with 5 counts and one with 4 does not.
    if (!b.samples || 2 * b.draws < most) continue;
    const double n = static_cast<double>(b.samples);
    const bool remembered = std::any_of(b.sums.begin(), b.sums.end(),
                                        [&](double sum) { return std::abs(sum / n) > kForgotten; });
    if (remembered) return sampled ? after : std::nullopt;
    sampled = true;
    // The start of the earliest bin accepted so far: if bin 7 still remembers and the counted bins
    // from 8 on do not, the answer is 8 * 0.25 = 2 seconds.
    after = bin * kBin;
  }
  return after;
}

double MixingMeter::MeanFirstOpening() const {
  return openings_ ? openingSum_ / static_cast<double>(openings_) : 0.0;
}

}  // namespace bombo
