#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"

namespace bombo {

class SceneObject;

// The layout of a scene by the shape of its screen. The scene places its interface on the
// 1920x1080 reference screen; a window of another shape shows more of the reference plane at the
// sides (wider) or above and below (narrower, and on a phone held upright, see Upright, all of it
// above). Each piece keeps to the edges of the window it was placed by, so that the panels stand
// at the real edges and leave the middle to the machine; upright, a piece may have a place and a
// size of its own instead. Wide, the 3D picture is fitted into the room the panels leave it;
// upright, each viewpoint moves to where it shows its part of the world within its rect of the
// screen. A turn of the phone or a resize switches the layout on the next frame, and the camera
// resting at a viewpoint moves with it.
class Disposicion : public Component {
 public:
  // The edges a piece keeps its distance to.
  enum Borde : unsigned { kIzquierda = 1, kDerecha = 2, kArriba = 4, kAbajo = 8 };
  // Upright, a control is this much larger than wide: a thumb's size.
  static constexpr float kMano = 1.45f;

  // A piece of the interface: the edges it keeps to, and upright (when given) where it stands
  // (x, y) and how large (z) given the visible reference rect (left, top, right, bottom).
  struct Pieza {
    SceneObject* objeto = nullptr;
    unsigned bordes = 0;
    std::function<glm::vec3(glm::vec4 pantalla)> erguida;
    bool llena = false;  // a page over the whole window: its rect is the window's
    bool fija = false;   // wide, it keeps its size where the controls grow (see botonApaisado)
    // Wide (when given), as `erguida` upright: where it stands and how large, instead of keeping
    // to its edges.
    std::function<glm::vec3(glm::vec4 pantalla)> apaisada{};
  };

  // A viewpoint: the object placed there (the camera's target, or the camera's parent when the
  // eye is `ojo` away from it), what it shows of the world (the box from `desde` to `hasta`) and
  // where: the reference rect given the visible one. Upright only, unless `siempre`: then at
  // every shape, wide within the fitted picture.
  struct Vista {
    SceneObject* punto = nullptr;
    glm::vec3 desde{0.0f}, hasta{0.0f};
    std::function<glm::vec4(glm::vec4 pantalla)> marco;
    glm::vec3 ojo{0.0f};
    bool siempre = false;
  };

  std::vector<Pieza> piezas;
  std::vector<Vista> vistas;
  SceneObject* camara = nullptr;  // the camera, moved along when it rests at a viewpoint
  // Wide: where the machine lies on the reference screen as the scene framed it (left, top,
  // right, bottom), and the room the panels leave it given the visible rect. The picture is
  // scaled and moved so that the one fits the other; without them it stays as made.
  glm::vec4 cuadro{0.0f};
  std::function<glm::vec4(glm::vec4 pantalla)> hueco;
  // Wide: the height of the smallest control of the pieces as the scene made them, in reference
  // pixels. On a screen where it comes short of a thumb's 44 units (a phone on its side), every
  // control among the pieces grows by what it lacks, about the corner of the screen it keeps to;
  // none: they stay as made.
  float botonApaisado = 0.0f;
  // Upright: the reference height, given the safe rect, that every viewpoint's eye looks level
  // at. The camera looks level, so what stands at the eye's height is drawn at the screen's
  // middle; upright the panels fill the screen's lower part and the machine stands above the
  // middle, seen from under it. The picture is moved so that the eye's height is drawn here
  // instead; none: at the middle.
  std::function<float(glm::vec4 pantalla)> horizonte;
  // Upright: the row (left, top, right, bottom) kept for a notice over the game (that nothing is
  // being saved, that a draw is being played again), given the safe rect.
  std::function<glm::vec4(glm::vec4 pantalla)> filaAviso;

  void OnStart() override;
  void OnRealFrame() override;

  // A piece made after the scene started (a replay's notice, a sheet): from now on laid out with
  // the others, at once at the current shape.
  void Agregar(Pieza pieza);
  // How many reference pixels make one of the platform's own units (a CSS px, a point) at the
  // shape laid out last: a thumb's 44 units are 44 * Unidad() reference pixels.
  float Unidad() const { return unidad_; }
  // How much the controls grow wide at the shape laid out last (1: as made).
  float Crece() const { return crece_; }
  // The notices' row on a screen of this shape, upright; nothing (all zero) otherwise.
  glm::vec4 FilaAviso(glm::vec2 screen) const;

  // The reference rect (left, top, right, bottom) a window of this size shows.
  static glm::vec4 Pantalla(glm::vec2 screen);
  // The part of it inside the screen's safe area, `insets` pixels in from each edge (left, top,
  // right, bottom): where the controls stand.
  static glm::vec4 Segura(glm::vec2 screen, glm::vec4 insets);
  // Reference pixels per unit of a window of `screen` pixels at `density` pixels per unit.
  static float Unidades(glm::vec2 screen, float density);
  // How a piece placed on the reference screen moves to keep to `bordes` of `pantalla`.
  static glm::vec2 Desvio(unsigned bordes, glm::vec4 pantalla);
  // The picture frame (Scene::PictureFrame) that fits `cuadro` into `hueco` as large as it fits,
  // centred in it.
  static glm::vec3 Encaje(glm::vec4 cuadro, glm::vec4 hueco);

 private:
  void Aplicar();
  void Colocar(std::size_t pieza, bool erguida, glm::vec4 pantalla, glm::vec4 entera);
  bool DentroDeOtra(const Pieza& pieza) const;

  struct Sitio {
    glm::vec3 posicion;
    float escala;
  };
  std::vector<Sitio> piezasApaisado_;  // the pieces' places as the scene made them
  std::vector<glm::vec3> vistasApaisado_;
  glm::vec2 aplicada_{0.0f};
  float densidad_ = 0.0f;
  glm::vec4 insets_{0.0f};
  float unidad_ = 1.0f;
  float crece_ = 1.0f;
};

}  // namespace bombo
