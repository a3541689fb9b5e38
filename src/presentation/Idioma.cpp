/*
 * Keeps the screen's texts, both flag buttons and the spoken ball numbers on one language index,
 * idiomaSelec. OnStart loads it from the preferences and SelecIdioma replaces and stores it; both
 * then redraw the flag and rewrite the texts. Labels registered through Rotular are remembered, so
 * a later change rewrites them together with the fixed captions. CargarAudio uses the same index
 * to find the clip to speak.
 */
#include "presentation/Idioma.h"

#include "core/Keys.h"
#include "core/Prefs.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"

namespace bombo {

// Columns: Spanish, English, French, Portuguese.
const std::array<std::array<std::string_view, Idioma::kIdiomas>, Idioma::kTextos> Idioma::kCaptions{
    {
        {"Ver Voleto", "See Ticket", "Voir Ticket", "Ver Bilhete"},
        {"B\nO\nR\nR\nA\nR", "D\nE\nL\nE\nT\nE", "S\nU\nP\nP\nI\nM\nE\nR", "E\nX\nC\nL\nU\nI\nR"},
        {"Apuesta", "Bet", "Pari", "Aposta"},
        {"ESTADISTICA", "STATISTICS", "STATISTIQUES", "ESTATISTICAS"},
        {"G\nU\nA\nR\nD\nA\nR", "G\nU\nA\nR\nD\nA\nR", "G\nU\nA\nR\nD\nA\nR", "S\nA\nL\nV\nE"},
        {"Apuesta", "Bet", "Pari", "Aposta"},
        {"Modo\nAleatorio", "Random\nMode", "Mode\nAléatoire", "Modo\nAleatório"},
        {"Modo\nLibre", "Free\nMode", "Mode\nLibre", "Modo\nLivre"},
        {"Puntos", "Points", "Points", "Pontos"},
        {"Apuesta", "Bet", "Pari", "Aposta"},
        {"ESTADISTICA", "STATISTICS", "STATISTIQUES", "ESTATISTICAS"},
        {"PREMIO", "PRIZE", "PRIX", "PRÊMIO"},
        {"ACIERTOS", "HITS", "LES COUPS", "EXITOS"},
        {"PREMIO", "PRIZE", "PRIX", "PRÊMIO"},
        {"PUNTOS", "POINTS", "POINTS", "PONTOS"},
        {" Consigue\n Puntos Viendo\n       Publicidad",
         " Get Points\n Watching\n       Advertising",
         " Obtenez des\n points en\n       regardant\n       la publicité",
         " Ganhe pontos\n assistindo\n       publicidade"},
        {"Su Boleto\nNo Ha Sido\nPremiado.\nSuerte La\nProxima Vez",
         "Your Ticket\nHas Not Been\nAwarded.\nGood Luck\nNext Time",
         "Votre Billet\nN'a Pas Été\nAttribué.Bonne\nChance La\nProchaine Fois",
         "Seu Ingresso\nNão Foi\nConcedido.\nBoa Sorte Na\nPróxima Vez"},
        {"VUELTAS", "RETURNS", "RETOUR", "RETORNOS"},
        {"VELOCIDAD", "SPEED", "RAPIDITÉ", "VELOCIDADE"},
    }};

void Idioma::OnStart() {
  audMi = Object().Audio();
  // The game writes only 0 to 3; another index shows Spanish and stays stored until the player
  // picks a flag.
  idiomaSelec = keys::kLanguageRange.Or(GetPrefs().GetInt(keys::IdiomaSelec), 0);
  MostrarBandera();
  IdiomaTexto(idiomaSelec);
}

void Idioma::IdiomaTexto(int idioma) {
  if (!keys::kLanguageRange.Contains(idioma)) return;
  // The scene's own labels follow the captions into the language written.
  EscribirRotulos(idioma);
  // Position in this list is the row in kCaptions, so both must keep the same order: texNoPremio,
  // at index 16, takes the row that starts "Su Boleto". A caption added or moved in one has to be
  // added or moved in the other. Null elements are skipped without shifting the rest.
  UiElement* const textos[kTextos] = {texVerBoleto,   texBorrar,    texApuestaVer, texResulVer,
                                      texGuardar,     texApuesta,   texModoAle,    texModoLibre,
                                      texPuntos,      texApuestas,  texEstadis,    texPremio,
                                      texAcierPremio, texAcierGano, texAcierPunto, texAvisoPubli,
                                      texNoPremio,    texVueltas,   texSpeed};
  for (int i = 0; i < kTextos; ++i)
    if (textos[i])
      textos[i]->SetText(
          std::string(kCaptions[static_cast<std::size_t>(i)][static_cast<std::size_t>(idioma)]));
}

void Idioma::Rotular(UiElement* texto, Etiqueta etiqueta) {
  if (!texto) return;
  // The bare pointer is kept and later used without a null check, so the element must live as long
  // as this component rewrites labels. An element registered twice is written twice, and the later
  // entry wins.
  rotulos.push_back({texto, etiqueta});
  // Before OnStart the index is still 0, so a label added early shows Spanish until OnStart writes
  // it again.
  texto->SetText(std::string(Etiquetas::Texto(etiqueta, idiomaSelec)));
}

void Idioma::EscribirRotulos(int idioma) {
  for (const Rotulo& rotulo : rotulos)
    rotulo.texto->SetText(std::string(Etiquetas::Texto(rotulo.etiqueta, idioma)));
}

void Idioma::SelecIdioma(int idioma) {
  // The flags pass 0 to 3 only; a binding that passed anything else must not index the tables.
  if (!keys::kLanguageRange.Contains(idioma)) return;
  // The index changes first because MostrarBandera reads the member, not the argument. The
  // callback comes last, so its listener finds the new language both stored and on screen.
  idiomaSelec = idioma;
  GetPrefs().SetInt(keys::IdiomaSelec, idioma);
  MostrarBandera();
  IdiomaTexto(idioma);
  GuardaBanderas();
  EscondeBanderasMenu();
  if (alCambiar) alCambiar();
}

void Idioma::MostrarBandera() {
  const auto index = static_cast<std::size_t>(idiomaSelec);
  // Guards a short flag list as well as a bad stored index: -1 cast to an unsigned type becomes
  // huge and fails this test too.
  if (index >= imgBandera.size()) return;
  for (UiElement* face : {btnBanderas, btnBanderasMenu})
    if (face) face->SetSprite(imgBandera[index]);
}

void Idioma::SacarBanderas() {
  if (aniMi) aniMi->SetBool("banderas", !aniMi->GetBool("banderas"));
}

void Idioma::GuardaBanderas() {
  // SacarBanderas flips the flag, so calling it on a closed panel would open it; hence the test
  // for an open one first.
  if (aniMi && aniMi->GetBool("banderas")) SacarBanderas();
}

void Idioma::SacarBanderasMenu() {
  if (aniMenu) aniMenu->SetBool("banderaMenu", !aniMenu->GetBool("banderaMenu"));
}

void Idioma::EscondeBanderasMenu() {
  if (aniMenu && aniMenu->GetBool("banderaMenu")) SacarBanderasMenu();
}

void Idioma::CargarAudio(const std::string& valor) {
  const Prefs& prefs = GetPrefs();
  // Stored 0 means the voice is on; any other value keeps it silent.
  if (prefs.GetInt(keys::BtnAudio) != 0) return;
  AudioSystem& audio = GetGame().Audio();
  if (audio.MasterVolume() != 1.0f) return;
  // Clips are grouped by language index: with language 2 and valor "17" the path is "2/17".
  const std::string path = std::to_string(idiomaSelec) + "/" + valor;
  if (!audMi) return;
  audMi->SetClip(audio.LoadClip(path));
  // Read again for each ball, so a newly saved voice volume applies from the next number spoken.
  audMi->SetVolume(prefs.GetFloat(keys::VolumenAudio));
  audMi->Play();
}

}  // namespace bombo
