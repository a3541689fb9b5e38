#include "scenes/JuegoShell.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/ads/HouseAdService.h"
#include "platform/ads/SceneAdSurface.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/ConfigFile.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"
#include "presentation/AudioBanderas.h"
#include "presentation/AudioBotones.h"
#include "presentation/AudioMenuBtn.h"
#include "presentation/CamaraMueve.h"
#include "presentation/Disposicion.h"
#include "presentation/Etiquetas.h"
#include "presentation/Idioma.h"
#include "presentation/Menu.h"
#include "presentation/PantallaCompleta.h"
#include "scenes/Measures.h"
#include "scenes/SceneKit.h"
#include "shell/AdController.h"
#include "shell/ChequearRed.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Celebracion.h"

namespace bombo {

namespace {

constexpr glm::vec4 kPanel{0.10f, 0.14f, 0.24f, 1.0f};
constexpr glm::vec4 kButton{0.95f, 0.78f, 0.20f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
// The small print of the bottom line: connection, advert status, frame meter.
constexpr glm::vec4 kQuiet{0.75f, 0.78f, 0.85f, 0.6f};

// The flag of each language, by language index.
const std::vector<std::string> kBanderas{"bandera_es", "bandera_en", "bandera_fr", "bandera_pt"};
// The faces of a switch: on, off.
const std::array<std::string, 2> kInterruptor{"interruptor_on", "interruptor_off"};

using kit::Call;
namespace m = measures;

// --- the captions

// Where one translated caption lives: on the ticket's panels, which make their own and hand it
// to the language component, or on a text made here under the control it names. A caption the
// scene lacks goes to a hidden holder, so that the language still has a text to write and nothing
// floats on the screen.
struct CaptionPlace {
  UiElement* Idioma::*field;
  bool onPanels;  // made by the ticket's panels
  const char* parent;
  glm::vec2 centre;
  float fontSize;
};

const CaptionPlace kCaptionPlaces[] = {
    {&Idioma::texVerBoleto, true, "", {}, 0},
    {&Idioma::texBorrar, true, "", {}, 0},
    {&Idioma::texApuestaVer, true, "", {}, 0},
    {&Idioma::texResulVer, true, "", {}, 0},
    {&Idioma::texGuardar, true, "", {}, 0},
    {&Idioma::texApuesta, true, "", {}, 0},
    {&Idioma::texModoAle, true, "", {}, 0},
    {&Idioma::texModoLibre, true, "", {}, 0},
    {&Idioma::texPuntos, true, "", {}, 0},
    {&Idioma::texApuestas, true, "", {}, 0},
    {&Idioma::texEstadis, true, "", {}, 0},
    {&Idioma::texPremio, true, "", {}, 0},
    {&Idioma::texAcierPremio, true, "", {}, 0},
    {&Idioma::texAcierGano, true, "", {}, 0},
    {&Idioma::texAcierPunto, true, "", {}, 0},
    {&Idioma::texAvisoPubli, true, "", {}, 0},
    {&Idioma::texNoPremio, true, "", {}, 0},
    // The names of the speed and turns buttons, under each.
    {&Idioma::texVueltas, false, "Canvas/BtnVueltas", {0, 78}, 20},
    {&Idioma::texSpeed, false, "Canvas/BtnSpeed", {0, 78}, 20},
};

void PlaceCaptions(Scene& scene, SceneObject& canvas, Idioma& idioma) {
  SceneObject* holder = nullptr;
  for (const CaptionPlace& place : kCaptionPlaces) {
    UiElement* text = place.onPanels ? idioma.*place.field : nullptr;
    if (!text) {
      SceneObject* parent = *place.parent ? scene.Find(place.parent) : nullptr;
      if (!parent) {
        if (!holder) {
          holder = &scene.Create("TextosSinPanel", &canvas);
          holder->SetActive(false);
        }
        parent = holder;
      }
      text = kit::Text(scene, *parent, "Nombre", place.centre, {136, place.fontSize * 1.5f}, "",
                       place.fontSize)
                 .Ui();
    }
    idioma.*place.field = text;
  }
}

// --- sliding panels

// The moves of a panel between its place in and out, driven by a bool. A panel that hides when
// in is animated from a holder above it, which stays shown so that its animator keeps running.
struct Slide {
  std::string flag;
  glm::vec3 in;
  glm::vec3 out;
  float inScale = 1.0f;
  bool hiddenIn = false;
  float seconds = 0.35f;
  std::vector<AnimEvent> goingOut;  // events of the move out
  std::vector<AnimEvent> goingIn;   // events of the move in
};

AnimClip Hold(std::string name, const std::string& target, const Slide& slide, bool out) {
  const glm::vec4 place{out ? slide.out : slide.in, 0.0f};
  AnimClip clip =
      AnimClip::Tween(std::move(name), 0.1f, target, AnimProperty::LocalPosition, place, place);
  if (slide.hiddenIn) {
    const glm::vec4 shown{out ? 1.0f : 0.0f};
    clip.tracks.push_back({target, AnimProperty::Active, {{0.0f, shown}, {0.1f, shown}}});
  }
  return clip;
}

AnimClip Move(std::string name, const std::string& target, const Slide& slide, bool outwards) {
  const glm::vec4 in{slide.in, 0.0f}, out{slide.out, 0.0f};
  const glm::vec4 small{slide.inScale}, full{1.0f};
  const float end = slide.seconds;
  AnimClip clip = AnimClip::Tween(std::move(name), end, target, AnimProperty::LocalPosition,
                                  outwards ? in : out, outwards ? out : in);
  clip.tracks.push_back({target,
                         AnimProperty::LocalScale,
                         {{0.0f, outwards ? small : full}, {end, outwards ? full : small}}});
  if (slide.hiddenIn)
    clip.tracks.push_back(
        {target, AnimProperty::Active, {{0.0f, glm::vec4(1.0f)}, {end, glm::vec4(1.0f)}}});
  clip.events = outwards ? slide.goingOut : slide.goingIn;
  return clip;
}

// Animates `panel` from the animator of `holder` (the panel itself, or an object above it).
Animator& SlidingPanel(SceneObject& holder, SceneObject& panel, const Slide& slide) {
  const std::string target = &holder == &panel ? "" : panel.Name();
  panel.SetLocalPosition(slide.in);
  panel.SetLocalScale(slide.inScale);
  if (slide.hiddenIn) panel.SetActive(false);
  Animator& anim = holder.AddAnimator();
  anim.AddState("Dentro", Hold("Dentro", target, slide, false));
  anim.AddState("Saliendo", Move("Saliendo", target, slide, true));
  anim.AddState("Fuera", Hold("Fuera", target, slide, true));
  anim.AddState("Entrando", Move("Entrando", target, slide, false));
  const std::string flag = slide.flag;
  auto shown = [flag](const Animator& a) { return a.GetBool(flag); };
  auto hidden = [flag](const Animator& a) { return !a.GetBool(flag); };
  anim.AddTransition({"Dentro", "Saliendo", shown, false});
  anim.AddTransition({"Saliendo", "Entrando", hidden, false});
  anim.AddTransition({"Saliendo", "Fuera", {}, true});
  anim.AddTransition({"Fuera", "Entrando", hidden, false});
  anim.AddTransition({"Entrando", "Saliendo", shown, false});
  anim.AddTransition({"Entrando", "Dentro", {}, true});
  return anim;
}

// A panel of the four flags, each choosing its language, under a holder that carries its
// animation and its sounds. Out it grows from `in` (its language button) to `out`; back in it
// shrinks into the button and hides.
Animator& FlagPanel(Scene& scene, SceneObject& parent, std::string name, std::string flag,
                    glm::vec3 in, glm::vec3 out, bool column, Idioma& idioma, AudioBotones& click) {
  SceneObject& holder = scene.Create(std::move(name), &parent);
  const glm::vec2 size = column ? glm::vec2(130, 330) : glm::vec2(470, 100);
  SceneObject& panel = kit::Panel(scene, holder, "Panel", {0, 0}, size, kPanel, true);
  for (int i = 0; i < Idioma::kIdiomas; ++i) {
    const float along = (static_cast<float>(i) - 1.5f) * (column ? 78.0f : 112.0f);
    SceneObject& button = kit::Button(
        scene, panel, "Bandera" + std::to_string(i),
        column ? glm::vec2(0, along) : glm::vec2(along, 0), {96, 64}, "", kWhite,
        {[&idioma, i] { idioma.SelecIdioma(i); }, Call(click, &AudioBotones::BtnAudio)});
    button.Ui()->SetSprite(kBanderas[static_cast<std::size_t>(i)]);
  }
  auto& sounds = holder.AddComponent<AudioBanderas>();
  holder.AddAudio();
  AudioSystem& audio = scene.GetGame().Audio();
  sounds.cliAudio = {audio.LoadClip("sfx/bandera_lanza"), audio.LoadClip("sfx/bandera_agranda"),
                     audio.LoadClip("sfx/bandera_encoje")};
  Slide slide;
  slide.flag = std::move(flag);
  slide.in = in;
  slide.out = out;
  slide.inScale = 0.2f;
  slide.hiddenIn = true;
  slide.goingOut = {{0.0f, "CargaVolumen", Call(sounds, &AudioBanderas::CargaVolumen)},
                    {0.0f, "AudioLanza", Call(sounds, &AudioBanderas::AudioLanza)},
                    {slide.seconds, "AudioAgranda", Call(sounds, &AudioBanderas::AudioAgranda)}};
  slide.goingIn = {{0.0f, "CargaVolumen", Call(sounds, &AudioBanderas::CargaVolumen)},
                   {0.0f, "AudioEncoje", Call(sounds, &AudioBanderas::AudioEncoje)}};
  return SlidingPanel(holder, panel, slide);
}

// --- the settings menu

// A switch: a button showing its face, with its label beside it (a long label a little smaller
// and reaching further left, clear of the panel's edge).
SceneObject& Switch(Scene& scene, SceneObject& menu, std::string name, Etiqueta label, float y,
                    Idioma& idioma, std::vector<std::function<void()>> handlers,
                    bool longLabel = false) {
  const glm::vec2 at = longLabel ? glm::vec2(-115, y) : glm::vec2(-110, y);
  const glm::vec2 size = longLabel ? glm::vec2(290, 60) : glm::vec2(260, 60);
  idioma.Rotular(kit::Text(scene, menu, name + "Nombre", at, size, "", longLabel ? 30 : 34).Ui(),
                 label);
  SceneObject& button = kit::Button(scene, menu, std::move(name), {150, y}, {130, 64}, "", kWhite,
                                    std::move(handlers));
  button.Ui()->SetSprite(kInterruptor[0]);
  return button;
}

// A volume slider with its fill bar; returns the slider.
SceneObject& VolumeSlider(Scene& scene, SceneObject& menu, std::string name, Etiqueta label,
                          float y, Idioma& idioma) {
  idioma.Rotular(kit::Text(scene, menu, name + "Nombre", {0, y - 45}, {420, 40}, "", 28).Ui(),
                 label);
  SceneObject& slider =
      kit::Panel(scene, menu, std::move(name), {0, y}, {420, 40}, glm::vec4(0.3f, 0.3f, 0.35f, 1));
  slider.Ui()->SetKind(UiKind::Slider);
  slider.Ui()->SetInteractable(true);
  kit::Panel(scene, slider, "Relleno", {0, 0}, {420, 40}, glm::vec4(0.2f, 0.8f, 0.3f, 1));
  return slider;
}

// The layout at every window shape. Wide, each piece keeps to its edges of the window: the ticket
// and the advert controls to the left, the statistics, the menu and the match buttons to the
// right, the top row to the top, the bottom row to the bottom; the machine's picture is fitted
// into the room they leave, above the match buttons and clear of the ticket, and the final
// framing shows the rack on its legs between the parked ticket and the statistics, under the
// prize. Upright, the screen is laid out for a phone held in one hand: the top row and the strip
// of drawn numbers large at the top, the machine in the band below them, the ticket across the
// width under it, and the controls at the bottom, large enough for a thumb; at the end the
// prize and its headline under the strip, the rack below them, the parked ticket and the
// statistics side by side.
// Each viewpoint shows upright what it shows wide: the whole machine from the default view, the
// tubes and the top of the drum while the balls fall, the drum with the nozzle, the chute and
// the rack during the draw, and the rack in the final framing.
void LayOut(Scene& scene, SceneObject& canvas) {
  using D = Disposicion;
  auto& disposicion = canvas.AddComponent<Disposicion>();
  // Adds the piece when the scene has it, and gives it back to set more of it.
  const auto piece = [&](const char* name, unsigned edges, auto upright) -> D::Pieza* {
    SceneObject* object = canvas.Find(name);
    if (!object) return nullptr;
    disposicion.piezas.push_back({object, edges, upright});
    return &disposicion.piezas.back();
  };
  // Upright, places and sizes are in the platform's own units (CSS px on a phone), so that every
  // control is a thumb's size at the phone's real metrics; a window taller than 1700 units is
  // laid out as that, larger.
  const auto unit = [&disposicion] {
    const Game& game = disposicion.GetGame();
    const glm::vec4 p = Disposicion::Pantalla(game.Screen());
    return std::max(Disposicion::Unidades(game.Screen(), game.Density()), (p.w - p.y) / 1700.0f);
  };
  // A control made `made` reference pixels tall, upright `tall` units tall with its centre `x`
  // units in from the safe area's left edge (negative: from its right edge) and `y` units down
  // from its top edge (negative: up from its bottom edge).
  const auto thumb = [unit](float x, float y, float tall, float made) {
    return [=](glm::vec4 p) {
      const float u = unit();
      return glm::vec3(x >= 0.0f ? p.x + x * u : p.z + x * u, y >= 0.0f ? p.y + y * u : p.w + y * u,
                       tall * u / made);
    };
  };
  // How far the pieces over the bottom rows stand higher than they were made to stand: the two
  // rows of thumb-sized controls and the status line under them take the bottom 122 units, where they were made to take 375
  // reference pixels.
  const auto lift = [unit](glm::vec4 p) { return 122.0f * unit() + 10.0f - 375.0f + (1080.0f - p.w); };
  const auto atBottom = [lift](float x, float y, float size) {
    return [=](glm::vec4 p) { return glm::vec3(x, y - lift(p), size); };
  };
  const std::function<glm::vec3(glm::vec4)> byEdges;
  // The top row: speed and turns at the left with their names under them, the languages and the
  // menu at the right, 48 units square.
  piece("BtnSpeed", D::kIzquierda | D::kArriba, thumb(42, 30, 48, 110));
  piece("BtnVueltas", D::kIzquierda | D::kArriba, thumb(127, 30, 48, 110));
  piece("BtnBanderas", D::kDerecha | D::kArriba, thumb(-108, 30, 48, 110));
  piece("BtnMenu", D::kDerecha | D::kArriba, thumb(-40, 30, 48, 110));
  for (const char* name : {"BtnSpeed/Nombre", "BtnVueltas/Nombre"})
    piece(name, 0, [](glm::vec4) { return glm::vec3(0.0f, 76.0f, 1.4f); });
  // The language panel drops from its button wherever the button stands (it grows out of the
  // button's place as made), its flags (made 64 reference pixels tall) a thumb's size: 48 units
  // upright, at least 44 wide.
  if (SceneObject* button = canvas.Find("BtnBanderas")) {
    const glm::vec2 made(button->LocalPosition());
    const auto flags = [button, made, unit](float tall, float least) {
      return [=](glm::vec4) {
        const float scale = std::max(least, tall * unit() / 64.0f);
        return glm::vec3(glm::vec2(button->LocalPosition()) - scale * made, scale);
      };
    };
    piece("Banderas", D::kDerecha | D::kArriba, flags(48.0f, 0.0f))->apaisada = flags(44.0f, 1.0f);
  }
  // Under the top row, the advert banner across the width, and under it the strip of drawn
  // numbers; under them, the row of the notice that nothing is being saved, over the room's wall
  // above the machine. Each stands by where the one above it ends.
  // The banner as wide as the screen, at most 24 units tall.
  const auto bannerScale = [unit](glm::vec4 p) {
    return std::min((p.z - p.x - 16.0f * unit()) / 728.0f, 24.0f * unit() / 52.0f);
  };
  const auto stripTop = [unit, bannerScale](glm::vec4 p) {
    return p.y + 86.0f * unit() + 52.0f * bannerScale(p) + 4.0f * unit();
  };
  const auto stripScale = [unit](glm::vec4 p) { return (p.z - p.x - 12.0f * unit()) / 1130.0f; };
  const auto stripBottom = [stripTop, stripScale](glm::vec4 p) {
    return stripTop(p) + 60.0f * stripScale(p);
  };
  const auto noticeRow = [unit, stripBottom](glm::vec4 p) {
    return stripBottom(p) + 6.0f * unit();  // the notice's top; it is 34 units tall
  };
  piece("AnuncioBanner", D::kArriba, [unit, bannerScale](glm::vec4 p) {
    const float scale = bannerScale(p);
    return glm::vec3((p.x + p.z) * 0.5f, p.y + 86.0f * unit() + 26.0f * scale, scale);
  });
  piece("TiraSorteo", D::kArriba, [stripTop, stripScale](glm::vec4 p) {
    const float scale = stripScale(p);
    return glm::vec3((p.x + p.z) * 0.5f, stripTop(p) + 30.0f * scale, scale);
  });
  piece("Recupera", D::kArriba, byEdges);
  // The prize, its headline above it: wide over the rack's place in the final framing, upright
  // under the strip, over the rack.
  piece("Premios", D::kArriba,
        [stripBottom](glm::vec4 p) { return glm::vec3(960.0f, stripBottom(p) + 280.0f, 1.5f); });
  // The ticket large in the middle while it is marked, parked beside the statistics, over the
  // bottom rows.
  piece("TargetCen", D::kIzquierda, atBottom(960, 55, 1.95f));
  piece("TargetIzq", D::kIzquierda, atBottom(656, 100, 2.1f));
  if (SceneObject* results = canvas.Find("BoletoFinal"))
    if (SceneObject* sheet = results->Find("Tablero"))
      disposicion.piezas.push_back({sheet, D::kDerecha, atBottom(1485, 155, 1.35f)});
  // Upright, the history and the saved ticket open as sheets over the machine, as large as the
  // room between the strip and the ticket lets them be, clear of the ticket and its Play.
  const auto sheetScale = [unit, stripBottom, lift](glm::vec4 p, glm::vec2 made) {
    const float u = unit();
    const float top = stripBottom(p) + 8.0f * u, bottom = 55.0f - lift(p) - 640.0f - 8.0f * u;
    return std::min((p.z - p.x - 16.0f * u) / made.x, (bottom - top) / made.y);
  };
  const auto sheet = [unit, sheetScale, lift](glm::vec2 made) {
    return [=](glm::vec4 p) {
      const float scale = sheetScale(p, made);
      const float bottom = 55.0f - lift(p) - 640.0f - 8.0f * unit();
      return glm::vec3((p.x + p.z) * 0.5f, bottom - made.y * scale * 0.5f, scale);
    };
  };
  // Each sheet's close control, 48 units square at its top right corner: on the sheet's own
  // margin (the saved ticket's), or over the sheet where its top row is full (the history's).
  const auto close = [unit, sheetScale](glm::vec2 made, float side, bool above) {
    return [=](glm::vec4 p) {
      const float scale = sheetScale(p, made), half = 24.0f * unit() / scale;
      const float y = above ? -made.y * 0.5f - half - 4.0f * unit() / scale
                            : -made.y * 0.5f + half + 8.0f;
      return glm::vec3(made.x * 0.5f - half - 8.0f, y, 2.0f * half / side);
    };
  };
  // Wide, the panels keep their place and size; where a thumb's 44 units are more than a close
  // control was made (56 reference pixels square), it grows to them and stands out beside the
  // panel's top right corner, over none of the panel's headings.
  const auto wideClose = [unit](const SceneObject& control, glm::vec2 made) {
    const glm::vec2 at(control.LocalPosition());
    return [=](glm::vec4) {
      const float scale = 44.0f * unit() / 56.0f;
      if (scale <= 1.0f) return glm::vec3(at, 1.0f);
      const float half = 28.0f * scale;
      return glm::vec3(made.x * 0.5f + 8.0f + half, -made.y * 0.5f + half, scale);
    };
  };
  piece("HistorialVer", 0, sheet({1480.0f, 660.0f}));
  if (D::Pieza* control = piece("HistorialVer/BtnCerrar", 0, close({1480.0f, 660.0f}, 56.0f, true)))
    control->apaisada = wideClose(*control->objeto, {1480.0f, 660.0f});
  piece("BoletoVer", 0, sheet({760.0f, 680.0f}));
  if (D::Pieza* control = piece("BoletoVer/BtnCerrar", 0, close({760.0f, 680.0f}, 56.0f, false)))
    control->apaisada = wideClose(*control->objeto, {760.0f, 680.0f});
  // The two bottom rows, a thumb's size: the advert controls, the history, the second view and
  // the restart; under the thumb the saved ticket, Auto and Manual (or a new game), where Play
  // stands before the match. Wide, the match buttons keep to the right and Play stands on the
  // left, where the ticket then stands.
  // (Wide, the advert's control and the saved ticket's under it keep their size: they stand under
  // the ticket.)
  piece("BtnCartelPubli", D::kIzquierda | D::kAbajo, thumb(49, -96, 44, 80));
  disposicion.piezas.back().fija = true;
  piece("BtnHistorial", D::kIzquierda | D::kAbajo, thumb(124, -96, 44, 90));
  piece("BtnHistorial/Text", 0, [](glm::vec4) { return glm::vec3(0.0f, 0.0f, 1.25f); });
  piece("BtnCamara2", D::kDerecha | D::kAbajo, thumb(-162, -96, 44, 110));
  piece("BtnReinicio", D::kDerecha | D::kAbajo, thumb(-58, -96, 44, 110));
  disposicion.filaAviso = [unit, noticeRow](glm::vec4 p) {
    return glm::vec4(p.x + 8.0f * unit(), noticeRow(p), p.z - 8.0f * unit(),
                     noticeRow(p) + 34.0f * unit());
  };
  piece("AvisoGuardado", D::kAbajo, [unit, noticeRow](glm::vec4 p) {
    return glm::vec3((p.x + p.z) * 0.5f, noticeRow(p) + 17.0f * unit(), 34.0f * unit() / 90.0f);
  });
  piece("BtnVerBoleto", D::kIzquierda | D::kAbajo, thumb(48, -42, 48, 90));
  disposicion.piezas.back().fija = true;
  piece("BtnPlay", D::kIzquierda, thumb(-65, -42, 48, 120));
  piece("BtnAuto", D::kDerecha | D::kAbajo, thumb(-198, -42, 48, 110));
  piece("BtnAutoOff", D::kDerecha | D::kAbajo, thumb(-198, -42, 48, 110));
  for (const char* last : {"BtnManual", "BtnNuevoJuego", "BtnGameOver"})
    piece(last, D::kDerecha | D::kAbajo, thumb(-65, -42, 48, 110));
  piece("ImgManual", D::kDerecha | D::kAbajo, thumb(-131.5f, -42, 12, 30));
  // The status line under the rows, its texts (made 14 reference pixels) 12 units high, the
  // least a player reads: the connection at the left, the advert's state at the right, each
  // centred in its box (152 and 222 reference pixels wide, 19 high). The frame meter is the
  // developer's, kept small out of their way.
  const auto status = [unit](float fromLeft, float fromRight, float size) {
    return [=](glm::vec4 p) {
      const float u = unit();
      const float x = fromLeft >= 0.0f ? p.x + fromLeft * u : p.z - fromRight * u;
      return glm::vec3(x, p.w - 9.5f * u, size * u);
    };
  };
  piece("TextoConexion", D::kIzquierda | D::kAbajo, status(73, 0, 12.0f / 14.0f));
  piece("TextoEstado", D::kAbajo, status(-1, 103, 12.0f / 14.0f));
  piece("Fps", D::kDerecha | D::kAbajo, status(-1, 29, 0.3f));
  // The advert's page takes every press in the window while it is up, whatever its shape; its
  // close control (made 110 reference pixels square) stands at the safe area's right edge just
  // under the top row, clear of the menu's button it would stand over in the corner: 48 units
  // upright, at least 44 wide.
  if (SceneObject* page = canvas.Find("AnuncioPantalla")) {
    disposicion.piezas.push_back({page, 0, byEdges, true});
    const auto under = [page, unit](float side, float least, auto topRowEnd) {
      return [=](glm::vec4 p) {
        const float u = unit(), scale = std::max(least, side * u / 110.0f);
        const float half = 55.0f * scale, inset = std::max(80.0f, half + 8.0f * u);
        const glm::vec2 centre(page->LocalPosition());
        return glm::vec3(glm::vec2(p.z - inset, topRowEnd(p) + 8.0f * u + half) - centre, scale);
      };
    };
    const auto uprightRowEnd = [unit](glm::vec4 p) { return p.y + 54.0f * unit(); };
    // Wide, the top row's buttons (made 110 reference pixels tall, 25 from the top) grow as the
    // controls do.
    const auto wideRowEnd = [&disposicion](glm::vec4 p) {
      return p.y + 135.0f * disposicion.Crece();
    };
    if (D::Pieza* control =
            piece("AnuncioPantalla/BtnCerrar", 0, under(48.0f, 0.0f, uprightRowEnd)))
      control->apaisada = under(44.0f, 1.0f, wideRowEnd);
  }

  // Wide: the machine as the nozzle view frames it on the reference screen, and the room left
  // of it between the ticket marked at its largest, the top row and the match buttons.
  // On a phone on its side the controls grow to a thumb's size (the match buttons, 110 reference
  // pixels tall, are the smallest of them), and the room above the match buttons and under the
  // top row shrinks with them.
  disposicion.botonApaisado = 110.0f;
  disposicion.cuadro = {918.0f, 23.0f, 1927.0f, 1023.0f};
  disposicion.hueco = [&disposicion](glm::vec4 p) {
    const float f = disposicion.Crece();
    return glm::vec4(p.x + 930.0f, p.y + 150.0f * f, p.z - 15.0f, p.w - 190.0f * f);
  };

  // Upright, the band between the strip and the ticket, as tall as what it shows needs at the
  // band's width: it stands on the ticket, and a tall phone has the empty part above, where the
  // backdrop is the room's wall, not between the machine and the ticket. Its foot, where the
  // machine stands on the floor, lies below the screen's middle: the camera looks level, so a
  // floor drawn higher up would be seen from under it.
  const auto band = [unit, lift, noticeRow](float margin, glm::vec2 shown, float foot) {
    return [=](glm::vec4 p) {
      const float left = 40.0f + margin, right = 1880.0f - margin, bottom = foot - lift(p);
      const float tall = (right - left) * shown.y / shown.x;
      const float top = noticeRow(p) + 40.0f * unit();
      return glm::vec4(left, std::max(top + margin, bottom - tall), right, bottom);
    };
  };
  const float front = -(m::kDrumHalfDepth + m::kPlateThickness);
  const float rim = m::kDrumRadius + m::kShellThickness;
  const glm::vec3 machineLow{-rim - 0.08f, m::kFloorY, front};
  const glm::vec3 machineHigh{m::kRackFromX + m::kRackLength + 0.06f,
                              m::kLidY + m::kTubeHeight + 0.04f, front};
  const auto view = [&](const char* name, glm::vec3 low, glm::vec3 high, float margin) {
    if (SceneObject* point = scene.Find(name))
      disposicion.vistas.push_back(
          {point, low, high, band(margin, glm::vec2(high - low), -575.0f), glm::vec3(0.0f)});
  };
  // Each viewpoint stands apart from the others (the camera resting at one moves with it), so the
  // default view keeps a margin the nozzle view does not.
  view("TargetDefecto", machineLow, machineHigh, 40.0f);
  view("TargetCaen", {-rim, 0.0f, front}, {rim, machineHigh.y, front}, 60.0f);
  view("TargetTobera", machineLow, {machineHigh.x, m::kLidY, front}, 0.0f);
  view("TargetToberaCam2", machineLow, {machineHigh.x, m::kLidY, front}, 60.0f);
  // The final framing at every shape: the rack on its legs, as large as it fits between the
  // parked ticket and the statistics, under the prize and over the match buttons; upright, in
  // the band between the prize and the panels, its two tiers level with the eye (the horizon):
  // seen from lower down, the upper tier's balls would hide behind their shelf and the lower
  // tier's glass. Every upright viewpoint's eye looks level at that height, a little above the
  // drum's axis in the machine's views, so the drum shows one rim, not its inside.
  if (SceneObject* parent = scene.Find("CamaraPadre")) {
    const glm::vec3 rackLow{m::kRackFromX - 0.05f, m::kFloorY, front};
    const glm::vec3 rackHigh{m::kRackFromX + m::kRackLength + 0.06f, m::kUpperTierY + 0.19f, front};
    // Between the tiers' numbers: the lower tier's labels and the upper tier's.
    const float tiersMiddle = (m::kLowerTierY - 0.15f + rackHigh.y) * 0.5f;
    const auto uprightBand = [stripBottom, lift](glm::vec4 p) {
      return glm::vec2(stripBottom(p) + 432.0f, -340.0f - lift(p));
    };
    const auto horizon = [=](glm::vec4 p) {
      const glm::vec2 band = uprightBand(p);
      return band.x + (band.y - band.x) * (rackHigh.y - tiersMiddle) / (rackHigh.y - rackLow.y);
    };
    disposicion.horizonte = horizon;
    const auto rack = [&disposicion, uprightBand, horizon, rackLow, rackHigh,
                       tiersMiddle](glm::vec4 p) {
      if (p.w - p.y >= 1.5f * (p.z - p.x)) {
        const glm::vec2 band = uprightBand(p);
        const float level = horizon(p);
        const float scale = std::min(1840.0f / (rackHigh.x - rackLow.x),
                                     (band.y - band.x) / (rackHigh.y - rackLow.y));
        const float half = (rackHigh.x - rackLow.x) * scale * 0.5f;
        return glm::vec4(960.0f - half, level - (rackHigh.y - tiersMiddle) * scale, 960.0f + half,
                         level + (tiersMiddle - rackLow.y) * scale);
      }
      const float f = disposicion.Crece();
      return glm::vec4(p.x + 545.0f, p.y + 400.0f, p.z - 700.0f, p.w - 195.0f * f);
    };
    disposicion.vistas.push_back({parent, rackLow, rackHigh, rack,
                                  CamaraMueve::kEncuadreFinal * parent->LocalScale(), true});
  }
  disposicion.camara = scene.Find("CamaraPadre/Camara");
}

// The celebration of a won prize, in the interface's lowest layer, under every panel and text:
// the sparks thrown from the prize's panel, which keep off the rack's numbers, the golden flash
// and the cheer.
void BuildCelebration(Scene& scene, SceneObject& canvas, Idioma& idioma) {
  SceneObject* results = canvas.Find("BoletoFinal");
  auto* puntos = results ? results->GetComponent<ApuestasPuntos>() : nullptr;
  SceneObject* layer = canvas.Find("Celebracion");
  if (!puntos || !layer) return;
  SceneObject& holder = *layer;
  auto& celebracion = holder.AddComponent<Celebracion>();
  celebracion.scrApuestasPuntos = puntos;
  celebracion.premios = canvas.Find("Premios");
  for (const char* row : {"Canvas1_8", "Canvas9_15", "Canvas1_8Bajo"})
    if (SceneObject* labels = scene.Find(row))
      for (std::size_t i = 0; i < labels->ChildCount(); ++i)
        celebracion.letreros.push_back(labels->Child(i));
  celebracion.radioLetrero = m::kBallRadius;
  SceneObject& flash = kit::Panel(scene, holder, "Fogonazo", {960, 540}, {8000, 8000},
                                  glm::vec4(1.0f, 0.85f, 0.35f, 0.0f));
  flash.SetActive(false);
  celebracion.fogonazo = &flash;
  for (int i = 0; i < Celebracion::Chispas(5); ++i) {
    SceneObject& spark =
        kit::Panel(scene, holder, "Chispa" + std::to_string(i), {960, 540}, {20, 20}, kWhite);
    spark.Ui()->SetSprite("circle");
    spark.SetActive(false);
    celebracion.chispas.push_back(&spark);
  }
  celebracion.audOvacion = &holder.AddAudio();
  celebracion.audOvacion->SetClip(scene.GetGame().Audio().LoadClip("sfx/ovacion"));
  // The big wins' headlines, a ribbon above the prize, the larger for the larger win.
  if (celebracion.premios) {
    const auto headline = [&](const char* name, Etiqueta etiqueta, glm::vec2 size, float font,
                              glm::vec4 ribbon, glm::vec4 ink) {
      SceneObject& panel = kit::Panel(scene, *celebracion.premios, name,
                                      glm::vec2(Celebracion::kSitioTitular), size, ribbon);
      idioma.Rotular(kit::Caption(scene, panel, "", font, ink).Ui(), etiqueta);
      panel.SetActive(false);
      return &panel;
    };
    celebracion.titular14 = headline("Titular14", Etiqueta::CasiPleno, {600, 62}, 34,
                                     glm::vec4(0.12f, 0.20f, 0.55f, 1.0f), kWhite);
    celebracion.titular15 =
        headline("Titular15", Etiqueta::Pleno, {680, 66}, 46, glm::vec4(0.70f, 0.05f, 0.08f, 1.0f),
                 glm::vec4(1.0f, 0.86f, 0.25f, 1.0f));
  }
}

void BuildMenu(Scene& scene, SceneObject& canvas, const JuegoShellLinks& links,
               AudioBotones& click) {
  AudioSystem& audio = scene.GetGame().Audio();
  SceneObject& panel = kit::Panel(scene, canvas, "Menu", {0, 0}, {560, 720}, kPanel, true);
  auto& menu = panel.AddComponent<Menu>();
  panel.AddAudio();
  menu.cliAud = {audio.LoadClip("sfx/menu_entra"), audio.LoadClip("sfx/menu_medio"),
                 audio.LoadClip("sfx/menu_sale")};
  menu.sprSwis = kInterruptor;
  menu.audBombo = links.audBombo;

  Idioma& idioma = links.idioma;
  SceneObject& sonido =
      Switch(scene, panel, "BtnVolumen", Etiqueta::Sonido, -310, idioma,
             {Call(menu, &Menu::BtnVolumen), Call(click, &AudioBotones::BtnAudio)});
  SceneObject& voz =
      Switch(scene, panel, "BtnAudio", Etiqueta::Voz, -225, idioma,
             {Call(menu, &Menu::BtnAudioOnOff), Call(click, &AudioBotones::BtnAudio)});
  SceneObject& efectos =
      Switch(scene, panel, "BtnFx", Etiqueta::Efectos, -140, idioma,
             {Call(menu, &Menu::BtnFxOnOff), Call(click, &AudioBotones::BtnAudio)});
  SceneObject& sliderAudio =
      VolumeSlider(scene, panel, "SliderAudio", Etiqueta::VolumenVoz, -30, idioma);
  SceneObject& sliderFx =
      VolumeSlider(scene, panel, "SliderFx", Etiqueta::VolumenEfectos, 80, idioma);
  sliderAudio.Ui()->OnPress(Call(menu, &Menu::BtnSliderPres));
  sliderAudio.Ui()->OnChange([&menu](float) { menu.AudioSlider(); });
  sliderFx.Ui()->OnPress(Call(menu, &Menu::BtnSliderFxPres));
  sliderFx.Ui()->OnChange([&menu](float) { menu.AudioSliderFx(); });
  menu.imgBtnVolumen = sonido.Ui();
  menu.imgBtnAudio = voz.Ui();
  menu.imgBtnFx = efectos.Ui();
  menu.sliderAudio = sliderAudio.Ui();
  menu.sliderFx = sliderFx.Ui();
  menu.imgSliderAudio = sliderAudio.Find("Relleno")->Ui();
  menu.imgSliderFx = sliderFx.Find("Relleno")->Ui();

  // The menu's own flag button and flag panel.
  SceneObject& btnBanderasMenu =
      kit::Button(scene, panel, "BtnBanderasMenu", {-150, 190}, {110, 74}, "", kWhite,
                  {Call(idioma, &Idioma::SacarBanderasMenu), Call(click, &AudioBotones::BtnAudio)});
  idioma.btnBanderasMenu = btnBanderasMenu.Ui();

  // The menu's sounds of opening and closing, and the button that keeps the volumes.
  SceneObject& menuSounds = scene.Create("AudioMenuBtn", &panel);
  auto& menuBtn = menuSounds.AddComponent<AudioMenuBtn>();
  menuBtn.audMi = &menuSounds.AddAudio();
  menuBtn.clipOn = audio.LoadClip("sfx/menu_on");
  menuBtn.clipOff = audio.LoadClip("sfx/menu_off");
  const auto toggle = [&menu, &menuBtn, &idioma] {
    // Opening or closing, by the panel's state before the press.
    if (menu.aniMenu && menu.aniMenu->GetBool("menu")) {
      menuBtn.AudioMenuOff();
      idioma.EscondeBanderasMenu();
    } else {
      menuBtn.AudioMenuOn();
    }
    menu.BtnMenu();
  };
  kit::Button(scene, panel, "BtnGuardarAudio", {150, 190}, {150, 74}, "OK", kButton,
              {Call(menu, &Menu::GuardarAudio), toggle});

  // Full screen, where the front end can fill it: below the rest, hidden elsewhere.
  SceneObject& pantallaHolder = scene.Create("PantallaCompleta", &panel);
  auto& pantalla = pantallaHolder.AddComponent<PantallaCompleta>();
  SceneObject& btnPantalla = Switch(
      scene, panel, "BtnPantalla", Etiqueta::PantallaCompleta, 290, idioma,
      {Call(pantalla, &PantallaCompleta::BtnPantalla), Call(click, &AudioBotones::BtnAudio)}, true);
  pantalla.sprSwis = kInterruptor;
  pantalla.imgBtn = btnPantalla.Ui();
  pantalla.etiqueta = panel.Find("BtnPantallaNombre");

  idioma.aniMenu = &FlagPanel(scene, panel, "BanderasMenu", "banderaMenu", {-150, 190, 0},
                              {0, 305, 0}, false, idioma, click);

  // The menu slides in from the right edge; off the screen it needs no hiding.
  Slide slide;
  slide.flag = "menu";
  // In, it waits far to the right: outside even the widest window.
  slide.in = {3400, 520, 0};
  slide.out = {1620, 520, 0};
  slide.goingOut = {{0.0f, "AudioAniEntra", Call(menu, &Menu::AudioAniEntra)},
                    {slide.seconds * 0.5f, "AudioAnimaMedio", Call(menu, &Menu::AudioAnimaMedio)}};
  slide.goingIn = {{0.0f, "AudioAnimaSale", Call(menu, &Menu::AudioAnimaSale)}};
  menu.aniMenu = &SlidingPanel(panel, panel, slide);
  links.btnMenu.Ui()->OnPress(toggle);
}

// --- adverts and connectivity

// A strip or page of house adverts: a headline and a line of text.
void AdTexts(Scene& scene, SceneObject& holder, glm::vec2 size, float headline, float body,
             bool page) {
  const glm::vec4 ink = page ? kWhite : glm::vec4(0.10f, 0.14f, 0.24f, 1.0f);
  kit::Text(scene, holder, "Titular", {0, page ? -120.0f : -11.0f}, {size.x, headline * 1.4f}, "",
            headline, ink);
  kit::Text(scene, holder, "Texto", {0, page ? 40.0f : 12.0f}, {size.x, body * 1.6f}, "", body,
            ink);
}

void BuildAdverts(Scene& scene, SceneObject& canvas, Idioma& idioma) {
  Game& game = scene.GetGame();
  auto& adController = canvas.AddComponent<AdController>();
  adController.ajustes = AdSettings::From(ConfigFile::LoadSettings(game.ResourceDir()));
  adController.statusText =
      kit::Text(scene, canvas, "TextoEstado", {960, 1066}, {222, 19}, "", 14, kQuiet).Ui();
  adController.fpsMeter =
      kit::Text(scene, canvas, "Fps", {1840, 1066}, {140, 22}, "", 14, kQuiet).Ui();
  // The meter is the developer's, not the player's: shown only when the game was asked for it.
  adController.showFpsMeter = scene.GetGame().FrameRateShown();

  auto& red = canvas.AddComponent<ChequearRed>();
  red.texConexion =
      kit::Text(scene, canvas, "TextoConexion", {170, 1066}, {152, 19}, "", 14, kQuiet).Ui();
  // Down at the left, between the advert controls with the history's and the match buttons: the
  // one place that the ticket, the drum, the rack, the strip, the banner, the statistics and the
  // prize leave free all match long; a little short of Play, so that the two read apart.
  kit::SaveNotice(scene, canvas, {538, 955}, 504.0f);

  // The banner strip stands between the top buttons; the page, made last, lies over everything
  // and takes every press while it is up.
  SceneObject& banner = kit::Panel(scene, canvas, "AnuncioBanner", {960, 26}, {728, 52},
                                   glm::vec4(0.98f, 0.95f, 0.85f, 1.0f));
  AdTexts(scene, banner, {728, 52}, 20, 16, false);
  SceneObject& page = kit::Panel(scene, canvas, "AnuncioPantalla", {960, 540}, {1920, 1080},
                                 glm::vec4(0.06f, 0.09f, 0.18f, 1.0f), true);
  AdTexts(scene, page, {1600, 400}, 96, 44, true);
  idioma.Rotular(kit::Text(scene, page, "Publicidad", {0, -400}, {600, 40}, "", 26,
                           glm::vec4(0.7f, 0.7f, 0.7f, 1.0f))
                     .Ui(),
                 Etiqueta::Publicidad);
  kit::Button(scene, page, "BtnCerrar", {880, -460}, {110, 110}, "X", kButton, {});
  // The house adverts are written in Spanish; they are shown in the player's language, and
  // written again when the player chooses another while one is up.
  auto surface = std::make_unique<SceneAdSurface>(game, banner, page, [&idioma](const HouseAd& ad) {
    return HouseAd{Etiquetas::Traducir(ad.headline, idioma.IdiomaSelec()),
                   Etiquetas::Traducir(ad.body, idioma.IdiomaSelec())};
  });
  idioma.alCambiar = [shown = surface.get()] { shown->Reword(); };
  adController.servicio =
      std::make_unique<HouseAdService>(adController.ajustes, std::move(surface));
}

}  // namespace

void BuildJuegoShell(Scene& scene, SceneObject& canvas, const JuegoShellLinks& links) {
  AudioSystem& audio = scene.GetGame().Audio();
  Idioma& idioma = links.idioma;

  // The click of the interface's buttons.
  SceneObject& clicks = scene.Create("AudioBotones", &canvas);
  auto& click = clicks.AddComponent<AudioBotones>();
  click.audMi = &clicks.AddAudio();
  click.audMi->SetClip(audio.LoadClip("sfx/boton"));

  // Spoken numbers play through the language component's own player.
  idioma.Object().AddAudio();
  idioma.imgBandera = kBanderas;
  PlaceCaptions(scene, canvas, idioma);

  // The language button shows the flag alone; its panel drops below it.
  if (SceneObject* caption = links.btnBanderas.Find("Text")) caption->SetActive(false);
  idioma.btnBanderas = links.btnBanderas.Ui();
  links.btnBanderas.Ui()->SetColor(kWhite);  // untinted, so that the flag shows its own colours
  links.btnBanderas.Ui()->OnPress(Call(idioma, &Idioma::SacarBanderas));
  links.btnBanderas.Ui()->OnPress(Call(click, &AudioBotones::BtnAudio));
  const glm::vec3 button = links.btnBanderas.LocalPosition();
  idioma.aniMi = &FlagPanel(scene, canvas, "Banderas", "banderas", button,
                            button + glm::vec3(0, 250, 0), true, idioma, click);

  BuildMenu(scene, canvas, links, click);
  BuildCelebration(scene, canvas, idioma);
  BuildAdverts(scene, canvas, idioma);
  LayOut(scene, canvas);
}

}  // namespace bombo
