/*
 * Builds and runs the common part of an activity, in which the player picks tools from a panel,
 * drags them over a work area and is led step by step to a Next control. Touches are converted to
 * layer space, then offered in turn to the skin-tone popup, the Next and exit controls and the lit
 * panel tool. While a tool is held, each move places its use tool and the probe before the
 * subclass's rule runs. Sprite opacity and scale double as state: 255 means lit, and scale 0 means
 * closed. build() must succeed first, because the other methods use the nodes it creates without
 * checking them.
 */
#include "activity/activity_scene.h"

#include "activity/park.h"
#include "app/helpers.h"
#include "app/shared_state.h"
#include "bridge/bridge.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/sprite.h"
#include "menus/navigation.h"
#include "menus/setting_panel.h"

namespace salon {

using namespace engine;

namespace {
// How long a page of panel tools takes to grow in.
constexpr float kPanelGrowSeconds = 0.5f;
}  // namespace

ActivityScene::ActivityScene(ActivityConfig config) : config_(std::move(config)) {}

ActivityScene::~ActivityScene() = default;

bool ActivityScene::build() {
  Director& d = Director::instance();
  Size win = d.winSize();
  float fx = win.width / 768.0f, fy = win.height / 1024.0f;

  // 1. Banner fit, no icon ad, no reward listener.
  viewScale(this);
  Pluvex::hideIconAd();
  Pluvex::removePluvexRewardListener();
  steps_ = add(std::make_unique<Node>());
  steps_->setPosition(kParked);
  // 2.
  currentStep_ = 1;
  activeTool_ = 0;
  // 3. Settings panel with its level button where this activity wants it.
  auto panel = SettingPanel::create();
  if (!panel) return false;
  settingPanel_ = add(std::move(panel), 5000);
  settingPanel_->levelButton()->setPosition(config_.levelButton);
  // 4. Background, sound timer, exit and Next. createSprite scales design positions to the
  // window, so the right and top edges are given in design points here.
  background_ = createSprite(this, config_.background.c_str(), {384, 512}, 1, config_.backgroundZ);
  soundTimer_ = createSprite(this, "Setting_MoreButton.png", kParked, 1, 10);
  exit_ = createSprite(this, "more_AppsNew_Exit.png", {768 - 60, 1024 - 160}, 1, 10);
  next_ = createSprite(this, "Setting_NextButton.png", {768 - 60, 1024 - 260}, 1, 10);
  // Opacity carries this control's state: 0 is not yet earned, 255 is lit and tappable, and 254 is
  // already tapped. Code that fades it must not pass through 255 by accident, since isFinished()
  // and the touch test compare for exactly that value.
  next_->setOpacity(0);
  // 5.
  buildWorkArea();
  if (!workArea_) return false;
  // 6. Tool panel, its extra images, panel tools (dimmed, closed) and use tools (off screen).
  toolPanel_ = createSprite(this, "Common_Panel.png", {384, 89}, 1, 3);
  for (const PanelExtra& e : config_.panelExtras) {
    auto* x = createSprite(this, e.image.c_str(), e.position, 1, 3);
    x->setOpacity(150);
    x->setScale(0);
    panelExtras_.push_back(x);
  }
  // Tools are numbered from 1 outside this class but stored from 0, hence k + 1 in the image name:
  // k = 0 with "V1_PanelTool%d.png" gives V1_PanelTool1.png. panelTools_, useTools_ and
  // config_.tools must stay the same length and order, as one index serves all three.
  for (size_t k = 0; k < config_.tools.size(); ++k) {
    const ToolConfig& t = config_.tools[k];
    auto* p = createSprite(this, formatImage(config_.panelToolPattern, int(k + 1)).c_str(), t.slot, 1, 3);
    p->setOpacity(150);
    p->setScale(0);
    panelTools_.push_back(p);
    useTools_.push_back(createSprite(this, formatImage(config_.useToolPattern, int(k + 1)).c_str(), {10000, 10000}, 1, 8));
  }
  for (size_t k = 0; k < config_.tools.size(); ++k) useTools_[k]->setAnchorPoint(config_.tools[k].useAnchor);
  // 7.
  buildProbeHintClockProgress();
  // 8. The skin-tone popup has the input first.
  isPopupOpen = true;
  popup_.build(this, {config_.legTone ? &WhichLeg : &WhichHand, workArea_, config_.workAreaPattern,
                      [this] { startFirstStep(); }});
  // 9. Page 1 grows in behind the popup; what lies under the panel's tools stays kept meanwhile.
  HoldTouchOFF(0.3f);
  after(0.3f, [this] { openPanel(1); });
  // The span is 0.3 + 0.5 = 0.8 s, the wait before openPanel(1) plus the grow time, so it has to
  // change along with either of them.
  popup_.keepOnlyThroughFor(toolPanel_, 0.3f + kPanelGrowSeconds);
  // 10. More apps, top left.
  moreApps_ = add(std::make_unique<Sprite>("Setting_MoreButton.png"), 10);
  // This sprite is placed in window units, so the design position is multiplied by hand: in a
  // window 1536 wide, fx is 2 and x becomes 122.4.
  moreApps_->setPosition(61.2f * fx, 964.51f * fy);
  moreApps_->setScale((fx + fy) / 2);
  // 11. Input from the next frame on; the per-frame update has nothing to do.
  scheduleOnce("setTouchRegister", [this](float) { setTouchRegister(); }, 0);
  scheduleUpdate();
  return true;
}

void ActivityScene::buildProbe() {
  probe_ = createSprite(this, "Common_MoveImage.png", kParked, 1, -10);
  // It only measures where the tool touches, and would lie under the background anyway: hidden,
  // following the finger does not count as a change of the still picture under the tools.
  probe_->setVisible(false);
}
void ActivityScene::buildHint() { hint_.build(this); }
void ActivityScene::buildClock() { clock_.build(this, config_.clock); }
void ActivityScene::buildProgress() { progress_.build(this); }

void ActivityScene::buildProbeHintClockProgress() {
  buildProbe();
  buildHint();
  buildClock();
  buildProgress();
}

void ActivityScene::startFirstStep() {
  currentStep_ = 1;
  activateTool(1);
}

// Both tests are needed: a tool on a closed page may be lit, and a held tool keeps opacity 255
// while its panel sprite is at scale 0. So this returns 0 during a drag.
int ActivityScene::litTool() const {
  for (size_t k = 0; k < panelTools_.size(); ++k)
    if (panelTools_[k]->opacity() == 255 && panelTools_[k]->scaleX() > 0) return int(k + 1);
  return 0;
}

bool ActivityScene::isFinished() const { return next_->opacity() == 255; }

std::vector<Vec2> ActivityScene::autoplayTargets() const {
  std::vector<Vec2> out;
  for (const auto& t : HandIndication::pending(hintTable(), currentStep_)) out.push_back(t.at);
  return out;
}

// Only a difference between two readings has meaning. With the bar at 12.5 and one item at opacity
// 200 and tag 1, the result is 1250 + 200 + 1000 = 2450.
int ActivityScene::autoplayProgress() const {
  // Whatever the step works on moves: opacities fall or rise, tags change, the bar fills.
  int n = int(progress_.percentage() * 100);
  for (const HintStep& row : hintTable())
    if (row.step == currentStep_ && row.items)
      for (const Sprite* s : *row.items) n += s->opacity() + s->tag() * 1000;
  return n;
}

// ---- hold-off and input -------------------------------------------------------

void ActivityScene::HoldTouchOFF(float seconds) {
  // The director switches input back on, not this scene: the back key in the frame a tool is
  // put back replaces the scene, and a re-enable kept here would die with it.
  Director::instance().holdInput(seconds);
}

void ActivityScene::EnableTouch() { Director::instance().eventDispatcher().setEnabled(true); }
void ActivityScene::DisableTouch() { Director::instance().eventDispatcher().setEnabled(false); }

void ActivityScene::setTouchRegister() {
  auto& events = Director::instance().eventDispatcher();
  TouchListener l;
  l.onBegan = [this](Touch& t) { return onTouchBegan(t); };
  l.onMoved = [this](Touch& t) { onTouchMoved(t); };
  l.onEnded = [this](Touch& t) { onTouchEnded(t); };
  // A cancelled touch ends like a lifted finger, so an interrupted drag still sends the tool back
  // to the panel.
  l.onCancelled = [this](Touch& t) { onTouchEnded(t); };
  events.addTouchListener(std::move(l), this);
  events.setEnabled(true);
  KeyListener k;
  k.onReleased = [this](KeyCode code) { onKeyReleased(code); };
  events.addKeyListener(std::move(k), this);
}

void ActivityScene::storeTouch(Touch& t) {
  touch_ = convertToNodeSpace(t.location);
  previousTouch_ = convertToNodeSpace(t.previousLocation);
}

bool ActivityScene::onTouchBegan(Touch& t) {
  storeTouch(t);
  // There is no return here, so this control answers even while the popup is open, and the same
  // touch then carries on through the tests below.
  if (moreApps_->boundingBox().containsPoint(touch_)) Pluvex::showMoreApps();
  if (isPopupOpen) {
    popup_.touchDown(touch_);
    return true;
  }
  if (next_->boundingBox().containsPoint(touch_) && next_->opacity() == 255) {
    onNextPressed();
    return true;
  }
  if (exit_->boundingBox().containsPoint(touch_)) {
    TapSound();
    if (auto popup = makeActivityChoicePopup()) Director::instance().pushScene(std::move(popup));
    return true;
  }
  for (size_t k = 0; k < panelTools_.size(); ++k) {
    Sprite* p = panelTools_[k];
    // A closed page (scale 0) has no area to touch.
    if (p->scaleX() == 0 || p->opacity() != 255 || !p->boundingBox().containsPoint(touch_)) continue;
    TapSound();
    activeTool_ = int(k + 1);
    // Scale 0 hides the panel copy while the use tool stands in for it, and also keeps it from
    // being picked up again before the put-back restores the scale.
    p->setScale(0);
    useTools_[k]->setPosition(touch_);
    hideHandIndication();
    onToolPickedUp(activeTool_);
  }
  onTouchDownAfterTools();
  return true;
}

void ActivityScene::onTouchMoved(Touch& t) {
  storeTouch(t);
  if (isPopupOpen) return;
  if (activeTool_ != 0) {
    useTools_[size_t(activeTool_ - 1)]->setPosition(touch_);
    // The probe has to move before the rule runs, or the rule would measure against the previous
    // finger position.
    placeProbe(activeTool_);
    runToolRule(activeTool_);
  }
  onTouchMovedAfterRule();
}

void ActivityScene::onTouchEnded(Touch& t) {
  storeTouch(t);
  if (isPopupOpen) return;
  toolTouchEnd();
}

void ActivityScene::onKeyReleased(KeyCode k) {
  if (!isBackKey(k) || !config_.backKeyReturns) return;
  if (auto s = makeSelectionScreen()) Director::instance().replaceScene(std::move(s));
}

void ActivityScene::lightNextControl() {
  next_->setOpacity(255);
  inviteTap(next_);
}

void ActivityScene::onNextPressed() {
  // Set before makeLoadingScreen() is called, so that anything reading LEVELNO from then on sees
  // the next activity.
  LEVELNO = config_.nextActivity;
  TapSound();
  PlayViewCompletionPar(this);
  next_->setOpacity(254);  // a second tap does nothing
  endInviteTap(next_);     // the pop starts from the control's own size
  scaleInOutEffectOnce(next_, 0);
  HoldTouchOFF(2.9f);
  if (auto s = makeLoadingScreen()) Director::instance().replaceScene(std::move(s));
}

// ---- panel and tools --------------------------------------------------------------

void ActivityScene::openPanel(int page) {
  for (Sprite* p : panelTools_) {
    // A grow still running from an earlier page would go on changing the scale after it is set to
    // 0, so it is stopped first.
    p->stopAllActions();
    p->setScale(0);
  }
  for (Sprite* x : panelExtras_) {
    x->stopAllActions();
    x->setScale(0);
  }
  auto grow = [] { return act::backOut(act::scaleTo(kPanelGrowSeconds, 1.0f)); };
  // An extra has no page of its own and takes that of its tool, so its tool number must lie
  // between 1 and the number of tools.
  for (size_t i = 0; i < config_.panelExtras.size(); ++i)
    if (config_.tools[size_t(config_.panelExtras[i].tool - 1)].page == page) panelExtras_[i]->runAction(grow());
  for (size_t k = 0; k < config_.tools.size(); ++k)
    if (config_.tools[k].page == page) panelTools_[k]->runAction(grow());
  // Page 1 opens behind the popup, and its hint comes from startFirstStep() instead. For other
  // pages the wait matches kPanelGrowSeconds, so the hint appears when the tools have grown.
  if (page != 1) after(0.5f, [this] { displayHandIndication(); });
}

void ActivityScene::dimAllTools(bool withExtras) {
  for (Sprite* p : panelTools_) p->setOpacity(150);
  if (withExtras)
    for (Sprite* x : panelExtras_) x->setOpacity(150);
}

void ActivityScene::activateTool(int tool, bool showHint) {
  dimAllTools();
  panelTools_[size_t(tool - 1)]->setOpacity(255);
  for (size_t i = 0; i < config_.panelExtras.size(); ++i)
    if (config_.panelExtras[i].tool == tool) panelExtras_[i]->setOpacity(255);
  if (showHint) displayHandIndication();
}

// The step number is also the number of the tool to light, so it must be a valid tool number.
// goToStep(4, 2) opens page 2, lights tool 4 and leaves the hint to openPanel(); goToStep(2) stays
// on the page and shows the hint at once.
void ActivityScene::goToStep(int step, int page) {
  if (page) openPanel(page);
  currentStep_ = step;
  activateTool(step, page == 0);
}

void ActivityScene::toolTouchEnd() {
  onPutBack();
  if (activeTool_ == 0) return;
  int k = activeTool_;
  onToolPutBack(k);
  stopRubSound();
  probe_->setPosition(kParked);
  if (!config_.probeKeepsRotation) probe_->setRotation(0);
  PlaySFX("tool_back_to_place.mp3");
  // Slightly longer than the 0.2 s glide below, because activeTool_ still names the returning tool
  // until the glide ends and a move would drag it off its path.
  HoldTouchOFF(0.25f);
  Sprite* use = useTools_[size_t(k - 1)];
  // A second put-back during the glide passes the check above, so the first glide is dropped and a
  // new one starts from where the tool is.
  use->stopAllActions();
  use->runAction(act::seq(act::moveTo(0.2f, slot(k)), act::call([this, k, use] {
                            use->setPosition(kParked);
                            panelTools_[size_t(k - 1)]->setScale(1);
                            activeTool_ = 0;
                            displayHandIndication();
                          })));
}

void ActivityScene::dropToolInPlace(bool park) {
  if (activeTool_ == 0) return;
  Sprite* use = useTools_[size_t(activeTool_ - 1)];
  use->stopAllActions();
  if (park) use->setPosition(kParked);
  probe_->setPosition(kParked);
  if (!config_.probeKeepsRotation) probe_->setRotation(0);
  // Cleared at once, as there is no glide to wait for: later moves leave the tool alone, and the
  // lift of the finger ends early in toolTouchEnd().
  activeTool_ = 0;
}

void ActivityScene::displayHandIndication() {
  std::vector<Vec2> slots;
  for (auto& t : config_.tools) slots.push_back(t.slot);
  hint_.display(hintTable(), currentStep_, slots);
}

void ActivityScene::hideHandIndication() { hint_.hide(); }

void ActivityScene::increaseProgress(float amount) { progress_.increase(amount); }

void ActivityScene::clockProcess() { clock_.start(); }

// ---- rule pieces ------------------------------------------------------------------

void ActivityScene::placeProbe(int tool) {
  const ToolConfig& t = config_.tools[size_t(tool - 1)];
  probe_->setScale(t.probeScale.x, t.probeScale.y);
  // A rotation of 0 means "leave as it is", not "turn upright"; the reset happens at put-back
  // unless probeKeepsRotation is set.
  if (t.probeRotation != 0) probe_->setRotation(t.probeRotation);
  probe_->setPosition(touch_ + t.probeOffset);
}

bool ActivityScene::soundTimerBusy() const { return soundTimer_->numberOfRunningActions() > 0; }

void ActivityScene::rubSound(float period, const std::string& sound) {
  // The delay action on the parked sprite is the timer. With a period of 0.5, calls at 0.1 to 0.4
  // s after a sound are dropped, and the first one after the delay has run out plays again.
  if (soundTimerBusy()) return;
  soundTimer_->runAction(act::delay(period));
  effectId_ = Director::instance().audio().playEffect(sound, false, 1.0f, 0.0f, 1.0f);
}

void ActivityScene::stopRubSound() {
  // Clearing the timer lets the next rub sound immediately instead of waiting out the old period.
  soundTimer_->stopAllActions();
  Director::instance().audio().stopEffect(effectId_);
}

void ActivityScene::playToolLoop(const std::string& sound) {
  // The id shares effectId_ with rubSound(), and only the latest id is kept, so a sound started
  // over a running loop would leave stopRubSound() unable to reach the loop.
  effectId_ = Director::instance().audio().playEffect(sound, true, 1.0f, 0.0f, 1.0f);
}

void ActivityScene::particleBurst(Vec2 at, int z) { addParticle("ToolApplyParticle.plist", this, at, z); }

void ActivityScene::maybePraise() {
  if (Director::instance().random().next32() % 2 == 0) Appreciation();
}

void ActivityScene::after(float seconds, std::function<void()> fn) {
  steps_->runAction(act::seq(act::delay(seconds), act::call(std::move(fn))));
}

// `delay` should stay above the 0.2 s glide that toolTouchEnd() starts. The end of the glide
// reopens the old panel tool and clears activeTool_, which would upset a page that `then` had
// already changed; the default 0.5 leaves 0.3 s to spare.
void ActivityScene::completeStep(Vec2 burstAt, std::function<void()> then, float delay) {
  progress_.hideAndReset();
  particleBurst(burstAt);
  Appreciation();
  HoldTouchOFF(0.5f);
  toolTouchEnd();
  after(delay, std::move(then));
}

}  // namespace salon
