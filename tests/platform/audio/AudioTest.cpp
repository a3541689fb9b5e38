#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/scene/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace bombo {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The fields of a WAV header this test can get wrong on purpose; tag 0xFFFE writes the
// extensible layout some tools use for plain PCM.
struct WavFormat {
  std::uint16_t tag = 1;  // PCM
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
};

void Put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

void PutChunk(std::string& out, const char* id, const std::string& body) {
  out += id;
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
  if (body.size() % 2) out += '\0';
}

// A WAV as a sound editor would write it, with an odd-sized chunk before the samples that a
// reader has to step over.
std::string MakeWav(const WavFormat& format, const std::vector<std::int16_t>& samples) {
  std::string fmt;
  Put16(fmt, format.tag);
  Put16(fmt, format.channels);
  Put32(fmt, format.rate);
  const auto block = static_cast<std::uint16_t>(format.channels * format.bits / 8);
  Put32(fmt, format.rate * block);
  Put16(fmt, block);
  Put16(fmt, format.bits);
  if (format.tag == 0xFFFE) {
    Put16(fmt, 22);           // the extension's size
    Put16(fmt, format.bits);  // bits actually used
    Put32(fmt, 0);            // no speaker positions
    Put16(fmt, 1);            // the sub-format GUID, starting with the PCM tag
    fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string data;
  for (std::int16_t sample : samples) Put16(data, static_cast<std::uint16_t>(sample));
  std::string body = "WAVE";
  PutChunk(body, "fmt ", fmt);
  PutChunk(body, "LIST", std::string("INFOISFT\x05\0\0\0bombo", 17));
  PutChunk(body, "data", data);
  std::string file = "RIFF";
  Put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A game on an in-memory store whose sound goes to a silent back end we can look at, loading
// clips from a fresh folder, with an empty scene loaded.
struct SoundGame {
  SoundGame() {
    game.AddScene("test", [](Scene&) {});
    game.LoadScene("test");
  }

  Scene& GetScene() { return *game.CurrentScene(); }
  AudioSystem& Audio() { return game.Audio(); }
  // A player on a new object, set to play `clip`.
  AudioPlayer& AddPlayer(const std::string& name, std::shared_ptr<const AudioClip> clip) {
    AudioPlayer& player = GetScene().Create(name).AddAudio();
    player.SetClip(std::move(clip));
    return player;
  }
  std::shared_ptr<const AudioClip> Clip(const std::string& name, double length) {
    return Audio().AddClip(name, AudioClip::Silent(name, length));
  }

  Log log;
  Prefs prefs{log};
  test::TempDir dir;
  std::unique_ptr<SilentAudioBackend> output = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend& out = *output;
  Game game{log, prefs, 1, std::move(output), dir.path()};
};

TEST(AudioSystem, LoadsTheWavFilesItWasGiven) {
  struct Case {
    const char* path;
    WavFormat format;
    std::vector<std::int16_t> samples;
    double length;
  };
  std::vector<std::int16_t> stereo;
  for (int i = 0; i < 4410 * 2; ++i) stereo.push_back(static_cast<std::int16_t>(i * 7 - 30000));
  const Case cases[] = {
      {"sfx/click",
       {1, 1, 22050, 16},
       {0, 1, -1, 32767, -32768, 1234, -4321, 7, 8, 9},
       10.0 / 22050},
      {"music/drum", {1, 2, 44100, 16}, stereo, 0.1},
      {"empty", {1, 1, 8000, 16}, {}, 0.0},
      {"extensible", {0xFFFE, 1, 8000, 16}, {5, 6}, 2.0 / 8000},
  };
  test::TempDir dir;
  AudioSystem audio(std::make_unique<SilentAudioBackend>(), dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string bytes = MakeWav(c.format, c.samples);
    WriteFile(dir / (std::string(c.path) + ".wav"), bytes);
    auto clip = audio.LoadClip(c.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.path);
    EXPECT_EQ(clip->channels, c.format.channels);
    EXPECT_EQ(clip->sampleRate, static_cast<int>(c.format.rate));
    EXPECT_NEAR(clip->length, c.length, 1e-9);
    EXPECT_EQ(clip->samples, c.samples);
    // Loaded once: the same clip comes back even when the file has gone.
    std::filesystem::remove(dir / (std::string(c.path) + ".wav"));
    EXPECT_EQ(audio.LoadClip(c.path), clip);
  }
}

TEST(AudioSystem, AMissingOrBrokenFileGivesNoClipAndStaysThatWay) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file at all
  };
  const std::vector<std::int16_t> samples{1, 2, 3, 4};
  const std::string good = MakeWav({}, samples);
  const Case cases[] = {
      {"missing", ""},
      {"garbage", "this is not a sound, just some text long enough to look at"},
      {"eight-bit", MakeWav({1, 1, 22050, 8}, samples)},
      {"three channels", MakeWav({1, 3, 22050, 16}, {1, 2, 3})},
      {"compressed", MakeWav({2, 1, 22050, 16}, samples)},
      {"no sample rate", MakeWav({1, 1, 0, 16}, samples)},
      {"cut in the header", good.substr(0, 30)},
      {"RIFF but not WAVE", std::string("RIFF\x04\0\0\0AVI ", 12)},
  };
  test::TempDir dir;
  AudioSystem audio(std::make_unique<SilentAudioBackend>(), dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir / (std::string(c.name) + ".wav");
    if (!c.bytes.empty()) WriteFile(file, c.bytes);
    EXPECT_EQ(audio.LoadClip(c.name), nullptr);
    // The answer is kept: a good file put there afterwards is not read.
    WriteFile(file, good);
    EXPECT_EQ(audio.LoadClip(c.name), nullptr);
  }
  // The good file itself does load, under a name not asked for before.
  WriteFile(dir / "fresh.wav", good);
  ASSERT_NE(audio.LoadClip("fresh"), nullptr);
  EXPECT_EQ(audio.LoadClip("fresh")->samples, samples);
  // A clip made in code takes the place of a miss.
  audio.AddClip("missing", AudioClip::Silent("", 2.0));
  ASSERT_NE(audio.LoadClip("missing"), nullptr);
  EXPECT_EQ(audio.LoadClip("missing")->name, "missing");
}

TEST(AudioPlayer, AClipPlaysForItsLengthInRealTimeThenStops) {
  SoundGame g;
  AudioPlayer& player = g.AddPlayer("Bell", g.Clip("bell", 1.0));
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  ASSERT_EQ(g.out.Voices().size(), 1u);
  EXPECT_EQ(g.out.Voices().begin()->second.clip->name, "bell");
  g.Audio().Update(0.5);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_DOUBLE_EQ(player.Time(), 0.5);
  g.Audio().Update(0.5);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(g.out.Voices().empty());

  // Ten 0.1 s frames end a one-second clip, though they add up to a hair less than one.
  player.Play();
  for (int frame = 1; frame < 10; ++frame) g.Audio().Update(0.1);
  EXPECT_TRUE(player.IsPlaying());
  g.Audio().Update(0.1);
  EXPECT_FALSE(player.IsPlaying());

  // The game's frames drive it in real time, whatever the game-time scale.
  g.game.Clock().SetScale(4.0f);
  player.Play();
  for (int frame = 0; frame < 30; ++frame) g.game.Frame(1.0 / 60.0);
  EXPECT_TRUE(player.IsPlaying());
  for (int frame = 0; frame < 30; ++frame) g.game.Frame(1.0 / 60.0);
  EXPECT_FALSE(player.IsPlaying());
}

TEST(AudioPlayer, PlayStartsAgainFromTheBeginning) {
  SoundGame g;
  AudioPlayer& player = g.AddPlayer("Bell", g.Clip("bell", 1.0));
  player.Play();
  g.Audio().Update(0.75);
  const VoiceId first = g.out.Voices().begin()->first;
  player.Play();
  EXPECT_DOUBLE_EQ(player.Time(), 0.0);
  ASSERT_EQ(g.out.Voices().size(), 1u);
  EXPECT_NE(g.out.Voices().begin()->first, first);
  g.Audio().Update(0.5);  // past the first start's end
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(g.Audio().Played().size(), 2u);
  // Another clip stops the one playing.
  player.SetClip(g.Clip("gong", 1.0));
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(g.out.Voices().empty());
}

TEST(AudioPlayer, NothingOrNoLengthToPlay) {
  SoundGame g;
  AudioPlayer& player = g.AddPlayer("Bell", nullptr);
  player.Play();
  player.PlayOneShot(nullptr);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(g.Audio().Played().empty());

  // A clip with no length is heard as asked for, for no time at all.
  player.SetClip(g.Clip("nothing", 0.0));
  player.SetLoop(true);
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(g.out.StartCount(), 0u);
  ASSERT_EQ(g.Audio().Played().size(), 1u);
  EXPECT_EQ(g.Audio().Played()[0].clip, "nothing");
  g.Audio().Update(1.0);
  EXPECT_FALSE(player.IsPlaying());
}

TEST(AudioPlayer, VolumesStayBetweenZeroAndOne) {
  struct Case {
    float set;
    float player;
    float master;
  };
  const Case cases[] = {
      {0.4f, 0.4f, 0.4f}, {-0.5f, 0.0f, 0.0f},
      {1.5f, 1.0f, 1.0f}, {std::numeric_limits<float>::infinity(), 1.0f, 1.0f},
      {kNaN, 0.0f, 1.0f},  // a broken master setting must not silence the game
  };
  SoundGame g;
  AudioPlayer& player = g.AddPlayer("Drum", g.Clip("rumble", 10.0));
  player.Play();
  const VoiceId voice = g.out.Voices().begin()->first;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    player.SetVolume(0.7f);
    player.SetVolume(c.set);
    EXPECT_FLOAT_EQ(player.Volume(), c.player);
    EXPECT_FLOAT_EQ(g.out.Voices().at(voice).volume, c.player);  // the playing sound follows
    g.Audio().SetMasterVolume(0.7f);
    g.Audio().SetMasterVolume(c.set);
    EXPECT_FLOAT_EQ(g.Audio().MasterVolume(), c.master);
    EXPECT_FLOAT_EQ(g.out.MasterVolume(), c.master);
  }
}

TEST(AudioPlayer, TheRecordNotesWhenWhatPlayedAtWhatVolumeOnWhichObject) {
  SoundGame g;
  AudioPlayer& bell = g.AddPlayer("Bell", g.Clip("ding", 3.0));
  AudioPlayer& drum = g.AddPlayer("Drum", nullptr);
  bell.SetVolume(0.8f);
  g.Audio().Update(2.0);
  bell.Play();
  g.Audio().Update(0.5);
  bell.PlayOneShot(g.Clip("clack", 1.0), 0.5f);
  drum.PlayOneShot(g.Clip("clack", 1.0), kNaN);

  const auto& played = g.Audio().Played();
  ASSERT_EQ(played.size(), 3u);
  const AudioSystem::PlayRecord expected[] = {
      {2.0, "ding", 0.8f, "Bell"}, {2.5, "clack", 0.4f, "Bell"}, {2.5, "clack", 0.0f, "Drum"}};
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(played[i].at, expected[i].at);
    EXPECT_EQ(played[i].clip, expected[i].clip);
    EXPECT_FLOAT_EQ(played[i].volume, expected[i].volume);
    EXPECT_EQ(played[i].object, expected[i].object);
  }
  // A one-shot plays over the clip and ends on its own.
  EXPECT_TRUE(bell.IsPlaying());
  EXPECT_EQ(bell.OneShotCount(), 1u);
  EXPECT_EQ(g.out.Voices().size(), 3u);
  g.Audio().Update(1.0);
  EXPECT_TRUE(bell.IsPlaying());
  EXPECT_EQ(bell.OneShotCount(), 0u);
  EXPECT_EQ(g.out.Voices().size(), 1u);

  g.Audio().ClearPlayed();
  EXPECT_TRUE(g.Audio().Played().empty());
}

TEST(AudioPlayer, ALoopingClipPlaysUntilStopped) {
  SoundGame g;
  AudioPlayer& player = g.AddPlayer("Drum", g.Clip("rumble", 1.0));
  player.SetLoop(true);
  player.Play();
  EXPECT_TRUE(g.out.Voices().begin()->second.loop);
  for (int i = 0; i < 3; ++i) g.Audio().Update(0.75);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_NEAR(player.Time(), 0.25, 1e-9);
  EXPECT_EQ(g.Audio().Played().size(), 1u);  // one start, however many turns
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(g.out.Voices().empty());
  player.Stop();  // stopping twice is harmless
}

TEST(AudioSystem, PauseStopsTimeForEverySound) {
  SoundGame g;
  AudioPlayer& bell = g.AddPlayer("Bell", g.Clip("ding", 1.0));
  AudioPlayer& drum = g.AddPlayer("Drum", g.Clip("rumble", 1.0));
  bell.Play();
  g.Audio().Pause(true);
  EXPECT_TRUE(g.out.Paused());
  drum.Play();  // starts, and waits at its beginning
  g.Audio().Update(5.0);
  EXPECT_TRUE(bell.IsPlaying());
  EXPECT_TRUE(drum.IsPlaying());
  EXPECT_DOUBLE_EQ(bell.Time(), 0.0);
  EXPECT_DOUBLE_EQ(g.Audio().Now(), 5.0);  // the clock of the record still runs
  EXPECT_DOUBLE_EQ(g.Audio().Played().back().at, 0.0);
  g.Audio().Pause(false);
  EXPECT_FALSE(g.out.Paused());
  g.Audio().Update(1.0);
  EXPECT_FALSE(bell.IsPlaying());
  EXPECT_FALSE(drum.IsPlaying());
}

TEST(AudioPlayer, HidingOrDestroyingTheObjectSilencesIt) {
  SoundGame g;
  AudioPlayer& bell = g.AddPlayer("Bell", g.Clip("ding", 5.0));
  bell.Play();
  bell.PlayOneShot(bell.Clip());
  ASSERT_EQ(g.out.Voices().size(), 2u);
  g.GetScene().Find("Bell")->SetActive(false);
  EXPECT_FALSE(bell.IsPlaying());
  EXPECT_EQ(bell.OneShotCount(), 0u);
  EXPECT_TRUE(g.out.Voices().empty());
  // A hidden player plays nothing.
  bell.Play();
  EXPECT_FALSE(bell.IsPlaying());
  EXPECT_EQ(g.Audio().Played().size(), 2u);

  g.GetScene().Find("Bell")->SetActive(true);
  bell.Play();
  EXPECT_EQ(g.out.Voices().size(), 1u);
  g.GetScene().Find("Bell")->Destroy();
  g.GetScene().DestroyMarked();
  EXPECT_TRUE(g.out.Voices().empty());
  g.Audio().Update(1.0);  // the system no longer knows the player
}

}  // namespace
}  // namespace bombo
