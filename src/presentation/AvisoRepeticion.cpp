#include "presentation/AvisoRepeticion.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiInput.h"
#include "presentation/Disposicion.h"

namespace bombo {

namespace {

// Wide, the notice and its control stand in the bottom row between the advert's and the saved
// ticket's controls at the left and the match buttons at the right, where the save notice would
// (the banner has the top edge's middle, the machine what lies above the row); upright, in the
// top row between its buttons, under the banner. Their centres on the reference screen: the
// notice's x, and how far its centre lies from the window's bottom (wide) or top (upright).
constexpr float kCentroApaisado = 506.0f;
constexpr float kSobreBordeApaisado = 125.0f;
constexpr float kCentroErguido = 930.0f;
constexpr float kBajoBordeErguido = 130.0f;  // in the top row, clear of the banner above
constexpr float kMitadAviso = 220.0f;
constexpr float kMitadSalir = 28.0f;
constexpr float kHueco = 8.0f;
// Upright the notice is as much larger than wide as the controls are (Disposicion::kMano), and
// its control as tall as the top row's buttons beside it, a thumb's size.
constexpr float kMano = Disposicion::kMano;
constexpr float kPulgar = 2.6f;

}  // namespace

AvisoRepeticion::AvisoRepeticion(SceneObject& aviso, SceneObject* btnSalir)
    : aviso_(aviso), btnSalir_(btnSalir) {}

void AvisoRepeticion::Colocar(glm::vec2 screen, const Disposicion* disposicion) {
  const glm::vec4 fila = disposicion ? disposicion->FilaAviso(screen) : glm::vec4(0.0f);
  if (screen == colocada_ && fila == fila_) return;
  colocada_ = screen;
  fila_ = fila;
  // Placed on the sheet, whose centre is the reference screen's.
  const glm::vec2 centro{kReferenceWidth * 0.5f, kReferenceHeight * 0.5f};
  if (fila.w > fila.y) {
    // Upright, in the notices' row: the notice and, at its right, its control, a thumb's size
    // (4/3 of the row, which leaves room above and below it for that).
    const float altoFila = fila.w - fila.y, medio = (fila.y + fila.w) * 0.5f;
    const float alto = altoFila * 4.0f / 3.0f;
    const float escala = 0.75f * altoFila / (2.0f * kMitadSalir);
    const float pulgar = alto / (2.0f * kMitadSalir);
    const float ancho = 2.0f * kMitadAviso * escala + kHueco + alto;
    const float x = (fila.x + fila.z - ancho) * 0.5f + kMitadAviso * escala;
    aviso_.SetLocalPosition(glm::vec3(glm::vec2(x, medio) - centro, 0.0f));
    aviso_.SetLocalScale(escala);
    if (!btnSalir_) return;
    const float salir = x + kMitadAviso * escala + kHueco + alto * 0.5f;
    btnSalir_->SetLocalPosition(glm::vec3(glm::vec2(salir, medio) - centro, 0.0f));
    btnSalir_->SetLocalScale(pulgar);
    return;
  }
  const bool erguida = Upright(screen);
  const glm::vec4 pantalla = Disposicion::Pantalla(screen);
  const float escala = erguida ? kMano : 1.0f;
  const float x = erguida ? kCentroErguido : kCentroApaisado;
  const float y = erguida ? pantalla.y + kBajoBordeErguido : pantalla.w - kSobreBordeApaisado;
  aviso_.SetLocalPosition(glm::vec3(glm::vec2(x, y) - centro, 0.0f));
  aviso_.SetLocalScale(escala);
  if (!btnSalir_) return;
  const float pulgar = erguida ? kPulgar : 1.0f;
  const float salir = x + kMitadAviso * escala + kHueco + kMitadSalir * pulgar;
  btnSalir_->SetLocalPosition(glm::vec3(glm::vec2(salir, y) - centro, 0.0f));
  btnSalir_->SetLocalScale(pulgar);
}

}  // namespace bombo
