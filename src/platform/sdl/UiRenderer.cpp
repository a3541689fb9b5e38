/*
 * Turns the active interface elements of a scene into quads and draws them in window pixels.
 * Gather walks the object tree and fills a list of pieces, each with a slot that grows in drawing
 * order. The list then goes out either whole through Draw, or in two passes: DrawSolid writes the
 * opaque rects with depth, and DrawOverView blends the rest against that depth. DrawSolid keeps
 * the list, while Draw and DrawOverView empty it, so the next frame needs a new Gather.
 */
#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/Sprites.h"
#include "platform/sdl/TextTextures.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"

namespace bombo {

namespace {

// Alpha is left alone, and the clamp stops a brightened channel at 1: 0.95 * 1.1 would give 1.045.
glm::vec4 Shade(glm::vec4 color, float factor) {
  return {glm::clamp(glm::vec3(color) * factor, 0.0f, 1.0f), color.a};
}

}  // namespace

// Takes x, y, width, height and returns left, top, right, bottom, the form the gathering code
// works in: {10, 20, 100, 50} has the corners (10, 20) and (110, 70) before they are mapped.
glm::vec4 UiRenderer::ToWindow(glm::vec4 referenceRect) const {
  const glm::vec2 topLeft = ReferenceToWindow({referenceRect.x, referenceRect.y}, window_);
  const glm::vec2 bottomRight = ReferenceToWindow(
      {referenceRect.x + referenceRect.z, referenceRect.y + referenceRect.w}, window_);
  return {topLeft, bottomRight};
}

void UiRenderer::Layout(glm::ivec2 size) {
  // A side of at least 1 keeps Ortho from dividing by zero when the window has no area.
  window_ = glm::vec2(glm::max(size, glm::ivec2(1)));
  scale_ = std::min(window_.x / kReferenceWidth, window_.y / kReferenceHeight);
}

glm::mat4 UiRenderer::Ortho() const {
  return glm::ortho(0.0f, window_.x, window_.y, 0.0f, -1.0f, 1.0f);
}

// Later slots come nearer: with slot_ at 10, slot 0 gets depth kDepthBand and slot 5 half of it.
// This needs the final slot_, so corners get their z while drawing and not in Add.
float UiRenderer::SlotZ(int slot) const {
  // The ortho transform maps z = 1 to depth 0 and z = -1 to depth 1.
  const float share = static_cast<float>(slot_ - slot) / static_cast<float>(std::max(slot_, 1));
  return 1.0f - 2.0f * kDepthBand * share;
}

void UiRenderer::Gather(Scene& scene, glm::ivec2 size, const Pointer& pointer) {
  Layout(size);
  pieces_.clear();
  cutters_.clear();
  slot_ = 0;
  GatherTree(scene.Root(), pointer);
  // Only large rects are taken out: each one cut out splits what lies under it into up to four.
  const float large = window_.x * window_.y / 128.0f;
  // In a 1280 x 720 window the limit is 7200 pixels, such as a rect of 120 x 60.
  for (const auto& piece : pieces_) {
    const glm::vec3 a = piece.quad.corners[0], c = piece.quad.corners[2];
    if (piece.solid && (c.x - a.x) * (c.y - a.y) >= large)
      cutters_.push_back({{a.x, a.y, c.x, c.y}, piece.slot});
  }
}

// The parts of `rect` that no cutter of a later slot hides; empty when it is wholly covered. They
// never overlap, so a see-through colour is blended once per pixel.
std::vector<glm::vec4> UiRenderer::Uncovered(glm::vec4 rect, int slot) const {
  std::vector<glm::vec4> left{rect}, next;
  for (const auto& [cut, cutSlot] : cutters_) {
    if (cutSlot <= slot) continue;
    next.clear();
    for (const glm::vec4 r : left) {
      if (cut.x >= r.z || cut.z <= r.x || cut.y >= r.w || cut.w <= r.y) {
        next.push_back(r);
        continue;
      }
      // Above and below the cut across the whole width, then beside it.
      const float top = std::max(r.y, cut.y), bottom = std::min(r.w, cut.w);
      // Cutting {20, 30, 60, 70} out of {0, 0, 100, 100} leaves {0, 0, 100, 30}, {0, 70, 100,
      // 100}, {0, 30, 20, 70} and {60, 30, 100, 70}.
      if (cut.y > r.y) next.push_back({r.x, r.y, r.z, cut.y});
      if (cut.w < r.w) next.push_back({r.x, cut.w, r.z, r.w});
      if (cut.x > r.x) next.push_back({r.x, top, cut.x, bottom});
      if (cut.z < r.z) next.push_back({cut.z, top, r.z, bottom});
    }
    left.swap(next);
  }
  return left;
}

// An inactive object hides its whole subtree. A parent is gathered before its children, so they
// lie over it.
void UiRenderer::GatherTree(const SceneObject& object, const Pointer& pointer) {
  if (!object.ActiveSelf()) return;
  if (const UiElement* element = object.Ui()) GatherElement(*element, pointer);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) GatherTree(*object.Child(i), pointer);
}

void UiRenderer::Add(GLuint texture, const QuadBatch::Quad& quad) {
  glm::vec2 low(quad.corners[0]), high(quad.corners[0]);
  for (const auto& corner : quad.corners) {
    low = glm::min(low, glm::vec2(corner));
    high = glm::max(high, glm::vec2(corner));
  }
  if (high.x <= 0.0f || high.y <= 0.0f || low.x >= window_.x || low.y >= window_.y) return;
  // What QuadBatch draws without blending: one plain, opaque colour.
  bool solid = texture == 0 && quad.shape == QuadBatch::Shape::Picture;
  for (const auto& color : quad.colors) solid = solid && color.a >= 1.0f;
  pieces_.push_back({texture, quad, slot_, solid});
}

int UiRenderer::DrawSolid() {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // The latest first: an earlier rect then fills only the pixels no later one took.
  glDepthFunc(GL_LESS);
  quads_.Begin(Ortho());
  int drawn = 0;
  // Pieces of one slot tie in depth and GL_LESS turns the second away, so the reverse walk is what
  // gives the later one the pixel.
  for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece) {
    if (!piece->solid) continue;
    QuadBatch::Quad quad = piece->quad;
    for (auto& corner : quad.corners) corner.z = SlotZ(piece->slot);
    quads_.Add(piece->texture, quad);
    ++drawn;
  }
  quads_.Flush();
  glDepthFunc(GL_LEQUAL);
  return drawn;
}

void UiRenderer::DrawOverView() {
  glEnable(GL_DEPTH_TEST);
  // A slider's bar and handle share a slot and so a depth; GL_LESS would drop the handle where it
  // lies on an opaque bar.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  quads_.Begin(Ortho());
  for (const auto& piece : pieces_) {
    if (piece.solid) continue;
    QuadBatch::Quad quad = piece.quad;
    for (auto& corner : quad.corners) corner.z = SlotZ(piece.slot);
    if (!Plain(piece)) {
      quads_.Add(piece.texture, quad);
      continue;
    }
    // A see-through panel (the ticket's dark frame) is drawn round the solid rects over it.
    const glm::vec3 a = quad.corners[0], c = quad.corners[2];
    for (const glm::vec4 part : Uncovered({a.x, a.y, c.x, c.y}, piece.slot)) {
      QuadBatch::Quad cut = QuadBatch::Rect(part, quad.colors[0]);
      // The cut is a new quad, so it needs the slot's depth again.
      for (auto& corner : cut.corners) corner.z = a.z;
      quads_.Add(0, cut);
    }
  }
  quads_.Flush();
  glDisable(GL_BLEND);
  // With depth writes off, a later glClear would leave the depth buffer as it is.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  pieces_.clear();
}

// The order of the checks is their rank: an unusable button stays grey even while held, and a held
// one darkens even though it is hovered too.
glm::vec4 UiRenderer::DrawnColor(const UiElement& element, const Pointer& pointer) {
  glm::vec4 color = element.Color();
  if (element.Kind() != UiKind::Button) return color;
  // Unusable buttons fade to grey; a held one darkens and a hovered one brightens.
  if (!element.Interactable()) {
    const float grey = (color.r + color.g + color.b) / 3.0f;
    return {glm::mix(glm::vec3(color), glm::vec3(grey), 0.6f) * 0.7f, color.a * 0.6f};
  }
  if (&element == pointer.pressed) return Shade(color, 0.72f);
  if (&element == pointer.hovered) return Shade(color, 1.1f);
  return color;
}

// Whether a piece can be redrawn as smaller rects in its first colour alone. A texture would need
// its uv cut as well, a disc or ring would lose its outline, and a gradient its other corners.
bool UiRenderer::Plain(const Piece& piece) {
  const auto& colors = piece.quad.colors;
  return piece.texture == 0 && piece.quad.shape == QuadBatch::Shape::Picture &&
         colors[1] == colors[0] && colors[2] == colors[0] && colors[3] == colors[0];
}

void UiRenderer::Draw() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  quads_.Begin(Ortho());
  for (const auto& piece : pieces_) quads_.Add(piece.texture, piece.quad);
  quads_.Flush();
  glDisable(GL_BLEND);
  pieces_.clear();
}

// Each element takes two slots, used or not: the first for its picture, the second for its
// caption.
void UiRenderer::GatherElement(const UiElement& element, const Pointer& pointer) {
  const glm::vec4 rect = ToWindow(element.ReferenceRect());
  const glm::vec4 color = DrawnColor(element, pointer);
  switch (element.Kind()) {
    case UiKind::Text:
      break;
    case UiKind::Slider:
      GatherSlider(element, rect, color);
      break;
    case UiKind::Button:
    case UiKind::Image:
      GatherImage(element, rect, color);
      break;
  }
  // An element's caption lies over its own picture.
  ++slot_;
  if (!element.Text().empty()) GatherText(element, rect);
  ++slot_;
}

void UiRenderer::GatherImage(const UiElement& element, glm::vec4 rect, glm::vec4 color) {
  if (color.a <= 0.0f || rect.z <= rect.x || rect.w <= rect.y) return;
  const float fill = element.Fill();
  if (fill <= 0.0f) return;
  // The fill cuts the picture from the right, as a bar that empties towards its left end.
  const glm::vec4 shown{rect.x, rect.y, rect.x + (rect.z - rect.x) * fill, rect.w};
  const std::string& sprite = element.Sprite();
  // The uv ends at the same share as the rect, so the picture is cropped and not squeezed: a fill
  // of 0.25 on 100..300 shows 100..150 with the left quarter of the picture.
  QuadBatch::Quad quad = QuadBatch::Rect(shown, color, {0.0f, 0.0f, fill, 1.0f});
  if (DrawsInCode(sprite)) {
    // Discs and rings take the whole rect; a partial fill does not cut them.
    quad = QuadBatch::Rect(rect, color);
    quad.shape = sprite == "circle" ? QuadBatch::Shape::Disc : QuadBatch::Shape::Ring;
    Add(0, quad);
    return;
  }
  const Sprites::Picture* picture = sprites_.Get(sprite);
  Add(picture ? picture->texture.Name() : 0, quad);
}

void UiRenderer::GatherSlider(const UiElement& element, glm::vec4 rect, glm::vec4 color) {
  if (rect.z <= rect.x || rect.w <= rect.y) return;
  const float value = element.Value();
  const float height = rect.w - rect.y;
  const float middle = (rect.y + rect.w) * 0.5f;
  const glm::vec4 track{rect.x, middle - height * 0.2f, rect.z, middle + height * 0.2f};
  // With x from 100 to 300, a height of 20 and a value of 0.25, the bar ends at 150, the track is
  // 8 high and the handle spans 140..160. At either end of the range half the handle reaches past
  // the rect.
  const float at = rect.x + (rect.z - rect.x) * value;
  const glm::vec4 faded = element.Interactable() ? color : Shade(color, 0.6f);
  Add(0, QuadBatch::Rect(track, {0.15f, 0.15f, 0.18f, 0.55f * faded.a}));
  Add(0, QuadBatch::Rect({track.x, track.y, at, track.w}, faded));
  const float knob = height * 0.5f;
  QuadBatch::Quad handle = QuadBatch::Rect({at - knob, middle - knob, at + knob, middle + knob},
                                           {0.97f, 0.97f, 0.97f, faded.a});
  handle.shape = QuadBatch::Shape::Disc;
  Add(0, handle);
}

// The largest size tried, from a proportional guess downwards, whose width fits: 40 pixels drawn
// 200 wide for a width of 150 starts at 30. It stops at 2 even if that is still too wide. A width
// of 0 means nothing was drawn and returns early, before the division.
int UiRenderer::FittedSize(int pixels, float width, const std::function<float(int)>& widthAt) {
  float drawn = widthAt(pixels);
  if (drawn <= width || drawn <= 0.0f) return pixels;
  // Glyphs widen nearly in proportion to their height; hinting can add a pixel, so the guess is
  // checked and lowered until it fits.
  int size = static_cast<int>(std::floor(static_cast<float>(pixels) * width / drawn));
  while (size > 2 && widthAt(size) > width) --size;
  return std::max(size, 2);
}

void UiRenderer::GatherText(const UiElement& element, glm::vec4 rect) {
  const float pixels = element.FontSize() * element.Owner().WorldScale() * scale_;
  int size = static_cast<int>(std::lround(pixels));
  if (size < 2) return;
  const TextTextures::Picture* picture =
      texts_.Get(element.Text(), size, element.Alignment(), element.Vertical());
  if (!picture) return;
  if (element.ShrinksToFit() && !element.Vertical() && rect.z > rect.x) {
    // Each size measured is a caption drawn and kept in texts_, so a close first guess saves room
    // in the shared texture.
    const int fitted = FittedSize(size, rect.z - rect.x, [&](int height) {
      const TextTextures::Picture* at =
          texts_.Get(element.Text(), height, element.Alignment(), element.Vertical());
      return at ? static_cast<float>(at->size.x) : 0.0f;
    });
    if (fitted != size) {
      size = fitted;
      picture = texts_.Get(element.Text(), size, element.Alignment(), element.Vertical());
      if (!picture) return;
    }
  }
  const glm::vec2 extent(picture->size);
  const glm::vec2 centre{(rect.x + rect.z) * 0.5f, (rect.y + rect.w) * 0.5f};
  float left = centre.x - extent.x * 0.5f;
  // A rect without width is only a point to centre on, and vertical captions are centred whatever
  // their alignment.
  if (rect.z > rect.x && !element.Vertical()) {
    if (element.Alignment() == UiAlignment::Left) left = rect.x;
    if (element.Alignment() == UiAlignment::Right) left = rect.z - extent.x;
  }
  // Whole pixels, so the glyphs stay as crisp as they were drawn.
  left = std::round(left);
  const float top = std::round(centre.y - extent.y * 0.5f);
  // The piece keeps just the texture's name and uv, so it has to be drawn before
  // TextTextures::EndFrame, which may empty the shared texture.
  Add(picture->texture, QuadBatch::Rect({left, top, left + extent.x, top + extent.y},
                                        element.TextColor(), picture->uv));
}

}  // namespace bombo
