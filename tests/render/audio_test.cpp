// The SDL_mixer backend's bookkeeping, on SDL's dummy audio driver (no device needed).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "engine/headless.h"
#include "engine/log.h"
#include "engine/audio_mix.h"
#include "engine/platform/sdl_audio.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> gMessages;
void capture(const std::string& line) { gMessages.push_back(line); }

// 16-bit mono PCM WAV of a quiet tone.
void writeWav(const fs::path& path, double seconds) {
  const uint32_t rate = 22050, n = uint32_t(seconds * rate), bytes = n * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < n; ++i) u16(uint16_t(int16_t(2000 * ((i / 25) % 2 ? 1 : -1))));
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::random_device rd;
    dir = fs::temp_directory_path() / ("salon-audio-" + std::to_string(rd()));
    fs::create_directories(dir);
    writeWav(dir / "blip.wav", 0.02);
    writeWav(dir / "long.wav", 3.0);
    // Music and effects find files by content, whatever the name says.
    writeWav(dir / "tune.mp3", 1.0);
    Headless::Options o;
    o.resources = dir;
    app = std::make_unique<Headless>(o);
    gMessages.clear();
    log::setSink(capture);
  }
  void TearDown() override {
    log::setSink(nullptr);
    app.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Waits (on the audio thread's real clock) until the effect has finished.
  bool waitUntilFinished(SdlAudio& audio, uint32_t id) {
    for (int i = 0; i < 300 && audio.isPlaying(id); ++i) {
      SDL_Delay(10);
      audio.update();
    }
    return !audio.isPlaying(id);
  }
  fs::path dir;
  std::unique_ptr<Headless> app;
};

TEST_F(AudioTest, IdsAreFreshAndStaleIdsStopNothing) {
  SdlAudio audio;
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  std::set<uint32_t> seen;
  for (int i = 0; i < 100; ++i) {  // more than there are channels: the oldest one-shot makes way
    uint32_t id = audio.playEffect("blip.wav");
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
  }
  audio.stopAllEffects();

  uint32_t shortId = audio.playEffect("blip.wav");
  ASSERT_TRUE(waitUntilFinished(audio, shortId));
  // The finished effect's channel is free again and may go to the next effect.
  uint32_t loopId = audio.playEffect("long.wav", true);
  ASSERT_TRUE(audio.isPlaying(loopId));
  struct Stale {
    const char* what;
    uint32_t id;
  } stale[] = {{"a finished effect", shortId}, {"an id never handed out", 999999}, {"the null id", 0}};
  for (const Stale& s : stale) {
    audio.stopEffect(s.id);
    EXPECT_TRUE(audio.isPlaying(loopId)) << "stopping " << s.what << " stopped another effect";
  }
  audio.stopEffect(loopId);
  EXPECT_FALSE(audio.isPlaying(loopId));
  audio.stopEffect(loopId);  // twice is harmless
}

TEST_F(AudioTest, PauseResumeAndStopAll) {
  SdlAudio audio;
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  uint32_t a = audio.playEffect("long.wav", true), b = audio.playEffect("long.wav", false);
  audio.pauseAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 2);
  uint32_t c = audio.playEffect("long.wav", true);
  EXPECT_EQ(Mix_Paused(-1), 3) << "an effect started while paused waits for resume";
  EXPECT_TRUE(audio.isPlaying(a) && audio.isPlaying(b) && audio.isPlaying(c)) << "paused is not stopped";
  audio.resumeAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 0);
  audio.stopAllEffects();
  EXPECT_FALSE(audio.isPlaying(a) || audio.isPlaying(b) || audio.isPlaying(c));
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, VolumesClampToWhatTheDeviceCanDo) {
  SdlAudio audio;
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  // A channel at the game's full effects volume plays at the mix's level for effects, which
  // leaves the sum its headroom; everything else scales from there.
  const int full = MixLevels::effectVolume(1, 1);
  EXPECT_EQ(full, 51) << "0.8 of full level, halved into the sum";
  struct Case {
    float global, gain;
    float reported;
    int channelVolume;
  } cases[] = {
      {1.2f, 1.0f, 1.0f, full},
      {1.0f, 1.0f, 1.0f, full},
      {0.5f, 1.0f, 0.5f, 26},
      {0.5f, 0.5f, 0.5f, 13},
      {-1.0f, 1.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    audio.setEffectsVolume(c.global);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), c.reported) << "set " << c.global;
    uint32_t id = audio.playEffect("long.wav", true, 1.0f, 0.0f, c.gain);
    int ch = -1;
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
      if (Mix_Playing(i)) ch = i;
    ASSERT_GE(ch, 0);
    EXPECT_EQ(Mix_Volume(ch, -1), c.channelVolume) << "global " << c.global << " gain " << c.gain;
    audio.stopEffect(id);
  }
  // A volume change reaches effects already playing.
  audio.setEffectsVolume(1.0f);
  audio.playEffect("long.wav", true);
  audio.setEffectsVolume(0.25f);
  int playing = -1;
  for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
    if (Mix_Playing(i)) playing = i;
  ASSERT_GE(playing, 0);
  EXPECT_EQ(Mix_Volume(playing, -1), 13);

  audio.playMusic("tune.mp3", true);
  audio.setMusicVolume(0.4f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 26) << "0.4, halved into the sum";
  audio.setMusicVolume(3.0f);
  EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
  audio.stopMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// Loops are Ogg Vorbis under ".mp3" names: the format must be told by the content.
TEST_F(AudioTest, FormatIsToldByContentNotName) {
  SdlAudio audio;
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  std::vector<std::string> files = {"tune.mp3"};
  std::string cmd =
      "oggenc -Q -o '" + (dir / "vorbis.mp3").string() + "' '" + (dir / "long.wav").string() + "' 2>/dev/null";
  if (std::system("command -v oggenc >/dev/null 2>&1") == 0 && std::system(cmd.c_str()) == 0)
    files.push_back("vorbis.mp3");
  for (const std::string& f : files) {
    audio.playMusic(f, true);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << f << " as music";
    audio.stopMusic();
    uint32_t id = audio.playEffect(f, true);
    EXPECT_TRUE(audio.isPlaying(id)) << f << " as an effect";
    audio.stopEffect(id);
  }
  EXPECT_TRUE(gMessages.empty()) << gMessages.front();
}

TEST_F(AudioTest, MissingFilesReturnZeroWithOneMessageEach) {
  struct Backend {
    const char* name;
    SdlAudio::Options opts;
  } backends[] = {{"with a device", {}}, {"silent", {32, 44100, true}}};
  for (const Backend& b : backends) {
    SCOPED_TRACE(b.name);
    gMessages.clear();
    SdlAudio audio(b.opts);
    EXPECT_EQ(audio.playEffect("nothing.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("nothing.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("also-nothing.ogg"), 0u);
    EXPECT_EQ(gMessages.size(), 2u) << "one message per missing file";
    // The game plays on: a real file still plays.
    EXPECT_NE(audio.playEffect("blip.wav"), 0u);
  }
}

TEST_F(AudioTest, SilentBackendKeepsIdBookkeeping) {
  SdlAudio audio({32, 44100, true});
  EXPECT_FALSE(audio.hasDevice());
  uint32_t a = audio.playEffect("blip.wav"), loop = audio.playEffect("long.wav", true);
  EXPECT_NE(a, 0u);
  EXPECT_NE(loop, a);
  EXPECT_TRUE(audio.isPlaying(loop));
  audio.stopEffect(a);
  EXPECT_TRUE(audio.isPlaying(loop));
  audio.stopAllEffects();
  EXPECT_FALSE(audio.isPlaying(loop));
  audio.setEffectsVolume(1.2f);
  EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
  audio.playMusic("tune.mp3", true);  // nothing to hear, nothing to break
  audio.pauseAllEffects();
  audio.resumeAllEffects();
}

}  // namespace
