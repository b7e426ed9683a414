#pragma once
// What the decorating scenes share (the hand's and the leg's nail art): no tool panel, but the
// settings panel, the shared controls at their own places, the skin-tone popup, the touch
// hold-off, the celebrating Next, and decorations locked behind a rewarded video with the
// watch popup. Each scene builds these pieces in its own order and tests touches in its own.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/decor/unlocks.h"
#include "activity/decor/watch_popup.h"
#include "activity/skin_popup.h"
#include "app/screen.h"
#include "bridge/bridge.h"
#include "engine/node.h"

namespace engine {
class Sprite;
struct Touch;
enum class KeyCode;
}  // namespace engine

namespace salon {

class SettingPanel;

struct DecorConfig {
  int digit = 0;
  std::string background;
  int backgroundZ = 1;
  engine::Vec2 exitPos;
  int exitZ = 10;
  std::string nextImage = "Setting_NextButton.png";
  engine::Vec2 nextPos;
  int nextZ = 10;
  engine::Vec2 moreAppsPos{61.2f, 964.51f};
  // Where the settings panel's level button goes; none: where the panel puts it.
  std::optional<engine::Vec2> levelButton;
  bool backKeyReturns = true;
  bool legTone = false;  // WhichLeg instead of WhichHand
  std::string workAreaPattern;
  engine::Vec2 workAreaPos;
  int workAreaZ = 1;
};

class DecorScene : public engine::Layer, public PluvexRewardListener {
 public:
  ~DecorScene() override;

  const DecorConfig& config() const { return config_; }
  engine::Sprite* nextControl() const { return next_; }
  // Lights the Next control (opacity 255); it breathes until tapped.
  void lightNextControl();
  engine::Sprite* exitControl() const { return exit_; }
  engine::Sprite* moreAppsControl() const { return moreApps_; }
  engine::Sprite* background() const { return background_; }
  engine::Sprite* workArea() const { return workArea_; }
  SettingPanel* settingPanel() const { return settingPanel_; }
  SkinTonePopup& skinPopup() { return popup_; }
  WatchPopup& watchPopup() { return watch_; }
  const std::vector<LockGroup>& lockGroups() const { return locks_; }
  engine::Vec2 touchPosition() const { return touch_; }
  bool isFinished() const;
  // What a child would do next, for the autoplay player: one point is a tap, more are a drag
  // along them (layer space); nothing means wait. The skin-tone popup, the watch popup and the
  // lit Next are the player's own business.
  virtual std::vector<engine::Vec2> autoplayGesture() = 0;

  // The host's reward, on the main thread: the pending group is unlocked for good.
  void onUserEarnedReward() override;

  void HoldTouchOFF(float seconds);
  void EnableTouch();
  void DisableTouch();
  void setTouchRegister();

 protected:
  explicit DecorScene(DecorConfig config);

  // ---- build pieces ------------------------------------------------------------
  // Banner fit, no icon ad, no reward listener, the settings panel at z 5000. False if the
  // panel cannot be built.
  bool buildStart();
  void buildBackground();
  void buildExitAndNext();
  void buildWorkArea();
  // The popup at z 5001 with isPopupOpen set.
  void buildSkinPopup(std::function<void()> onDone, std::function<void(int)> onTone = nullptr);
  void buildWatchPopup();
  void buildMoreApps();
  // Listeners from the next frame on, and the empty per-frame update.
  void scheduleInput();

  // ---- touch --------------------------------------------------------------------
  virtual void onTouchDown() = 0;  // touchPosition() is set
  virtual void onTouchMove() {}
  // Shows more apps when the touch is on its control; the touch goes on being tested.
  void testMoreApps();
  // Tap sound and the activity-choice popup pushed, when the touch is on the exit control.
  bool testExit();
  // The lit Next: tap sound, celebration, a latch (254) and a pulse, the 2.9 s hold-off. The
  // caller hands over as its scene does.
  bool testNext();

  // ---- locks ----------------------------------------------------------------------
  // A touched item whose badge shows opens the watch popup instead of applying.
  bool openIfLocked(engine::Sprite* badge);
  // The group the pending reward is for, if any: its key gets one more, its badges go.
  virtual const LockGroup* pendingGroup() const = 0;

  DecorConfig config_;
  std::vector<LockGroup> locks_;

 private:
  bool onTouchBegan(engine::Touch& t);
  void onKeyReleased(engine::KeyCode k);

  SettingPanel* settingPanel_ = nullptr;
  engine::Sprite* background_ = nullptr;
  engine::Sprite* exit_ = nullptr;
  engine::Sprite* next_ = nullptr;
  engine::Sprite* moreApps_ = nullptr;
  engine::Sprite* workArea_ = nullptr;
  SkinTonePopup popup_;
  WatchPopup watch_;
  engine::Vec2 touch_;
};

}  // namespace salon
