#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace bombo {

class QuadBatch;
class Scene;
class SceneObject;
class Sprites;
class TextTextures;
class UiElement;

// Draws the 2D interface over the 3D view: the UiElements of shown objects in hierarchy order
// (later on top), the 1920x1080 reference screen scaled to the window with its aspect kept.
// Images are tinted rects, or their sprite's picture when one is found; the sprites "circle" and
// "ring" are drawn in code. A button shows when it is pressed and when it takes no presses; a
// slider shows its value as a filled track with a knob.
class UiRenderer {
 public:
  // The elements the pointer is acting on, for how buttons look.
  struct Pointer {
    const UiElement* pressed = nullptr;  // held down on
    const UiElement* hovered = nullptr;  // under the pointer
  };

  // Draws with these helpers, which must outlive it.
  UiRenderer(QuadBatch& quads, TextTextures& texts, Sprites& sprites)
      : quads_(quads), texts_(texts), sprites_(sprites) {}

  // Whether `sprite` is drawn in code ("circle", "ring") rather than from a picture.
  static bool DrawsInCode(std::string_view sprite) {
    return sprite == "circle" || sprite == "ring";
  }

  // Draws the interface of `scene` into the current framebuffer of `size` pixels.
  void Draw(Scene& scene, glm::ivec2 size, const Pointer& pointer);
  // Marks the depth buffer nearest of all where the interface will be drawn fully opaque (plain
  // rects of a solid colour), so that the 3D view drawn next shades no pixel there: what those
  // rects cover would be painted over anyway, and a software renderer pays for every pixel it
  // shades. Writes no colour. Returns how many rects were marked.
  int MaskOpaque(Scene& scene, glm::ivec2 size, const Pointer& pointer);

 private:
  void Layout(glm::ivec2 size);
  void DrawTree(const SceneObject& object, const Pointer& pointer);
  void DrawElement(const UiElement& element, const Pointer& pointer);
  void MaskTree(const SceneObject& object, const Pointer& pointer, int& marked);
  // The colour an element is drawn in: a button's shows its state.
  static glm::vec4 DrawnColor(const UiElement& element, const Pointer& pointer);
  void DrawImage(const UiElement& element, glm::vec4 rect, glm::vec4 color);
  void DrawSlider(const UiElement& element, glm::vec4 rect, glm::vec4 color);
  void DrawText(const UiElement& element, glm::vec4 rect);
  // A reference rect (left, top, width, height) as window pixels (left, top, right, bottom).
  glm::vec4 ToWindow(glm::vec4 referenceRect) const;

  QuadBatch& quads_;
  TextTextures& texts_;
  Sprites& sprites_;
  glm::vec2 window_{1.0f};
  float scale_ = 1.0f;
};

}  // namespace bombo
