#include "engine/headless.h"

#include <cstdlib>
#include <random>

namespace engine {

namespace fs = std::filesystem;

Headless::Headless() : Headless(Options{}) {}

Headless::Headless(Options opts) {
  fs::path res = opts.resources;
  if (res.empty())
    if (const char* r = std::getenv("SALON_RES_DIR"); r && *r) res = r;
  director_.resources().setRoot(res);
  if (opts.dataDir.empty()) {
    std::random_device rd;
    dataDir_ = fs::temp_directory_path() / ("salon-test-" + std::to_string(rd()) + std::to_string(rd()));
    ownDataDir_ = true;
  } else {
    dataDir_ = opts.dataDir;
  }
  store_ = std::make_unique<Store>(dataDir_);
  director_.setStore(store_.get());
  director_.setAudio(&audio_);
  if (opts.seed) director_.random().seed(*opts.seed);
  director_.setFrameSize({768, 1024});
  director_.setDesignResolution({768, 1024}, FitPolicy::ExactFit);
}

Headless::~Headless() {
  if (ownDataDir_) {
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
}

void Headless::step(double dt) { director_.mainLoop(float(dt)); }

void Headless::advance(double seconds, double frame) {
  // Whole frames; a remainder under a microsecond is rounding, not time.
  while (seconds > 1e-6) {
    double dt = seconds < frame ? seconds : frame;
    step(dt);
    seconds -= dt;
  }
}

void Headless::tap(Vec2 p) {
  touchDown(p);
  step();
  touchUp(p);
  step();
}

void Headless::drag(Vec2 from, Vec2 to, int steps, bool keepDown) {
  touchDown(from);
  step();
  for (int i = 1; i <= steps; ++i) {
    touchMove(from + (to - from) * (float(i) / float(steps)));
    step();
  }
  if (!keepDown) {
    touchUp(to);
    step();
  }
}

}  // namespace engine
