#pragma once
// What every activity scene shares: the build order, the shared controls, the tool panel with
// picking up, dragging and putting back, the hit probe and sound timer of the rubbing rules, the
// touch hold-off, the Next control and the back key. Activities add their items, tools and rules;
// the rules themselves are free pieces in activity/rules/ that act on the scene's item lists.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/hand_indication.h"
#include "activity/progress_clock.h"
#include "activity/skin_popup.h"
#include "app/screen.h"
#include "engine/node.h"

namespace engine {
class Sprite;
struct Touch;
enum class KeyCode;
}  // namespace engine

namespace salon {

class SettingPanel;

struct ToolConfig {
  int page = 1;
  engine::Vec2 slot;
  engine::Vec2 useAnchor{0.5f, 0.5f};  // the point of the use tool under the finger
  engine::Vec2 probeScale{1, 1};       // x, y
  engine::Vec2 probeOffset;            // from the finger
  float probeRotation = 0;             // degrees; a shower's spray is a slanted strip
};

// A second panel image that belongs to a tool: it grows with the tool's page and is lit and
// dimmed with it, but is never picked up (the bowl a brush stands in, say).
struct PanelExtra {
  int tool = 0;
  std::string image;
  engine::Vec2 position;
};

struct ActivityConfig {
  int digit = 0;                 // the scene class's digit
  std::string background;        // at (384, 512)
  int backgroundZ = 1;
  std::string panelToolPattern;  // "V1_PanelTool%d.png"
  std::string useToolPattern;    // "V1_UseTool%d.png"
  std::vector<ToolConfig> tools;
  std::vector<PanelExtra> panelExtras;
  int nextActivity = 0;  // stored in LEVELNO by the Next control
  engine::Vec2 levelButton{708, 964};
  bool backKeyReturns = true;
  bool legTone = false;  // WhichLeg instead of WhichHand
  std::string workAreaPattern;
  ClockConfig clock;
  // Once a tilted probe has been used it stays tilted for the rest of the scene.
  bool probeKeepsRotation = false;
};

class ActivityScene : public engine::Layer {
 public:
  ~ActivityScene() override;

  // ---- state the tests and the autoplay player read --------------------------
  const ActivityConfig& config() const { return config_; }
  int currentStep() const { return currentStep_; }
  int activeToolNumber() const { return activeTool_; }
  int toolCount() const { return int(config_.tools.size()); }
  engine::Sprite* panelTool(int k) const { return panelTools_[size_t(k - 1)]; }
  engine::Sprite* useTool(int k) const { return useTools_[size_t(k - 1)]; }
  engine::Sprite* panelExtra(size_t i) const { return panelExtras_[i]; }
  engine::Vec2 slot(int k) const { return config_.tools[size_t(k - 1)].slot; }
  // The lit tool (opacity 255 and showing), 0 when none.
  int litTool() const;
  engine::Sprite* nextControl() const { return next_; }
  // Lights the Next control (opacity 255); it breathes until tapped.
  void lightNextControl();
  engine::Sprite* exitControl() const { return exit_; }
  engine::Sprite* moreAppsControl() const { return moreApps_; }
  engine::Sprite* probe() const { return probe_; }
  engine::Sprite* workArea() const { return workArea_; }
  engine::Sprite* soundTimer() const { return soundTimer_; }
  engine::Sprite* background() const { return background_; }
  SettingPanel* settingPanel() const { return settingPanel_; }
  SkinTonePopup& skinPopup() { return popup_; }
  HandIndication& handIndication() { return hint_; }
  ProgressBar& progressBar() { return progress_; }
  Clock& clock() { return clock_; }
  uint32_t effectId() const { return effectId_; }
  engine::Vec2 touchPosition() const { return touch_; }
  engine::Vec2 previousTouchPosition() const { return previousTouch_; }
  const std::vector<HintStep>& hints() const { return hintTable(); }
  // Where the hint of the current step points, if anywhere.
  std::optional<engine::Vec2> hintTarget() const { return HandIndication::target(hintTable(), currentStep_); }
  std::optional<HandIndication::Target> hintFind() const { return HandIndication::find(hintTable(), currentStep_); }
  bool isFinished() const;
  // What still needs treating in the current step, in layer space, first things first: by
  // default every pending target of the hint table.
  virtual std::vector<engine::Vec2> autoplayTargets() const;
  // A number that moves while the current step advances (so a stuck player can tell).
  virtual int autoplayProgress() const;

  // ---- the hold-off and input -----------------------------------------------
  void HoldTouchOFF(float seconds);
  void EnableTouch();
  void DisableTouch();
  void setTouchRegister();

  // ---- shared operations (the scenes' digit-named methods forward here) ------
  void openPanel(int page);
  // Dims every panel tool, lights `tool`, and shows the hint unless its page opens now.
  void activateTool(int tool, bool showHint = true);
  // The usual step change: set the step, open its page if asked (the page shows the hint once
  // grown), light its tool.
  void goToStep(int step, int openPage = 0);
  void toolTouchEnd();
  // The held tool stays where it is used (parked, or left lying where it was put): no glide,
  // its panel tool stays closed.
  void dropToolInPlace(bool park);
  void displayHandIndication();
  void hideHandIndication();
  void increaseProgress(float amount);
  void clockProcess();

  // ---- pieces the tool rules use ---------------------------------------------
  // Scales the probe, tilts it if the tool says so, and puts it at the finger plus the offset.
  void placeProbe(int tool);
  bool soundTimerBusy() const;
  // At most once per period: the rubbing sound, keeping its id.
  void rubSound(float period, const std::string& sound);
  void stopRubSound();
  // A tool's own looping sound (a running shower); put-back stops it like a rubbing sound.
  void playToolLoop(const std::string& sound);
  // The tool-applied sparkle (with its sound) at a point, z 10 unless told.
  void particleBurst(engine::Vec2 at, int z = 10);
  // Praise on even 32-bit draws.
  void maybePraise();
  // Runs fn after `seconds` on the scene's own step clock (gone with the scene). The step
  // clock is a node of its own, so nothing that stops the layer's actions (the banner fit runs
  // there) can cut a step short.
  void after(float seconds, std::function<void()> fn);
  // The common end of a measured step: bar hidden and reset, burst, praise, hold-off, tool
  // back, and `then` after `delay`.
  void completeStep(engine::Vec2 burstAt, std::function<void()> then, float delay = 0.5f);
  void setStep(int step) { currentStep_ = step; }
  void dimAllTools(bool withExtras = true);
  engine::Node* stepClock() const { return steps_; }


 protected:
  explicit ActivityScene(ActivityConfig config);
  // Runs the build order; false if the scene cannot be built.
  bool build();

  // Step 5 of the build: the work area (set workArea_) and the activity's items.
  virtual void buildWorkArea() = 0;
  // Step 7: probe, hint, clock, progress, in the activity's order (the pieces are below).
  virtual void buildProbeHintClockProgress();
  void buildProbe();
  void buildHint();
  void buildClock();
  void buildProgress();
  // The rule of the held tool, on each move.
  virtual void runToolRule(int tool) = 0;
  // Extra effects when a tool is picked up (a looping shower, say).
  virtual void onToolPickedUp(int /*tool*/) {}
  // A touch down that no panel tool took (a cream to rub with the finger, a strip to pull).
  virtual void onTouchDownAfterTools() {}
  // Every move with the popup closed, after the held tool's rule if any (a finger rub).
  virtual void onTouchMovedAfterRule() {}
  // Start of every put-back, tool or not (ends a finger rub).
  virtual void onPutBack() {}
  // A held tool is being put back, before the shared steps (parks a shower's spray).
  virtual void onToolPutBack(int /*tool*/) {}
  // Done on the skin-tone popup: step 1 starts.
  virtual void startFirstStep();
  virtual const std::vector<HintStep>& hintTable() const = 0;
  // The Next control was tapped while lit.
  virtual void onNextPressed();

 protected:
  ActivityConfig config_;
  engine::Sprite* workArea_ = nullptr;

 private:
  bool onTouchBegan(engine::Touch& t);
  void onTouchMoved(engine::Touch& t);
  void onTouchEnded(engine::Touch& t);
  void onKeyReleased(engine::KeyCode k);
  void storeTouch(engine::Touch& t);

  SettingPanel* settingPanel_ = nullptr;
  engine::Sprite* background_ = nullptr;
  engine::Sprite* soundTimer_ = nullptr;
  engine::Sprite* exit_ = nullptr;
  engine::Sprite* next_ = nullptr;
  engine::Sprite* toolPanel_ = nullptr;
  engine::Node* steps_ = nullptr;
  std::vector<engine::Sprite*> panelTools_;
  std::vector<engine::Sprite*> useTools_;
  std::vector<engine::Sprite*> panelExtras_;
  engine::Sprite* probe_ = nullptr;
  engine::Sprite* moreApps_ = nullptr;
  HandIndication hint_;
  ProgressBar progress_;
  Clock clock_;
  SkinTonePopup popup_;
  engine::Vec2 touch_;
  engine::Vec2 previousTouch_;
  uint32_t effectId_ = 0;
  int currentStep_ = 1;
  int activeTool_ = 0;
};

}  // namespace salon
