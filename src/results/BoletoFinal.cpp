#include "results/BoletoFinal.h"

#include "core/DrawCode.h"
#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiRefs.h"
#include "presentation/Efectos.h"
#include "presentation/Etiquetas.h"
#include "results/Historial.h"
#include "ticket/ApuestasPuntos.h"
#include "ticket/Boleto.h"

namespace bombo {

namespace {

constexpr float kPasoRevelado = 0.3f;
// Read one past the last ball: nothing ever writes it, so it is never a match.
constexpr int kUltimaLeida = 26;

bool EsPrimo(int n) {
  if (n < 2) return false;
  // Divisors are tried up to the square root: 23 is tested with 2, 3 and 4 only, while 25 is
  // caught at 5.
  for (int d = 2; d * d <= n; ++d)
    if (n % d == 0) return false;
  return true;
}

}  // namespace

void BoletoFinal::LeerApuesta() {
  Leer(true);
}

void BoletoFinal::SaldarSorteo() {
  if (!scrBoleto || !scrBoleto->SorteoTerminado()) return;
  // If the reveal was already started the counts exist, and reading again would add every match a
  // second time.
  if (!leido_) Leer(false);
  // Stopped before settling, so that the reveal cannot go on to hand over the result itself later.
  revelado_.Stop();
  if (auto* puntos = Object().GetComponent<ApuestasPuntos>()) puntos->SaldarSorteo(aciertos);
  // A draw the player leaves before its result is settled all the same, so it is kept too.
  if (scrHistorial) scrHistorial->Anotar();
}

void BoletoFinal::Leer(bool revelar) {
  leido_ = true;
  Prefs& prefs = GetPrefs();
  if (AudioPlayer* sound = Object().Audio()) sound->SetVolume(prefs.GetFloat(keys::VolumenFx));
  // Each number is looked up as marked and as drawn, and the two answers are compared at the end
  // of the pass. With 7 marked and drawn the call is AciertosApuesta(7, 7); marked only, it is (7,
  // 0) and does not count. The extra pass at 26 compares 0 with 0 and adds nothing.
  for (int n = 1; n <= kUltimaLeida; ++n) {
    if (prefs.GetInt(keys::preApuesta(n)) == 1 && n <= 25) {
      nApuesta = n;
      strApu += std::to_string(n) + "/";
    }
    if (prefs.GetInt(keys::PreGuardar(n)) == 1) {
      nSorteo = n;
      strSor += std::to_string(n) + "/";
    }
    // The reveal's first step runs at once, after numbers 1 to 25 have been classified.
    if (n == kUltimaLeida && revelar) revelado_ = PreGuardar();
    AciertosApuesta(nApuesta, nSorteo);
    // Both go back to 0 before the next number; otherwise a match on 7 would be counted again at 8
    // if 8 were neither marked nor drawn.
    nApuesta = 0;
    nSorteo = 0;
  }
}

void BoletoFinal::AciertosApuesta(int a, int s) {
  if (s == 0 || a != s || a == 0) {
    Debug("rojo");
    return;
  }
  // A match goes through all the class checks, and the classes overlap: 15 counts as a multiple of
  // three and as odd, 3 also as a Fibonacci number and as prime.
  strAcier += std::to_string(a) + "/";
  ++aciertos;
  sumaAciertos += a;
  LeerMultiploDeTres(a);
  LeerFibonacci(a);
  LeerParImpar(a);
  LeerPrimo(a);
}

void BoletoFinal::LeerMultiploDeTres(int mul) {
  if (mul % 3 != 0) return;
  strMultiplo += "Multiplo De3 " + std::to_string(mul) + " / ";
  ++multiplo;
}

void BoletoFinal::LeerFibonacci(int n) {
  if (n < 1) return;
  // 1, 1, 2, 3, 5, 8, 13, 21, 34: the position counts from 0, and a number met twice (1)
  // counts at its first position only.
  int anterior = 0;
  int termino = 1;
  // Walks the series until it reaches or passes n. For 8 the terms are 1, 1, 2, 3, 5, 8, so 8 is
  // stored under position 5; for 4 the walk ends at 5 and nothing is counted.
  for (int posicion = 0; termino <= n; ++posicion) {
    if (termino == n) {
      Debug("Fibonacci " + std::to_string(n) + " / " + std::to_string(n));
      GetPrefs().SetInt(keys::PreFibona(posicion), n);
      ++acierFibo;
      return;
    }
    const int siguiente = anterior + termino;
    anterior = termino;
    termino = siguiente;
  }
}

void BoletoFinal::LeerParImpar(int n) {
  if (n % 2 == 0) {
    strPar += "Par " + std::to_string(n) + " / ";
    ++par;
  } else {
    strImpar += "Impar " + std::to_string(n) + " / ";
    ++imPar;
  }
}

void BoletoFinal::LeerPrimo(int n) {
  if (EsPrimo(n)) ++primo;
}

void BoletoFinal::LimpiarCuentas() {
  multiplo = 0;
  acierFibo = 0;
  par = 0;
  imPar = 0;
  primo = 0;
  sumaAciertos = 0;
}

void BoletoFinal::audVolumen() {
  Efectos::Tocar(Object().Audio(), GetPrefs(), false);  // at the volume the reveal set
}

Sequence BoletoFinal::PreGuardar() {
  Prefs& prefs = GetPrefs();
  if (AudioPlayer* sound = Object().Audio()) sound->SetVolume(prefs.GetFloat(keys::VolumenFx));
  if (boleto) boleto->SetActive(true);
  Debug("Apostado : " + strApu);
  Debug("Sorteado : " + strSor);
  Debug("Verde " + strAcier);
  Debug("Multiplo " + strMultiplo + " Acierto " + std::to_string(multiplo));
  Debug("Par " + strPar + " Acierto " + std::to_string(par));
  Debug("Impar " + strImpar + " Acierto " + std::to_string(imPar));
  Debug("SumaAcertados " + std::to_string(sumaAciertos));
  for (UiElement* line : {texMulti3, texPrimos, texFibona, texPar, texImpar, texTotal})
    SetText(line, "");
  const int idioma = keys::kLanguageRange.Or(prefs.GetInt(keys::IdiomaSelec), 0);
  // The draw's code, which plays it again anywhere; a draw that did not start with the machine
  // at rest has none, and shows its seed as a seed.
  const auto code = DrawCode::Of(Historial::Deciding(GetGame()));
  SetText(texSorteo,
          code ? Etiquetas::Con(Etiqueta::Sorteo, idioma, {*code})
               : Etiquetas::Con(Etiqueta::Semilla, idioma, {std::to_string(GetGame().DrawSeed())}));
  co_await Wait(kPasoRevelado);
  audVolumen();
  SetText(texPrimos, "Primos   = " + std::to_string(primo));
  co_await Wait(kPasoRevelado);
  audVolumen();
  SetText(texMulti3, "Multiplo 3 = " + std::to_string(multiplo));
  co_await Wait(kPasoRevelado);
  audVolumen();
  SetText(texFibona, "Fibonacci  = " + std::to_string(acierFibo));
  co_await Wait(kPasoRevelado);
  audVolumen();
  SetText(texImpar, "Impares   = " + std::to_string(imPar));
  co_await Wait(kPasoRevelado);
  audVolumen();
  SetText(texPar, "Pares      = " + std::to_string(par));
  co_await Wait(kPasoRevelado);
  audVolumen();
  const int total = multiplo + imPar + sumaAciertos + par + primo;
  SetText(texTotal, "TOTAL= " + std::to_string(total));
  prefs.SetInt(keys::NumerosApostados, prefs.GetInt(keys::ApuestaNumeros));
  prefs.SetInt(keys::PreTotal, total);
  prefs.SetInt(keys::PreMultiCount, multiplo);
  prefs.SetInt(keys::PreFionaCount, acierFibo);
  prefs.SetInt(keys::PreParCount, par);
  prefs.SetInt(keys::PreImparCount, imPar);
  prefs.SetInt(keys::PrePrimoCount, primo);
  Debug(std::to_string(prefs.GetInt(keys::NumerosApostados)));
  LimpiarCuentas();
  if (scrBoleto) scrBoleto->ResultadoListo();
  // The result puts a prize into the stored balance; the draw is kept with it, in one commit.
  if (auto* puntos = Object().GetComponent<ApuestasPuntos>()) puntos->SacarResultado(aciertos);
  if (scrHistorial) scrHistorial->Anotar();
}

void BoletoFinal::Reiniciar() {
  for (std::string* list :
       {&strApu, &strSor, &strAcier, &strMultiplo, &strFibo, &strPar, &strImpar})
    list->clear();
  aciertos = 0;
  // A reveal left running would report the next match's cleared count and show its notices.
  revelado_.Stop();
  LimpiarCuentas();
  leido_ = false;
  if (auto* puntos = Object().GetComponent<ApuestasPuntos>()) puntos->Reiniciar();
  if (boleto) boleto->SetActive(false);
}

}  // namespace bombo
