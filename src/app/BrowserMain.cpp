// The game in a browser tab: the same game in the same window front end as on the desktop, on a
// WebGL2 canvas that fills the page, with the player's store in the browser's storage. The page
// (src/platform/web/page) has mounted that storage and taken the tab's lock on the save before
// main runs; `index.html#watch=S` watches the automatic draw of seed S as `bombo --watch S`
// does, and `index.html#draw=CODE` a player's draw as `bombo --watch-draw CODE` does.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/WindowedGame.h"
#include "core/DrawCode.h"
#include "core/DrawHistory.h"
#include "core/DurableWrites.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/Keys.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/DataPaths.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiMetrics.h"
#include "platform/web/BrowserLoop.h"
#include "platform/web/BrowserStorage.h"
#include "play/AutoMatch.h"
#include "play/Controls.h"
#include "play/DrawReplay.h"
#include "play/KeyShortcuts.h"
#include "play/PinnedDrawCheck.h"

namespace {

// Everything the game uses, kept past main: the page runs on after it.
struct BrowserGame {
  bombo::Log log;
  std::unique_ptr<bombo::Prefs> prefs;
  std::unique_ptr<bombo::DrawHistory> history;
  std::unique_ptr<bombo::WindowedGame> game;
};

BrowserGame* running = nullptr;

EM_JS(double, PageWatchSeed, (), { return Module['bomboWatchSeed'](); });
EM_JS(char*, PageDrawCode, (), { return stringToNewUTF8(Module['bomboDrawCode']()); });
EM_JS(void, PageShare, (const char* code), { Module['bomboShare'](UTF8ToString(code)); });
EM_JS(int, PageWidth, (), { return window.innerWidth; });
EM_JS(int, PageHeight, (), { return window.innerHeight; });
// The safe area's inset at one edge (0 left, 1 top, 2 right, 3 bottom), in CSS px.
EM_JS(double, PageInset, (int edge), {
  var probe = document.getElementById('safe');
  if (!probe) return 0;
  var style = getComputedStyle(probe);
  var side = ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom'][edge];
  return parseFloat(style[side]) || 0;
});
EM_JS(void, PageStarted, (), { Module['bomboStarted'](); });
EM_JS(void, PageFirstFrame, (), { Module['bomboFirstFrame'](); });
EM_JS(void, PageLanguage, (int language), { Module['bomboLanguage'](language); });
EM_JS(int, PageCanFullScreen, (), { return Module['bomboCanFullScreen']() ? 1 : 0; });
EM_JS(int, PageFullScreenOn, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(void, PageToggleFullScreen, (), { Module['bomboToggleFullScreen'](); });

// Tells the page the player's language whenever it is other than the page last heard, so that
// the page's own words (its loading line, next visit) are in it. Until the player chose one the
// page keeps to the browser's.
void SayLanguage(const bombo::Prefs& prefs, int& said) {
  if (!prefs.HasKey(bombo::keys::IdiomaSelec)) return;
  const int language = bombo::keys::kLanguageRange.Or(prefs.GetInt(bombo::keys::IdiomaSelec), 0);
  if (language == said) return;
  said = language;
  PageLanguage(language);
}

EM_JS(void, PageStake, (int atStake), { Module['bomboStake'](!!atStake); });

// The scene on screen: a replay's while one is watched, as the player sees it.
bombo::Scene* ShownScene() {
  return running && running->game ? running->game->ShownGame().CurrentScene() : nullptr;
}

}  // namespace

// What the store holds now, one "key = value" a line, and the draws kept, newest first: the
// page's tests read the match's outcome from it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bombo_store_text() {
  static std::string text;
  std::ostringstream out;
  if (running && running->prefs) {
    out << "persistent = " << (running->prefs->Persistent() ? 1 : 0) << "\n";
    for (const auto& entry : running->prefs->Entries()) {
      out << entry.key << " = ";
      if (const auto* i = std::get_if<std::int32_t>(&entry.value))
        out << *i;
      else
        out << std::get<float>(entry.value);
      out << "\n";
    }
  }
  if (running && running->history)
    for (const auto& draw : running->history->Last(50)) {
      out << "draw " << draw.seed << ":";
      for (int n : draw.numbers) out << " " << n;
      out << " matches " << draw.matches.size() << " prize " << draw.prize << " balance "
          << draw.balance << " code " << bombo::DrawCode::Of(draw).value_or("none") << "\n";
    }
  text = out.str();
  return text.c_str();
}

// Where the interface element at `path` ("Canvas/BtnPlay") is, for the page's tests to touch it
// as a player would: "<usable> <x> <y>", its middle in page pixels of a `width` x `height`
// canvas and whether it takes a press there now (shown, interactable and topmost), or "none".
extern "C" EMSCRIPTEN_KEEPALIVE const char* bombo_element(const char* path, float width,
                                                          float height) {
  static std::string text;
  bombo::Scene* scene = ShownScene();
  bombo::SceneObject* object = scene ? scene->Find(path) : nullptr;
  if (!object || !object->Ui()) return "none";
  const glm::vec4 rect = object->Ui()->ReferenceRect();
  const glm::vec2 middle(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
  const bool usable =
      bombo::Controls::TakesPresses(object) && bombo::HitTest(*scene, middle) == object->Ui();
  const glm::vec2 at = bombo::ReferenceToWindow(middle, {width, height});
  text = std::to_string(usable ? 1 : 0) + " " + std::to_string(at.x) + " " + std::to_string(at.y);
  return text.c_str();
}

// The text of the interface element at `path` ("Canvas/AvisoGuardado/Text") while it is shown,
// or "none": the page's tests read what the player reads.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bombo_text(const char* path) {
  static std::string text;
  bombo::Scene* scene = ShownScene();
  bombo::SceneObject* object = scene ? scene->Find(path) : nullptr;
  if (!object || !object->Ui() || !object->ActiveInHierarchy()) return "none";
  text = object->Ui()->Text();
  return text.c_str();
}

// What the player meets of the interface now, in CSS px, as the game laid it out for its canvas:
// a line "control <path> <left> <top> <width> <height>" for every shown control and
// "text <path> <height>" for every shown text; the page's tests hold them to a thumb's and a
// reader's least sizes.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bombo_layout() {
  static std::string text;
  bombo::Scene* scene =
      running && running->game ? running->game->ShownGame().CurrentScene() : nullptr;
  if (!scene) return "";
  const bombo::Game& game = running->game->ShownGame();
  std::ostringstream out;
  for (const auto& control : bombo::ShownControls(*scene, game.Screen(), game.Density()))
    out << "control " << control.path << " " << control.rect.x << " " << control.rect.y << " "
        << control.rect.z << " " << control.rect.w << "\n";
  for (const auto& shown : bombo::ShownTexts(*scene, game.Screen(), game.Density()))
    out << "text " << shown.path << " " << shown.height << "\n";
  text = out.str();
  return text.c_str();
}

// The scene on screen: "<scene> <balls racked> <game seconds> <draw> <racked balls, a,b,c>".
extern "C" EMSCRIPTEN_KEEPALIVE const char* bombo_scene() {
  static std::string text;
  bombo::Scene* scene = ShownScene();
  if (!scene) return "none 0 0 0";
  bombo::Game& game = running->game->ShownGame();
  const auto racked = scene->FindAllWithTag("bolaOff");
  std::string balls;
  for (const bombo::SceneObject* ball : racked) balls += (balls.empty() ? "" : ",") + ball->Name();
  text = scene->Name() + " " + std::to_string(racked.size()) + " " +
         std::to_string(game.Clock().Now()) + " " + std::to_string(game.DrawSeed()) + " " + balls;
  return text.c_str();
}

// The page out of sight (1) or back in view (0): the game waits, silent, meanwhile.
extern "C" EMSCRIPTEN_KEEPALIVE void bombo_away(int away) {
  if (running && running->game) running->game->SetAway(away != 0);
}

// Leaves layers of the picture out (Renderer::SkipLayers), for tools/web/frames.js to measure
// what each costs.
extern "C" EMSCRIPTEN_KEEPALIVE void bombo_skip_layers(int layers) {
  if (running && running->game) running->game->SkipLayers(static_cast<unsigned>(layers));
}

// The most device pixels a CSS px the 3D view is drawn at (Renderer::SetViewDensity), for
// tools/web/frames.js to compare.
extern "C" EMSCRIPTEN_KEEPALIVE void bombo_view_density(float density) {
  if (running && running->game) running->game->SetViewDensity(density);
}

// The browser's Back during a paid draw: the game's own menu opens (it stays open when it is).
extern "C" EMSCRIPTEN_KEEPALIVE void bombo_back() {
  bombo::Scene* scene =
      running && running->game ? running->game->GetGame().CurrentScene() : nullptr;
  if (!scene) return;
  const bombo::SceneObject* menu = scene->Find("Canvas/Menu");
  if (menu && menu->Anim() && menu->Anim()->GetBool("menu")) return;
  bombo::KeyShortcuts::Press(*scene, "M");
}

// The pinned draws played on the browser's physics and compared with the table, as the desktop's
// suite does: "fingerprint F", then one line a pin, "seed S: as pinned" or what differs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bombo_pinned_draws() {
  static std::string text;
  bool agreed = false;
  const std::string report = bombo::PinnedDrawCheck::CheckAll(agreed);
  text = "fingerprint " + bombo::PinnedDraws::Fingerprint() + "\n" + report +
         (agreed ? "agreed\n" : "differ\n");
  return text.c_str();
}

// The automatic draws of `count` seeds from `first` on, played headless in the page as
// `bombo --simulate` plays them on the desktop: one "seed S: …" line each.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bombo_automatic_draws(double first, double count) {
  static std::string text;
  text.clear();
  for (double i = 0; i < count; ++i) {
    const auto seed = static_cast<std::uint64_t>(first + i);
    text += bombo::AutoMatch::Listed(seed, bombo::PinnedDrawCheck::Play(seed, 0).numbers);
    text += '\n';
  }
  return text.c_str();
}

int main() {
  auto* browser = new BrowserGame;
  running = browser;
  // The log goes to the browser's console.
  browser->log.ToStderr(true);
  bombo::WindowedOptions options;
  options.width = PageWidth();
  options.height = PageHeight();
  // A resizable window whose canvas the page's style sizes: SDL follows the page's size (a
  // rotation, a resize) and draws at the screen's pixel density.
  options.fullscreen = false;
  options.gles = true;  // WebGL2 is OpenGL ES 3.0
  const double watched = PageWatchSeed();
  char* asked = PageDrawCode();
  const std::string code = asked ? asked : "";
  std::free(asked);
  std::string why;
  const auto coded = code.empty() ? std::nullopt : bombo::DrawCode::Parse(code, why);
  if (!code.empty() && !coded) std::fprintf(stderr, "bombo: %s\n", why.c_str());
  if (coded) {
    // A player's draw played again, on a store of its own in memory: it counts for nothing and
    // writes nothing. Other physics' draw is said so on the screen, and nothing plays.
    options.replay = coded->draw;
    browser->prefs = std::make_unique<bombo::Prefs>(browser->log);
  } else if (watched >= 0) {
    // Nothing of a watched draw is stored: it plays on a store of its own, in memory.
    options.watch = static_cast<std::uint64_t>(watched);
    browser->prefs = std::make_unique<bombo::Prefs>(browser->log);
  } else {
    if (!bombo::BrowserStorage::Mounted())
      browser->log.Info("Prefs: the browser keeps no storage for this page; playing from memory");
    const auto dataDir = bombo::DataDirectory({});
    browser->prefs = bombo::Prefs::Open(dataDir, browser->log);
    if (browser->prefs->Persistent()) {
      browser->history = bombo::DrawHistory::Open(dataDir, browser->log);
      options.history = browser->history.get();
      // Every durable write is copied into the browser's storage, in the background.
      bombo::DurableWrites::Listen(bombo::BrowserStorage::Sync);
    }
    options.seed = std::random_device{}();
    // The player's own game shows its title first and plays nothing before a press: its sound
    // device can wait for the first frame. A watched draw sounds from its start.
    options.soundAfterFirstFrame = true;
    options.share = [](const std::string& shared) { PageShare(shared.c_str()); };
  }
  try {
    browser->game =
        std::make_unique<bombo::WindowedGame>(browser->log, *browser->prefs, options,
                                              bombo::AssetsDirectory(bombo::ExecutableDirectory()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bombo: %s\n", error.what());
    return 1;
  }
  // Full screen through the page's Fullscreen API, where the browser has one (F11 and the
  // menu's switch ask for it); nowhere else, not even through the window's own way.
  if (PageCanFullScreen())
    browser->game->GetGame().ServeFullScreen([] { PageToggleFullScreen(); },
                                             [] { return PageFullScreenOn() != 0; });
  else
    browser->game->GetGame().ServeFullScreen({}, {});
  PageStarted();
  // The game commits its store after every frame, as on the desktop. The browser's word on the
  // last copy it was given comes first: the notice that nothing is saved reads it.
  const bool watching = watched >= 0;
  bombo::BrowserLoop::Run([browser, watching, first = true, said = -1, atStake = false]() mutable {
    browser->prefs->CopyProblem(bombo::BrowserStorage::CopyProblem());
    bombo::Game& game = browser->game->ShownGame();
    game.SetSafeInsets(glm::vec4(PageInset(0), PageInset(1), PageInset(2), PageInset(3)) *
                       game.Density());
    const bool goOn = browser->game->Step();
    // A watched draw's store is not the player's: its language is not theirs either.
    if (!watching) SayLanguage(*browser->prefs, said);
    if (first) PageFirstFrame();
    first = false;
    if (browser->game->GetGame().DrawAtStake() != atStake) {
      atStake = !atStake;
      PageStake(atStake);
    }
    return goOn;
  });
}
