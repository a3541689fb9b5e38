#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/Random.h"
#include "platform/audio/AudioBackend.h"

namespace bombo {

class AudioBackend;
class AudioSystem;
class Log;
class Prefs;
class Scene;

// Builds a scene's objects, components and wiring: what a scene file is in an editor.
using SceneBuilder = std::function<void(Scene& scene)>;

// One running game: the services every component uses (store, log, random numbers, game time,
// audio), the scenes it can load by name, the current scene, and the frame loop. Several games
// can run side by side in one process (the simulations do): nothing here is global.
class Game {
 public:
  // A game with the given sound output (silent when null) and the folder its sounds load from.
  Game(Log& log, Prefs& prefs, std::uint64_t seed, std::unique_ptr<AudioBackend> audio = nullptr,
       std::filesystem::path resources = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Makes a scene loadable by name.
  void AddScene(std::string name, SceneBuilder builder);
  // Loads a scene by name: at once when none is loaded, else at the end of the current (or next)
  // frame. The store is committed before the old scene goes.
  void LoadScene(std::string name);
  Scene* CurrentScene() const { return scene_.get(); }

  // Runs one frame of `realSeconds` of real time. The order of a frame:
  //  1. input: queued pointer presses reach their buttons and sliders;
  //  2. game time advances by realSeconds times the game-time scale (cut short after a stall);
  //  3. components created since the last frame are started;
  //  4. the fixed physics steps due (0.02 game seconds each), each with OnPhysicsStep before it
  //     and its trigger and collision callbacks after it;
  //  5. OnFrame of every shown component;
  //  6. scheduled calls that fall due, then sequence steps whose waits are over;
  //  7. animations advance and fire their events;
  //  8. the sound players advance;
  //  9. a scene change asked for during the frame happens;
  // 10. the store commits what the frame wrote, in one transaction.
  // Objects marked for destruction go at the end of the callback that marked them.
  void Frame(double realSeconds);

  // Queues a pointer press at a pixel of a window of `windowSize` pixels, for the next frame.
  void PointerPress(glm::vec2 pixel, glm::vec2 windowSize);

  Log& GetLog() const { return log_; }
  Prefs& GetPrefs() const { return prefs_; }
  Random& GetRandom() { return random_; }
  GameClock& Clock() { return clock_; }
  AudioSystem& Audio() { return *audio_; }
  std::uint64_t FrameCount() const { return frames_; }
  // The folder the game's read-only resources (sounds, settings) are loaded from.
  const std::filesystem::path& ResourceDir() const { return resources_; }

 private:
  void SwitchScene();
  void DeliverInput();

  Log& log_;
  Prefs& prefs_;
  Random random_;
  GameClock clock_;
  std::filesystem::path resources_;
  std::unique_ptr<AudioSystem> audio_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> nextScene_;
  bool inFrame_ = false;
  std::uint64_t frames_ = 0;
  struct Press {
    glm::vec2 pixel;
    glm::vec2 window;
  };
  std::vector<Press> presses_;
};

}  // namespace bombo
