#pragma once
// A game with no window and no GL: the clock is stepped by the caller, touches and keys are
// injected at design coordinates, sound is recorded. Tests and the headless demo run on it.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/store.h"

namespace engine {

class Headless {
 public:
  struct Options {
    std::filesystem::path resources;  // empty: $SALON_RES_DIR, else no files
    std::filesystem::path dataDir;    // empty: a fresh temporary folder, removed afterwards
    std::optional<uint64_t> seed;
  };
  Headless();
  explicit Headless(Options opts);
  ~Headless();

  Director& director() { return director_; }
  RecordingAudio& audio() { return audio_; }
  Store& store() { return *store_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  static constexpr double kFrame = 1.0 / 60.0;
  // One frame of dt seconds.
  void step(double dt = kFrame);
  // Frames of `frame` seconds until `seconds` have passed (the last frame may be shorter).
  void advance(double seconds, double frame = kFrame);
  // Steps until pred() holds or `limit` seconds pass; returns whether it held.
  template <class P>
  bool advanceUntil(P pred, double limit, double frame = kFrame) {
    for (double t = 0; t < limit; t += frame) {
      if (pred()) return true;
      step(frame);
    }
    return pred();
  }

  void touchDown(Vec2 p, int id = 0) { director_.eventDispatcher().touchDown(id, p); }
  void touchMove(Vec2 p, int id = 0) { director_.eventDispatcher().touchMove(id, p); }
  void touchUp(Vec2 p, int id = 0) { director_.eventDispatcher().touchUp(id, p); }
  void touchCancel(Vec2 p, int id = 0) { director_.eventDispatcher().touchCancel(id, p); }
  // Down and up at one point, one frame apart.
  void tap(Vec2 p);
  // Down at `from`, `steps` moves (one per frame) to `to`, then up unless keepDown.
  void drag(Vec2 from, Vec2 to, int steps = 10, bool keepDown = false);
  void key(KeyCode k) {
    director_.eventDispatcher().keyDown(k);
    director_.eventDispatcher().keyUp(k);
  }

 private:
  Director director_;
  RecordingAudio audio_;
  std::filesystem::path dataDir_;
  bool ownDataDir_ = false;
  std::unique_ptr<Store> store_;
};

}  // namespace engine
