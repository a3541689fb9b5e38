#pragma once

#include <array>
#include <optional>

namespace bombo {

class SceneObject;

// How well the drum stirs: the speed of the balls in the drum and the share of their time spent
// above its axis, sampled once every fixed step over a match; and how quickly the loading order is
// lost. Balls on the bottom of a drum that does not stir move at a few centimetres a second and
// never rise above the axis; balls carried round in a rigid ring move fast and rise, but keep
// their order, which only the correlation of their places with their loading order shows.
class MixingMeter {
 public:
  // The stirring measured for the loading order: up to this many game seconds, in steps of kBin.
  static constexpr double kOrderHorizon = 30.0;
  static constexpr double kBin = 0.25;
  // A correlation this close to 0 counts as the order forgotten.
  static constexpr double kForgotten = 0.1;

  // Adds one sample of every ball of the set under `ballSet` that is in play inside the drum
  // (tagged "bola", moved by the physics, within the shell and between the plates).
  void Sample(const SceneObject& ballSet);
  // What of a ball's place in the loading tubes is compared with what of its place in the drum:
  // its level (the tubes are filled in number order, 1 to 10 on their bottoms) with its height,
  // its tube's column with its angle about the drum's axis (from the bottom, where the outlet
  // is), its tube's row with its depth between the plates.
  enum Pair { kLevelHeight, kColumnAngle, kRowDepth, kPairs };

  // Adds one sample of the loading order left after `stirred` game seconds of stirring: each
  // pair's rank correlation over the balls in play inside the drum.
  void SampleOrder(const SceneObject& ballSet, double stirred);
  // Adds the game seconds of stirring before one draw's first opening.
  void AddFirstOpening(double stirred);
  // Adds another meter's samples.
  void Add(const MixingMeter& other);

  // Ball-samples taken so far.
  long Samples() const { return samples_; }
  // Metres per second, over every ball-sample (0 without samples).
  double MeanSpeed() const;
  // Percent of ball-samples above the drum's axis (0 without samples).
  double AboveAxisPercent() const;
  // The game seconds of stirring after which every pair's mean correlation stays within
  // ±kForgotten up to the horizon; none when they do not, or without samples. Only the stirring
  // most draws reach counts: late in a draw of the turns mode few draws are still stirring, with
  // few balls left, and their mean wanders far.
  std::optional<double> OrderForgottenAfter() const;
  // A pair's mean correlation over the stirring bin that holds `stirred` seconds (0 without
  // samples there).
  double Correlation(Pair pair, double stirred) const;
  // The draws' first openings: how many, their mean and least stirring before it (0 without).
  long FirstOpenings() const { return openings_; }
  double MeanFirstOpening() const;
  double LeastFirstOpening() const { return openings_ ? leastOpening_ : 0.0; }

 private:
  static constexpr int kBins = static_cast<int>(kOrderHorizon / kBin);
  struct Bin {
    std::array<double, kPairs> sums{};
    long samples = 0;
    long draws = 0;  // the draws (meters added) with samples in it
  };
  static int BinOf(double stirred);

  long samples_ = 0;
  long above_ = 0;
  double speedSum_ = 0.0;
  std::array<Bin, kBins> bins_{};
  long openings_ = 0;
  double openingSum_ = 0.0;
  double leastOpening_ = 0.0;
};

}  // namespace bombo
