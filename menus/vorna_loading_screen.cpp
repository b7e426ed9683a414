#include "menus/vorna_loading_screen.h"

#include "app/helpers.h"
#include "app/screen.h"
#include "app/shared_state.h"
#include "bridge/bridge.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/draw_cache.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "menus/navigation.h"

namespace salon {

using namespace engine;

std::unique_ptr<Scene> VornaLoading_Screen::scene() { return sceneWith<VornaLoading_Screen>(); }

std::unique_ptr<VornaLoading_Screen> VornaLoading_Screen::create() {
  auto layer = std::unique_ptr<VornaLoading_Screen>(new VornaLoading_Screen());
  if (!layer->init()) return nullptr;
  return layer;
}

bool VornaLoading_Screen::init() {
  win_ = Director::instance().winSize();
  fx_ = win_.width / 768.0f;
  fy_ = win_.height / 1024.0f;

  // createSprite applies the layout factors to positions and scales.
  background_ = createSprite(this, "loading-screen-bg.png", {384, 512}, 1, 1, 0);
  marks_[0] = createSprite(this, "Loading_mark1.png", {315, 1881}, 1, 1, 0);
  marks_[1] = createSprite(this, "Loading_mark2.png", {418, 1876}, 1, 1, 0);
  marks_[2] = createSprite(this, "Loading_mark3.png", {-371, 700}, 1, 1, 0);
  marks_[3] = createSprite(this, "Loading_mark4.png", {1382, 576}, 1, 1, 0);
  progressBack_ = createSprite(this, "Loading_progress-back.png", {385, 445}, 1, 1, 0);
  auto fill = ProgressTimer::create("Loading_progress-top.png");
  fill->setMidpoint({0, 1});
  fill->setBarChangeRate({1, 0});
  fill->setPercentage(0);
  fill->setPosition(385 * fx_, 445 * fy_);
  fill->setScale(fx_, fy_);
  fill_ = add(std::move(fill), 0);
  car_ = createSprite(this, "Loading_progres-car.png", {184, 454}, 1, 1, 0);
  // Once the logo has landed, the background, the logo and the bar's frame stand still under
  // the filling bar and the car: one picture.
  DrawCache::keepThrough(progressBack_);

  // The logo build-up. Pieces 1 and 2 run their drop, spin and hop side by side; where two moves
  // overlap the engine adds both.
  auto at = [this](float x, float y) { return Vec2(x * fx_, y * fy_); };
  for (int k = 0; k < 2; ++k) {
    Sprite* piece = marks_[k];
    float x = k == 0 ? 315 : 418;
    float rest = k == 0 ? 840 : 835;
    float start = k == 0 ? 0.0f : 0.5f;
    piece->runAction(act::seq(act::delay(start), act::elasticOut(act::moveTo(1.0f, at(x, 700)), 0.3f)));
    piece->runAction(act::seq(act::delay(1.0f), act::rotateBy(0.5f, 720)));
    piece->runAction(act::seq(act::delay(1.0f), act::backOut(act::moveTo(0.5f, at(x, 909))),
                              act::backOut(act::moveTo(0.5f, at(x, rest)))));
  }
  marks_[2]->runAction(act::seq(act::delay(1.0f), act::backOut(act::moveTo(1.0f, at(371, 700)))));
  marks_[3]->runAction(act::seq(act::delay(1.2f), act::backOut(act::moveTo(1.0f, at(382, 576))),
                                act::call([this] { progressbar_fill_start(); })));

  schedule(
      "Sound_Play", [this](float dt) { Sound_Play(dt); }, 0.5f);

  // Touches are taken and ignored: nothing here can be hurried.
  TouchListener l;
  l.onBegan = [](Touch&) { return true; };
  Director::instance().eventDispatcher().addTouchListener(std::move(l), this);
  return true;
}

void VornaLoading_Screen::Sound_Play(float) {
  ++soundCount_;
  PlaySFX("woosh-03.mp3");
  if (soundCount_ >= 2) {
    PlaySFX("Chime.mp3");
    unschedule("Sound_Play");
  }
}

void VornaLoading_Screen::progressbar_fill_start() {
  schedule(
      "progress_done", [this](float dt) { progress_done(dt); }, 0.6f);
  schedule(
      "AdLoad", [this](float dt) { AdLoad(dt); }, 1.0f);
}

void VornaLoading_Screen::AdLoad(float) {
  if (!Pluvex::isInterstitalADLoaded()) return;
  // The ad is ready: race the rest of the bar. The tick count carries on where it was.
  unschedule("AdLoad");
  unschedule("progress_done");
  schedule(
      "progress_done", [this](float dt) { progress_done(dt); }, 0.05f);
}

void VornaLoading_Screen::progress_done(float) {
  ++tickCount_;
  fill_->setPercentage(float(tickCount_));
  fill_->setVisible(true);
  double x = car_->positionX();
  x += 4.57;
  car_->runAction(act::moveTo(0, Vec2(float(x), car_->positionY())));
  if (tickCount_ < 100) return;

  unschedule("AdLoad");
  unschedule("progress_done");
  AdSponsor::AppOpenMethod();
  Store& store = Director::instance().store();
  if (store.getBool(kFirstTimeRateUsKey)) {
    RateUsManage = true;
  } else {
    store.setBool(kFirstTimeRateUsKey, true);  // the first launch asks for no rating
  }
  if (auto next = makeMainScreen()) Director::instance().replaceScene(std::move(next));
}

}  // namespace salon
