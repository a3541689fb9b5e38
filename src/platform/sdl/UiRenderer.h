#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdl/QuadBatch.h"

namespace bombo {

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
//
// A software renderer pays for every pixel it shades, so the interface can be drawn in two
// passes round the 3D view: first its solid rects (plain rects of one opaque colour), each at a
// depth in front of the whole view and the nearer the later it comes, so that the view shades
// no pixel they cover; then the rest over the view, in order, each pixel only where no later
// solid rect lies over it. The picture is the same as drawing it all in one pass over the view.
class UiRenderer {
 public:
  // The elements the pointer is acting on, for how buttons look.
  struct Pointer {
    const UiElement* pressed = nullptr;  // held down on
    const UiElement* hovered = nullptr;  // under the pointer
  };

  // The depths the interface's two passes draw at lie between 0 and this, nearer than anything
  // the 3D view draws: a point of the view this near lies within a few millimetres of the
  // camera's near plane.
  static constexpr float kDepthBand = 1.0f / 16.0f;

  // Draws with these helpers, which must outlive it.
  UiRenderer(QuadBatch& quads, TextTextures& texts, Sprites& sprites)
      : quads_(quads), texts_(texts), sprites_(sprites) {}

  // Whether `sprite` is drawn in code ("circle", "ring") rather than from a picture.
  static bool DrawsInCode(std::string_view sprite) {
    return sprite == "circle" || sprite == "ring";
  }

  // The glyph height in pixels a caption that shrinks to fit is drawn at: `pixels` when it fits
  // `width`, else the largest smaller height at which `widthAt` (its drawn width at a height) does.
  static int FittedSize(int pixels, float width, const std::function<float(int)>& widthAt);

  // Collects the interface of `scene` as it will be drawn into a framebuffer of `size` pixels:
  // what Draw, DrawSolid, DrawOverView and Uncovered then work from.
  void Gather(Scene& scene, glm::ivec2 size, const Pointer& pointer);
  // Draws the gathered interface into the current framebuffer, in one pass.
  void Draw();
  // The first of the two passes: draws the gathered solid rects, colour and depth. Returns how
  // many it drew.
  int DrawSolid();
  // The second pass, once the 3D view is drawn: the rest, where no later solid rect covers it.
  void DrawOverView();
  // The parts of `rect` (window pixels: left, top, right, bottom) that the large solid rects
  // gathered after `slot` (-1: all of them) leave uncovered, as rects: what lies under them is
  // painted over, and a software renderer pays for every pixel a quad covers, even those the
  // depth test then rejects.
  std::vector<glm::vec4> Uncovered(glm::vec4 rect, int slot) const;

 private:
  // One quad of the interface, in the order it is drawn.
  struct Piece {
    GLuint texture = 0;
    QuadBatch::Quad quad;
    int slot = 0;  // its place in the drawing order
    bool solid = false;
  };
  void Layout(glm::ivec2 size);
  void GatherTree(const SceneObject& object, const Pointer& pointer);
  void GatherElement(const UiElement& element, const Pointer& pointer);
  // Whether a piece is a rect of one colour, which can be cut into parts.
  static bool Plain(const Piece& piece);
  // Keeps a quad unless it lies wholly outside the window.
  void Add(GLuint texture, const QuadBatch::Quad& quad);
  // The colour an element is drawn in: a button's shows its state.
  static glm::vec4 DrawnColor(const UiElement& element, const Pointer& pointer);
  void GatherImage(const UiElement& element, glm::vec4 rect, glm::vec4 color);
  void GatherSlider(const UiElement& element, glm::vec4 rect, glm::vec4 color);
  void GatherText(const UiElement& element, glm::vec4 rect);
  // A reference rect (left, top, width, height) as window pixels (left, top, right, bottom).
  glm::vec4 ToWindow(glm::vec4 referenceRect) const;
  // Where a piece at `slot` lies in depth: nearer the later it is drawn.
  float SlotZ(int slot) const;
  // Window pixels (origin top-left) to clip space.
  glm::mat4 Ortho() const;

  QuadBatch& quads_;
  TextTextures& texts_;
  Sprites& sprites_;
  glm::vec2 window_{1.0f};
  float scale_ = 1.0f;
  std::vector<Piece> pieces_;
  // The solid rects Uncovered takes out, and their slots.
  std::vector<std::pair<glm::vec4, int>> cutters_;
  int slot_ = 0;
};

}  // namespace bombo
