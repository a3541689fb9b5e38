#pragma once

#include <array>
#include <memory>
#include <vector>

#include "drum/AperturaTapas.h"
#include "platform/scene/Scene.h"

namespace bombo {

class Animator;
class AudioPlayer;
class RecojeBolas;
class RecuperaBola;
class RotarPalas;
class SacaBola;
class SceneObject;
class ToberaAnima;
class VueltasBombo;
struct PhysicsMaterial;

// The draw machine of the game scene, as BuildMachine made it: what the animations and the
// wiring reach.
struct Machine {
  // The drum and its two arrangements: loading (the funnel from the tubes, the drum open) and
  // drawing (the drum closed, the funnel gone).
  SceneObject* drum = nullptr;
  SceneObject* trigerBombo = nullptr;  // the closing segments of the drum
  SceneObject* trigerCaen = nullptr;   // the funnel
  SceneObject* tubos = nullptr;        // the loading tubes, with the lids' opening sound
  SceneObject* tapaSuperior = nullptr;
  std::array<SceneObject*, AperturaTapas::kLids> tapas{};  // the lids under the tubes
  AperturaTapas* aperturaTapas = nullptr;
  AudioPlayer* audApertura = nullptr;
  AudioPlayer* audBombo = nullptr;  // the drum's running sound
  std::shared_ptr<PhysicsMaterial> matBolas;
  Template bolas;  // the ball set, which each match loads anew

  // The paddles, their markers and the turn trigger.
  SceneObject* palaInt = nullptr;
  SceneObject* palaExt = nullptr;
  SceneObject* palaTriInt = nullptr;
  SceneObject* palaTriExt = nullptr;
  SceneObject* triggerVueltas = nullptr;
  VueltasBombo* vueltasBombo = nullptr;  // on the turn trigger
  RotarPalas* rotarPalas = nullptr;
  AudioPlayer* audPalas = nullptr;

  // The extractor and the nozzle.
  SacaBola* sacaBola = nullptr;
  ToberaAnima* toberaAnima = nullptr;
  Animator* toberaAnim = nullptr;

  // The rack, its collector and the labels of its places.
  RecojeBolas* recojeBolas = nullptr;
  Animator* rackAnim = nullptr;
  SceneObject* canva1_8 = nullptr;
  SceneObject* canva9_15 = nullptr;
  SceneObject* canva1_8Bajo = nullptr;

  // What the final framing leaves out of the picture: the drum's side of the machine (the drum,
  // its tubes, paddles and stand, the nozzle and its rail, the chute), which would stand cut at
  // the edge of the screen beside the rack.
  std::vector<SceneObject*> ladoBombo;

  // The recovery of escaped balls.
  SceneObject* recupereBola = nullptr;
  SceneObject* recuperaTarget = nullptr;
  RecuperaBola* recuperaBola = nullptr;
};

// Builds the draw machine: the drum with its lids, tubes and funnel, the paddles, the extractor
// and its nozzle, the chute, the two-tier rack with its trapdoor, the floor and the recovery of
// escaped balls, with their components and sounds.
Machine BuildMachine(Scene& scene);

// The machine as the title shows it, built as the game builds it but for the parts that run a
// draw: the drum open under its funnel and its tubes, each tube closed by its lid (under a holder
// of its own, "TapaPadre" and its index, which can carry its sound), the paddle sets at rest, the
// nozzle on its rail, the chute, the rack and the stand. Balls dropped into the drum tumble and
// come to rest in it.
struct MachinePicture {
  std::vector<SceneObject*> tapas;  // the lids, in tube order
  SceneObject* palaInt = nullptr;
  SceneObject* palaExt = nullptr;
};
MachinePicture BuildMachinePicture(Scene& scene);

}  // namespace bombo
