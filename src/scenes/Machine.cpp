#include "scenes/Machine.h"

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "drum/AudioBolas.h"
#include "drum/RecojeBolas.h"
#include "drum/RecuperaBola.h"
#include "drum/RotarPalas.h"
#include "drum/SacaBola.h"
#include "drum/VueltasBombo.h"
#include "match/ToberaAnima.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "scenes/Measures.h"
#include "scenes/SceneKit.h"

namespace bombo {

namespace m = measures;
using kit::Part;

namespace {

constexpr glm::vec4 kGlass{0.75f, 0.85f, 1.0f, 0.18f};
constexpr glm::vec4 kAcrylic{0.75f, 0.85f, 1.0f, 0.24f};
constexpr glm::vec4 kSteel{0.62f, 0.64f, 0.68f, 1.0f};
constexpr glm::vec4 kBrass{0.86f, 0.70f, 0.30f, 1.0f};
constexpr glm::vec4 kPaddleRed{0.80f, 0.16f, 0.14f, 1.0f};
constexpr glm::vec4 kPaddleBlue{0.18f, 0.36f, 0.82f, 1.0f};
// The rack is glass, so the racked balls show through its walls in the final framing.
constexpr glm::vec4 kRackGlass{0.85f, 0.92f, 1.0f, 0.16f};
// The machine's metal: polished steel for the frame and the chute, dark steel for the stand.
constexpr glm::vec4 kChrome{0.80f, 0.82f, 0.86f, 1.0f};
constexpr glm::vec4 kDarkSteel{0.26f, 0.28f, 0.32f, 1.0f};
constexpr glm::vec4 kRackBack{0.10f, 0.13f, 0.24f, 1.0f};
constexpr glm::vec4 kFloor{0.17f, 0.18f, 0.21f, 1.0f};
// The drum's front and back faces, outside.
constexpr float kDrumFace = m::kDrumHalfDepth + m::kPlateThickness;

glm::quat AboutZ(float radians) {
  return glm::angleAxis(radians, glm::vec3(0, 0, 1));
}

// A piece of the machine's look under `parent`: drawn, with no body, so the draw never feels it.
SceneObject& Look(SceneObject& parent, std::string name, Visual::Mesh mesh, glm::vec3 at,
                  glm::vec3 size, glm::vec4 color, glm::quat turn = {1.0f, 0.0f, 0.0f, 0.0f}) {
  SceneObject& piece = parent.AddChild(std::move(name));
  piece.SetLocalPosition(at);
  piece.SetLocalRotation(turn);
  Visual& visual = piece.AddVisual();
  visual.mesh = mesh;
  visual.size = size;
  visual.color = color;
  visual.transparent = color.a < 1.0f;
  // A flat face's light barely changes across it: its corners light it, which a software
  // renderer draws for less than lighting every pixel; round pieces keep their highlights.
  visual.litAtCorners = mesh == Visual::Mesh::Box;
  return piece;
}

// A bar of square section `thick` from `a` to `b`, in the xy plane at depth z.
SceneObject& Bar(SceneObject& parent, std::string name, glm::vec2 a, glm::vec2 b, float z,
                 float thick, glm::vec4 color) {
  const glm::vec2 d = b - a;
  return Look(parent, std::move(name), Visual::Mesh::Box, {(a + b) * 0.5f, z},
              {glm::length(d), thick, thick}, color, AboutZ(std::atan2(d.y, d.x)));
}

// --- the drum

// The flat segments of the drum's shell whose index satisfies `keep`.
std::vector<Part> ShellSegments(const std::function<bool(int)>& keep) {
  std::vector<Part> parts;
  const float step = 2.0f * glm::pi<float>() / m::kShellSegments;
  const float centreRadius = m::kDrumRadius + m::kShellThickness * 0.5f;
  const float halfLength = (m::kDrumRadius + m::kShellThickness) * std::tan(step * 0.5f) + 0.004f;
  for (int i = 0; i < m::kShellSegments; ++i) {
    if (!keep(i)) continue;
    const float angle = step * static_cast<float>(i);
    parts.push_back(
        {glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * centreRadius,
         {m::kShellThickness * 0.5f, halfLength, m::kDrumHalfDepth + m::kPlateThickness},
         AboutZ(angle)});
  }
  return parts;
}

bool InOpening(int segment) {
  return segment >= m::kOpeningFirstSegment && segment <= m::kOpeningLastSegment;
}

// The drum's look beside its colliders: its acrylic front face, steel end rings, and the axle's
// stub behind. The axle carries the paddle sets' hubs, one each, inside the drum. The back face
// is not drawn: seen through the front one it would tint the drum's inside a second time, and a
// software renderer would blend each of its pixels again where the drum fills the screen (at the
// nozzle); the front face, a little deeper in tint, reads as the acrylic of both.
void DrawDrum(SceneObject& drum) {
  const float rim = m::kDrumRadius + m::kShellThickness;
  const float plateZ = m::kDrumHalfDepth + m::kPlateThickness * 0.5f;
  Look(drum, "CaraFrente", Visual::Mesh::Cylinder, {0.0f, 0.0f, -plateZ},
       {2.0f * rim, 2.0f * rim, m::kPlateThickness}, kAcrylic);
  for (float side : {-1.0f, 1.0f}) {
    const std::string face = side < 0.0f ? "Frente" : "Fondo";
    Look(drum, "Aro" + face, Visual::Mesh::Ring, {0.0f, 0.0f, side * (kDrumFace + 0.005f)},
         {2.0f * rim + 0.05f, 2.0f * rim + 0.05f, 0.03f}, kChrome);
  }
  Look(drum, "Eje", Visual::Mesh::Cylinder, {0.0f, 0.0f, kDrumFace + 0.07f},
       {0.045f, 0.045f, 0.14f}, kDarkSteel);
}

// The faces' neck up to the lids (their square colliders reach there only where no ball goes
// but through it under the funnel): shown with the funnel while the drum loads, and gone with
// it, since above the closed drum it is an empty hopper with no use.
void DrawNeck(SceneObject& funnel) {
  const float rim = m::kDrumRadius + m::kShellThickness;
  const float plateZ = m::kDrumHalfDepth + m::kPlateThickness * 0.5f;
  const float neckBottom = std::sqrt(rim * rim - m::kFunnelTopHalfWidth * m::kFunnelTopHalfWidth);
  for (float side : {-1.0f, 1.0f})
    Look(funnel, side < 0.0f ? "CuelloFrente" : "CuelloFondo", Visual::Mesh::Box,
         {0.0f, (neckBottom + m::kLidY) * 0.5f, side * plateZ},
         {2.0f * m::kFunnelTopHalfWidth + 0.02f, m::kLidY - neckBottom, m::kPlateThickness},
         kGlass);
}

// The stand on the floor behind the drum: an A-frame holding the axle, braced, on a base plate;
// the nozzle's rail runs from it along the bottom of the drum.
SceneObject& BuildStand(Scene& scene) {
  SceneObject& stand = scene.Create("Soporte");
  const float z = kDrumFace + 0.15f, foot = m::kFloorY + 0.04f, spread = 0.46f;
  Bar(stand, "PataIzq", {-spread, foot}, {0.0f, 0.0f}, z, 0.05f, kDarkSteel);
  Bar(stand, "PataDer", {spread, foot}, {0.0f, 0.0f}, z, 0.05f, kDarkSteel);
  const float braceY = -0.95f, braceX = spread * (braceY / foot);
  Bar(stand, "Travesano", {-braceX, braceY}, {braceX, braceY}, z, 0.04f, kDarkSteel);
  Look(stand, "Cojinete", Visual::Mesh::Box, {0.0f, 0.0f, z}, {0.14f, 0.12f, 0.08f}, kBrass);
  Look(stand, "Base", Visual::Mesh::Box, {0.0f, m::kFloorY + 0.02f, 0.12f}, {1.3f, 0.04f, 0.62f},
       kDarkSteel);
  // The rail, level with the nozzle and behind it, from the drum's bottom to past the chute's top.
  const float railY = m::kExtractorPosition.y, railZ = 0.11f;
  const float railFrom = m::kExtractorPosition.x - 0.14f;
  const float railTo = m::kExtractorPosition.x + m::kNozzleLift.x + 0.12f;
  Bar(stand, "Riel", {railFrom, railY}, {railTo, railY}, railZ, 0.026f, kChrome);
  // Held at its end, clear of the carriage's way.
  Look(stand, "BrazoRiel", Visual::Mesh::Box, {railFrom + 0.015f, railY, (railZ + z) * 0.5f},
       {0.03f, 0.03f, z - railZ}, kDarkSteel);
  Bar(stand, "PosteRiel", {railTo, foot}, {railTo, railY}, railZ, 0.03f, kDarkSteel);
  // The machine's soft shadow on the floor.
  SceneObject& shadow = stand.AddChild("Sombra");
  shadow.SetLocalPosition({0.0f, m::kFloorY + 0.35f, 0.05f});
  shadow.AddVisual().shadow = 1.5f;
  return stand;
}

// The drum: a smooth round shell with the loading opening at the top, drawn as its flat
// segments, and the front and back plates.
SceneObject& BuildDrum(Scene& scene) {
  std::vector<Part> parts;
  const float plateHalf = m::kDrumRadius + m::kShellThickness;
  const float plateZ = m::kDrumHalfDepth + m::kPlateThickness * 0.5f;
  // The plates reach up to the lids, so the funnel needs no walls of its own at front and back.
  const float plateTop = m::kLidY;
  const float plateHalfHeight = (plateTop + plateHalf) * 0.5f;
  const float plateCentreY = plateTop - plateHalfHeight;
  for (float side : {-1.0f, 1.0f})
    parts.push_back({{0.0f, plateCentreY, side * plateZ},
                     {plateHalf, plateHalfHeight, m::kPlateThickness * 0.5f}});
  SceneObject& drum = kit::StaticBody(scene, nullptr, "Bombo", glm::vec3(0.0f), parts, "bombo");
  DrawDrum(drum);
  SceneObject& shell = scene.Create("Casco", &drum);
  shell.SetTag("bombo");
  const float step = 360.0f / m::kShellSegments;
  BodyDesc desc;
  desc.shape = ColliderShape::Tube(
      m::kDrumRadius, m::kShellThickness, m::kDrumHalfDepth + m::kPlateThickness,
      glm::radians(step * (static_cast<float>(m::kOpeningFirstSegment) - 0.5f)),
      glm::radians(step * (static_cast<float>(m::kOpeningLastSegment) + 0.5f)));
  shell.AddBody(desc);
  kit::DrawParts(shell, ShellSegments([](int i) { return !InOpening(i); }), kGlass);
  return drum;
}

// The closing segments of the drawing arrangement.
SceneObject& BuildDrumLid(Scene& scene) {
  return kit::StaticParts(scene, nullptr, "TrigerBombo", glm::vec3(0.0f), ShellSegments(InOpening),
                          kGlass, "bombo");
}

// The funnel of the loading arrangement, from the tubes into the opening.
SceneObject& BuildFunnel(Scene& scene) {
  std::vector<Part> parts;
  const float top = m::kLidY - 0.01f;
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 a{side * m::kFunnelTopHalfWidth, top};
    const glm::vec2 b{side * m::kFunnelBottomHalfWidth, m::kFunnelBottomY};
    const glm::vec2 d = b - a;
    const float angle = std::atan2(d.y, d.x);
    parts.push_back({{(a + b) * 0.5f, 0.0f},
                     {glm::length(d) * 0.5f, 0.006f, m::kDrumHalfDepth},
                     AboutZ(angle)});
  }
  SceneObject& funnel =
      kit::StaticParts(scene, nullptr, "TrigerCaen", glm::vec3(0.0f), parts, kGlass, "bombo");
  DrawNeck(funnel);
  return funnel;
}

glm::vec3 TubeColumn(int column, int row) {
  const float x = (static_cast<float>(column) - (m::kTubeColumns - 1) * 0.5f) * m::kTubeSpacing;
  const float z = (static_cast<float>(row) - (m::kTubeRows - 1) * 0.5f) * m::kTubeSpacing;
  return {x, m::kLidY, z};
}

SceneObject& BuildTubes(Scene& scene) {
  std::vector<Part> parts;
  const float halfWidth = m::kTubeColumns * m::kTubeSpacing * 0.5f;
  const float halfDepth = m::kTubeRows * m::kTubeSpacing * 0.5f;
  const float y = m::kLidY + m::kTubeHeight * 0.5f;
  for (int i = 0; i <= m::kTubeColumns; ++i) {
    const float x = -halfWidth + static_cast<float>(i) * m::kTubeSpacing;
    parts.push_back({{x, y, 0.0f}, {m::kTubeWall * 0.5f, m::kTubeHeight * 0.5f, halfDepth}});
  }
  for (int j = 0; j <= m::kTubeRows; ++j) {
    const float z = -halfDepth + static_cast<float>(j) * m::kTubeSpacing;
    parts.push_back({{0.0f, y, z}, {halfWidth, m::kTubeHeight * 0.5f, m::kTubeWall * 0.5f}});
  }
  return kit::StaticParts(scene, nullptr, "Tubos", glm::vec3(0.0f), parts,
                          glm::vec4(0.8f, 0.9f, 1.0f, 0.3f), "bombo");
}

// The lid closing the loading tube `index` (row by row), under `parent`.
SceneObject& BuildLid(Scene& scene, SceneObject* parent, int index) {
  const float half = m::kTubeSpacing * 0.5f - m::kTubeWall * 0.5f;
  return kit::StaticParts(scene, parent, "Tapa" + std::to_string(index),
                          TubeColumn(index % m::kTubeColumns, index / m::kTubeColumns),
                          {{glm::vec3(0.0f, -0.005f, 0.0f), glm::vec3(half, 0.005f, half)}}, kBrass,
                          "bombo");
}

// The extractor's trigger, relative to the extractor: boxes along the bottom of the shell.
std::vector<Part> OutletBand() {
  std::vector<Part> parts;
  const float from = glm::radians(270.0f - m::kOutletBandHalfDegrees);
  const float step = glm::radians(2.0f * m::kOutletBandHalfDegrees) / (m::kOutletBandBoxes - 1);
  const float halfLength = m::kOutletBandRadius * std::tan(step * 0.5f) + 0.002f;
  for (int i = 0; i < m::kOutletBandBoxes; ++i) {
    const float angle = from + step * static_cast<float>(i);
    const glm::vec3 centre =
        glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * m::kOutletBandRadius;
    parts.push_back({centre - m::kExtractorPosition,
                     {m::kOutletBandHalfThickness, halfLength, m::kDrumHalfDepth},
                     AboutZ(angle)});
  }
  return parts;
}

// --- the paddles

// A paddle set on its own hub of `hub` diameter at depth `hubZ`, behind the balls' way along the
// back face: the inner set's hub small and in front of the outer set's large one, so that the
// two sets read as two, each turning its own way.
SceneObject& BuildPaddleSet(Scene& scene, SceneObject& parent, std::string name, int blades,
                            float from, float to, float phase, glm::vec4 color, float hubZ,
                            float hub) {
  SceneObject& set = scene.Create(std::move(name), &parent);
  std::vector<ColliderShape::Child> children;
  for (int i = 0; i < blades; ++i) {
    const float angle =
        phase + 2.0f * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(blades);
    const glm::vec3 centre =
        glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * ((from + to) * 0.5f);
    const glm::vec3 half{(to - from) * 0.5f, m::kBladeThickness * 0.5f, m::kBladeHalfDepth};
    children.push_back({ColliderShape::Box(half), centre, AboutZ(angle)});
    // A blade with a rounded tip: its straight part from the hub and its round edge.
    SceneObject& blade = set.AddChild("pala" + std::to_string(i));
    blade.SetLocalRotation(AboutZ(angle));
    Visual& visual = blade.AddVisual();
    visual.mesh = Visual::Mesh::Box;
    visual.size = {(half.x - half.y * 0.5f) * 2.0f, half.y * 2.0f, half.z * 2.0f};
    visual.color = color;
    blade.SetLocalPosition(centre -
                           glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * half.y * 0.5f);
    Look(blade, "Punta", Visual::Mesh::Cylinder, {half.x - half.y * 0.5f, 0.0f, 0.0f},
         {half.y * 2.0f, half.y * 2.0f, half.z * 2.0f}, color);
    // Seen face on, a blade's front is one flat colour: a raised rib down its middle, lighter,
    // and a darker lip along its edges give it its depth.
    const float front = -half.z - 0.003f;
    Look(blade, "Nervio", Visual::Mesh::Box, {-half.y * 0.25f, 0.0f, front},
         {visual.size.x * 0.86f, half.y * 0.7f, 0.006f}, glm::mix(color, glm::vec4(1.0f), 0.35f));
    for (float side : {-1.0f, 1.0f})
      Look(blade, "Canto", Visual::Mesh::Box, {0.0f, side * half.y * 0.85f, front + 0.001f},
           {visual.size.x, half.y * 0.3f, 0.004f}, glm::mix(color, glm::vec4(0, 0, 0, 1), 0.35f));
    // Its spoke from the hub.
    const glm::vec2 outward(std::cos(angle), std::sin(angle));
    Bar(set, "radio" + std::to_string(i), outward * (hub * 0.45f), outward * (from + 0.01f), hubZ,
        0.014f, kChrome);
  }
  SceneObject& cubo = Look(set, "Cubo", Visual::Mesh::Cylinder, {0.0f, 0.0f, hubZ},
                           {hub, hub, 0.016f}, glm::mix(color, kChrome, 0.3f));
  // Its boss standing out of it towards the eye, and the nut that holds it: a hub, not a disc.
  Look(cubo, "Maza", Visual::Mesh::Cylinder, {0.0f, 0.0f, -0.016f},
       {hub * 0.55f, hub * 0.55f, 0.018f}, kChrome);
  Look(cubo, "Tuerca", Visual::Mesh::Cylinder, {0.0f, 0.0f, -0.028f},
       {hub * 0.22f, hub * 0.22f, 0.01f}, kDarkSteel);
  BodyDesc desc;
  desc.shape = ColliderShape::Compound(std::move(children));
  desc.mass = 10.0f;
  desc.kinematic = true;
  set.AddBody(desc);
  return set;
}

// The inner and the outer paddle set under `palas`.
std::pair<SceneObject*, SceneObject*> BuildPaddleSets(Scene& scene, SceneObject& palas) {
  SceneObject& inner = BuildPaddleSet(scene, palas, "PalaInt", m::kInnerBlades, m::kInnerBladeFrom,
                                      m::kInnerBladeTo, glm::radians(m::kInnerPhaseDegrees),
                                      kPaddleRed, m::kBladeHalfDepth - 0.012f, 0.1f);
  SceneObject& outer = BuildPaddleSet(scene, palas, "PalaExt", m::kOuterBlades, m::kOuterBladeFrom,
                                      m::kOuterBladeTo, glm::radians(m::kOuterPhaseDegrees),
                                      kPaddleBlue, m::kBladeHalfDepth + 0.004f, 0.2f);
  return {&inner, &outer};
}

// A marker riding on a paddle set, tagged "palas" for the turn counter; unseen, since a player
// would take it for a stray ball.
SceneObject& BuildMarker(Scene& scene, SceneObject& set, std::string name, float radius) {
  SceneObject& marker = scene.Create(std::move(name), &set);
  marker.SetTag("palas");
  marker.SetLocalPosition({0.0f, radius, m::kMarkerZ});
  BodyDesc desc;
  desc.shape = ColliderShape::Sphere(m::kMarkerRadius);
  desc.mass = 0.1f;
  desc.kinematic = true;
  marker.AddBody(desc);
  return marker;
}

// --- the ball set

// The ball set: 25 numbered balls standing in the loading tubes on the closed lids, in number
// order: 1 to 10 on the tubes' bottoms, 11 to 20 on the next level, 21 to 25 above them. Every
// draw starts from the same loading; the paddles alone mix the balls.
Template BallSet(std::shared_ptr<PhysicsMaterial> material) {
  return [material](Scene& scene, SceneObject& parent) -> SceneObject& {
    SceneObject& root = scene.Create("Bolas", &parent);
    root.SetTag("bolaPadre");
    constexpr int kTubes = m::kTubeColumns * m::kTubeRows;
    auto clip = scene.GetGame().Audio().LoadClip("sfx/bola");
    for (int place = 0; place < 25; ++place) {
      const int number = place + 1;
      const int tube = place % kTubes, level = place / kTubes;
      glm::vec3 position = TubeColumn(tube % m::kTubeColumns, tube / m::kTubeColumns);
      position.y +=
          m::kBallRadius + 0.006f + static_cast<float>(level) * (m::kBallRadius * 2.0f + 0.004f);
      SceneObject& ball = kit::Ball(scene, root, number, position, material, clip);
      ball.AddComponent<AudioBolas>();
      ball.GetVisual()->shadow = m::kBallRadius * 2.0f;
    }
    return root;
  };
}

// The drum with its two arrangements, the loading tubes and their lids, and the ball set.
void BuildDrumAndLids(Scene& scene, Machine& machine) {
  AudioSystem& audio = scene.GetGame().Audio();
  SceneObject& drum = BuildDrum(scene);
  machine.drum = &drum;
  machine.trigerBombo = &BuildDrumLid(scene);
  machine.trigerBombo->SetActive(false);
  machine.trigerCaen = &BuildFunnel(scene);
  machine.tubos = &BuildTubes(scene);
  machine.aperturaTapas = &drum.AddComponent<AperturaTapas>();
  for (int index = 0; index < AperturaTapas::kLids; ++index)
    machine.tapas[static_cast<std::size_t>(index)] = &BuildLid(scene, nullptr, index);
  machine.tapaSuperior = &kit::StaticParts(
      scene, nullptr, "TapaSuperior", {0.0f, m::kLidY + m::kTubeHeight + 0.005f, 0.0f},
      {{glm::vec3(0.0f),
        {m::kTubeColumns * m::kTubeSpacing * 0.5f, 0.005f, m::kTubeRows * m::kTubeSpacing * 0.5f}}},
      kBrass);
  machine.tapaSuperior->SetActive(false);
  machine.audApertura = &machine.tubos->AddAudio();
  machine.audApertura->SetClip(audio.LoadClip("sfx/tapa"));
  machine.matBolas = std::make_shared<PhysicsMaterial>();
  machine.matBolas->bounciness = 0.0f;
  machine.bolas = BallSet(machine.matBolas);
}

// The two counter-rotating paddle sets, their markers, the turn trigger and their sounds.
void BuildPaddles(Scene& scene, Machine& machine) {
  AudioSystem& audio = scene.GetGame().Audio();
  SceneObject& palas = scene.Create("Palas");
  const auto [palaInt, palaExt] = BuildPaddleSets(scene, palas);
  machine.palaInt = palaInt;
  machine.palaExt = palaExt;
  machine.palaTriInt = &BuildMarker(scene, *palaInt, "PalaTriInt", m::kInnerMarkerAt);
  machine.palaTriExt = &BuildMarker(scene, *palaExt, "PalaTriExt", m::kOuterMarkerAt);
  machine.triggerVueltas =
      &kit::Trigger(scene, nullptr, "TriggerVueltas", m::kTurnTriggerCentre, m::kTurnTriggerHalf);
  machine.vueltasBombo = &machine.triggerVueltas->AddComponent<VueltasBombo>();
  machine.rotarPalas = &palas.AddComponent<RotarPalas>();
  machine.audPalas = &palas.AddAudio();
  machine.audPalas->SetClip(audio.LoadClip("sfx/palas"));
  machine.audPalas->SetLoop(true);
  machine.audBombo = &machine.drum->AddAudio();
  machine.audBombo->SetClip(audio.LoadClip("sfx/bombo"));
  machine.audBombo->SetLoop(true);
}

// The nozzle, round the held ball: a steel mouth under the drum's bottom with a flared lip, the
// ball's lower half in it, on a stem; its carriage behind runs on the rail on two wheels, an arm
// carrying the nozzle, so that the whole slides to the chute and back.
void DrawNozzle(SceneObject& nozzle) {
  const glm::quat upright = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
  const float mouth = m::kBallRadius * 2.8f;
  Look(nozzle, "Boca", Visual::Mesh::Tube, {0.0f, -0.032f, 0.0f}, {mouth, mouth, 0.064f}, kSteel,
       upright);
  Look(nozzle, "Labio", Visual::Mesh::Ring, {0.0f, 0.0f, 0.0f},
       {mouth + 0.03f, mouth + 0.03f, 0.02f}, kChrome, upright);
  Look(nozzle, "Vastago", Visual::Mesh::Cylinder, {0.0f, -0.085f, 0.0f}, {0.05f, 0.05f, 0.05f},
       kDarkSteel, upright);
  const float railZ = 0.11f;
  Look(nozzle, "Carro", Visual::Mesh::Box, {0.0f, -0.035f, railZ - 0.022f}, {0.2f, 0.13f, 0.02f},
       kDarkSteel);
  for (float x : {-0.065f, 0.065f})
    Look(nozzle, "Rueda", Visual::Mesh::Cylinder, {x, 0.031f, railZ}, {0.036f, 0.036f, 0.014f},
         kBrass);
  Look(nozzle, "Brazo", Visual::Mesh::Box, {0.0f, -0.085f, railZ * 0.5f}, {0.03f, 0.03f, railZ},
       kDarkSteel);
}

// The extractor along the bottom of the drum and the nozzle that lifts the held ball out.
void BuildExtractor(Scene& scene, Machine& machine) {
  SceneObject& tobera = scene.Create("Tobera");
  tobera.SetPosition(m::kExtractorPosition);
  SceneObject& toberaMueve = tobera.AddChild("ToberaMueve");
  DrawNozzle(toberaMueve);
  SceneObject& extractor =
      kit::Trigger(scene, nullptr, "SacaBola", m::kExtractorPosition, OutletBand());
  machine.sacaBola = &extractor.AddComponent<SacaBola>();
  machine.toberaAnima = &tobera.AddComponent<ToberaAnima>();
  machine.toberaAnim = &tobera.AddAnimator();
}

// The labels of the rack's places, from `first`, along the upper tier ending at `end`, `y` above
// the tier's floor at the rack's entrance: they fall with the tiers, each at the same height over
// its place, so that no label towards the stop sinks into the shelf under it. Each stands where
// its place's ball comes to rest (the balls, narrower than the tier, lie staggered from wall to
// wall, each a little less than a diameter along from the last), just in front of the balls'
// plane, so that seen from aside a label does not drift off its ball, and in front of the legs.
SceneObject& RackLabels(Scene& scene, std::string name, int first, float endX, float y) {
  SceneObject& row = scene.Create(std::move(name));
  const float slope = -m::kRackDrop / m::kRackLength;
  const float stagger = 2.0f * (m::kChannelHalfWidth - m::kBallRadius);
  const float pitch = std::sqrt(4.0f * m::kBallRadius * m::kBallRadius - stagger * stagger) /
                      std::sqrt(1.0f + slope * slope);
  for (int i = 0; i < 8 && first + i <= 15; ++i) {
    SceneObject& label = row.AddChild(std::to_string(first + i));
    const float x = endX - m::kBallRadius - static_cast<float>(i) * pitch;
    label.SetPosition({x, y + (x - m::kRackFromX) * slope, -0.03f});
    Visual& visual = label.AddVisual();
    visual.label = std::to_string(first + i);
    visual.color = glm::vec4(1.0f);
  }
  return row;
}

// The tray's frame round the two tiers, sloped with them so that it reads as one tray, square
// to the eye, and not as a level box with shelves askew in it: its dark back behind the balls so
// their numbers read, a chrome lip along the front of the upper shelf and at the top, and a post
// at each end.
void DrawTrayFrame(SceneObject& tray) {
  const float from = m::kRackFromX, to = m::kRackFromX + m::kRackLength;
  const float slope = -m::kRackDrop / m::kRackLength;
  const auto at = [&](float x, float y) { return glm::vec2(x, y + (x - from) * slope); };
  const float top = m::kUpperTierY + m::kChannelWallHeight + 0.01f;
  const float bottom = m::kLowerTierY - 0.02f;
  const float middle = (from + to) * 0.5f;
  Look(tray, "Fondo", Visual::Mesh::Box,
       {at(middle, (top + bottom) * 0.5f), m::kChannelHalfWidth + 0.022f},
       {m::kRackLength + 0.04f, top - bottom + 0.04f, 0.02f}, kRackBack, AboutZ(std::atan(slope)));
  // In the plane of the front walls, the upper shelf's under it, so that seen from below (the
  // final framing's camera, upright) a lip lengthens the shelf's edge and hides no more of a
  // ball; the lower shelf's own edge is its lip, clear of the numbers under it.
  const float front = -(m::kChannelHalfWidth + 0.01f);
  for (float y : {top, m::kUpperTierY - 0.027f})
    Bar(tray, "Labio", at(from - 0.012f, y), at(to + 0.012f, y), front, 0.014f, kChrome);
  for (float x : {from - 0.012f, to + 0.012f})
    Bar(tray, "Poste", at(x, bottom), at(x, top) + glm::vec2(0.0f, 0.007f), front, 0.018f, kChrome);
}

// The chute reads as a chute, not a plank: its floor dark steel between glass walls and a round
// chrome rail along the top of each wall. Looks only: the balls roll on its parts as they were.
void DrawChuteTrim(SceneObject& rampa) {
  if (SceneObject* floor = rampa.Find("pieza0")) floor->GetVisual()->color = kDarkSteel;
  // Its side walls glass, like the rack's, so that the floor and a rolling ball show in it.
  for (const char* wall : {"pieza1", "pieza2"})
    if (SceneObject* side = rampa.Find(wall)) {
      side->GetVisual()->color = kRackGlass;
      side->GetVisual()->transparent = true;
    }
  const glm::vec3 along = m::kChuteTo - m::kChuteFrom;
  const glm::vec2 up = glm::normalize(glm::vec2(-along.y, along.x));
  const glm::vec2 from(m::kChuteFrom), to(m::kChuteTo);
  const glm::vec2 top = up * (m::kChannelWallHeight + 0.012f);
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& rail = Bar(rampa, "Barandilla", from + top, to + top,
                            side * (m::kChannelHalfWidth + 0.012f), 0.018f, kChrome);
    rail.GetVisual()->mesh = Visual::Mesh::Cylinder;
    rail.GetVisual()->litAtCorners = false;
    // A cylinder's length runs along its own z: turned to lie along the bar.
    rail.SetLocalRotation(AboutZ(std::atan2(along.y, along.x)) *
                          glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));
    rail.GetVisual()->size = {0.018f, 0.018f, glm::length(to - from)};
  }
}

// The chute from the nozzle and the two-tier rack on its tray: the upper tier's floor is the
// trapdoor, its own object, so the rack's animation can open it; the lower tier is deep enough
// for the falling balls to land in it.
struct Rack {
  SceneObject* chute;
  SceneObject* upper;
};

Rack BuildChuteAndTiers(Scene& scene) {
  std::vector<Part> chute = kit::Channel(m::kChuteFrom, m::kChuteTo, m::kChannelHalfWidth,
                                         m::kChannelWallHeight, true, false);
  SceneObject& rampa =
      kit::StaticParts(scene, nullptr, "Rampa", glm::vec3(0.0f), chute, kChrome, "bombo");
  DrawChuteTrim(rampa);

  const glm::vec3 upperFrom{m::kRackFromX, m::kUpperTierY, 0.0f};
  const glm::vec3 upperTo{m::kRackFromX + m::kRackLength, m::kUpperTierY - m::kRackDrop, 0.0f};
  const glm::vec3 lowerFrom{m::kRackFromX, m::kLowerTierY, 0.0f};
  const glm::vec3 lowerTo{m::kRackFromX + m::kRackLength, m::kLowerTierY - m::kRackDrop, 0.0f};
  auto upper =
      kit::Channel(upperFrom, upperTo, m::kChannelHalfWidth, m::kChannelWallHeight, false, true);
  std::vector<Part> trapdoorParts{upper.front()};
  upper.erase(upper.begin());
  SceneObject& rack =
      kit::StaticParts(scene, nullptr, "Recogedor", glm::vec3(0.0f), upper, kRackGlass, "bombo");
  SceneObject& trapdoor =
      kit::StaticParts(scene, &rack, "Trampilla", glm::vec3(0.0f), trapdoorParts, kBrass, "bombo");
  SceneObject& lower = kit::StaticParts(scene, nullptr, "RecogedorBajo", glm::vec3(0.0f),
                                        kit::Channel(lowerFrom, lowerTo, m::kChannelHalfWidth,
                                                     m::kUpperTierY - m::kLowerTierY, true, true),
                                        kRackGlass, "bombo");
  // The racked balls' shadows lie on the tiers' floors (each channel's first part).
  for (SceneObject* tier : {&trapdoor, &lower})
    if (SceneObject* floor = tier->Find("pieza0")) floor->GetVisual()->takesShadows = true;
  // The lower tier's floor the brass of the trapdoor above it: two shelves alike.
  if (SceneObject* floor = lower.Find("pieza0")) floor->GetVisual()->color = kBrass;
  SceneObject& tray = scene.Create("Bandeja");
  DrawTrayFrame(tray);
  const float foot = m::kFloorY + 0.04f;
  for (float x : {m::kRackFromX + 0.05f, m::kRackFromX + m::kRackLength - 0.05f})
    Bar(tray, "Pata", {x, foot}, {x, m::kLowerTierY - m::kRackDrop - 0.02f}, 0.0f, 0.035f, kChrome);
  const float middle = m::kRackFromX + m::kRackLength * 0.5f;
  Look(tray, "Base", Visual::Mesh::Box, {middle, m::kFloorY + 0.02f, 0.05f},
       {m::kRackLength + 0.16f, 0.04f, 0.36f}, kDarkSteel);
  SceneObject& shadow = tray.AddChild("Sombra");
  shadow.SetLocalPosition({middle, m::kFloorY + 0.3f, 0.0f});
  shadow.AddVisual().shadow = 1.0f;
  return {&rampa, &rack};
}

// The chute and the rack with its collector, its trapdoor's animation and the labels of its
// places.
void BuildRack(Scene& scene, Machine& machine) {
  const Rack built = BuildChuteAndTiers(scene);
  machine.ladoBombo.push_back(built.chute);
  SceneObject& rack = *built.upper;
  const float upperEnd = m::kRackFromX + m::kRackLength;
  SceneObject& collector = kit::Trigger(scene, nullptr, "RecojeBolas", m::kCollectorTriggerCentre,
                                        m::kCollectorTriggerHalf);
  machine.recojeBolas = &collector.AddComponent<RecojeBolas>();
  machine.rackAnim = &rack.AddAnimator();

  machine.canva1_8 = &RackLabels(scene, "Canvas1_8", 1, upperEnd, m::kUpperTierY + 0.14f);
  machine.canva9_15 = &RackLabels(scene, "Canvas9_15", 9, upperEnd, m::kUpperTierY + 0.14f);
  machine.canva1_8Bajo = &RackLabels(scene, "Canvas1_8Bajo", 1, upperEnd, m::kLowerTierY - 0.07f);
  machine.canva9_15->SetActive(false);
  machine.canva1_8Bajo->SetActive(false);
}

// Below everything: the floor and the recovery of escaped balls.
void BuildFloorAndRecovery(Scene& scene, Machine& machine) {
  // The floor's look reaches wider than its collider, to the edges of a phone held upright and of
  // a 21:9 screen (whose picture, fitted into the room the panels leave, shows more of the world
  // at the sides), and no deeper: beyond it the backdrop is the room's back, and a software
  // renderer pays for every pixel of floor it lights.
  SceneObject& floor =
      kit::StaticBody(scene, nullptr, "Suelo", glm::vec3(0.0f, m::kFloorY, 0.0f),
                      {{glm::vec3(0.0f, -0.05f, 0.0f), glm::vec3(4.0f, 0.05f, 4.0f)}});
  Visual& piso =
      *Look(floor, "Piso", Visual::Mesh::Box, {0.0f, -0.05f, -0.25f}, {30.0f, 0.1f, 8.5f}, kFloor)
           .GetVisual();
  piso.takesShadows = true;
  machine.recuperaTarget = &scene.Create("RecuperaTarget");
  machine.recuperaTarget->SetPosition(m::kRecoveryTarget);
  machine.recupereBola =
      &kit::Trigger(scene, nullptr, "RecuperaBola", m::kRecoveryCentre, m::kRecoveryHalf);
  machine.recuperaBola = &machine.recupereBola->AddComponent<RecuperaBola>();
  machine.recupereBola->SetActive(false);
}

}  // namespace

MachinePicture BuildMachinePicture(Scene& scene) {
  MachinePicture picture;
  BuildDrum(scene);
  BuildDrumLid(scene).SetActive(false);
  BuildFunnel(scene);
  BuildTubes(scene);
  for (int index = 0; index < AperturaTapas::kLids; ++index)
    picture.tapas.push_back(
        &BuildLid(scene, &scene.Create("TapaPadre" + std::to_string(index)), index));
  std::tie(picture.palaInt, picture.palaExt) = BuildPaddleSets(scene, scene.Create("Palas"));
  SceneObject& tobera = scene.Create("Tobera");
  tobera.SetPosition(m::kExtractorPosition);
  DrawNozzle(tobera.AddChild("ToberaMueve"));
  BuildChuteAndTiers(scene);
  BuildStand(scene);
  return picture;
}

Machine BuildMachine(Scene& scene) {
  Machine machine;
  BuildDrumAndLids(scene, machine);
  BuildPaddles(scene, machine);
  BuildExtractor(scene, machine);
  BuildRack(scene, machine);
  BuildFloorAndRecovery(scene, machine);
  SceneObject& stand = BuildStand(scene);
  for (SceneObject* part :
       {machine.drum, machine.trigerBombo, machine.trigerCaen, machine.tubos, machine.tapaSuperior,
        machine.palaInt->Parent(), scene.Find("Tobera"), &stand})
    machine.ladoBombo.push_back(part);
  for (SceneObject* lid : machine.tapas) machine.ladoBombo.push_back(lid);
  return machine;
}

}  // namespace bombo
