// The sound of a whole demo run, mixed from the real decoded files at the moments and volumes
// the game asked for them, through the levels and the limiter the SDL backend ships with: no
// sample reaches full scale, and the music is not pushed away under the effects.
//
// SDL_mixer's own sum is done here as SDL_mixer does it (16-bit, the music first, then each
// channel at its volume / 128, each add saturating); the volumes and everything after the sum
// are the game's own code.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "activity/autoplay.h"
#include "app/app_delegate.h"
#include "app/shared_state.h"
#include "bridge/desktop_host.h"
#include "engine/audio.h"
#include "engine/audio_mix.h"
#include "engine/headless.h"

namespace salon::testing {
namespace {

namespace fs = std::filesystem;
using engine::RecordingAudio;

constexpr int kRate = 44100;
constexpr size_t kBlock = 1024;  // the device's buffer, as the SDL backend opens it
constexpr int kChannels = 32;

// What the game asked of its sound over a whole headless demo run.
std::vector<RecordingAudio::Event> demoRunSounds(const fs::path& dataDir, double& length) {
  resetSharedState();
  engine::Headless::Options o;
  o.dataDir = dataDir;
  o.seed = 1;
  engine::Headless app(o);
  DesktopHost::Options ho;
  ho.seed = 1;
  DesktopHost host(ho);
  host.install(app.director());
  std::string failure;
  Autoplay player({nullptr, [&](const std::string& r) { failure = r; }}, 1);
  AppDelegate().applicationDidFinishLaunching();
  for (double t = 0; t < 1200 && !player.finished() && failure.empty(); t += engine::Headless::kFrame) {
    app.step();
    if (host.modal() == DesktopHost::Modal::ParentalGate) {
      app.tap(host.gateCancelButton());
      continue;
    }
    player.tick(engine::Headless::kFrame);
  }
  EXPECT_TRUE(player.finished()) << failure;
  length = app.director().totalTime() + 2;  // the last sounds ring out
  host.uninstall();
  return app.audio().events();
}

struct Decoded {
  std::vector<int16_t> pcm;  // interleaved stereo at kRate
  size_t frames() const { return pcm.size() / 2; }
};

struct Voice {
  const Decoded* sound;
  uint32_t id;
  size_t at = 0;  // next frame
  bool loop;
  float gain;
  uint64_t started;
};

struct MixResult {
  long saturatedInSum = 0;  // adds that hit the 16-bit rails before the limiter
  long clipped = 0;         // output samples at full scale
  double seconds = 0, secondsWithEffects = 0;
  double lowestGain = 1;
  double heldDownSeconds = 0;  // the limiter below -3 dB
  double meanGainWithEffects = 0;
  int mostVoices = 0;
};

// Mixes the run. `levels` off: the mix as it was before headroom and limiter (full volumes).
MixResult mix(const std::vector<RecordingAudio::Event>& events, double length,
              const std::map<std::string, Decoded>& sounds, bool levels) {
  using K = RecordingAudio::Kind;
  MixResult out;
  engine::Limiter limiter(kRate);
  std::vector<Voice> voices;
  const Decoded* music = nullptr;
  size_t musicAt = 0;
  bool musicLoop = false, paused = false;
  float musicVolume = 1, effectsVolume = 1;
  auto musicVol = [&] {
    return levels ? engine::MixLevels::musicVolume(musicVolume) : int(std::lround(musicVolume * 128));
  };
  auto effectVol = [&](float gain) {
    return levels ? engine::MixLevels::effectVolume(effectsVolume, gain)
                  : int(std::lround(std::clamp(effectsVolume * gain, 0.0f, 1.0f) * 128));
  };
  size_t next = 0;
  const size_t total = size_t(length * kRate);
  std::vector<int16_t> block(kBlock * 2);
  double gainSum = 0;
  for (size_t start = 0; start < total; start += kBlock) {
    // What was asked for by the time this block is mixed.
    double now = double(start) / kRate;
    for (; next < events.size() && events[next].time <= now; ++next) {
      const auto& e = events[next];
      switch (e.kind) {
        case K::Music:
          music = sounds.count(e.file) ? &sounds.at(e.file) : nullptr;
          musicAt = 0;
          musicLoop = e.loop;
          break;
        case K::StopMusic:
          music = nullptr;
          break;
        case K::MusicVolume:
          musicVolume = std::clamp(e.value, 0.0f, 1.0f);
          break;
        case K::EffectsVolume:
          effectsVolume = std::clamp(e.value, 0.0f, 1.0f);
          break;
        case K::Effect:
          if (!sounds.count(e.file)) break;
          if (voices.size() >= size_t(kChannels)) {
            // Every channel busy: the oldest one-shot makes way, as in the backend.
            auto oldest = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.loop; });
            if (oldest == voices.end()) break;
            voices.erase(oldest);
          }
          voices.push_back({&sounds.at(e.file), e.id, 0, e.loop, e.value, next});
          break;
        case K::StopEffect:
          std::erase_if(voices, [&](const Voice& v) { return v.id == e.id; });
          break;
        case K::StopAll:
          voices.clear();
          break;
        case K::PauseAll:
          paused = true;
          break;
        case K::ResumeAll:
          paused = false;
          break;
      }
    }
    out.mostVoices = std::max(out.mostVoices, int(voices.size()));
    // The sum, as SDL_mixer makes it.
    std::fill(block.begin(), block.end(), int16_t(0));
    auto add = [&](const Decoded& d, size_t& at, bool loop, int volume) {
      for (size_t f = 0; f < kBlock; ++f) {
        if (at >= d.frames()) {
          if (!loop || d.frames() == 0) return false;
          at = 0;
        }
        for (int c = 0; c < 2; ++c) {
          int sum = block[2 * f + size_t(c)] + d.pcm[2 * at + size_t(c)] * volume / 128;
          if (sum > 32767 || sum < -32768) ++out.saturatedInSum;
          block[2 * f + size_t(c)] = int16_t(std::clamp(sum, -32768, 32767));
        }
        ++at;
      }
      return true;
    };
    if (music && !add(*music, musicAt, musicLoop, musicVol())) music = nullptr;
    bool effects = false;
    if (!paused) {
      for (auto& v : voices) effects = effects || v.at < v.sound->frames();
      std::erase_if(voices, [&](Voice& v) { return !add(*v.sound, v.at, v.loop, effectVol(v.gain)); });
    }
    limiter.resetLowest();
    if (levels) limiter.process(block.data(), kBlock);
    for (int16_t s : block) out.clipped += s >= 32767 || s <= -32767;
    double g = limiter.lowestGain(), dt = double(kBlock) / kRate;
    out.seconds += dt;
    out.lowestGain = std::min(out.lowestGain, g);
    if (g < 0.708) out.heldDownSeconds += dt;
    if (effects) {
      out.secondsWithEffects += dt;
      gainSum += g * dt;
    }
  }
  out.meanGainWithEffects = out.secondsWithEffects > 0 ? gainSum / out.secondsWithEffects : 1;
  return out;
}

TEST(Mix, AWholeDemoRunHasNoClippedSampleAndTheMusicStaysUnderTheEffects) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::random_device rd;
  fs::path dir = fs::temp_directory_path() / ("salon-mix-" + std::to_string(rd()));
  fs::create_directories(dir);
  double length = 0;
  std::vector<RecordingAudio::Event> events = demoRunSounds(dir, length);
  fs::remove_all(dir);
  ASSERT_GT(length, 120) << "a whole run takes minutes of game time";

  // Decoded as the backend decodes them: SDL_mixer, into the device's format.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << SDL_GetError();
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, int(kBlock)) != 0) GTEST_SKIP() << Mix_GetError();
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  ASSERT_EQ(freq, kRate);
  ASSERT_EQ(format, AUDIO_S16SYS);
  ASSERT_EQ(channels, 2);
  fs::path res = std::getenv("SALON_RES_DIR") ? fs::path(std::getenv("SALON_RES_DIR")) : fs::path("res");
  std::map<std::string, Decoded> sounds;
  int effectsPlayed = 0;
  for (const auto& e : events) {
    if (e.kind == RecordingAudio::Kind::Effect) ++effectsPlayed;
    if (e.file.empty() || sounds.count(e.file)) continue;
    Mix_Chunk* c = Mix_LoadWAV((res / e.file).c_str());
    ASSERT_NE(c, nullptr) << e.file << ": " << Mix_GetError();
    auto* p = reinterpret_cast<const int16_t*>(c->abuf);
    sounds[e.file].pcm.assign(p, p + c->alen / 2);
    Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  EXPECT_GT(effectsPlayed, 300);
  EXPECT_TRUE(sounds.count("Main_Bg.mp3")) << "the music played";

  MixResult before = mix(events, length, sounds, false);
  MixResult now = mix(events, length, sounds, true);
  std::printf("%.0f s of sound, %d effects, up to %d at once\n", now.seconds, effectsPlayed, now.mostVoices);
  std::printf("full levels, no limiter: %ld clipped samples\n", before.clipped);
  std::printf(
      "with headroom and limiter: %ld clipped, %ld saturated in the sum; limiter lowest %.2f, "
      "mean %.3f while effects sound, below -3 dB for %.2f s\n",
      now.clipped, now.saturatedInSum, now.lowestGain, now.meanGainWithEffects, now.heldDownSeconds);
  EXPECT_GT(before.clipped, 0) << "the run overlaps sounds enough to clip at full levels";
  EXPECT_EQ(now.clipped, 0);
  EXPECT_EQ(now.saturatedInSum, 0) << "the headroom holds the sum inside 16 bits";
  // The limiter only shaves peaks: it seldom has to hold the whole mix down, music and all.
  EXPECT_GT(now.meanGainWithEffects, 0.95);
  EXPECT_LT(now.heldDownSeconds, 0.01 * now.seconds);
  EXPECT_GT(now.lowestGain, 0.4);
}

}  // namespace
}  // namespace salon::testing
