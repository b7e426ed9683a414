// How long each screen takes to build from cold (nothing decoded, nothing on the GPU) and to draw
// its first frame, and how many texture bytes it then holds on the GPU, with the real renderer.
//   LP_NUM_THREADS=2 taskset -c 12,13 build-bench/scene_build [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/activity_table.h"
#include "app/app_delegate.h"
#include "app/shared_state.h"
#include "engine/headless.h"
#include "engine/label.h"
#include "engine/platform/offscreen.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "menus/navigation.h"

using namespace engine;

#ifndef CACHE_BYTES
#define CACHE_BYTES(cache) (cache).memory().gpuBytes
#define CPU_BYTES(cache) (cache).memory().cpuBytes
#endif

namespace {

using Clock = std::chrono::steady_clock;
double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Distinct textures the screen's sprites draw from, and their bytes (RGBA8).
size_t gpuBytes(Node* root) {
  std::set<Texture*> seen;
  std::function<void(Node*)> walk = [&](Node* n) {
    if (auto* s = dynamic_cast<Sprite*>(n); s && s->texture()) seen.insert(s->texture()->drawnTexture());
    if (auto* p = dynamic_cast<ProgressTimer*>(n); p && p->sprite() && p->sprite()->texture())
      seen.insert(p->sprite()->texture()->drawnTexture());
    for (Node* c : n->children()) walk(c);
  };
  walk(root);
  size_t bytes = 0;
  for (Texture* t : seen) bytes += size_t(t->width()) * size_t(t->height()) * 4;
  return bytes;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const char* res = std::getenv("SALON_RES_DIR");
  std::string dir = res ? res : SALON_SOURCE_DIR "/res";
  // The menus, then every activity from the game's own table.
  std::vector<std::pair<const char*, std::function<std::unique_ptr<Scene>()>>> screens = {
      {"splash", [] { return salon::makeSplashScreen(); }},
      {"main screen", [] { return salon::makeMainScreen(); }},
      {"selection", [] { return salon::makeSelectionScreen(); }},
  };
  for (int n = 1; n <= 8; ++n) screens.emplace_back(salon::activityEntry(n)->name, salon::activityEntry(n)->factory);
  auto screen = Offscreen::create(768, 1024);
  if (!screen) {
    std::fprintf(stderr, "scene_build: no GL\n");
    return 1;
  }
  std::printf("%-14s %10s %12s %8s %10s %10s %10s\n", "screen", "build ms", "1st frame ms", "uploads", "2nd ms", "GPU MB",
              "CPU MB");
  for (const auto& [name, make] : screens) {
    std::vector<double> build, first, second;
    uint32_t uploads = 0;
    size_t bytes = 0, cpu = 0;
    for (int r = 0; r < rounds; ++r) {
      // A fresh director each round: nothing decoded or uploaded before.
      salon::resetSharedState();
      Headless app{Headless::Options{dir, {}, 1}};
      screen->attach(app.director());
      auto t0 = Clock::now();
      salon::AppDelegate().applicationDidFinishLaunching(make);
      screen->renderer().finish();
      auto t1 = Clock::now();
      app.step();
      screen->draw(app.director());
      screen->renderer().finish();
      auto t2 = Clock::now();
      uploads = screen->renderer().stats().uploads;
      app.step();
      screen->draw(app.director());
      screen->renderer().finish();
      auto t3 = Clock::now();
      build.push_back(ms(t0, t1));
      first.push_back(ms(t1, t2));
      second.push_back(ms(t2, t3));
      // What the texture cache holds (pages whole, with their group's other pages) or, where it
      // cannot say, what the screen's sprites draw from.
      bytes = std::max(gpuBytes(app.director().runningScene()), CACHE_BYTES(app.director().textureCache()));
      cpu = CPU_BYTES(app.director().textureCache());
      app.director().setRenderer(nullptr);
    }
    std::printf("%-14s %10.1f %12.1f %8u %10.1f %10.1f %10.1f\n", name, median(build), median(first), uploads,
                median(second), double(bytes) / 1e6, double(cpu) / 1e6);
  }
  return 0;
}
