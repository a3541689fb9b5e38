/*
 * Holds the on-screen labels in four languages and looks them up. The table is read by position
 * alone: an Etiqueta's value is its row and the language index its column, so a row put in the
 * wrong place shifts the labels after it, and a table one row short still compiles and leaves its
 * last label empty. Texto is the lookup by label; Con fills the placeholders of what it returns,
 * and Traducir goes from a Spanish text back to its row. The English save reasons come from
 * SaveProblemText, so a change of wording there shows here too.
 */
#include "presentation/Etiquetas.h"

#include "core/SaveProblem.h"

namespace bombo {

// Columns: Spanish, English, French, Portuguese. Rows in the order of Etiqueta. The English
// reasons a save fails are the log's own words.
const std::array<std::array<std::string_view, Etiquetas::kIdiomas>, Etiquetas::kCount>
    Etiquetas::kTabla{{
        {"Jugar", "Play", "Jouer", "Jogar"},
        {"Manual", "Manual", "Manuel", "Manual"},
        {"Auto", "Auto", "Auto", "Auto"},
        {"Auto Off", "Auto Off", "Auto Arrêt", "Auto Desl."},
        {"Reiniciar", "Restart", "Recommencer", "Reiniciar"},
        {"Cámara", "Camera", "Caméra", "Câmera"},
        {"Menú", "Menu", "Menu", "Menu"},
        {"Nuevo juego", "New game", "Nouvelle partie", "Novo jogo"},
        {"FIN DEL JUEGO", "GAME OVER", "FIN DE PARTIE", "FIM DE JOGO"},
        {"Limpiar", "Clear", "Effacer", "Limpar"},
        {"PRECIO", "PRICE", "TARIF", "PREÇO"},
        {"{} = {}", "{} = {}", "{} = {}", "{} = {}"},
        {"Precio {}\nSaldo {}", "Price {}\nBalance {}", "Tarif {}\nSolde {}", "Preço {}\nSaldo {}"},
        {"Boleto guardado", "Ticket saved", "Ticket enregistré", "Bilhete salvo"},
        {"Bolas sorteadas", "Drawn balls", "Boules tirées", "Bolas sorteadas"},
        {"Sorteo {}", "Draw {}", "Tirage {}", "Sorteio {}"},
        {"Minimo\n Apuestas 15", "Minimum\n Bets 15", "Paris\n Minimum 15", "Apostas\n Mínimas 15"},
        {"Minimo\n Apuestas 1", "Minimum\n Bets 1", "Paris\n Minimum 1", "Apostas\n Mínimas 1"},
        {"PREMIOS", "PRIZES", "GAINS", "PRÊMIOS"},
        {"+{} puntos", "+{} points", "+{} points", "+{} pontos"},
        {"¡PLENO! 15 DE 15", "JACKPOT! 15 OF 15", "JACKPOT ! 15 SUR 15", "PRÊMIO MÁXIMO! 15 DE 15"},
        {"¡14 ACIERTOS! GRAN PREMIO", "14 MATCHES! BIG WIN", "14 BONS NUMÉROS ! GROS LOT",
         "14 ACERTOS! GRANDE PRÊMIO"},
        {"Historial", "History", "Historique", "Histórico"},
        {"Todavía no hay sorteos terminados.\nJuega uno y lo verás aquí.",
         "No finished draws yet.\nPlay one and it will show here.",
         "Aucun tirage terminé pour l'instant.\nJouez-en un et il s'affichera ici.",
         "Ainda não há sorteios concluídos.\nJogue um e ele aparecerá aqui."},
        {"Veces que salió cada número", "How often each number came out",
         "Sorties de chaque numéro", "Vezes que cada número saiu"},
        {"Sorteos: {}", "Draws: {}", "Tirages : {}", "Sorteios: {}"},
        {"Aciertos", "Matches", "Bons numéros", "Acertos"},
        {"Premio", "Prize", "Gain", "Prêmio"},
        {"Ver", "Watch", "Revoir", "Ver"},
        {"Compartir", "Share", "Partager", "Compartilhar"},
        {"Sin\nrepetir", "Cannot\nwatch", "Pas de\nreprise", "Sem\nreplay"},
        {"Dañado", "Damaged", "Abîmé", "Danificado"},
        {"REPETICIÓN: no cuenta", "REPLAY: nothing counts", "REDIFFUSION : rien ne compte",
         "REPLAY: nada conta"},
        {"Otra física: no se repite", "Other physics: no replay", "Autre physique : pas de reprise",
         "Outra física: sem replay"},
        {"Semilla {}", "Seed {}", "Graine {}", "Semente {}"},
        {"Sonido", "Sound", "Son", "Som"},
        {"Voz", "Voice", "Voix", "Voz"},
        {"Efectos", "Effects", "Effets", "Efeitos"},
        {"Volumen de la voz", "Voice volume", "Volume de la voix", "Volume da voz"},
        {"Volumen de los efectos", "Effects volume", "Volume des effets", "Volume dos efeitos"},
        {"Pantalla completa", "Full screen", "Plein écran", "Tela cheia"},
        {"Publicidad", "Advertising", "Publicité", "Publicidade"},
        {"Quince bolas de veinticinco: marca tu boleto",
         "Fifteen balls out of twenty-five: mark your ticket",
         "Quinze boules sur vingt-cinq : cochez votre ticket",
         "Quinze bolas de vinte e cinco: marque seu bilhete"},
        {"Modo libre: juega sin gastar puntos", "Free mode: play without spending points",
         "Mode libre : jouez sans dépenser de points", "Modo livre: jogue sem gastar pontos"},
        {"Con 15 aciertos ganas 2.500.000 puntos", "With 15 hits you win 2.500.000 points",
         "Avec 15 bons numéros vous gagnez 2.500.000 points",
         "Com 15 acertos você ganha 2.500.000 pontos"},
        {"Guarda tu mejor boleto y vuelve a verlo cuando quieras",
         "Save your best ticket and see it again whenever you like",
         "Gardez votre meilleur ticket et revoyez-le quand vous voulez",
         "Guarde seu melhor bilhete e veja-o de novo quando quiser"},
        {"Elige las vueltas de las palas antes de cada bola",
         "Choose the paddle turns before each ball",
         "Choisissez les tours des pales avant chaque boule",
         "Escolha as voltas das pás antes de cada bola"},
        {"Mira este anuncio hasta el final y gana puntos",
         "Watch this advert to the end and earn points",
         "Regardez cette publicité jusqu'au bout et gagnez des points",
         "Assista a este anúncio até o fim e ganhe pontos"},
        {"Más juegos", "More games", "Plus de jeux", "Mais jogos"},
        {"No se está guardando el progreso:\n{}", "Progress is not being saved:\n{}",
         "La progression n'est pas enregistrée :\n{}", "O progresso não está sendo salvo:\n{}"},
        {"el archivo o su carpeta es de solo lectura", SaveProblemText(SaveProblem::ReadOnly),
         "le fichier ou son dossier est en lecture seule",
         "o arquivo ou sua pasta é somente leitura"},
        {"el disco está lleno", SaveProblemText(SaveProblem::DiskFull), "le disque est plein",
         "o disco está cheio"},
        {"otro programa tiene el archivo bloqueado", SaveProblemText(SaveProblem::Busy),
         "un autre programme bloque le fichier", "outro programa está bloqueando o arquivo"},
        {"otra copia del juego usa la misma partida", SaveProblemText(SaveProblem::OtherCopy),
         "une autre copie du jeu utilise la même sauvegarde",
         "outra cópia do jogo está usando o mesmo salvamento"},
        {"no se puede usar el archivo de bloqueo de la partida",
         SaveProblemText(SaveProblem::NoLock),
         "le fichier de verrou de la sauvegarde est inutilisable",
         "o arquivo de trava do salvamento não pode ser usado"},
        {"no hay una carpeta donde guardar", SaveProblemText(SaveProblem::NoPlace),
         "aucun dossier utilisable pour la sauvegarde", "não há uma pasta onde salvar"},
        {"la partida es de una versión más nueva del juego",
         SaveProblemText(SaveProblem::NewerGame),
         "la sauvegarde vient d'une version plus récente du jeu",
         "o salvamento é de uma versão mais nova do jogo"},
        {"el archivo está dañado", SaveProblemText(SaveProblem::Damaged),
         "le fichier est endommagé", "o arquivo está danificado"},
        {"el navegador se negó a guardarlo", SaveProblemText(SaveProblem::NotKept),
         "le navigateur a refusé de l'enregistrer", "o navegador se recusou a guardá-lo"},
        {"el navegador no responde", SaveProblemText(SaveProblem::NoAnswer),
         "le navigateur ne répond pas", "o navegador não responde"},
        {"no se puede escribir el archivo", SaveProblemText(SaveProblem::Failed),
         "le fichier ne peut pas être écrit", "o arquivo não pode ser gravado"},
        {"Partida dañada\nse salvan {} sorteos y {} ajustes\nse pierden {} sorteos y {} ajustes",
         "Damaged save\nkept {} draws and {} settings\nlost {} draws and {} settings",
         "Sauvegarde endommagée\n{} tirages et {} réglages gardés\n{} tirages et {} réglages "
         "perdus",
         "Salvamento danificado\n{} sorteios e {} ajustes mantidos\n{} sorteios e {} ajustes "
         "perdidos"},
        {"Partida dañada\nse salvan {} sorteos y {} ajustes\nel resto no se pudo leer",
         "Damaged save\nkept {} draws and {} settings\nthe rest could not be read",
         "Sauvegarde endommagée\n{} tirages et {} réglages gardés\nle reste n'a pas pu être lu",
         "Salvamento danificado\n{} sorteios e {} ajustes mantidos\no resto não pôde ser lido"},
        {"Partida dañada\nno se pudo leer nada\nel juego empieza de nuevo",
         "Damaged save\nnothing in it could be read\nthe game starts afresh",
         "Sauvegarde endommagée\nrien n'a pu être lu\nle jeu repart de zéro",
         "Salvamento danificado\nnada pôde ser lido\no jogo começa do zero"},
        {"saldo del último sorteo: {}", "balance from the last draw: {}",
         "solde du dernier tirage : {}", "saldo do último sorteio: {}"},
        {"Se borró el almacenamiento del navegador:\nla partida se vuelve a guardar en él",
         "The browser's storage was cleared:\nthe save is written there again",
         "Le stockage du navigateur a été effacé :\nla sauvegarde y est réécrite",
         "O armazenamento do navegador foi apagado:\no salvamento é gravado nele de novo"},
    }};

// Returns a view of the table's cell and copies no text. A label with placeholders comes back with
// them unfilled, as in "Sorteo {}"; Con is the way to fill them.
std::string_view Etiquetas::Texto(Etiqueta etiqueta, int idioma) {
  const auto row = static_cast<std::size_t>(etiqueta);
  // kCount itself converts to the table's size and lands here, as does a negative value, which
  // turns into a huge index when cast. Both give an empty text and not a read past the table.
  if (row >= kTabla.size()) return {};
  // Both ends are tested because the index is a signed int: -1 or 4 falls back to column 0,
  // Spanish, while 3, Portuguese, is the last valid one.
  const bool known = idioma >= 0 && idioma < kIdiomas;
  return kTabla[row][static_cast<std::size_t>(known ? idioma : 0)];
}

// Values are matched to placeholders by position, so the four translations of a row must keep
// their placeholders in the same order: NoAlcanza takes the price and then the balance in each
// language. The values go in as given, untranslated, so a caller that fills SinGuardar with a
// reason has to fetch that reason in the same language first.
std::string Etiquetas::Con(Etiqueta etiqueta, int idioma,
                           std::initializer_list<std::string> valores) {
  // Copied into a string of its own, since the replacements change the text and the table must
  // stay as it is.
  std::string texto(Texto(etiqueta, idioma));
  std::size_t from = 0;
  for (const std::string& valor : valores) {
    const std::size_t at = texto.find("{}", from);
    // More values than placeholders: the rest are dropped. With fewer values the loop just ends,
    // and the placeholders left over stay in the text as "{}".
    if (at == std::string::npos) break;
    texto.replace(at, 2, valor);
    // The search goes on after the inserted value, so a "{}" inside a value is not taken for the
    // next placeholder. For "{} = {}" with 15 and 200, the first pass gives "15 = {}" and moves on
    // to position 2; the second finds the braces at 5 and gives "15 = 200".
    from = at + valor.size();
  }
  return texto;
}

// The match is on the whole cell, byte for byte, so case, accents and line breaks count: "Menú"
// finds its row but "menú" does not, and "Sorteo 12" does not match "Sorteo {}". A row with
// placeholders that does match comes back with them unfilled.
std::string Etiquetas::Traducir(std::string_view espanol, int idioma) {
  // `row` must be a reference: its address minus the table's start is the row number, and so the
  // Etiqueta. For "Auto" that is 2, and Texto then picks the column. If two rows had the same
  // Spanish text, the first would win for both.
  for (const auto& row : kTabla)
    if (row[0] == espanol)
      return std::string(Texto(static_cast<Etiqueta>(&row - kTabla.data()), idioma));
  return std::string(espanol);
}

}  // namespace bombo
