#pragma once
// The splash: the logo builds itself, then a bar fills with a little car riding on it. The bar
// crawls until the host has an interstitial ready and then races to the end, so the splash also
// waits (a minute at most) for the first ad. A full bar leads to the main screen.
#include <cstdint>
#include <memory>

#include "engine/node.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace salon {

class VornaLoading_Screen : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> scene();
  static std::unique_ptr<VornaLoading_Screen> create();

  void progressbar_fill_start();
  void progress_done(float dt);
  void AdLoad(float dt);
  void Sound_Play(float dt);

  int32_t tickCount() const { return tickCount_; }
  int32_t soundCount() const { return soundCount_; }
  engine::ProgressTimer* progressFill() const { return fill_; }
  engine::Sprite* car() const { return car_; }
  engine::Sprite* logoPiece(int k) const { return marks_[size_t(k - 1)]; }

 private:
  VornaLoading_Screen() = default;
  bool init();

  engine::Size win_;
  float fx_ = 1, fy_ = 1;
  engine::Sprite* background_ = nullptr;
  engine::Sprite* marks_[4] = {};
  engine::Sprite* progressBack_ = nullptr;
  engine::ProgressTimer* fill_ = nullptr;
  engine::Sprite* car_ = nullptr;
  int32_t tickCount_ = 0;
  int32_t soundCount_ = 0;
};

}  // namespace salon
