#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace bombo {

class SceneObject;

// What an interface element is; a button and a slider are drawn as an image too.
enum class UiKind { Image, Text, Button, Slider };

// How the lines of a text element sit in its rect.
enum class UiAlignment { Left, Center, Right };

// The 2D interface part of a scene object: an image, a caption, a button or a slider. Interface
// objects live under a canvas object and are placed in reference pixels of a 1920x1080 screen,
// origin top-left, y down: the element's centre is its object's world (x, y) and its size is
// Size() times the object's world scale, so a panel that moves or shrinks carries its children.
class UiElement {
 public:
  // An image element of no size belonging to `owner`.
  explicit UiElement(SceneObject& owner);
  UiElement(const UiElement&) = delete;
  UiElement& operator=(const UiElement&) = delete;

  // The object this element belongs to.
  SceneObject& Owner() const { return owner_; }

  // Sets what the element is.
  void SetKind(UiKind kind) { kind_ = kind; }
  // What the element is.
  UiKind Kind() const { return kind_; }

  // --- image (also the face of a button or a slider)
  // Sets the tint, RGBA in 0..1.
  void SetColor(glm::vec4 color) { color_ = color; }
  // The tint, RGBA in 0..1.
  glm::vec4 Color() const { return color_; }
  // Sets the name of the picture drawn; empty draws a plain rect of the tint.
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  // The name of the picture drawn.
  const std::string& Sprite() const { return sprite_; }
  // Sets how much of the image is drawn, clamped to 0..1 (not a number counts as 0).
  void SetFill(float fill);
  // How much of the image is drawn, 0..1.
  float Fill() const { return fill_; }
  // Sets the size in reference pixels, before the object's world scale.
  void SetSize(glm::vec2 size) { size_ = size; }
  // The size in reference pixels, before the object's world scale.
  glm::vec2 Size() const { return size_; }

  // --- text
  // Sets the caption, UTF-8, with "\n" between lines.
  void SetText(std::string text) { text_ = std::move(text); }
  // The caption, UTF-8, with "\n" between lines.
  const std::string& Text() const { return text_; }
  // Sets the glyph height in reference pixels, before the object's world scale.
  void SetFontSize(float size) { fontSize_ = size; }
  // The glyph height in reference pixels, before the object's world scale.
  float FontSize() const { return fontSize_; }
  // Sets the colour of the glyphs, RGBA in 0..1.
  void SetTextColor(glm::vec4 color) { textColor_ = color; }
  // The colour of the glyphs, RGBA in 0..1.
  glm::vec4 TextColor() const { return textColor_; }
  // Sets how the lines sit across the rect.
  void SetAlignment(UiAlignment alignment) { alignment_ = alignment; }
  // How the lines sit across the rect.
  UiAlignment Alignment() const { return alignment_; }
  // Sets whether the caption runs top to bottom, one glyph under the other.
  void SetVertical(bool vertical) { vertical_ = vertical; }
  // Whether the caption runs top to bottom.
  bool Vertical() const { return vertical_; }
  // Sets whether a caption wider than the rect is drawn smaller, to fit across it: for a number
  // that can grow without bound, such as a balance.
  void SetShrinkToFit(bool shrink) { shrinkToFit_ = shrink; }
  // Whether a caption wider than the rect is drawn smaller.
  bool ShrinksToFit() const { return shrinkToFit_; }

  // --- button and slider
  // Sets whether presses reach the element.
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Whether presses reach the element.
  bool Interactable() const { return interactable_; }
  // Adds a handler run by each press of a button or slider, after those added before it.
  void OnPress(std::function<void()> handler);
  // Presses a shown, interactable button: runs each handler as its own scene callback, so what a
  // handler destroys is gone before the next one runs. Stops early if a handler destroyed this
  // button's object. Returns false, running nothing, for anything else.
  bool Press();

  // Sets a slider's value, clamped to 0..1 (not a number counts as 0); a change runs the change
  // handlers as scene callbacks when `notify` holds. Setting the value it has notifies no one.
  void SetValue(float value, bool notify = true);
  // A slider's value, 0..1.
  float Value() const { return value_; }
  // Adds a handler run with the new value whenever a slider's value changes.
  void OnChange(std::function<void(float)> handler);
  // Drags a shown, interactable slider to a reference point: the value is how far across the
  // rect, left to right, the point's x lies. Returns false, changing nothing, for anything else.
  bool SetValueAtPoint(glm::vec2 referencePoint);
  // Presses a shown, interactable slider at a reference point: runs its press handlers as scene
  // callbacks, then drags it there as SetValueAtPoint does. Returns false, running nothing, for
  // anything else.
  bool PressSliderAt(glm::vec2 referencePoint);

  // Sets whether the element stops presses reaching what lies under it (a panel).
  void SetCatchesPresses(bool catches) { catchesPresses_ = catches; }
  // Whether the element stops presses reaching what lies under it.
  bool CatchesPresses() const { return catchesPresses_; }

  // The element's rect on the reference screen: (left, top, width, height).
  glm::vec4 ReferenceRect() const;
  // Whether a reference point lies in the rect (left and top edges in, right and bottom out).
  bool Contains(glm::vec2 referencePoint) const;
  // Whether a press on the element stops here: it is shown and is an interactable button or
  // slider, or catches presses.
  bool TakesPresses() const;

 private:
  void RunPressHandlers();

  SceneObject& owner_;
  UiKind kind_ = UiKind::Image;
  glm::vec4 color_{1.0f};
  std::string sprite_;
  float fill_ = 1.0f;
  glm::vec2 size_{0.0f};
  std::string text_;
  float fontSize_ = 32.0f;
  glm::vec4 textColor_{0.0f, 0.0f, 0.0f, 1.0f};
  UiAlignment alignment_ = UiAlignment::Center;
  bool vertical_ = false;
  bool shrinkToFit_ = false;
  bool interactable_ = true;
  std::vector<std::function<void()>> pressHandlers_;
  float value_ = 0.0f;
  std::vector<std::function<void(float)>> changeHandlers_;
  bool catchesPresses_ = false;
};

}  // namespace bombo
