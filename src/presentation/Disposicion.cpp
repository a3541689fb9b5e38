/*
 * Lays out a scene's interface pieces and viewpoints for the window's current shape. OnStart
 * records the places as the scene made them, and Aplicar works from those records and not from the
 * current positions, so repeated turns and resizes do not add up. Aplicar stores the shape, unit
 * and growth first, since Colocar reads the growth, then places the pieces, sets the picture
 * frame, and last moves the viewpoints, whose rects depend on that frame. OnRealFrame runs it
 * again when the screen, density or insets change.
 */
#include "presentation/Disposicion.h"

#include <algorithm>
#include <utility>

#include "platform/scene/CameraView.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/VectorMath.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"

namespace bombo {

glm::vec4 Disposicion::Pantalla(glm::vec2 screen) {
  const glm::vec2 low = WindowToReference({0.0f, 0.0f}, screen);
  const glm::vec2 high = WindowToReference(screen, screen);
  return {low, high};
}

glm::vec4 Disposicion::Segura(glm::vec2 screen, glm::vec4 insets) {
  const glm::vec2 low = WindowToReference({insets.x, insets.y}, screen);
  const glm::vec2 high = WindowToReference(screen - glm::vec2(insets.z, insets.w), screen);
  // Insets wider than the window give an empty rect and not an inverted one; Encaje answers such a
  // rect with the unchanged picture.
  return {low, glm::max(high, low)};
}

float Disposicion::Unidades(glm::vec2 screen, float density) {
  // The difference of two points drops the window's offset. At 0.5 window pixels per reference
  // pixel and density 2, one unit is 2 / 0.5 = 4 reference pixels.
  const float perReference =
      ReferenceToWindow({1.0f, 0.0f}, screen).x - ReferenceToWindow({0.0f, 0.0f}, screen).x;
  return perReference > 0.0f ? density / perReference : 1.0f;
}

glm::vec2 Disposicion::Desvio(unsigned bordes, glm::vec4 pantalla) {
  glm::vec2 desvio{0.0f};
  if (bordes & kIzquierda) desvio.x = pantalla.x;
  if (bordes & kDerecha) desvio.x = pantalla.z - kReferenceWidth;
  if (bordes & kArriba) desvio.y = pantalla.y;
  if (bordes & kAbajo) desvio.y = pantalla.w - kReferenceHeight;
  return desvio;
}

glm::vec3 Disposicion::Encaje(glm::vec4 cuadro, glm::vec4 hueco) {
  const glm::vec2 size{cuadro.z - cuadro.x, cuadro.w - cuadro.y};
  const glm::vec2 room{hueco.z - hueco.x, hueco.w - hueco.y};
  if (!(size.x > 0.0f && size.y > 0.0f && room.x > 0.0f && room.y > 0.0f))
    return {0.0f, 0.0f, 1.0f};
  const float z = std::min(room.x / size.x, room.y / size.y);
  const glm::vec2 centre = glm::vec2(cuadro.x + cuadro.z, cuadro.y + cuadro.w) * 0.5f;
  const glm::vec2 aim = glm::vec2(hueco.x + hueco.z, hueco.y + hueco.w) * 0.5f;
  // A point p is drawn at z * p plus this offset. A cuadro of (400, 100, 1200, 900) in a hueco of
  // (600, 0, 1800, 1000) gives z = min(1.5, 1.25) = 1.25 and an offset of (200, -125), so its left
  // edge lands at 700.
  return {aim - z * centre, z};
}

glm::vec4 Disposicion::FilaAviso(glm::vec2 screen) const {
  if (!filaAviso || !Upright(screen)) return glm::vec4(0.0f);
  return filaAviso(Segura(screen, GetGame().SafeInsets()));
}

void Disposicion::OnStart() {
  for (const Pieza& pieza : piezas)
    piezasApaisado_.push_back({pieza.objeto->LocalPosition(), pieza.objeto->LocalScale()});
  for (const Vista& vista : vistas) vistasApaisado_.push_back(vista.punto->Position());
  Aplicar();
}

void Disposicion::OnRealFrame() {
  const Game& game = GetGame();
  if (game.Screen() != aplicada_ || game.Density() != densidad_ || game.SafeInsets() != insets_)
    Aplicar();
}

void Disposicion::Agregar(Pieza pieza) {
  piezas.push_back(std::move(pieza));
  // Both lists must stay in step, index by index. The place is read through piezas.back() because
  // `pieza` has been moved from.
  piezasApaisado_.push_back({piezas.back().objeto->LocalPosition(),
                             piezas.back().objeto->LocalScale()});
  if (aplicada_.x > 0.0f)
    Colocar(piezas.size() - 1, Upright(aplicada_), Segura(aplicada_, insets_),
            Pantalla(aplicada_));
}

// A parent's growth already scales what is inside it: growing both by 1.2 would make the inner one
// 1.44 times as large.
bool Disposicion::DentroDeOtra(const Pieza& pieza) const {
  for (const SceneObject* up = pieza.objeto->Parent(); up; up = up->Parent())
    for (const Pieza& otra : piezas)
      if (otra.objeto == up) return true;
  return false;
}

void Disposicion::Colocar(std::size_t i, bool erguida, glm::vec4 pantalla, glm::vec4 entera) {
  const Pieza& pieza = piezas[i];
  const Sitio& sitio = piezasApaisado_[i];
  if (UiElement* ui = pieza.llena ? pieza.objeto->Ui() : nullptr) {
    pieza.objeto->SetLocalPosition(
        {(entera.x + entera.z) * 0.5f, (entera.y + entera.w) * 0.5f, sitio.posicion.z});
    ui->SetSize({entera.z - entera.x, entera.w - entera.y});
    return;
  }
  if (const auto& suyo = erguida ? pieza.erguida : pieza.apaisada) {
    const glm::vec3 propio = suyo(pantalla);
    pieza.objeto->SetLocalPosition({propio.x, propio.y, sitio.posicion.z});
    pieza.objeto->SetLocalScale(sitio.escala * propio.z);
    return;
  }
  // A control grows about the corner it keeps to (a piece inside another grows with it); the
  // panels keep their size.
  const UiElement* ui = pieza.objeto->Ui();
  const bool control = ui && (ui->Kind() == UiKind::Button || ui->Kind() == UiKind::Slider);
  const float crece = control && !pieza.fija && !DentroDeOtra(pieza) ? crece_ : 1.0f;
  const unsigned b = pieza.bordes;
  const glm::vec2 ancla{(b & kIzquierda) ? 0.0f : (b & kDerecha) ? kReferenceWidth : kReferenceWidth * 0.5f,
                        (b & kArriba) ? 0.0f : (b & kAbajo) ? kReferenceHeight : kReferenceHeight * 0.5f};
  const glm::vec2 hecho(sitio.posicion);
  // With growth 1.2 and a visible rect ending at 2130, a button made at x = 1800 and kept to the
  // right goes to 1920 - 1.2 * 120 + 210 = 1986, which is 144 from the real edge, 1.2 times its
  // 120.
  const glm::vec2 sitioNuevo = ancla + crece * (hecho - ancla) + Desvio(b, pantalla);
  pieza.objeto->SetLocalPosition({sitioNuevo, sitio.posicion.z});
  pieza.objeto->SetLocalScale(sitio.escala * crece);
}

void Disposicion::Aplicar() {
  const Game& game = GetGame();
  const glm::vec2 screen = game.Screen();
  aplicada_ = screen;
  densidad_ = game.Density();
  insets_ = game.SafeInsets();
  unidad_ = Unidades(screen, densidad_);
  const bool erguida = Upright(screen);
  // With 2.5 reference pixels to the unit and a smallest control of 80, the growth is 110 / 80 =
  // 1.375; the floor of 1 keeps controls from shrinking.
  crece_ = !erguida && botonApaisado > 0.0f ? std::max(1.0f, 44.0f * unidad_ / botonApaisado) : 1.0f;
  const glm::vec4 pantalla = Segura(screen, insets_);
  for (std::size_t i = 0; i < piezas.size(); ++i) Colocar(i, erguida, pantalla, Pantalla(screen));
  // Wide, the picture fills the room the panels leave; upright, the viewpoints do, about the
  // horizon.
  glm::vec3 frame =
      !erguida && hueco ? Encaje(cuadro, hueco(pantalla)) : glm::vec3(0.0f, 0.0f, 1.0f);
  if (erguida && horizonte) {
    const glm::vec4 entera = Pantalla(screen);
    frame.y = horizonte(pantalla) - (entera.y + entera.w) * 0.5f;
  }
  GetScene().SetPictureFrame(frame);

  // Read before any viewpoint moves, as a camera that is a viewpoint's child is carried along with
  // it.
  const glm::vec3 antes = camara ? camara->Position() : glm::vec3(0.0f);
  SceneObject* seguida = nullptr;  // the viewpoint the camera rests at, if any
  for (std::size_t i = 0; i < vistas.size(); ++i) {
    const Vista& vista = vistas[i];
    if (camara && !seguida && SamePoint(antes, vista.punto->Position() + vista.ojo))
      seguida = vista.punto;
    glm::vec3 sitio = vistasApaisado_[i];
    if (erguida || vista.siempre) {
      // The rect the viewpoint shows its box in, on the picture as drawn before the frame.
      glm::vec4 marco = vista.marco(pantalla);
      marco = (marco - glm::vec4(frame.x, frame.y, frame.x, frame.y)) / frame.z;
      sitio = CameraView::Framing(vista.desde, vista.hasta, marco, screen) - vista.ojo;
    }
    vista.punto->SetPosition(sitio);
  }
  // The camera rests where it was unless it rested at a viewpoint: then it stays there. (A child
  // of a moved viewpoint, the final framing's camera, has moved with it.)
  if (!camara) return;
  for (const Vista& vista : vistas)
    if (vista.punto == seguida) camara->SetPosition(vista.punto->Position() + vista.ojo);
  if (!seguida) camara->SetPosition(antes);
}

}  // namespace bombo
