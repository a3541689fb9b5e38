#pragma once

// Small builders the scene files share: static colliders, 2D controls and their captions.

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/ColliderShape.h"
#include "presentation/Etiquetas.h"

namespace bombo {

struct AudioClip;
class Scene;
class SceneObject;
class UiElement;
struct PhysicsMaterial;

namespace kit {

// A box of a compound collider: centre and rotation relative to the body, and half extents.
struct Part {
  glm::vec3 centre;
  glm::vec3 half;
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// An object at `position` under `parent` with a static collider made of `parts`, not drawn: the
// scene gives it a look of its own.
SceneObject& StaticBody(Scene& scene, SceneObject* parent, std::string name, glm::vec3 position,
                        const std::vector<Part>& parts, std::string tag = "");
// An object at `position` under `parent` with a static collider made of `parts`, drawn as boxes.
SceneObject& StaticParts(Scene& scene, SceneObject* parent, std::string name, glm::vec3 position,
                         const std::vector<Part>& parts, glm::vec4 color, std::string tag = "");
// Draws `parts` as boxes, children of `object`.
void DrawParts(SceneObject& object, const std::vector<Part>& parts, glm::vec4 color);
// A box-shaped trigger volume centred on `position` (or offset from it by `offset`).
SceneObject& Trigger(Scene& scene, SceneObject* parent, std::string name, glm::vec3 position,
                     glm::vec3 half, glm::vec3 offset = glm::vec3(0.0f));
// A trigger volume made of boxes placed relative to `position`.
SceneObject& Trigger(Scene& scene, SceneObject* parent, std::string name, glm::vec3 position,
                     const std::vector<Part>& parts);
// The boxes of a straight channel from `from` to `to` (floor tops on the line), `halfWidth`
// inside, with side walls; `endStop` closes the far end, `startStop` the near one.
std::vector<Part> Channel(glm::vec3 from, glm::vec3 to, float halfWidth, float wallHeight,
                          bool startStop, bool endStop);

// A 2D object under `parent` centred at `centre` (reference pixels relative to the parent).
SceneObject& Panel(Scene& scene, SceneObject& parent, std::string name, glm::vec2 centre,
                   glm::vec2 size, glm::vec4 color, bool catchesPresses = false);
// A caption centred on its parent.
SceneObject& Caption(Scene& scene, SceneObject& parent, std::string text, float fontSize,
                     glm::vec4 color = glm::vec4(1.0f));
// A text named `name` of `size` reference pixels centred at `centre` under `parent`: one object
// that is the text.
SceneObject& Text(Scene& scene, SceneObject& parent, std::string name, glm::vec2 centre,
                  glm::vec2 size, std::string text, float fontSize,
                  glm::vec4 color = glm::vec4(1.0f));
// A caption of its own at `centre` under `parent`: a transparent panel named `name` with the
// caption in it, filling it. Returns the caption's text.
UiElement& CaptionPanel(Scene& scene, SceneObject& parent, std::string name, glm::vec2 centre,
                        glm::vec2 size, std::string text, float fontSize, glm::vec4 color);
// A button with a caption; each handler runs when it is pressed.
SceneObject& Button(Scene& scene, SceneObject& parent, std::string name, glm::vec2 centre,
                    glm::vec2 size, std::string caption, glm::vec4 color,
                    std::vector<std::function<void()>> handlers);

// The caption Button put on a button; null for a button made without one.
UiElement* CaptionOf(SceneObject& button);

// The notice that the player's progress is not being saved, and why, in two lines: a box of
// `width` centred at `centre` under `canvas`, shown only while it is so, its text sized to the
// width. Each scene puts it where it covers nothing the player needs. Made after the scene's own
// controls so that it lies over them.
void SaveNotice(Scene& scene, SceneObject& canvas, glm::vec2 centre, float width = 620.0f);

// The colour of the ball numbered `number`, 1 to 25: five numbers to a colour.
glm::vec4 BallColour(int number);

// The ball numbered `number` at `position` under `parent`, tagged "bola": its body (a sphere of
// the ball's radius and mass on `material`, checked for collisions between steps so that it
// never passes through a paddle), its knock sound `clip` and its numbered look.
SceneObject& Ball(Scene& scene, SceneObject& parent, int number, glm::vec3 position,
                  std::shared_ptr<PhysicsMaterial> material, std::shared_ptr<const AudioClip> clip);

// A label's Spanish word: what a control reads until the language component writes its label.
std::string Es(Etiqueta etiqueta);

// A press or animation handler that calls `method` on `component`.
template <class C>
std::function<void()> Call(C& component, void (C::*method)()) {
  return [&component, method] { (component.*method)(); };
}

}  // namespace kit
}  // namespace bombo
