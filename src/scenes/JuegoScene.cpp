#include "scenes/JuegoScene.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/Random.h"
#include "drum/AperturaTapas.h"
#include "drum/AudioBolas.h"
#include "drum/RecojeBolas.h"
#include "drum/RecuperaBola.h"
#include "drum/RotarPalas.h"
#include "drum/SacaBola.h"
#include "drum/VueltasBombo.h"
#include "match/CanvasUI.h"
#include "match/ToberaAnima.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "platform/ui/UiElement.h"
#include "presentation/CamaraMueve.h"
#include "presentation/Etiquetas.h"
#include "presentation/Idioma.h"
#include "presentation/TiraSorteo.h"
#include "results/BoletoFinal.h"
#include "results/BoletoVer.h"
#include "results/Historial.h"
#include "scenes/JuegoShell.h"
#include "scenes/Measures.h"
#include "scenes/SceneKit.h"
#include "scenes/TicketPanels.h"
#include "ticket/Boleto.h"

namespace bombo {

namespace m = medidas;
using kit::Part;

namespace {

constexpr glm::vec4 kGlass{0.75f, 0.85f, 1.0f, 0.18f};
constexpr glm::vec4 kSteel{0.62f, 0.64f, 0.68f, 1.0f};
constexpr glm::vec4 kBrass{0.86f, 0.70f, 0.30f, 1.0f};
constexpr glm::vec4 kPaddleRed{0.80f, 0.16f, 0.14f, 1.0f};
constexpr glm::vec4 kPaddleBlue{0.18f, 0.36f, 0.82f, 1.0f};
// The rack is glass, so the racked balls show through its walls in the final framing.
constexpr glm::vec4 kRackGlass{0.85f, 0.92f, 1.0f, 0.30f};
constexpr glm::vec4 kWood{0.45f, 0.30f, 0.18f, 1.0f};
constexpr glm::vec4 kButton{0.95f, 0.78f, 0.20f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

using kit::Es;

glm::quat AboutZ(float radians) {
  return glm::angleAxis(radians, glm::vec3(0, 0, 1));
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
  SceneObject& drum =
      kit::StaticParts(scene, nullptr, "Bombo", glm::vec3(0.0f), parts, kGlass, "bombo");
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
  return kit::StaticParts(scene, nullptr, "TrigerCaen", glm::vec3(0.0f), parts, kGlass, "bombo");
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

SceneObject& BuildPaddleSet(Scene& scene, SceneObject& parent, std::string name, int blades,
                            float from, float to, float phase, glm::vec4 color) {
  SceneObject& set = scene.Create(std::move(name), &parent);
  std::vector<ColliderShape::Child> children;
  for (int i = 0; i < blades; ++i) {
    const float angle =
        phase + 2.0f * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(blades);
    const glm::vec3 centre =
        glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * ((from + to) * 0.5f);
    const glm::vec3 half{(to - from) * 0.5f, m::kBladeThickness * 0.5f, m::kBladeHalfDepth};
    children.push_back({ColliderShape::Box(half), centre, AboutZ(angle)});
    SceneObject& blade = set.AddChild("pala" + std::to_string(i));
    blade.SetLocalPosition(centre);
    blade.SetLocalRotation(AboutZ(angle));
    Visual& visual = blade.AddVisual();
    visual.mesh = Visual::Mesh::Box;
    visual.size = half * 2.0f;
    visual.color = color;
  }
  BodyDesc desc;
  desc.shape = ColliderShape::Compound(std::move(children));
  desc.mass = 10.0f;
  desc.kinematic = true;
  set.AddBody(desc);
  return set;
}

// A marker riding on a paddle set, tagged "palas" for the turn counter.
SceneObject& BuildMarker(Scene& scene, SceneObject& set, std::string name, float radius) {
  SceneObject& marker = scene.Create(std::move(name), &set);
  marker.SetTag("palas");
  marker.SetLocalPosition({0.0f, radius, m::kMarkerZ});
  BodyDesc desc;
  desc.shape = ColliderShape::Sphere(m::kMarkerRadius);
  desc.mass = 0.1f;
  desc.kinematic = true;
  marker.AddBody(desc);
  Visual& visual = marker.AddVisual();
  visual.mesh = Visual::Mesh::Sphere;
  visual.size = glm::vec3(m::kMarkerRadius * 2.0f);
  visual.color = glm::vec4(1.0f, 0.9f, 0.1f, 1.0f);
  return marker;
}

// --- the ball set

glm::vec4 BallColour(int number) {
  static constexpr glm::vec4 kColours[] = {{0.95f, 0.95f, 0.92f, 1},
                                           {0.98f, 0.80f, 0.15f, 1},
                                           {0.30f, 0.65f, 0.95f, 1},
                                           {0.95f, 0.45f, 0.35f, 1},
                                           {0.45f, 0.85f, 0.45f, 1}};
  return kColours[(number - 1) / 5];
}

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
      SceneObject& ball = scene.Create(std::to_string(number), &root);
      ball.SetTag("bola");
      ball.SetPosition(position);
      BodyDesc desc;
      desc.shape = ColliderShape::Sphere(m::kBallRadius);
      desc.mass = 1.0f;
      desc.material = material;
      desc.continuous = true;
      ball.AddBody(desc);
      ball.AddAudio().SetClip(clip);
      ball.AddComponent<AudioBolas>();
      Visual& visual = ball.AddVisual();
      visual.mesh = Visual::Mesh::Sphere;
      visual.size = glm::vec3(m::kBallRadius * 2.0f);
      visual.color = BallColour(number);
      visual.label = std::to_string(number);
    }
    return root;
  };
}

}  // namespace

void BuildJuego(Scene& scene) {
  Game& game = scene.GetGame();
  AudioSystem& audio = game.Audio();
  game.BeginDraw();  // the scene's first match is a new draw

  // ---- the drum and its two arrangements
  SceneObject& drum = BuildDrum(scene);
  SceneObject& trigerBombo = BuildDrumLid(scene);
  trigerBombo.SetActive(false);
  SceneObject& trigerCaen = BuildFunnel(scene);
  SceneObject& tubos = BuildTubes(scene);

  auto& aperturaTapas = drum.AddComponent<AperturaTapas>();
  for (int row = 0; row < m::kTubeRows; ++row) {
    for (int column = 0; column < m::kTubeColumns; ++column) {
      const int index = row * m::kTubeColumns + column;
      const float half = m::kTubeSpacing * 0.5f - m::kTubeWall * 0.5f;
      aperturaTapas.tapas[static_cast<std::size_t>(index)] = &kit::StaticParts(
          scene, nullptr, "Tapa" + std::to_string(index), TubeColumn(column, row),
          {{glm::vec3(0.0f, -0.005f, 0.0f), glm::vec3(half, 0.005f, half)}}, kBrass, "bombo");
    }
  }
  SceneObject& tapaSuperior = kit::StaticParts(
      scene, nullptr, "TapaSuperior", {0.0f, m::kLidY + m::kTubeHeight + 0.005f, 0.0f},
      {{glm::vec3(0.0f),
        {m::kTubeColumns * m::kTubeSpacing * 0.5f, 0.005f, m::kTubeRows * m::kTubeSpacing * 0.5f}}},
      kBrass);
  tapaSuperior.SetActive(false);
  auto matBolas = std::make_shared<PhysicsMaterial>();
  matBolas->bounciness = 0.0f;

  // ---- the paddles, their markers and the turn trigger
  SceneObject& palas = scene.Create("Palas");
  SceneObject& palaInt =
      BuildPaddleSet(scene, palas, "PalaInt", m::kInnerBlades, m::kInnerBladeFrom, m::kInnerBladeTo,
                     glm::radians(m::kInnerPhaseDegrees), kPaddleRed);
  SceneObject& palaExt =
      BuildPaddleSet(scene, palas, "PalaExt", m::kOuterBlades, m::kOuterBladeFrom, m::kOuterBladeTo,
                     glm::radians(m::kOuterPhaseDegrees), kPaddleBlue);
  SceneObject& palaTriInt = BuildMarker(scene, palaInt, "PalaTriInt", m::kInnerMarkerAt);
  SceneObject& palaTriExt = BuildMarker(scene, palaExt, "PalaTriExt", m::kOuterMarkerAt);
  SceneObject& triggerVueltas =
      kit::Trigger(scene, nullptr, "TriggerVueltas", m::kTurnTriggerCentre, m::kTurnTriggerHalf);
  auto& vueltasBombo = triggerVueltas.AddComponent<VueltasBombo>();
  auto& rotarPalas = palas.AddComponent<RotarPalas>();
  AudioPlayer& audPalas = palas.AddAudio();
  audPalas.SetClip(audio.LoadClip("sfx/palas"));
  audPalas.SetLoop(true);
  AudioPlayer& audBombo = drum.AddAudio();
  audBombo.SetClip(audio.LoadClip("sfx/bombo"));
  audBombo.SetLoop(true);

  // ---- the extractor, the nozzle, the chute and the rack
  SceneObject& tobera = scene.Create("Tobera");
  tobera.SetPosition(m::kExtractorPosition);
  SceneObject& toberaMueve = tobera.AddChild("ToberaMueve");
  {
    Visual& visual = toberaMueve.AddVisual();
    visual.mesh = Visual::Mesh::Tube;
    visual.size = glm::vec3(m::kBallRadius * 2.6f, m::kBallRadius * 2.6f, m::kDrumHalfDepth * 1.2f);
    visual.color = kSteel;
  }
  SceneObject& extractor =
      kit::Trigger(scene, nullptr, "SacaBola", m::kExtractorPosition, OutletBand());
  auto& sacaBola = extractor.AddComponent<SacaBola>();
  auto& toberaAnima = tobera.AddComponent<ToberaAnima>();
  Animator& toberaAnim = tobera.AddAnimator();

  std::vector<Part> chute = kit::Channel(m::kChuteFrom, m::kChuteTo, m::kChannelHalfWidth,
                                         m::kChannelWallHeight, true, false);
  kit::StaticParts(scene, nullptr, "Rampa", glm::vec3(0.0f), chute, kWood, "bombo");

  const glm::vec3 upperFrom{m::kRackFromX, m::kUpperTierY, 0.0f};
  const glm::vec3 upperTo{m::kRackFromX + m::kRackLength, m::kUpperTierY - m::kRackDrop, 0.0f};
  const glm::vec3 lowerFrom{m::kRackFromX, m::kLowerTierY, 0.0f};
  const glm::vec3 lowerTo{m::kRackFromX + m::kRackLength, m::kLowerTierY - m::kRackDrop, 0.0f};
  auto upper =
      kit::Channel(upperFrom, upperTo, m::kChannelHalfWidth, m::kChannelWallHeight, false, true);
  // The upper tier's floor is the trapdoor: its own object, so the rack's animation can open it.
  std::vector<Part> trapdoorParts{upper.front()};
  upper.erase(upper.begin());
  SceneObject& rack =
      kit::StaticParts(scene, nullptr, "Recogedor", glm::vec3(0.0f), upper, kRackGlass, "bombo");
  SceneObject& trapdoor =
      kit::StaticParts(scene, &rack, "Trampilla", glm::vec3(0.0f), trapdoorParts, kBrass, "bombo");
  // The lower tier is deep enough for the falling balls to land in it.
  kit::StaticParts(scene, nullptr, "RecogedorBajo", glm::vec3(0.0f),
                   kit::Channel(lowerFrom, lowerTo, m::kChannelHalfWidth,
                                m::kUpperTierY - m::kLowerTierY, true, true),
                   kRackGlass, "bombo");
  SceneObject& collector = kit::Trigger(scene, nullptr, "RecojeBolas", m::kCollectorTriggerCentre,
                                        m::kCollectorTriggerHalf);
  auto& recojeBolas = collector.AddComponent<RecojeBolas>();
  Animator& rackAnim = rack.AddAnimator();

  // The labels of the rack's places.
  auto labels = [&](std::string name, int first, float y) -> SceneObject& {
    SceneObject& row = scene.Create(std::move(name));
    for (int i = 0; i < 8 && first + i <= 15; ++i) {
      SceneObject& label = row.AddChild(std::to_string(first + i));
      label.SetPosition(
          {upperTo.x - m::kBallRadius - static_cast<float>(i) * 2.0f * m::kBallRadius, y, -0.06f});
      Visual& visual = label.AddVisual();
      visual.label = std::to_string(first + i);
      visual.color = glm::vec4(1.0f);
    }
    return row;
  };
  SceneObject& canva1_8 = labels("Canvas1_8", 1, m::kUpperTierY + 0.12f);
  SceneObject& canva9_15 = labels("Canvas9_15", 9, m::kUpperTierY + 0.12f);
  SceneObject& canva1_8Bajo = labels("Canvas1_8Bajo", 1, m::kLowerTierY - 0.06f);
  canva9_15.SetActive(false);
  canva1_8Bajo.SetActive(false);

  // ---- below everything: the floor and the recovery of escaped balls
  kit::StaticParts(scene, nullptr, "Suelo", glm::vec3(0.0f, m::kFloorY, 0.0f),
                   {{glm::vec3(0.0f, -0.05f, 0.0f), glm::vec3(4.0f, 0.05f, 4.0f)}},
                   glm::vec4(0.2f, 0.2f, 0.22f, 1.0f));
  SceneObject& recuperaTarget = scene.Create("RecuperaTarget");
  recuperaTarget.SetPosition(m::kRecoveryTarget);
  SceneObject& recupereBola =
      kit::Trigger(scene, nullptr, "RecuperaBola", m::kRecoveryCentre, m::kRecoveryHalf);
  auto& recuperaBola = recupereBola.AddComponent<RecuperaBola>();
  recuperaBola.target = &recuperaTarget;
  recupereBola.SetActive(false);

  // ---- the camera
  SceneObject& camaraPadre = scene.Create("CamaraPadre");
  camaraPadre.SetLocalScale(m::kCameraParentScale);
  camaraPadre.SetPosition(m::kRackView - CamaraMueve::kEncuadreFinal * m::kCameraParentScale);
  SceneObject& camara = camaraPadre.AddChild("Camara");
  SceneObject& targetDefecto = scene.Create("TargetDefecto");
  targetDefecto.SetPosition(m::kViewDefault);
  SceneObject& targetCaen = scene.Create("TargetCaen");
  targetCaen.SetPosition(m::kViewFalling);
  SceneObject& targetTobera = scene.Create("TargetTobera");
  targetTobera.SetPosition(m::kViewNozzle);
  SceneObject& targetTobera2 = scene.Create("TargetToberaCam2");
  targetTobera2.SetPosition(m::kViewNozzle2);
  SceneObject& mirarCamara = scene.Create("MirarCamara");
  mirarCamara.SetPosition(m::kRackView);
  auto& camaraMueve = camaraPadre.AddComponent<CamaraMueve>();

  // ---- the 2D interface
  SceneObject& canvas = scene.Create("Canvas");
  auto& canvasUI = canvas.AddComponent<CanvasUI>();
  // The language speaks through a player of its own.
  auto& idioma = scene.Create("Idioma", &canvas).AddComponent<Idioma>();

  TicketPanels ticketPanels = BuildTicketPanels(scene, canvas, canvasUI, idioma);
  auto& ticket = *ticketPanels.boleto;
  SceneObject& boleto = *ticketPanels.panelBoleto;
  SceneObject& btnAlePadre = *ticketPanels.btnAlePadre;

  SceneObject& btnPlay = kit::Button(
      scene, canvas, "BtnPlay", {960, 900}, {320, 120}, Es(Etiqueta::Jugar), kButton,
      {kit::Call(canvasUI, &CanvasUI::CerraBoleto), kit::Call(canvasUI, &CanvasUI::BtnPlay),
       kit::Call(camaraMueve, &CamaraMueve::CamaraTobera)});
  SceneObject& btnManual =
      kit::Button(scene, canvas, "BtnManual", {1740, 960}, {260, 110}, Es(Etiqueta::Manual), kGreen,
                  {kit::Call(canvasUI, &CanvasUI::BtnManual), kit::Call(ticket, &Boleto::BtnBola)});
  SceneObject& imgManual = kit::Panel(scene, canvas, "ImgManual", {1895, 960}, {30, 30}, kGreen);
  SceneObject& btnAuto =
      kit::Button(scene, canvas, "BtnAuto", {1460, 960}, {260, 110}, Es(Etiqueta::Auto), kButton,
                  {kit::Call(canvasUI, &CanvasUI::BtnAuto), kit::Call(ticket, &Boleto::BtnBola)});
  SceneObject& btnAutoOff =
      kit::Button(scene, canvas, "BtnAutoOff", {1460, 960}, {260, 110}, Es(Etiqueta::AutoOff),
                  kButton, {kit::Call(canvasUI, &CanvasUI::BtnAutoOff)});
  SceneObject& btnReinicio =
      kit::Button(scene, canvas, "BtnReinicio", {1170, 960}, {250, 110}, Es(Etiqueta::Reiniciar),
                  kButton, {kit::Call(canvasUI, &CanvasUI::BtnReinicio)});
  SceneObject& btnCamara2 =
      kit::Button(scene, canvas, "BtnCamara2", {920, 960}, {200, 110}, Es(Etiqueta::Camara),
                  kButton, {kit::Call(camaraMueve, &CamaraMueve::TargetCamara2)});
  SceneObject& btnMenu = kit::Button(scene, canvas, "BtnMenu", {1840, 80}, {110, 110},
                                     Es(Etiqueta::Menu), kButton, {});
  SceneObject& btnBanderas =
      kit::Button(scene, canvas, "BtnBanderas", {1700, 80}, {110, 110}, "Idioma", kButton, {});
  SceneObject& btnNuevoJuego = *ticketPanels.btnNuevoJuego;
  for (auto [button, etiqueta] : {std::pair{&btnPlay, Etiqueta::Jugar},
                                  {&btnManual, Etiqueta::Manual},
                                  {&btnAuto, Etiqueta::Auto},
                                  {&btnAutoOff, Etiqueta::AutoOff},
                                  {&btnReinicio, Etiqueta::Reiniciar},
                                  {&btnCamara2, Etiqueta::Camara},
                                  {&btnMenu, Etiqueta::Menu}})
    idioma.Rotular(kit::CaptionOf(*button), etiqueta);
  // The names of the match buttons, long in some languages, at one size that fits them all.
  for (SceneObject* button : {&btnManual, &btnAuto, &btnAutoOff, &btnReinicio, &btnCamara2})
    kit::CaptionOf(*button)->SetFontSize(32);
  for (SceneObject* button : {&btnMenu, &btnBanderas}) kit::CaptionOf(*button)->SetFontSize(28);
  SceneObject& btnSpeed = kit::Button(scene, canvas, "BtnSpeed", {80, 80}, {110, 110}, "", kButton,
                                      {kit::Call(rotarPalas, &RotarPalas::BtnSpeedJuego)});
  SceneObject& texSpeed = kit::Caption(scene, btnSpeed, "2", 48, glm::vec4(0, 0, 0, 1));
  SceneObject& btnVueltas = kit::Button(scene, canvas, "BtnVueltas", {240, 80}, {110, 110}, "",
                                        kButton, {kit::Call(rotarPalas, &RotarPalas::BtnVueltas)});
  SceneObject& texVueltas = kit::Caption(scene, btnVueltas, "0", 48, glm::vec4(0, 0, 0, 1));
  SceneObject& boletoVer = *ticketPanels.panelVer;
  auto& boletoVerComponent = *ticketPanels.boletoVer;
  SceneObject& recupera =
      kit::Panel(scene, canvas, "Recupera", {960, 200}, {400, 80}, glm::vec4(0, 0, 0, 0.5f));
  auto& boletoFinalComponent = *ticketPanels.boletoFinal;

  // The strip of the drawn numbers, in the order they came, under the advert banner.
  SceneObject& tira = kit::Panel(scene, canvas, "TiraSorteo", {960, 100}, {1130, 60},
                                 glm::vec4(0.0f, 0.0f, 0.0f, 0.25f));
  auto& tiraSorteo = tira.AddComponent<TiraSorteo>();
  SceneObject& tituloTira = kit::Panel(scene, tira, "Titulo", {-470, 0}, {170, 50}, glm::vec4(0));
  UiElement& texTituloTira = *kit::Caption(scene, tituloTira, "", 18).Ui();
  idioma.Rotular(&texTituloTira, Etiqueta::Sorteadas);
  for (int i = 0; i < 15; ++i) {
    SceneObject& casilla =
        kit::Panel(scene, tira, "Bola" + std::to_string(i + 1),
                   {-330.0f + static_cast<float>(i) * 56.0f, 0.0f}, {50, 50}, TiraSorteo::kLibre);
    casilla.Ui()->SetSprite("circle");
    tiraSorteo.casillas.push_back(casilla.Ui());
    tiraSorteo.numeros.push_back(kit::Caption(scene, casilla, "", 24, glm::vec4(0, 0, 0, 1)).Ui());
  }
  tiraSorteo.scrSacaBola = &sacaBola;

  // The player's history of draws, beside the final ticket that has each result.
  auto& historial = ticketPanels.boletoFinal->Object().AddComponent<Historial>();
  historial.scrSacaBola = &sacaBola;
  historial.scrBoleto = ticketPanels.boleto;
  historial.scrApuestasPuntos = ticketPanels.puntos;
  historial.scrHistorialVer = ticketPanels.historialVer;
  ticketPanels.boletoFinal->scrHistorial = &historial;

  AudioPlayer& audLindo = canvas.AddAudio();
  audLindo.SetClip(audio.LoadClip("sfx/lindo"));
  AudioPlayer& audApertura = tubos.AddAudio();
  audApertura.SetClip(audio.LoadClip("sfx/tapa"));

  // ---- animations
  // The nozzle: "tobera" lifts the held ball out of the drum within a second; when it goes false
  // the nozzle comes back and, home again, gives the manual buttons back.
  toberaAnim.AddState("Reposo",
                      AnimClip::Tween("Reposo", 0.1f, "ToberaMueve", AnimProperty::LocalPosition,
                                      glm::vec4(0.0f), glm::vec4(0.0f)));
  toberaAnim.AddState("Sube", AnimClip::Tween("Sube", m::kNozzleLiftSeconds, "ToberaMueve",
                                              AnimProperty::LocalPosition, glm::vec4(0.0f),
                                              glm::vec4(m::kNozzleLift, 0.0f)));
  AnimClip vuelve =
      AnimClip::Tween("Vuelve", m::kNozzleReturnSeconds, "ToberaMueve", AnimProperty::LocalPosition,
                      glm::vec4(m::kNozzleLift, 0.0f), glm::vec4(0.0f));
  vuelve.events.push_back(
      {m::kNozzleReturnSeconds, "ActivarBtn", kit::Call(toberaAnima, &ToberaAnima::ActivarBtn)});
  toberaAnim.AddState("Vuelve", std::move(vuelve));
  auto lifted = [](const Animator& a) { return a.GetBool("tobera"); };
  auto lowered = [](const Animator& a) { return !a.GetBool("tobera"); };
  toberaAnim.AddTransition({"Reposo", "Sube", lifted, false});
  toberaAnim.AddTransition({"Vuelve", "Sube", lifted, false});
  toberaAnim.AddTransition({"Sube", "Vuelve", lowered, false});
  toberaAnim.AddTransition({"Vuelve", "Reposo", {}, true});

  // The rack: "recogeBolas" 9 opens the trapdoor; back to 0 closes it.
  rackAnim.AddState("Cerrada", AnimClip::Tween("Cerrada", 0.1f, "Trampilla", AnimProperty::Active,
                                               glm::vec4(1.0f), glm::vec4(1.0f)));
  rackAnim.AddState("Abierta", AnimClip::Tween("Abierta", 0.1f, "Trampilla", AnimProperty::Active,
                                               glm::vec4(0.0f), glm::vec4(0.0f)));
  rackAnim.AddTransition({"Cerrada", "Abierta",
                          [](const Animator& a) { return a.GetInt("recogeBolas") == 9; }, false});
  rackAnim.AddTransition({"Abierta", "Cerrada",
                          [](const Animator& a) { return a.GetInt("recogeBolas") != 9; }, false});
  (void)trapdoor;

  // ---- wiring
  aperturaTapas.trigerCaen = &trigerCaen;
  aperturaTapas.trigerBombo = &trigerBombo;
  aperturaTapas.tubos = &tubos;
  aperturaTapas.matBolas = matBolas;
  aperturaTapas.audApertura = &audApertura;
  aperturaTapas.tapaSuperior = &tapaSuperior;
  aperturaTapas.recupereBola = &recupereBola;

  rotarPalas.scrSacaBola = &sacaBola;
  rotarPalas.triggerVueltas = &triggerVueltas;
  rotarPalas.btnPlay = &btnPlay;
  rotarPalas.mirarCamara = &mirarCamara;
  rotarPalas.palaInt = &palaInt;
  rotarPalas.palaExt = &palaExt;
  rotarPalas.palaTriInt = &palaTriInt;
  rotarPalas.palaTriExt = &palaTriExt;
  rotarPalas.audBombo = &audBombo;
  rotarPalas.audPalas = &audPalas;
  rotarPalas.texSpeed = texSpeed.Ui();
  rotarPalas.texVueltas = texVueltas.Ui();
  vueltasBombo.scrRotarPalas = &rotarPalas;

  sacaBola.unidad = m::kUnit;
  sacaBola.scrRotarPalas = &rotarPalas;
  sacaBola.scrRecojeBolas = &recojeBolas;
  sacaBola.scrBoleto = &ticket;
  sacaBola.scrCamaraMueve = &camaraMueve;
  sacaBola.scrIdioma = &idioma;
  sacaBola.tobera = &toberaAnim;
  toberaAnima.scrCanvasUI = &canvasUI;

  recojeBolas.scrBoleto = &ticket;
  recojeBolas.scrRecuperaBola = &recuperaBola;
  recojeBolas.canva1_8 = &canva1_8;
  recojeBolas.canva9_15 = &canva9_15;
  recojeBolas.canva1_8Bajo = &canva1_8Bajo;
  recojeBolas.scrSacaBola = &sacaBola;
  recojeBolas.aniMi = &rackAnim;

  camaraMueve.scrSacaBola = &sacaBola;
  camaraMueve.scrRotarPalas = &rotarPalas;
  camaraMueve.scrCanvasUI = &canvasUI;
  camaraMueve.scrBoletoFinal = &boletoFinalComponent;
  camaraMueve.camara = &camara;
  camaraMueve.targetDefecto = &targetDefecto;
  camaraMueve.targetTobera = &targetTobera;
  camaraMueve.targetTobera2 = &targetTobera2;
  camaraMueve.targetCaen = &targetCaen;
  camaraMueve.audBombo = &audBombo;

  canvasUI.scrRecojeBolas = &recojeBolas;
  canvasUI.scrSacaBola = &sacaBola;
  canvasUI.scrRotarPalas = &rotarPalas;
  canvasUI.scrAperturaTapas = &aperturaTapas;
  canvasUI.scrBoleto = &ticket;
  canvasUI.scrBoletoFinal = &boletoFinalComponent;
  canvasUI.scrBoletoVer = &boletoVerComponent;
  canvasUI.scrHistorialVer = ticketPanels.historialVer;
  canvasUI.scrCamaraMueve = &camaraMueve;
  canvasUI.prefBolas = BallSet(matBolas);
  canvasUI.btnPlay = &btnPlay;
  canvasUI.boleto = &boleto;
  canvasUI.btnAlePadre = &btnAlePadre;
  canvasUI.audLindo = &audLindo;
  canvasUI.boletoVer = &boletoVer;
  canvasUI.recupera = &recupera;
  canvasUI.imgManualBtn = btnManual.Ui();
  canvasUI.imgManual = imgManual.Ui();
  canvasUI.btnCamara2 = &btnCamara2;
  canvasUI.btnAuto = &btnAuto;
  canvasUI.btnAutoOff = &btnAutoOff;
  canvasUI.btnManual = &btnManual;
  canvasUI.btnReinicio = &btnReinicio;
  canvasUI.btnMenu = &btnMenu;
  canvasUI.btnBanderas = &btnBanderas;
  canvasUI.btnNuevoJuego = &btnNuevoJuego;

  // Last: the captions find the controls above, and the advert page lies over everything.
  BuildJuegoShell(scene, canvas, {idioma, &audBombo, btnMenu, btnBanderas, &ticketPanels.captions});
}

}  // namespace bombo
