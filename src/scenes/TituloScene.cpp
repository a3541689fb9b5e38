#include "scenes/TituloScene.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/CameraView.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "platform/system/ConfigFile.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"
#include "presentation/Disposicion.h"
#include "presentation/Etiquetas.h"
#include "scenes/JuegoScene.h"
#include "scenes/Machine.h"
#include "scenes/Measures.h"
#include "scenes/SceneKit.h"
#include "shell/GiroLento.h"
#include "shell/Inicio.h"

namespace bombo {

namespace {

namespace m = measures;

constexpr glm::vec4 kButton{0.95f, 0.78f, 0.20f, 1.0f};

// The setting that names the promoted application's page; empty offers no button.
constexpr const char* kPromotedAppSetting = "promoted_app.address";

// What the title frames of the machine: the whole of it, from the floor to the top of its tubes
// and from the drum's end ring to the rack's base, its front face nearest the eye.
constexpr glm::vec3 kMachineLow{-0.62f, m::kFloorY - 0.04f, -0.2f};
constexpr glm::vec3 kMachineHigh{1.9f, m::kLidY + m::kTubeHeight + 0.04f, -0.2f};
// Where it stands on the reference screen laid out wide: under the title, above Play.
constexpr glm::vec4 kMachineRect{80, 205, 1840, 915};

// The room the machine stands in: a back wall and a floor, large enough to fill the view of a
// phone held upright, whose camera stands further back. The floor takes the machine's shadows
// and is lit at its corners, as the game's is.
void BuildRoom(Scene& scene) {
  SceneObject& pared = scene.Create("Pared");
  pared.SetPosition({0.6f, 0.0f, 1.4f});
  Visual& wall = pared.AddVisual();
  wall.mesh = Visual::Mesh::Box;
  wall.size = {24.0f, 24.0f, 0.05f};
  wall.color = {0.32f, 0.06f, 0.10f, 1.0f};
  wall.litAtCorners = true;
  SceneObject& suelo = scene.Create("Suelo");
  suelo.SetPosition({0.6f, m::kFloorY - 0.05f, -2.6f});
  Visual& floor = suelo.AddVisual();
  floor.mesh = Visual::Mesh::Box;
  floor.size = {24.0f, 0.1f, 8.0f};
  floor.color = {0.45f, 0.30f, 0.18f, 1.0f};
  floor.takesShadows = true;
  floor.litAtCorners = true;
}

// The 25 balls, hidden until the intro lets each one drop into the drum from under its funnel,
// scattered so that they do not drop in a line.
SceneObject& BuildBalls(Scene& scene) {
  SceneObject& bolas = scene.Create("Bolas");
  auto material = std::make_shared<PhysicsMaterial>();
  material->bounciness = 0.45f;
  auto clip = scene.GetGame().Audio().LoadClip("sfx/bola");
  for (int number = 1; number <= 25; ++number) {
    const int column = (number * 7) % 10;
    const int row = (number - 1) / 10;
    const glm::vec3 position{(static_cast<float>(column) - 4.5f) * 0.035f,
                             0.36f - static_cast<float>(row) * 0.09f,
                             static_cast<float>(number % 3 - 1) * 0.05f};
    kit::Ball(scene, bolas, number, position, material, clip).SetActive(false);
  }
  return bolas;
}

// The machine behind the title, its tubes closed by the lids that Play opens, each lid's holder
// carrying its opening sound; its paddle sets turn slowly, their opposite ways.
std::vector<SceneObject*> BuildTitleMachine(Scene& scene) {
  MachinePicture machine = BuildMachinePicture(scene);
  auto clip = scene.GetGame().Audio().LoadClip("sfx/tapa");
  for (SceneObject* tapa : machine.tapas) tapa->Parent()->AddAudio().SetClip(clip);
  machine.palaInt->AddComponent<GiroLento>().gradosPorSegundo = 24.0f;
  machine.palaExt->AddComponent<GiroLento>().gradosPorSegundo = -16.0f;
  return machine.tapas;
}

}  // namespace

void BuildTitulo(Scene& scene) {
  Game& game = scene.GetGame();

  // Created first, so that its first-run defaults are written before anything else starts.
  SceneObject& inicioObject = scene.Create("Inicio");
  auto& inicio = inicioObject.AddComponent<Inicio>();
  inicioObject.AddAudio().SetClip(game.Audio().LoadClip("sfx/intro"));
  inicio.siguienteEscena = kJuego;

  SceneObject& camara = scene.Create("Camara");
  camara.SetPosition(
      CameraView::Framing(kMachineLow, kMachineHigh, kMachineRect, glm::vec2(1920, 1080)));

  BuildRoom(scene);
  inicio.tapas = BuildTitleMachine(scene);
  inicio.bolas = &BuildBalls(scene);

  SceneObject& canvas = scene.Create("Canvas");
  SceneObject& titulo = scene.Create("Titulo", &canvas);
  titulo.SetLocalPosition({960, 115, 0});
  UiElement& texto = titulo.AddUi();
  texto.SetKind(UiKind::Text);
  texto.SetSize({1200, 200});
  texto.SetText("BOMBO");
  texto.SetFontSize(150);
  texto.SetTextColor(glm::vec4(1.0f, 0.85f, 0.25f, 1.0f));

  // Play stands on the floor in front of the machine, clear of it.
  // The title has no flags of its own: it speaks the language chosen in the game.
  const int idioma = game.GetPrefs().GetInt(keys::IdiomaSelec);
  const auto label = [idioma](Etiqueta etiqueta) {
    return std::string(Etiquetas::Texto(etiqueta, idioma));
  };
  SceneObject& btnPlay =
      kit::Button(scene, canvas, "BtnPlay", {960, 985}, {320, 110}, label(Etiqueta::Jugar), kButton,
                  {kit::Call(inicio, &Inicio::BtnInicio)});
  btnPlay.SetActive(false);
  SceneObject& btnExit = kit::Button(scene, canvas, "BtnExit", {1800, 80}, {140, 100}, "»", kButton,
                                     {kit::Call(inicio, &Inicio::BtnExitLevel)});
  btnExit.SetActive(false);
  SceneObject& btnNewApp =
      kit::Button(scene, canvas, "BtnNewApp", {200, 980}, {300, 100}, label(Etiqueta::MasJuegos),
                  kButton, {kit::Call(inicio, &Inicio::BtnNewApp)});
  inicio.btnPlay = &btnPlay;
  inicio.btnExit = &btnExit;
  inicio.btnNewApp = &btnNewApp;

  // The promoted application is a build-time setting; without an https address to open, its
  // button is not offered at all.
  inicio.direccionNewApp = ConfigFile::LoadSettings(game.ResourceDir()).Get(kPromotedAppSetting);
  if (!IsOpenableAddress(inicio.direccionNewApp)) btnNewApp.SetActive(false);
  // Above the play control, over the foot of the machine, clear of the title.
  kit::SaveNotice(scene, canvas, {960, 845});
  inicio.abridor = SystemUrlOpener();

  // The title and the exit keep to the top of the window, Play and the rest to its bottom, and the
  // machine stands as large as it fits between them at every shape. A phone held upright has
  // the title larger and the controls sized in the platform's own units (CSS px on a phone):
  // Play 56 of them tall, the others 48, whatever the phone's density.
  auto& disposicion = canvas.AddComponent<Disposicion>();
  // (As the game's own screen does: a window taller than 1700 units is laid out as that, larger.)
  const auto unit = [&disposicion] {
    const Game& shown = disposicion.GetGame();
    const glm::vec4 p = Disposicion::Pantalla(shown.Screen());
    return std::max(Disposicion::Unidades(shown.Screen(), shown.Density()), (p.w - p.y) / 1700.0f);
  };
  const auto upright = [](float x, float y, float size, bool fromTop) {
    return [=](glm::vec4 p) { return glm::vec3(x, fromTop ? p.y + y : y, size); };
  };
  // A control `tall` units tall, made `made` reference pixels tall, its centre `x` units in from
  // the safe area's left edge (negative: from its right edge; none: in the middle) and `y` units
  // down from its top edge (or up from its bottom edge).
  const auto thumb = [unit](std::optional<float> x, float y, float tall, float made, bool fromTop) {
    return [=](glm::vec4 p) {
      const float u = unit();
      const float across = !x ? (p.x + p.z) * 0.5f : *x >= 0.0f ? p.x + *x * u : p.z + *x * u;
      return glm::vec3(across, fromTop ? p.y + y * u : p.w - y * u, tall * u / made);
    };
  };
  // Wide, each keeps to its corner or edge as made, grown to at least 44 units tall about its
  // outer edges: Play, made 320x110 with 40 reference pixels under it; the exit, 140x100, 50
  // pixels in from the top right corner; the promoted application, 300x100, 50 pixels in from
  // the bottom left corner.
  const auto grown = [unit](float made) { return std::max(1.0f, 44.0f * unit() / made); };
  const auto wideExit = [grown](glm::vec4 p) {
    const float scale = grown(100.0f);
    return glm::vec3(p.z - 50.0f - 70.0f * scale, p.y + 30.0f + 50.0f * scale, scale);
  };
  const auto widePlay = [grown](glm::vec4 p) {
    const float scale = grown(110.0f);
    return glm::vec3(960.0f, p.w - 40.0f - 55.0f * scale, scale);
  };
  const auto wideNewApp = [grown](glm::vec4 p) {
    const float scale = grown(100.0f);
    return glm::vec3(p.x + 50.0f + 150.0f * scale, p.w - 50.0f - 50.0f * scale, scale);
  };
  using D = Disposicion;
  // Upright, Play 56 units tall at the bottom, the promoted application's control above it at the
  // left, the exit in the top right corner.
  disposicion.piezas = {
      {&titulo, D::kArriba, upright(960, 170, 1.5f, true)},
      {&btnExit, D::kArriba | D::kDerecha, thumb(-40, 36, 48, 100, true), false, false, wideExit},
      {&btnPlay, D::kAbajo, thumb(std::nullopt, 52, 56, 110, false), false, false, widePlay},
      {&btnNewApp, D::kIzquierda | D::kAbajo, thumb(82, 116, 48, 100, false), false, false,
       wideNewApp}};
  if (SceneObject* notice = canvas.Find("AvisoGuardado"))
    disposicion.piezas.push_back({notice, D::kAbajo, upright(960, 700, 1.0f, false)});
  const auto machineRect = [unit](glm::vec4 p) {
    const bool tall = p.w - p.y > p.z - p.x;
    return tall ? glm::vec4(60, p.y + 330, 1860, std::min(760.0f, p.w - 92.0f * unit()))
                : glm::vec4(kMachineRect.x, p.y + kMachineRect.y, kMachineRect.z,
                            p.w - (kReferenceHeight - kMachineRect.w));
  };
  disposicion.vistas.push_back(
      {&camara, kMachineLow, kMachineHigh, machineRect, glm::vec3(0.0f), true});
  disposicion.camara = &camara;
}

}  // namespace bombo
