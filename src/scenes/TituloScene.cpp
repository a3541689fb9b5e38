#include "scenes/TituloScene.h"

#include <memory>
#include <string>

#include "core/Prefs.h"
#include "match/Keys.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Visual.h"
#include "platform/system/ConfigFile.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/UiElement.h"
#include "presentation/Disposicion.h"
#include "presentation/Etiquetas.h"
#include "scenes/JuegoScene.h"
#include "scenes/SceneKit.h"
#include "shell/Inicio.h"

namespace bombo {

namespace {

constexpr glm::vec4 kGlass{0.75f, 0.85f, 1.0f, 0.18f};
constexpr glm::vec4 kBrass{0.86f, 0.70f, 0.30f, 1.0f};
constexpr glm::vec4 kButton{0.95f, 0.78f, 0.20f, 1.0f};

// The title's balls are larger than the drum's: they fill the screen as they drop.
constexpr float kBallRadius = 0.06f;
constexpr float kTrayHalfWidth = 0.62f;
constexpr float kTrayHalfDepth = 0.12f;
constexpr float kTrayFloorY = -0.55f;
constexpr float kLidY = 0.60f;

// The setting that names the promoted application's page; empty offers no button.
constexpr const char* kPromotedAppSetting = "promoted_app.address";

// The room the title stands in: a back wall and a table top, lit like the drum's, large enough
// to fill the view of a phone held upright, whose camera stands further back.
void BuildRoom(Scene& scene) {
  SceneObject& pared = scene.Create("Pared");
  pared.SetPosition({0.0f, 0.15f, 1.2f});
  Visual& wall = pared.AddVisual();
  wall.mesh = Visual::Mesh::Box;
  wall.size = {16.0f, 16.0f, 0.05f};
  wall.color = {0.32f, 0.06f, 0.10f, 1.0f};
  SceneObject& mesa = scene.Create("Mesa");
  mesa.SetPosition({0.0f, kTrayFloorY - 0.07f, -2.4f});
  Visual& table = mesa.AddVisual();
  table.mesh = Visual::Mesh::Box;
  table.size = {16.0f, 0.05f, 7.4f};
  table.color = {0.45f, 0.30f, 0.18f, 1.0f};
}

// A glass tray the intro balls drop into.
void BuildTray(Scene& scene) {
  const float wallHeight = 0.5f, thick = 0.02f;
  const float wallY = kTrayFloorY + wallHeight * 0.5f;
  kit::StaticParts(
      scene, nullptr, "Bandeja", glm::vec3(0.0f),
      {{{0.0f, kTrayFloorY - thick, 0.0f}, {kTrayHalfWidth + thick, thick, kTrayHalfDepth + thick}},
       {{-kTrayHalfWidth - thick, wallY, 0.0f}, {thick, wallHeight * 0.5f, kTrayHalfDepth}},
       {{kTrayHalfWidth + thick, wallY, 0.0f}, {thick, wallHeight * 0.5f, kTrayHalfDepth}},
       {{0.0f, wallY, -kTrayHalfDepth - thick}, {kTrayHalfWidth, wallHeight * 0.5f, thick}},
       {{0.0f, wallY, kTrayHalfDepth + thick}, {kTrayHalfWidth, wallHeight * 0.5f, thick}}},
      kGlass);
}

// The 25 balls, hidden until the intro lets each one drop from its place above the tray.
SceneObject& BuildBalls(Scene& scene) {
  SceneObject& bolas = scene.Create("Bolas");
  auto material = std::make_shared<PhysicsMaterial>();
  material->bounciness = 0.45f;
  auto clip = scene.GetGame().Audio().LoadClip("sfx/bola");
  for (int number = 1; number <= 25; ++number) {
    const int column = (number * 7) % 10;  // a scattered order, so they do not drop in a line
    const int row = (number - 1) / 10;
    SceneObject& ball = scene.Create(std::to_string(number), &bolas);
    ball.SetTag("bola");
    ball.SetPosition({(static_cast<float>(column) - 4.5f) * 0.12f,
                      0.25f + static_cast<float>(row) * 0.15f,
                      static_cast<float>(number % 3 - 1) * 0.04f});
    BodyDesc desc;
    desc.shape = ColliderShape::Sphere(kBallRadius);
    desc.mass = 1.0f;
    desc.material = material;
    desc.continuous = true;
    ball.AddBody(desc);
    ball.AddAudio().SetClip(clip);
    Visual& visual = ball.AddVisual();
    visual.mesh = Visual::Mesh::Sphere;
    visual.size = glm::vec3(kBallRadius * 2.0f);
    visual.color = kit::BallColour(number);
    visual.label = std::to_string(number);
    ball.SetActive(false);
  }
  return bolas;
}

// Ten lids over the tray, each under a parent that carries its opening sound.
std::vector<SceneObject*> BuildLids(Scene& scene) {
  std::vector<SceneObject*> tapas;
  auto clip = scene.GetGame().Audio().LoadClip("sfx/tapa");
  for (int i = 0; i < Inicio::kTapas; ++i) {
    SceneObject& padre = scene.Create("TapaPadre" + std::to_string(i));
    padre.SetPosition({(static_cast<float>(i) - 4.5f) * 0.12f, kLidY, 0.0f});
    padre.AddAudio().SetClip(clip);
    SceneObject& tapa = padre.AddChild("Tapa");
    Visual& visual = tapa.AddVisual();
    visual.mesh = Visual::Mesh::Box;
    visual.size = {0.11f, 0.02f, 0.2f};
    visual.color = kBrass;
    tapas.push_back(&tapa);
  }
  return tapas;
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
  camara.SetPosition({0.0f, 0.15f, -2.3f});

  BuildRoom(scene);
  BuildTray(scene);
  inicio.bolas = &BuildBalls(scene);
  inicio.tapas = BuildLids(scene);

  SceneObject& canvas = scene.Create("Canvas");
  SceneObject& titulo = scene.Create("Titulo", &canvas);
  titulo.SetLocalPosition({960, 115, 0});
  UiElement& texto = titulo.AddUi();
  texto.SetKind(UiKind::Text);
  texto.SetSize({1200, 200});
  texto.SetText("BOMBO");
  texto.SetFontSize(150);
  texto.SetTextColor(glm::vec4(1.0f, 0.85f, 0.25f, 1.0f));

  // Play stands in the open space between the lids and the tray, clear of the balls.
  // The title has no flags of its own: it speaks the language chosen in the game.
  const int idioma = game.GetPrefs().GetInt(keys::IdiomaSelec);
  const auto label = [idioma](Etiqueta etiqueta) {
    return std::string(Etiquetas::Texto(etiqueta, idioma));
  };
  SceneObject& btnPlay =
      kit::Button(scene, canvas, "BtnPlay", {960, 480}, {320, 120}, label(Etiqueta::Jugar), kButton,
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
  // Between the lids and the play control, clear of the title.
  kit::SaveNotice(scene, canvas, {960, 345});
  inicio.abridor = SystemUrlOpener();

  // A phone held upright: the title and the exit at the top, the lids and the tray large in the
  // band below them, Play and the rest where they stand wide, at the bottom.
  auto& disposicion = canvas.AddComponent<Disposicion>();
  for (SceneObject* piece : {&titulo, &btnExit})
    disposicion.piezas.push_back({piece, Disposicion::kArriba, {}});
  disposicion.vistas.push_back({&camara,
                                {-kTrayHalfWidth - 0.04f, kTrayFloorY - 0.06f, -kTrayHalfDepth},
                                {kTrayHalfWidth + 0.04f, kLidY + 0.04f, -kTrayHalfDepth},
                                [](glm::vec4 p) { return glm::vec4(80, p.y + 420, 1840, 380); },
                                glm::vec3(0.0f)});
  disposicion.camara = &camara;
}

}  // namespace bombo
