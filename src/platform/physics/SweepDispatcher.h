#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

class btOverlappingPairCache;

namespace bombo {

// Bullet's dispatcher, which also tells the sweeps of fast bodies what they may hit. A body that
// moves further in a step than its swept sphere is swept along its motion and stopped at the
// first thing it would touch. A sweep that starts touching something, though, stops at once,
// whichever way the body moves: a ball a blade is pushing, kicked clear by the solver, stayed
// where it was while the blade came on, and the blade passed through it. What the body already
// touches is the contacts' business (they keep it from going any deeper), so while a sweep runs
// it is left out.
class SweepDispatcher : public btCollisionDispatcher {
 public:
  SweepDispatcher(btCollisionConfiguration* configuration, btOverlappingPairCache& pairs);

  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;

  // Runs `sweeps` (Bullet's sweeps of this step) with what each swept body touches left out.
  template <typename Sweeps>
  void Sweeping(Sweeps&& sweeps) {
    sweeping_ = true;
    sweeps();
    sweeping_ = false;
  }

 private:
  bool Touching(const btCollisionObject& a, const btCollisionObject& b) const;

  btOverlappingPairCache& pairs_;
  bool sweeping_ = false;
};

}  // namespace bombo
