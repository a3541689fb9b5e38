/*
 * Fills the two animators of the draw machine with states and the transitions between them, one
 * for the nozzle and one for the rack's trapdoor. Game code steers them only through the
 * parameters "tobera" and "recogeBolas", which the conditions read from the animator they are
 * given. The machine must already hold both animators and its ToberaAnima, since their pointers
 * are dereferenced unchecked.
 */
#include "scenes/MachineAnimations.h"

#include <utility>

#include "match/ToberaAnima.h"
#include "platform/anim/Animator.h"
#include "scenes/Machine.h"
#include "scenes/Measures.h"
#include "scenes/SceneKit.h"

namespace bombo {

namespace m = measures;

namespace {

// The nozzle: "tobera" lifts the held ball out of the drum within a second; when it goes false
// the nozzle comes back and, home again, gives the manual buttons back.
void BuildNozzleAnimation(Animator& toberaAnim, ToberaAnima& toberaAnima) {
  // Both ends are zero, so this clip moves nothing and keeps ToberaMueve at its local origin,
  // where "Sube" starts and "Vuelve" ends.
  toberaAnim.AddState("Reposo",
                      AnimClip::Tween("Reposo", 0.1f, "ToberaMueve", AnimProperty::LocalPosition,
                                      glm::vec4(0.0f), glm::vec4(0.0f)));
  toberaAnim.AddState("Sube", AnimClip::Tween("Sube", m::kNozzleLiftSeconds, "ToberaMueve",
                                              AnimProperty::LocalPosition, glm::vec4(0.0f),
                                              glm::vec4(m::kNozzleLift, 0.0f)));
  AnimClip vuelve =
      AnimClip::Tween("Vuelve", m::kNozzleReturnSeconds, "ToberaMueve", AnimProperty::LocalPosition,
                      glm::vec4(m::kNozzleLift, 0.0f), glm::vec4(0.0f));
  // The event time equals the clip's length, so the buttons come back at the end of the descent;
  // change both together. It must be added before the clip is moved into the animator.
  vuelve.events.push_back(
      {m::kNozzleReturnSeconds, "ActivarBtn", kit::Call(toberaAnima, &ToberaAnima::ActivarBtn)});
  toberaAnim.AddState("Vuelve", std::move(vuelve));
  auto lifted = [](const Animator& a) { return a.GetBool("tobera"); };
  auto lowered = [](const Animator& a) { return !a.GetBool("tobera"); };
  toberaAnim.AddTransition({"Reposo", "Sube", lifted, false});
  // A new lift can interrupt the descent, without passing through "Reposo".
  toberaAnim.AddTransition({"Vuelve", "Sube", lifted, false});
  toberaAnim.AddTransition({"Sube", "Vuelve", lowered, false});
  toberaAnim.AddTransition({"Vuelve", "Reposo", {}, true});
}

// The rack: "recogeBolas" 9 opens the trapdoor; back to 0 closes it.
void BuildRackAnimation(Animator& rackAnim) {
  rackAnim.AddState("Cerrada", AnimClip::Tween("Cerrada", 0.1f, "Trampilla", AnimProperty::Active,
                                               glm::vec4(1.0f), glm::vec4(1.0f)));
  // Equal ends make this a switch, not a fade: Active is 0 throughout, against 1 in "Cerrada".
  rackAnim.AddState("Abierta", AnimClip::Tween("Abierta", 0.1f, "Trampilla", AnimProperty::Active,
                                               glm::vec4(0.0f), glm::vec4(0.0f)));
  rackAnim.AddTransition({"Cerrada", "Abierta",
                          [](const Animator& a) { return a.GetInt("recogeBolas") == 9; }, false});
  // Any value but 9 closes it, so 8 does as well as 0.
  rackAnim.AddTransition({"Abierta", "Cerrada",
                          [](const Animator& a) { return a.GetInt("recogeBolas") != 9; }, false});
}

}  // namespace

void BuildMachineAnimations(const Machine& machine) {
  BuildNozzleAnimation(*machine.toberaAnim, *machine.toberaAnima);
  BuildRackAnimation(*machine.rackAnim);
}

}  // namespace bombo
