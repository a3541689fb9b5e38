/*
 * Makes the scene's recurring pieces: collider bodies and triggers out of boxes, the drawing of
 * those boxes, the balls, and the interface's panels, captions and buttons. One list of parts can
 * feed both the collider and its drawing, so what is seen matches what the balls hit. The
 * interface helpers build on each other, a button being a panel turned into a control with a
 * caption child, and that child's fixed name is how the caption is found again later. The scene
 * creates each object under its parent, and the helpers hand back references for the caller to
 * wire.
 */
#include "scenes/SceneKit.h"

#include <algorithm>

#include "platform/audio/AudioPlayer.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "platform/ui/UiElement.h"
#include "scenes/Measures.h"
#include "shell/AvisoGuardado.h"

namespace bombo::kit {

namespace {

// Each part's centre and rotation are relative to the body that will carry the shape, so the
// caller places the whole set by placing the object.
ColliderShape CompoundOf(const std::vector<Part>& parts) {
  std::vector<ColliderShape::Child> children;
  for (const auto& part : parts)
    children.push_back({ColliderShape::Box(part.half), part.centre, part.rotation});
  return ColliderShape::Compound(std::move(children));
}

}  // namespace

SceneObject& StaticBody(Scene& scene, SceneObject* parent, std::string name, glm::vec3 position,
                        const std::vector<Part>& parts, std::string tag) {
  SceneObject& object = scene.Create(std::move(name), parent);
  object.SetPosition(position);
  object.SetTag(std::move(tag));
  BodyDesc desc;
  desc.shape = CompoundOf(parts);
  object.AddBody(desc);
  return object;
}

SceneObject& StaticParts(Scene& scene, SceneObject* parent, std::string name, glm::vec3 position,
                         const std::vector<Part>& parts, glm::vec4 color, std::string tag) {
  SceneObject& object = StaticBody(scene, parent, std::move(name), position, parts, std::move(tag));
  // The window shows the collider as it is.
  DrawParts(object, parts, color);
  return object;
}

// Purely visual: the pieces get no bodies. They are children with the parts' local placement, so
// they follow the object when it moves.
void DrawParts(SceneObject& object, const std::vector<Part>& parts, glm::vec4 color) {
  // Each box is drawn by a child of its own.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SceneObject& piece = object.AddChild("pieza" + std::to_string(i));
    piece.SetLocalPosition(parts[i].centre);
    piece.SetLocalRotation(parts[i].rotation);
    Visual& visual = piece.AddVisual();
    visual.mesh = Visual::Mesh::Box;
    // Parts hold half extents, while a visual's size is the full extent.
    visual.size = parts[i].half * 2.0f;
    visual.color = color;
    visual.transparent = color.a < 1.0f;
  }
}

SceneObject& Trigger(Scene& scene, SceneObject* parent, std::string name, glm::vec3 position,
                     glm::vec3 half, glm::vec3 offset) {
  SceneObject& object = scene.Create(std::move(name), parent);
  object.SetPosition(position);
  BodyDesc desc;
  desc.trigger = true;
  // A box shape takes only its half extents, so an offset one is wrapped as the single child of a
  // compound, with the identity rotation (w = 1).
  desc.shape =
      offset == glm::vec3(0.0f)
          ? ColliderShape::Box(half)
          : ColliderShape::Compound({{ColliderShape::Box(half), offset, glm::quat(1, 0, 0, 0)}});
  object.AddBody(desc);
  return object;
}

SceneObject& Trigger(Scene& scene, SceneObject* parent, std::string name, glm::vec3 position,
                     const std::vector<Part>& parts) {
  SceneObject& object = scene.Create(std::move(name), parent);
  object.SetPosition(position);
  BodyDesc desc;
  desc.trigger = true;
  desc.shape = CompoundOf(parts);
  object.AddBody(desc);
  return object;
}

// Builds an open-topped channel whose inner floor runs exactly from `from` to `to`. The tilt turns
// about z alone, so both ends need the same z, and `to` must lie towards +x: a run towards -x
// would turn the floor and walls upside down. The machine's chute, 0.46 along and 0.12 down, is
// about 0.475 long and tilts about -14.6 degrees.
std::vector<Part> Channel(glm::vec3 from, glm::vec3 to, float halfWidth, float wallHeight,
                          bool startStop, bool endStop) {
  constexpr float kThick = 0.01f;
  const glm::vec3 along = to - from;
  const float length = glm::length(along);
  const float slope = std::atan2(along.y, along.x);
  const glm::quat tilt = glm::angleAxis(slope, glm::vec3(0, 0, 1));
  const glm::vec3 middle = (from + to) * 0.5f;
  // The floor's centre sinks by its own half thickness, measured across the slope, which leaves
  // its top face on the line between the ends.
  const glm::vec3 down = tilt * glm::vec3(0, -kThick, 0);
  std::vector<Part> parts;
  parts.push_back({middle + down, {length * 0.5f + kThick, kThick, halfWidth + kThick}, tilt});
  // Each side wall is moved out by its half thickness, so the inner faces stand exactly
  // `halfWidth` from the middle and the full inner width stays free.
  for (float side : {-1.0f, 1.0f}) {
    parts.push_back({middle + tilt * glm::vec3(0, wallHeight * 0.5f, 0) +
                         glm::vec3(0, 0, side * (halfWidth + kThick)),
                     {length * 0.5f + kThick, wallHeight * 0.5f + kThick, kThick},
                     tilt});
  }
  // A stop also sits outside its end, its inner face at the end point, so it takes nothing from
  // the channel's length.
  auto stop = [&](glm::vec3 at, float outwards) {
    parts.push_back({at + tilt * glm::vec3(outwards * kThick, wallHeight * 0.5f, 0),
                     {kThick, wallHeight * 0.5f + kThick, halfWidth + kThick},
                     tilt});
  };
  if (startStop) stop(from, -1.0f);
  if (endStop) stop(to, 1.0f);
  return parts;
}

SceneObject& Panel(Scene& scene, SceneObject& parent, std::string name, glm::vec2 centre,
                   glm::vec2 size, glm::vec4 color, bool catchesPresses) {
  SceneObject& object = scene.Create(std::move(name), &parent);
  object.SetLocalPosition({centre, 0.0f});
  UiElement& ui = object.AddUi();
  ui.SetKind(UiKind::Image);
  ui.SetSize(size);
  ui.SetColor(color);
  ui.SetCatchesPresses(catchesPresses);
  return object;
}

SceneObject& Caption(Scene& scene, SceneObject& parent, std::string text, float fontSize,
                     glm::vec4 color) {
  // CaptionOf looks for this exact name; renaming it here alone would make every caption lookup
  // return null.
  SceneObject& object = scene.Create("Text", &parent);
  UiElement& ui = object.AddUi();
  ui.SetKind(UiKind::Text);
  // The parent's size is read once, so size the parent before adding its caption.
  if (UiElement* owner = parent.Ui()) ui.SetSize(owner->Size());
  ui.SetText(std::move(text));
  ui.SetFontSize(fontSize);
  ui.SetTextColor(color);
  ui.SetAlignment(UiAlignment::Center);
  return object;
}

SceneObject& Text(Scene& scene, SceneObject& parent, std::string name, glm::vec2 centre,
                  glm::vec2 size, std::string text, float fontSize, glm::vec4 color) {
  SceneObject& object = scene.Create(std::move(name), &parent);
  object.SetLocalPosition({centre, 0.0f});
  UiElement& ui = object.AddUi();
  ui.SetKind(UiKind::Text);
  ui.SetSize(size);
  ui.SetText(std::move(text));
  ui.SetFontSize(fontSize);
  ui.SetTextColor(color);
  return object;
}

// The holder is fully transparent: it only gives the text a place and a size. The returned element
// is the text's, not the holder's.
UiElement& CaptionPanel(Scene& scene, SceneObject& parent, std::string name, glm::vec2 centre,
                        glm::vec2 size, std::string text, float fontSize, glm::vec4 color) {
  SceneObject& holder =
      Panel(scene, parent, std::move(name), centre, size, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  return *Caption(scene, holder, std::move(text), fontSize, color).Ui();
}

// The font shrinks with a narrow notice but never grows: a width of 310 gives 11 px, and 930 still
// gives 22.
void SaveNotice(Scene& scene, SceneObject& canvas, glm::vec2 centre, float width) {
  auto& aviso = canvas.AddComponent<AvisoGuardado>();
  SceneObject& panel = Panel(scene, canvas, "AvisoGuardado", centre, {width, 90},
                             glm::vec4(0.62f, 0.08f, 0.08f, 0.92f));
  aviso.panel = &panel;
  // 22 px in the full width; the longest reason then just fits.
  aviso.texAviso = Caption(scene, panel, "", 22.0f * std::min(1.0f, width / 620.0f)).Ui();
}

SceneObject& Button(Scene& scene, SceneObject& parent, std::string name, glm::vec2 centre,
                    glm::vec2 size, std::string caption, glm::vec4 color,
                    std::vector<std::function<void()>> handlers) {
  SceneObject& object = Panel(scene, parent, std::move(name), centre, size, color);
  // Panel has just added the element, so it is there to dereference; its image kind is replaced by
  // the button kind.
  UiElement& ui = *object.Ui();
  ui.SetKind(UiKind::Button);
  ui.SetInteractable(true);
  for (auto& handler : handlers) ui.OnPress(std::move(handler));
  // An empty caption adds no text child, which lets the caller add one with its own size, as the
  // speed and turns buttons do. Otherwise the text takes 0.4 of the height: 110 gives 44.
  if (!caption.empty())
    Caption(scene, object, std::move(caption), size.y * 0.4f, glm::vec4(0, 0, 0, 1));
  return object;
}

// Five consecutive numbers share a colour: 5 gives index 4 / 5 = 0, 6 gives 1 and 25 gives 4, the
// last. The index is not checked, so numbers must stay within 1 to 25.
glm::vec4 BallColour(int number) {
  static constexpr glm::vec4 kColours[] = {{0.95f, 0.95f, 0.92f, 1},
                                           {0.98f, 0.80f, 0.15f, 1},
                                           {0.30f, 0.65f, 0.95f, 1},
                                           {0.95f, 0.45f, 0.35f, 1},
                                           {0.45f, 0.85f, 0.45f, 1}};
  return kColours[(number - 1) / 5];
}

SceneObject& Ball(Scene& scene, SceneObject& parent, int number, glm::vec3 position,
                  std::shared_ptr<PhysicsMaterial> material,
                  std::shared_ptr<const AudioClip> clip) {
  SceneObject& ball = scene.Create(std::to_string(number), &parent);
  // MixingMeter::Sample counts only objects with this tag.
  ball.SetTag("bola");
  ball.SetPosition(position);
  BodyDesc desc;
  desc.shape = ColliderShape::Sphere(measures::kBallRadius);
  desc.mass = 1.0f;
  desc.material = std::move(material);
  // Continuous collision keeps a fast ball from passing through a thin wall between two steps.
  desc.continuous = true;
  ball.AddBody(desc);
  ball.AddAudio().SetClip(std::move(clip));
  Visual& visual = ball.AddVisual();
  visual.mesh = Visual::Mesh::Sphere;
  visual.size = glm::vec3(measures::kBallRadius * 2.0f);
  visual.color = BallColour(number);
  visual.label = std::to_string(number);
  return ball;
}

// The index is fixed at 0, so this is just the starting text; the match's builders also hand such
// captions to Idioma::Rotular with the same label.
std::string Es(Etiqueta etiqueta) {
  return std::string(Etiquetas::Texto(etiqueta, 0));
}

// Null for a button built with an empty caption and given none since, so callers that dereference
// the result rely on a caption being there.
UiElement* CaptionOf(SceneObject& button) {
  SceneObject* text = button.Find("Text");
  return text ? text->Ui() : nullptr;
}

}  // namespace bombo::kit
