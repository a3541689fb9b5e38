#include "presentation/AvisoRepeticion.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiInput.h"
#include "presentation/Disposicion.h"

namespace bombo {

namespace {

// The notice's own place on the reference screen: its centre's x, and how far below the top of
// the window its centre lies; the control stands at its right.
constexpr float kCentroX = 930.0f;
constexpr float kBajoBordeApaisado = 36.0f;  // above the strip, which starts 70 below the top
constexpr float kBajoBordeErguido = 110.0f;  // the top row's middle
constexpr float kMitadAviso = 380.0f;
constexpr float kHueco = 10.0f;
constexpr float kMitadSalir = 28.0f;
// Upright the controls are this much larger than wide, as the rest of the layout has them.
constexpr float kMano = 1.45f;

}  // namespace

AvisoRepeticion::AvisoRepeticion(SceneObject& aviso, SceneObject* btnSalir)
    : aviso_(aviso), btnSalir_(btnSalir) {}

void AvisoRepeticion::Colocar(glm::vec2 screen) {
  if (screen == colocada_) return;
  colocada_ = screen;
  const bool erguida = Upright(screen);
  const glm::vec4 pantalla = Disposicion::Pantalla(screen);
  const float y = pantalla.y + (erguida ? kBajoBordeErguido : kBajoBordeApaisado);
  // Placed on the sheet, whose centre is the reference screen's.
  const glm::vec2 centro{kReferenceWidth * 0.5f, kReferenceHeight * 0.5f};
  aviso_.SetLocalPosition(glm::vec3(glm::vec2(kCentroX, y) - centro, 0.0f));
  if (!btnSalir_) return;
  const float escala = erguida ? kMano : 1.0f;
  const float x = kCentroX + kMitadAviso + kHueco + kMitadSalir * escala;
  btnSalir_->SetLocalPosition(glm::vec3(glm::vec2(x, y) - centro, 0.0f));
  btnSalir_->SetLocalScale(escala);
}

}  // namespace bombo
