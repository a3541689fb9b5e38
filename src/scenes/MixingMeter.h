#pragma once

namespace bombo {

class SceneObject;

// How well the drum stirs: the speed of the balls in the drum and the share of their time spent
// above its axis, sampled once every fixed step over a match. Balls on the bottom of a drum that
// does not stir move at a few centimetres a second and never rise above the axis.
class MixingMeter {
 public:
  // Adds one sample of every ball of the set under `ballSet` that is in play inside the drum
  // (tagged "bola", moved by the physics, within the shell and between the plates).
  void Sample(const SceneObject& ballSet);
  // Adds another meter's samples.
  void Add(const MixingMeter& other);

  // Ball-samples taken so far.
  long Samples() const { return samples_; }
  // Metres per second, over every ball-sample (0 without samples).
  double MeanSpeed() const;
  // Percent of ball-samples above the drum's axis (0 without samples).
  double AboveAxisPercent() const;

 private:
  long samples_ = 0;
  long above_ = 0;
  double speedSum_ = 0.0;
};

}  // namespace bombo
