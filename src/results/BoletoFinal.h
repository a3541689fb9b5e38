#pragma once

#include <string>

#include "core/Sequence.h"
#include "platform/scene/Component.h"

namespace bombo {

class Boleto;
class Historial;
class SceneObject;
class UiElement;

// The final ticket: once the draw is over it works out which marked numbers were drawn,
// classifies every match (multiple of three, Fibonacci number, odd or even, prime), adds up a
// score and reveals it line by line, stores the results in the running match and hands the
// number of matches to the points component on its own object.
class BoletoFinal : public Component {
 public:
  SceneObject* boleto = nullptr;  // the final-ticket panel
  UiElement* texPrimos = nullptr;
  UiElement* texMulti3 = nullptr;
  UiElement* texFibona = nullptr;
  UiElement* texImpar = nullptr;
  UiElement* texPar = nullptr;
  UiElement* texTotal = nullptr;
  UiElement* texSorteo = nullptr;  // the draw's number ("Draw 1234"): bombo --watch plays it again
  UiElement* texNomResultado = nullptr;  // the panel's heading
  Boleto* scrBoleto = nullptr;           // told when the statistics are stored
  Historial* scrHistorial = nullptr;     // keeps the draw once it has its result

  int nApuesta = 0;      // the number under examination, if marked
  int nSorteo = 0;       // the number under examination, if drawn
  int aciertos = 0;      // matches of the match
  int sumaAciertos = 0;  // sum of the matched numbers
  int multiplo = 0;      // matches divisible by three
  int acierFibo = 0;     // Fibonacci matches
  int par = 0;           // even matches
  int imPar = 0;         // odd matches
  int primo = 0;         // prime matches
  std::string strApu;    // the debug lists: marked, drawn, matched numbers, and the classes
  std::string strSor;
  std::string strAcier;
  std::string strMultiplo;
  std::string strFibo;
  std::string strPar;
  std::string strImpar;

  // Reads the finished draw and starts the reveal.
  void LeerApuesta();
  // The player leaves the match: a finished draw is read now if it was not yet, any reveal
  // stops, and its prize is paid if it has not been.
  void SaldarSorteo();
  // A new match: the final ticket is put away.
  void Reiniciar();

 private:
  // Classifies every number of the running match; starts the reveal when asked to.
  void Leer(bool revelar);
  void AciertosApuesta(int a, int s);
  void LeerMultiploDeTres(int mul);
  void LeerFibonacci(int n);
  void LeerParImpar(int n);
  void LeerPrimo(int n);
  Sequence PreGuardar();
  // The counters of one match's classification.
  void LimpiarCuentas();
  void audVolumen();

  Sequence revelado_;
  bool leido_ = false;  // this match's draw has been read
};

}  // namespace bombo
