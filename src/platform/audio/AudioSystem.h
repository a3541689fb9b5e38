#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace bombo {

class AudioPlayer;

// The game's sound: the clips it loaded, the master volume, every sound player of the current
// scene, and the clock they play by. Sound runs in real time, so a game-time scale or a stalled
// frame does not stretch it; the frame loop calls Update with each frame's real seconds.
class AudioSystem {
 public:
  // One sound that started, for tests and the debug log to see what the player would hear.
  struct PlayRecord {
    double at = 0.0;      // the system's clock: real seconds since it started
    std::string clip;     // the clip's name
    float volume = 0.0f;  // the player's volume times any one-shot scale, before the master
    std::string object;   // the name of the player's object
  };

  // A system sending its sound to `backend` (silent when null), loading clips from
  // `resourceDir`.
  AudioSystem(std::unique_ptr<AudioBackend> backend, std::filesystem::path resourceDir);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The clip at "<resourceDir>/<path>" in the build's sound format (ReadClipFile: a WAV on the
  // desktop), named `path`, read once and then shared; nullptr when the file is absent or
  // cannot be decoded, and that answer is kept too.
  std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
  // Registers a clip made in code under `path`, in place of anything loaded there; a clip with
  // no name is named `path`. Returns the registered clip.
  std::shared_ptr<const AudioClip> AddClip(std::string path, AudioClip clip);

  // Sets the volume every sound is scaled by, clamped to 0..1; not a number counts as 1, so a
  // broken setting never silences the game.
  void SetMasterVolume(float volume);
  // The volume every sound is scaled by, 0..1.
  float MasterVolume() const { return master_; }

  // Moves the clock on by `realSeconds` and, unless paused, every playing sound with it; sounds
  // whose clip has run out end. A negative or non-finite time counts as none.
  void Update(double realSeconds);
  // Halts every sound where it is, or lets them carry on. The clock still runs; sounds started
  // while paused wait at their beginning.
  void Pause(bool paused);
  // Whether every sound is halted.
  bool Paused() const { return paused_; }
  // Sends the sound to `next` (silent when null) from now on, and hands back the back end it
  // went to. Every sound playing stops first, so that nothing of this system is left sounding
  // there; the new back end gets the master volume and the pause. So two games take turns with
  // the one sound device a process has: the player's, and a draw watched again over it.
  std::unique_ptr<AudioBackend> SwapBackend(std::unique_ptr<AudioBackend> next);
  // Real seconds since the system started, as given to Update.
  double Now() const { return now_; }

  // Every sound started since the system started or ClearPlayed, oldest first.
  const std::vector<PlayRecord>& Played() const { return played_; }
  // Forgets the sounds started so far.
  void ClearPlayed() { played_.clear(); }

 private:
  friend class AudioPlayer;

  void Register(AudioPlayer& player);
  void Unregister(AudioPlayer& player);
  VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void StopVoice(VoiceId voice);
  void SetVoiceVolume(VoiceId voice, float volume);
  void Record(const AudioClip& clip, float volume, const std::string& object);

  std::unique_ptr<AudioBackend> backend_;
  std::filesystem::path resourceDir_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::vector<AudioPlayer*> players_;
  std::vector<PlayRecord> played_;
  float master_ = 1.0f;
  bool paused_ = false;
  double now_ = 0.0;
  VoiceId nextVoice_ = 1;
};

}  // namespace bombo
