#include "activities/view3_manicure.h"

#include "activity/motions.h"
#include "activity/rules/cream.h"
#include "activity/rules/rubbing.h"
#include "app/helpers.h"
#include "app/shared_state.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/sprite.h"

namespace salon {

using namespace engine;

namespace {

const ActivityConfig kConfig{
    .digit = 3,
    .background = "V3_Bg.png",
    .backgroundZ = 0,
    .panelToolPattern = "V3_PanelTool%d.png",
    .useToolPattern = "V3_UseTool%d.png",
    .tools =
        {
            {.page = 1, .slot = {168, 77}, .useAnchor = {0.5f, 0}, .probeScale = {5, 5}, .probeOffset = {0, 30}},        // bowl
            {.page = 1, .slot = {424, 121}, .useAnchor = {0.45f, 0}, .probeScale = {2, 2}, .probeOffset = {0, 100}},     // water jug
            {.page = 1, .slot = {641, 86}, .useAnchor = {0.5f, 0}, .probeScale = {2, 2}, .probeOffset = {0, 30}},        // flower basket
            {.page = 2, .slot = {158, 145}, .useAnchor = {0.5f, 0}, .probeScale = {2, 2}, .probeOffset = {0, 180}},      // essence dropper
            {.page = 2, .slot = {407, 94}, .useAnchor = {0.5f, 0}, .probeScale = {2.5f, 3.5f}, .probeOffset = {0, 120}}, // towel
            {.page = 2, .slot = {646, 94}, .useAnchor = {1, 0.5f}, .probeScale = {1, 1}, .probeOffset = {-170, 0}},      // cream tube
        },
    .nextActivity = 4,
    .workAreaPattern = "V3_Hand%d.png",
    .clock = {.position = {689, 251}, .seconds = 10},
};

constexpr Vec2 kHandPos{374, 412};
constexpr Vec2 kDrops[10] = {{318, 756}, {329, 585}, {409, 730}, {409, 469}, {318, 396},
                             {234, 535}, {486, 812}, {466, 570}, {488, 398}, {540, 651}};

const PlaceBowlRule kPlaceBowl{};
const PourRule kJug = waterJug(2, "V3_UseTool2_1.png", "V3_UseTool2.png");
const TipRule kBasket = petalBasket(3);
const TipRule kDropper = essenceDropper(4);
const SoakRule kSoak{.dimTool = 4};
const TubeRule kTube{.tool = 6, .toolFromCream = {210, 50}};


}  // namespace

View3_Manicure::View3_Manicure() : ActivityScene(kConfig) {}

std::unique_ptr<View3_Manicure> View3_Manicure::create() {
  auto layer = std::unique_ptr<View3_Manicure>(new View3_Manicure());
  if (!layer->build()) return nullptr;
  return layer;
}

std::unique_ptr<Scene> View3_Manicure::scene() { return sceneWith<View3_Manicure>(); }

void View3_Manicure::buildWorkArea() {
  bowl_.bowl = createSprite(this, "V3_UseBowl.png", {384, 572}, 1, 1);
  bowl_.waterBack = createSprite(this, "V3_BowlWater_Down.png", {382, 587}, 1, 1);
  // The hand lies between the two water layers, in the bowl.
  workArea_ = createSprite(this, formatImage(config_.workAreaPattern, WhichHand).c_str(), kHandPos, 1, 1);
  essence_ = addEssenceDrops(this);
  bowl_.waterFront = createSprite(this, "V3_BowlWater_Up.png", {382, 587}, 1, 1);
  flowers_ = addPetals(this);
  shine_ = createSprite(this, "V3_ShinerHand.png", kHandPos, 1, 1);
  cream_ = createSprite(this, "V3_ShinerCream.png", {384, 462}, 1, 1);
  addWaterDrops(this, kDrops, 255, drops_, dropHome_);
  for (Sprite* s : {bowl_.bowl, bowl_.waterBack, bowl_.waterFront, shine_, cream_}) s->setOpacity(0);
  for (Sprite* s : drops_) s->setOpacity(0);
  bowl_.contents = essence_;
  bowl_.contents.insert(bowl_.contents.end(), flowers_.begin(), flowers_.end());
}

void View3_Manicure::buildProbeHintClockProgress() {
  buildProbe();
  buildProgress();
  buildHint();
  buildClock();

  bowlList_ = {bowl_.bowl};
  frontList_ = {bowl_.waterFront};
  flowerGuard_ = {flowers_[0]};
  essenceGuard_ = {essence_[0]};
  creamList_ = {cream_};
  frontWaterAt_ = {bowl_.waterFront->position()};
  shineAt_ = {shine_->position()};
  using P = HintStep::Pending;
  hints_ = {
      {.step = 1, .tool = 1, .items = &bowlList_, .pending = P::OpacityZero},
      {.step = 2, .tool = 2, .items = &frontList_, .pending = P::OpacityZero},
      {.step = 3, .tool = 3, .items = &flowerGuard_, .pending = P::OpacityZero, .targets = &frontWaterAt_},
      {.step = 4, .tool = 4, .items = &essenceGuard_, .pending = P::OpacityZero, .targets = &frontWaterAt_},
      {.step = 5, .tool = 5, .items = &drops_, .pending = P::OpacityNotZero, .targets = &dropHome_},
      // Once the cream is on the hand, the hint rubs it in; before, it leads the tube there.
      {.step = 6, .tool = 6, .items = &creamList_, .targets = &shineAt_, .motion = HintStep::Motion::Rub,
       .shownWhile = [this] { return rubPending(); }},
      {.step = 6, .tool = 6, .items = &creamList_, .pending = P::OpacityZero, .targets = &shineAt_},
  };
}

void View3_Manicure::runToolRule(int tool) {
  switch (tool) {
    case 1:
      if (fires(*this, *bowl_.bowl, *bowl_.bowl)) kPlaceBowl.run(*this, bowl_.bowl, 2);
      break;
    case 2:
      if (fires(*this, *bowl_.bowl, *bowl_.waterFront)) kJug.run(*this, bowl_, [this] { goToStep(3); });
      break;
    case 3:
      if (fires(*this, *bowl_.bowl, *flowers_[0])) kBasket.run(*this, bowl_, flowers_, [this] { goToStep(4, 2); });
      break;
    case 4:
      if (fires(*this, *bowl_.bowl, *essence_[0]))
        kDropper.run(*this, bowl_, essence_, [this] { kSoak.run(*this, bowl_, drops_, [this] { goToStep(5); }); });
      break;
    case 5:
      if (kDropTowel.run(*this, drops_)) completeStep(kHandPos, [this] { goToStep(6); });
      break;
    case 6:
      if (probe()->boundingBox().containsPoint(shine_->position())) kTube.run(*this, cream_);
      break;
    default: break;
  }
}

void View3_Manicure::onTouchDownAfterTools() {
  // The finger goes down on the cream: a square around it, as wide as a fingertip's wander.
  Vec2 p = touchPosition();
  Rect area{cream_->positionX() - 100, shine_->positionY() - 100, 200, 200};
  if (!area.containsPoint(p) || !rubPending()) return;
  TapSound();
  hideHandIndication();
  rubbing_ = true;
}

bool View3_Manicure::rubPending() const {
  // The cream is gone after 85 rubs but the rub runs to 100: a child who lifts in between must
  // be able to go on, or the activity could never end.
  return cream_->opacity() != 0 || (shine_->opacity() != 0 && !isFinished());
}

void View3_Manicure::onTouchMovedAfterRule() {
  if (!rubbing_) return;
  if (!kShineRub.run(*this, cream_, shine_)) return;
  rubbing_ = false;
  lightNextControl();
}

void View3_Manicure::onPutBack() {
  if (!rubbing_) return;
  // Lifting pauses the rub; the child touches the cream again to go on.
  rubbing_ = false;
  displayHandIndication();
}

}  // namespace salon
