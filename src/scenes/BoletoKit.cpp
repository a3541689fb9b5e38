/*
 * Builds the pieces the ticket panels share: the grid of 25 numbered cells with their hidden
 * marks, the column of statistics lines, the punched hole, and two helpers for animation clips.
 * The object names matter as much as the layout, because BoletoVer finds cells and marks by the
 * names "1" to "25", "Img" and "agujero".
 */
#include "scenes/BoletoKit.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "scenes/SceneKit.h"
#include "ticket/Boleto.h"

namespace bombo::ticket_kit {

namespace {

constexpr glm::vec4 kDrawnMark{1.0f, 0.55f, 0.10f, 1.0f};
// The layout of the cells, in the viewer's pixels.
constexpr float kCellSize = 46.0f;
constexpr float kCellStep = 64.0f;

}  // namespace

// The rim is a child of the disc that is returned, so hiding the disc hides both, while
// recolouring it leaves the rim in its ink.
SceneObject& Hole(Scene& scene, SceneObject& parent, std::string name, glm::vec2 centre,
                  float diameter, glm::vec4 color) {
  SceneObject& hole =
      kit::Panel(scene, parent, std::move(name), centre, glm::vec2(diameter), color);
  hole.Ui()->SetSprite("circle");
  kit::Panel(scene, hole, "Borde", {0.0f, 0.0f}, glm::vec2(diameter), kInk).Ui()->SetSprite("ring");
  return hole;
}

void Cells(Scene& scene, SceneObject& parent, float top, Boleto* pressTo, float scale) {
  const float size = kCellSize * scale, step = kCellStep * scale;
  for (int n = 1; n <= 25; ++n) {
    // Five to a row: 13 gives row 12 / 5 = 2 and column 12 % 5 = 2, the middle of the grid.
    // Positions and sizes are all multiplied by scale, so top is passed unscaled.
    const int row = (n - 1) / 5, column = (n - 1) % 5;
    const glm::vec2 centre{(kFirstCell.x + static_cast<float>(column) * kCellStep) * scale,
                           top * scale + static_cast<float>(row) * step};
    // A button keeps the bare pointer to the ticket, which must outlive any press.
    SceneObject& cell =
        pressTo ? kit::Button(scene, parent, std::to_string(n), centre, {size, size},
                              std::to_string(n), kNone, {[pressTo, n] { pressTo->Apuesta(n); }})
                : kit::Panel(scene, parent, std::to_string(n), centre, {size, size}, kNone);
    if (!pressTo) kit::Caption(scene, cell, std::to_string(n), size * 0.4f, kInk);
    // Drawn: an orange ring round the number. A match: besides, a punched hole in the corner,
    // white with a dark rim. Neither covers the number.
    SceneObject& drawn = kit::Panel(scene, cell, "Img", {0.0f, 0.0f}, glm::vec2(size), kDrawnMark);
    drawn.Ui()->SetSprite("ring");
    drawn.SetActive(false);
    // At scale 1 the centre lies 18.4 right of and above the cell's, with a diameter of 15.64.
    SceneObject& agujero = Hole(scene, cell, "agujero", glm::vec2(size * 0.4f, -size * 0.4f),
                                size * 0.34f, glm::vec4(1.0f));
    agujero.SetActive(false);
  }
}

std::vector<UiElement*> StatisticsLines(Scene& scene, SceneObject& parent, float top, float step,
                                        glm::vec2 size, float fontSize) {
  std::vector<UiElement*> lines;
  for (const char* name :
       {"TexPrimos", "TexMulti3", "TexFibona", "TexImpar", "TexPar", "TexTotal"}) {
    // The lines built so far give the row: from a top of -255 with step 42, the sixth lands at
    // -45.
    const float y = top + static_cast<float>(lines.size()) * step;
    UiElement& line = kit::CaptionPanel(scene, parent, name, {0, y}, size, "", fontSize, kInk);
    line.SetAlignment(UiAlignment::Left);
    lines.push_back(&line);
  }
  return lines;
}

// Both ends of the tween are the same value, so the property stays constant for the clip's length.
AnimClip Hold(std::string name, std::string path, AnimProperty property, glm::vec4 value) {
  return AnimClip::Tween(std::move(name), 0.1f, std::move(path), property, value, value);
}

void AddTrack(AnimClip& clip, std::string path, AnimProperty property, std::vector<Keyframe> keys) {
  clip.tracks.push_back({std::move(path), property, std::move(keys)});
}

}  // namespace bombo::ticket_kit
