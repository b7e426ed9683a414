#include "activities/view6_leg_waxing.h"

#include "activity/motions.h"
#include "activity/park.h"
#include "activity/rules/cream.h"
#include "activity/rules/nail_care.h"
#include "activity/rules/rubbing.h"
#include "activity/rules/snapshot_brush.h"
#include "app/helpers.h"
#include "app/shared_state.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"

namespace salon {

using namespace engine;

namespace {

const ActivityConfig kConfig{
    .digit = 6,
    .background = "V6_Bg.png",
    .panelToolPattern = "V6_PanelTool%d.png",
    .useToolPattern = "V6_UseTool%d.png",
    .tools =
        {
            {.page = 1, .slot = {164, 84}, .useAnchor = {0.5f, 0}, .probeScale = {1, 1}, .probeOffset = {0, 40}},  // scrub
            {.page = 1, .slot = {411, 103}, .useAnchor = {0.18f, 0.86f}, .probeScale = {0.5f, 3.5f}, .probeOffset = {-150, -20},
             .probeRotation = 30},                                                                                          // shower
            {.page = 1, .slot = {647, 90}, .useAnchor = {0.5f, 0}, .probeScale = {2.5f, 3.5f}, .probeOffset = {0, 120}},  // towel
            {.page = 2, .slot = {221, 112}, .useAnchor = {0.98f, 0}, .probeScale = {1.5f, 1.5f}, .probeOffset = {-150, 250}},  // wax brush
            {.page = 2, .slot = {481, 94}, .useAnchor = {0.5f, 0.5f}, .probeScale = {2, 2}, .probeOffset = {0, 0}},        // wax strip
            {.page = 3, .slot = {223, 113}, .useAnchor = {0.18f, 0.86f}, .probeScale = {0.5f, 3.5f}, .probeOffset = {-150, -20},
             .probeRotation = 30},                                                                                          // shower
            {.page = 3, .slot = {537, 95}, .useAnchor = {1, 0.5f}, .probeScale = {1, 1}, .probeOffset = {-170, 0}},       // cream tube
        },
    .panelExtras = {{.tool = 4, .image = "V6_PanelTool4_1.png", .position = {221, 112}}},  // the wax pot
    .nextActivity = 7,
    .legTone = true,
    .workAreaPattern = "V6_Leg%d.png",
    .clock = {.fastHandPos = {65, 75.5f}, .fastHandAnchor = {0.5f, 0}},
    // Once a shower has tilted the probe it stays tilted: every later box test uses the rotated box.
    .probeKeepsRotation = true,
};

constexpr Vec2 kLegAt{384, 616};
constexpr Vec2 kDrops[10] = {{246, 838}, {293, 694}, {224, 451}, {297, 337}, {249, 584},
                             {509, 871}, {374, 748}, {410, 599}, {366, 426}, {451, 358}};
constexpr Vec2 kBubbles[50] = {
    {220, 898}, {283, 921}, {307, 902}, {301, 833}, {251, 838}, {239, 795}, {289, 773}, {257, 723}, {288, 698},
    {247, 655}, {283, 638}, {240, 580}, {287, 565}, {235, 508}, {289, 491}, {236, 441}, {296, 419}, {245, 372},
    {307, 348}, {262, 302}, {318, 274}, {400, 920}, {463, 899}, {516, 877}, {489, 803}, {444, 826}, {392, 839},
    {360, 773}, {411, 761}, {454, 736}, {427, 671}, {373, 699}, {371, 622}, {416, 620}, {380, 552}, {358, 497},
    {423, 498}, {368, 434}, {436, 432}, {382, 367}, {383, 309}, {445, 367}, {461, 309}, {420, 257}, {264, 252},
    {349, 887}, {329, 721}, {327, 653}, {334, 582}, {328, 519}};
constexpr Vec2 kMarkers[32] = {{214, 886}, {295, 871}, {230, 786}, {282, 719}, {240, 650}, {290, 554}, {227, 499},
                               {236, 394}, {286, 452}, {294, 357}, {251, 298}, {310, 278}, {226, 566}, {300, 624},
                               {296, 789}, {384, 876}, {453, 880}, {525, 882}, {377, 793}, {461, 788}, {378, 710},
                               {372, 595}, {431, 663}, {369, 496}, {432, 459}, {369, 397}, {384, 307}, {452, 352},
                               {411, 547}, {443, 728}, {448, 286}, {327, 679}};
constexpr Vec2 kStrips[2] = {{256, 546}, {391, 538}};
constexpr int kStripReady = 20, kStripPulled = 22;

// This scene's rows of the shared rules.
const ApplyRule kScrub{.hit = Hit::ItemHoldsProbe, .progress = 1.98f, .sound = {"WaterBubble.mp3", 0.64f}};
const ApplyRule kWashBubbles{.hit = Hit::ProbeHoldsItem, .from = 255, .to = 0, .progress = 1.98f};
const BrushRule kWaxBrush{.stampRadius = 36 * 1.5f, .stampOffset = {-150, 250}, .progress = 3.12f, .sound = {"Rub.mp3", 0.6f}};
const ApplyRule kWetLeg{.hit = Hit::Overlap, .from = 0, .to = 255, .progress = 10};
const TubeRule kTube{.tool = 7, .toolFromCream = {210, 50}};

}  // namespace

View6_LegWaxing::View6_LegWaxing() : ActivityScene(kConfig) {}

std::unique_ptr<View6_LegWaxing> View6_LegWaxing::create() {
  auto layer = std::unique_ptr<View6_LegWaxing>(new View6_LegWaxing());
  if (!layer->build()) return nullptr;
  return layer;
}

std::unique_ptr<Scene> View6_LegWaxing::scene() { return sceneWith<View6_LegWaxing>(); }

void View6_LegWaxing::buildWorkArea() {
  shadow_ = createSprite(this, "V6_LegShadow.png", {404, 616}, 1, 1);
  workArea_ = createSprite(this, formatImage(config_.workAreaPattern, WhichLeg).c_str(), {404, 616}, 1, 1);
  film_ = createSprite(this, "V6_SoapDirt.png", {364, 588}, 1, 1);
  hair_ = createSprite(this, "V6_WaxDirt.png", {364, 588}, 1, 1);
  wax_ = createSprite(this, "V6_Wax.png", {377, 596}, 1, 1);
  shine_ = createSprite(this, "V6_LegShine.png", {372, 666}, 1, 1);
  cream_ = createSprite(this, "V6_LegShineCream.png", {267, 547}, 1, 1);
  for (Sprite* s : {wax_, shine_, cream_}) s->setOpacity(0);
  addWaterDrops(this, kDrops, 0, drops_, dropHome_);
  Random& rnd = Director::instance().random();
  for (Vec2 at : kBubbles) {
    Sprite* b = createSprite(this, "V6_SoapBubble.png", at, 1, 1);
    b->setOpacity(0);
    float r = rnd.unit(), s = rnd.unit();
    b->runAction(act::forever(act::seq(act::scaleTo(0.7f + 0.3f * r, 1.1f), act::scaleTo(0.5f + 0.2f * s, 1.0f))));
    bubbles_.push_back(b);
    bubbleHome_.push_back(at);
  }
  for (Vec2 at : kStrips) {
    Sprite* s = createSprite(this, "V6_UseTool5.png", at, 1, 3);
    s->setOpacity(0);
    s->setTag(kTagPending);
    strips_.push_back(s);
    stripHome_.push_back(at);
  }
  creamList_ = {cream_};
  shineAt_ = {shine_->position()};
  creamAt_ = {cream_->position()};
}

void View6_LegWaxing::buildProbeHintClockProgress() {
  buildProbe();
  shower_.build(*this);
  snapshot_ = buildBrushSnapshot(*this, kMarkers, markers_);
  buildClock();
  buildHint();
  buildProgress();

  using P = HintStep::Pending;
  using M = HintStep::Motion;
  hints_ = {
      {.step = 1, .tool = 1, .items = &bubbles_, .pending = P::OpacityZero, .targets = &bubbleHome_},
      {.step = 2, .tool = 2, .items = &bubbles_, .pending = P::OpacityFull, .targets = &bubbleHome_},
      {.step = 3, .tool = 3, .items = &drops_, .pending = P::OpacityFull, .targets = &dropHome_},
      {.step = 4, .tool = 4, .items = &markers_, .pending = P::OpacityFull},
      // A strip ready to pull: a pulse beside it. Before that, the next strip to lay.
      {.step = 5, .tool = 5, .items = &strips_, .pending = P::TagIs, .tag = kStripReady, .targets = &stripHome_,
       .offset = {-20, 0}, .motion = M::Pulse},
      {.step = 5, .tool = 5, .items = &strips_, .pending = P::OpacityZero, .targets = &stripHome_},
      {.step = 6, .tool = 6, .items = &drops_, .pending = P::OpacityZero, .targets = &dropHome_},
      {.step = 7, .tool = 7, .items = &creamList_, .targets = &creamAt_, .motion = M::Rub,
       .shownWhile = [this] { return rubPending(); }},
      {.step = 7, .tool = 7, .items = &creamList_, .pending = P::OpacityZero, .targets = &shineAt_},
  };
}

bool View6_LegWaxing::rubPending() const {
  // As in the manicure: the cream is gone after 85 rubs but the rub runs to 100, so a child who
  // lifts in between must be able to go on.
  return cream_->opacity() != 0 || (shine_->opacity() != 0 && !isFinished());
}

void View6_LegWaxing::V6ActiveTool(int tool) {
  dimAllTools();
  if (tool == 4) {
    // The wax waits under a snapshot of the hairy leg; the brush uncovers it.
    waxPot()->setOpacity(255);
    wax_->setOpacity(255);
    takeSnapshot(*this, snapshot_, {workArea_, hair_}, wax_);
    hair_->setPosition(kParked);
  }
  panelTool(tool)->setOpacity(255);
  if (tool != 4 && tool != 6) displayHandIndication();
}

void View6_LegWaxing::onToolPickedUp(int tool) {
  if (tool != 2 && tool != 6) return;
  shower_.start(*this);
}

void View6_LegWaxing::onToolPutBack(int) {
  shower_.stop();
}

void View6_LegWaxing::runToolRule(int tool) {
  switch (tool) {
    case 1:
      if (!kScrub.run(*this, bubbles_)) return;
      for (Sprite* d : drops_) d->setOpacity(255);
      film_->setPosition(kParked);
      completeStep(kLegAt, [this] { goToStep(2); });
      break;
    case 2:
      shower_.follow(*this);
      if (!kWashBubbles.run(*this, bubbles_, nullptr, &bubbleHome_)) return;
      completeStep(kLegAt, [this] { goToStep(3); });
      break;
    case 3:
      if (!kDropTowel.run(*this, drops_)) return;
      completeStep(kLegAt, [this] {
        openPanel(2);
        setStep(4);
        V6ActiveTool(4);
      });
      break;
    case 4:
      if (!kWaxBrush.run(*this, snapshot_, markers_)) return;
      hair_->setPosition(kParked);
      clearSnapshot(snapshot_, wax_, workArea_);
      completeStep(kLegAt, [this] { goToStep(5); });
      break;
    case 5: layStrip(); break;
    case 6:
      shower_.follow(*this);
      if (!kWetLeg.run(*this, drops_)) return;
      for (Sprite* d : drops_) d->runAction(act::fadeTo(1.0f, 0));
      completeStep(kLegAt, [this] { goToStep(7); });
      break;
    case 7:
      if (probe()->boundingBox().containsPoint(shine_->position())) kTube.run(*this, cream_);
      break;
    default: break;
  }
}

void View6_LegWaxing::layStrip() {
  for (size_t i = 0; i < strips_.size(); ++i) {
    Sprite* s = strips_[i];
    if (!probe()->boundingBox().containsPoint(s->position()) || s->opacity() != 0) continue;
    s->setOpacity(255);
    particleBurst(s->position());
    Appreciation();
    // Laid where it is: no glide home; the child picks up the next strip.
    dropToolInPlace(true);
    panelTool(5)->setScale(1);
    displayHandIndication();
    break;  // the tool is down: one strip per pick-up
  }
  if (strips_[0]->opacity() != 255 || strips_[1]->opacity() != 255) return;
  panelTool(5)->setPosition(kParked);  // no more strips
  clockProcess();
  after(clock().seconds(), [this] {
    for (Sprite* s : strips_) s->setTag(kStripReady);
    clock().stop();
    displayHandIndication();
  });
}

void View6_LegWaxing::onTouchDownAfterTools() {
  Vec2 p = touchPosition();
  for (size_t i = 0; i < strips_.size(); ++i) {
    Sprite* s = strips_[i];
    if (s->tag() != kStripReady || !s->boundingBox().containsPoint(p)) continue;
    TapSound();
    s->setTag(kStripPulled);
    displayHandIndication();
    s->setPosition(kParked);
    PlaySFX("waxstrip.mp3");
    HoldTouchOFF(0.5f);
    Vec2 home = stripHome_[i];
    after(0.5f, [this, home] {
      particleBurst(home);
      Appreciation();
    });
    if (wax_->opacity() == 255) {
      wax_->setOpacity(100);  // half the wax is off
    } else if (wax_->opacity() == 100) {
      wax_->setPosition(kParked);
      openPanel(3);
      setStep(6);
      dimAllTools();
      panelTool(6)->setOpacity(255);
    }
  }
  Rect area{cream_->positionX() - 100, cream_->positionY() - 100, 200, 200};
  if (!area.containsPoint(p) || !rubPending()) return;
  TapSound();
  hideHandIndication();
  rubbing_ = true;
}

void View6_LegWaxing::onTouchMovedAfterRule() {
  if (!rubbing_ || !kShineRub.run(*this, cream_, shine_)) return;
  rubbing_ = false;
  lightNextControl();
}

void View6_LegWaxing::onPutBack() {
  if (!rubbing_) return;
  rubbing_ = false;
  displayHandIndication();
}

std::vector<Vec2> View6_LegWaxing::autoplayTargets() const {
  // Once both strips lie on the leg, they are pulled by hand, with no tool: the player taps them.
  if (currentStep() == 5 && strips_[0]->opacity() == 255 && strips_[1]->opacity() == 255) return {};
  return ActivityScene::autoplayTargets();
}

}  // namespace salon
