#pragma once

// The measures of the draw machine, in metres, in one place. The drum's axis runs along z
// towards the camera, which stands at negative z looking towards +z; y is up.

#include <glm/glm.hpp>

namespace bombo::measures {

// Balls.
inline constexpr float kBallRadius = 0.04f;

// Drum: a smooth round shell, drawn as a ring of flat segments, closed by a front and a back plate.
inline constexpr float kDrumRadius = 0.50f;  // inner radius of the shell
inline constexpr float kShellThickness = 0.04f;
inline constexpr float kDrumHalfDepth = 0.11f;  // inner half depth, between the plates
inline constexpr float kPlateThickness = 0.04f;
inline constexpr int kShellSegments = 36;  // 10 degrees each
// The segments around the top (centres at 70 to 110 degrees, 65 to 115 degrees in all) leave the
// loading opening; the drawing arrangement closes it with segments of its own.
inline constexpr int kOpeningFirstSegment = 7;
inline constexpr int kOpeningLastSegment = 11;

// Paddles: an inner set of three blades churning the middle and an outer set of four whose tips
// pass the shell closer than a ball's radius, so that they scoop the balls off the bottom, lift
// them and let them fall through the drum. A ball lying on the shell meets a tip above its
// centre, so the tip pushes it along and never wedges it into the shell. The two sets leave a
// ring wider than a ball between them, so no ball is caught between blades crossing each other,
// and the inner blades leave a gap wider than a ball at the axis, so no two of them hold the
// balls in a V. The blades are thick enough that a tip's travel in one step stays under half of
// them. At rest (the turn markers straight up) the outer set leaves an open pocket over the outlet
// between its blades at 225 and 315 degrees.
inline constexpr float kBladeThickness = 0.04f;
inline constexpr float kBladeHalfDepth = 0.10f;
inline constexpr float kInnerBladeFrom = 0.09f, kInnerBladeTo = 0.21f;
inline constexpr float kOuterBladeFrom = 0.30f, kOuterBladeTo = 0.48f;
inline constexpr float kInnerPhaseDegrees = 90.0f, kOuterPhaseDegrees = 45.0f;
inline constexpr int kInnerBlades = 3;
inline constexpr int kOuterBlades = 4;
// The markers ride behind the back plate, out of the balls' way, and pass through the turn
// trigger straight above the axis once per turn.
inline constexpr float kMarkerRadius = 0.02f;
inline constexpr float kMarkerZ = kDrumHalfDepth + kPlateThickness + 0.05f;
inline constexpr float kInnerMarkerAt = 0.18f, kOuterMarkerAt = 0.34f;
inline constexpr glm::vec3 kTurnTriggerCentre{0.0f, 0.30f, kMarkerZ};
inline constexpr glm::vec3 kTurnTriggerHalf{0.03f, 0.20f, 0.04f};

// Loading tubes: two rows of five columns over the opening, each closed by a lid.
inline constexpr int kTubeColumns = 5;
inline constexpr int kTubeRows = 2;
inline constexpr float kTubeSpacing = 0.10f;
inline constexpr float kTubeWall = 0.01f;
inline constexpr float kLidY = 0.62f;  // top of the lids
inline constexpr float kTubeHeight = 0.30f;
// The funnel that leads the falling balls from the tubes into the opening.
inline constexpr float kFunnelTopHalfWidth = 0.27f;
inline constexpr float kFunnelBottomHalfWidth = 0.19f;
inline constexpr float kFunnelBottomY = 0.44f;

// The extractor: its position (where a taken ball is pulled to) below the drum, and its trigger:
// a band along the shell's lower half, where the balls lying on the shell have their centres.
// Stopped paddles leave the balls in pockets, each against the lowest point of the shell or of a
// blade's downhill end, and every such point lies on the shell's lower half: a blade on its way
// up may carry all the balls in its corner until it passes the horizontal. The band reaches a
// little above the axis for the balls on a blade that stopped level.
inline constexpr glm::vec3 kExtractorPosition{0.0f, -0.60f, 0.0f};
inline constexpr float kOutletBandRadius = kDrumRadius - kBallRadius;
inline constexpr float kOutletBandHalfThickness = 0.02f;
inline constexpr float kOutletBandHalfDegrees = 100.0f;
inline constexpr int kOutletBandBoxes = 21;

// The nozzle carries the ball out of the drum to the top of the chute in under a second.
inline constexpr glm::vec3 kNozzleLift{0.72f, 0.0f, 0.0f};
inline constexpr float kNozzleLiftSeconds = 0.8f;
inline constexpr float kNozzleReturnSeconds = 0.5f;

// The chute from the release point down to the rack.
inline constexpr glm::vec3 kChuteFrom{0.56f, -0.68f, 0.0f};
inline constexpr glm::vec3 kChuteTo{1.02f, -0.80f, 0.0f};
inline constexpr float kChannelHalfWidth = 0.048f;  // half the inner width of chute and rack
inline constexpr float kChannelWallHeight = 0.07f;

// The rack: two tiers of eight places; the upper tier's floor is the trapdoor.
inline constexpr float kRackFromX = 1.02f;
inline constexpr float kRackLength = 0.74f;
inline constexpr float kUpperTierY = -0.80f;  // floor top at the rack's entrance
inline constexpr float kLowerTierY = -1.02f;
inline constexpr float kRackDrop = 0.04f;  // the tiers fall this much towards their stop
inline constexpr glm::vec3 kCollectorTriggerCentre{1.06f, -0.76f, 0.0f};
inline constexpr glm::vec3 kCollectorTriggerHalf{0.03f, 0.04f, kChannelHalfWidth};

// Below everything: a floor, and the recovery volume resting on it.
inline constexpr float kFloorY = -1.50f;
inline constexpr glm::vec3 kRecoveryCentre{0.5f, kFloorY + 0.10f, 0.0f};
inline constexpr glm::vec3 kRecoveryHalf{3.0f, 0.12f, 3.0f};
inline constexpr glm::vec3 kRecoveryTarget{0.0f, 0.10f, 0.0f};

// Camera viewpoints (world positions; the camera keeps looking along +z).
// The default view shows the whole machine, tubes and rack, above the Play button. Play glides
// to the falling view over the tubes while the lids open and the balls fall (about 3 s at the
// glide's 0.48 m/s), then on to the nozzle view (about 2 s at 0.8 m/s), where the machine
// stands on the right of the screen, clear of the parked ticket on the left and of the buttons
// above and below. The second nozzle view stands a little further back and lower.
inline constexpr glm::vec3 kViewDefault{0.75f, 0.0f, -3.5f};
inline constexpr glm::vec3 kViewFalling{0.15f, 0.30f, -2.3f};
inline constexpr glm::vec3 kViewNozzle{-0.52f, -0.33f, -3.74f};
inline constexpr glm::vec3 kViewNozzle2{-0.65f, -0.40f, -4.25f};
// The length of one unit of the machine's speeds (the camera's glides, the pull into the
// extractor): our machine is 25 times smaller than those speeds were made for.
inline constexpr float kUnit = 0.04f;
// The camera's parent: placed and scaled so that the final framing, at its fixed local position,
// frames the rack; its scale turns the glides' units into metres.
inline constexpr float kCameraParentScale = kUnit;
// The final framing: the fifteen racked balls in the middle of the screen, between the parked
// ticket on the left and the statistics on the right.
inline constexpr glm::vec3 kRackView{1.57f, -0.91f, -2.25f};

}  // namespace bombo::measures
