// Every sound the game names decodes with the game's own audio backend (SDL_mixer): effects as
// effects and the two music loops as music, whatever their file names say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/headless.h"
#include "engine/log.h"
#include "engine/platform/sdl_audio.h"

namespace {

std::vector<std::string> gLog;
void capture(const std::string& line) { gLog.push_back(line); }

TEST(AssetsAudio, EverySoundInTheManifestPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Headless app;
  std::ifstream manifest(app.director().resources().root() / "manifest.tsv");
  if (!manifest) GTEST_SKIP() << "no built assets (run the asset build first)";
  engine::SdlAudio audio;
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  std::string line;
  int sounds = 0;
  while (std::getline(manifest, line)) {
    std::istringstream row(line);
    std::string name, kind;
    std::getline(row, name, '\t');
    std::getline(row, kind, '\t');
    if (kind != "sound") continue;
    ++sounds;
    gLog.clear();
    engine::log::setSink(capture);
    bool music = name == "bg.mp3" || name == "Main_Bg.mp3";
    if (music) {
      audio.playMusic(name, true);
      audio.stopMusic();
    } else {
      uint32_t id = audio.playEffect(name, false, 1, 0, 1);
      EXPECT_NE(id, 0u) << name;
      audio.stopEffect(id);
    }
    engine::log::setSink(nullptr);
    EXPECT_TRUE(gLog.empty()) << name << ": " << (gLog.empty() ? "" : gLog.front());
  }
  EXPECT_GT(sounds, 0);
}

}  // namespace
