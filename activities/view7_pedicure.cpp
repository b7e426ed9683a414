#include "activities/view7_pedicure.h"

#include "activity/motions.h"
#include "activity/rules/nail_care.h"
#include "activity/rules/rubbing.h"
#include "app/helpers.h"
#include "app/shared_state.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace salon {

using namespace engine;

namespace {

const ActivityConfig kConfig{
    .digit = 7,
    .background = "V7_Bg.png",
    .backgroundZ = 0,
    .panelToolPattern = "V7_PanelTool%d.png",
    .useToolPattern = "V7_UseTool%d.png",
    .tools =
        {
            {.page = 1, .slot = {165, 84}, .useAnchor = {0.5f, 0}, .probeScale = {5, 5}, .probeOffset = {0, 30}},        // bowl
            {.page = 1, .slot = {416, 128}, .useAnchor = {0.45f, 0}, .probeScale = {2, 2}, .probeOffset = {0, 100}},     // water jug
            {.page = 1, .slot = {621, 136}, .useAnchor = {0.5f, 0}, .probeScale = {2, 2}, .probeOffset = {0, 180}},      // essence dropper
            {.page = 2, .slot = {167, 128}, .useAnchor = {0.5f, 0}, .probeScale = {2, 2}, .probeOffset = {0, 180}},      // baking soda
            {.page = 2, .slot = {410, 95}, .useAnchor = {0.5f, 0}, .probeScale = {2, 2}, .probeOffset = {0, 30}},        // flower basket
            {.page = 2, .slot = {631, 92}, .useAnchor = {0.5f, 0}, .probeScale = {2.5f, 3.5f}, .probeOffset = {0, 120}}, // towel
            {.page = 3, .slot = {146, 79}, .useAnchor = {0.75f, 0}, .probeScale = {0.5f, 0.5f}, .probeOffset = {-140, 60}},  // cutter
            {.page = 3, .slot = {405, 86}, .useAnchor = {0.5f, 0.5f}, .probeScale = {1, 1}, .probeOffset = {-60, -50}},  // clipper
            {.page = 3, .slot = {639, 86}, .useAnchor = {1, 0.5f}, .probeScale = {2, 1}, .probeOffset = {-130, 0}},      // nail file
        },
    .nextActivity = 1,
    // The back key does nothing here.
    .backKeyReturns = false,
    .legTone = true,
    .workAreaPattern = "V5_Leg%d.png",
    .clock = {.position = {689, 251}, .seconds = 10},
};

constexpr Vec2 kLegAt{384, 442};
constexpr Vec2 kNails[5] = {{305, 900}, {374, 891}, {419, 866}, {459, 836}, {494, 777}};
constexpr Vec2 kPieces[5][2] = {{{259, 870}, {263, 895}}, {{349, 871}, {390, 875}}, {{401, 846}, {436, 843}},
                                {{444, 817}, {474, 820}}, {{477, 770}, {514, 764}}};
constexpr Vec2 kDrops[10] = {{297, 722}, {374, 648}, {479, 662}, {329, 520}, {350, 337},
                             {400, 456}, {433, 570}, {448, 294}, {362, 812}, {298, 620}};

// The manicure's bowl tools and the hand spa's nail tools, with this scene's sprites.
const PlaceBowlRule kPlaceBowl{};
const PourRule kJug = waterJug(2, "V7_UseTool2_1.png", "V7_UseTool2.png");
const TipRule kDropper = essenceDropper(3);
const TipRule kBasket = petalBasket(5);
const CutRule kCutter = cuticleCutter(7);
const ClipRule kClipper = nailClipper(8, "V7_Nail2_%d.png");
const ShakeRule kSoda{.tool = 4, .toolFromBowl = {250, 200}, .rotation = -130, .sound = "bakingsoda.mp3"};
const SoakRule kSoak{.dimTool = 5};

}  // namespace

View7_Pedicure::View7_Pedicure() : ActivityScene(kConfig) {}

std::unique_ptr<View7_Pedicure> View7_Pedicure::create() {
  auto layer = std::unique_ptr<View7_Pedicure>(new View7_Pedicure());
  if (!layer->build()) return nullptr;
  return layer;
}

std::unique_ptr<Scene> View7_Pedicure::scene() { return sceneWith<View7_Pedicure>(); }

void View7_Pedicure::buildWorkArea() {
  bowl_.bowl = createSprite(this, "V3_UseBowl.png", {384, 552}, 1, 1);
  bowl_.waterBack = createSprite(this, "V7_BowlWater_Down.png", {382, 567}, 1, 1);
  workArea_ = createSprite(this, formatImage(config_.workAreaPattern, WhichLeg).c_str(), kLegAt, 1, 1);
  essence_ = addEssenceDrops(this);
  bowl_.waterFront = createSprite(this, "V7_BowlWater_Up.png", {382, 567}, 1, 1);
  soda_ = createSprite(this, "V7_BakingSoda.png", {382, 567}, 1, 1);
  flowers_ = addPetals(this);
  cuticles_.build(this, kPieces, 1);
  for (int n = 1; n <= 5; ++n) {
    Sprite* nail = createSprite(this, formatImage("V7_Nail1_%d.png", n).c_str(), kNails[n - 1], 1, 2);
    nail->setTag(kTagPending);
    nails_.push_back(nail);
  }
  for (int n = 1; n <= 5; ++n) {
    Sprite* filed = createSprite(this, formatImage("V7_Nail3_%d.png", n).c_str(), kNails[n - 1], 1, 3);
    filed->setOpacity(0);
    filed_.push_back(filed);
  }
  addWaterDrops(this, kDrops, 255, drops_, dropHome_);
  for (Sprite* s : {bowl_.bowl, bowl_.waterBack, bowl_.waterFront, soda_}) s->setOpacity(0);
  for (Sprite* s : drops_) s->setOpacity(0);
  // The soak's end takes the bath away: essence, soda and petals with the bowl.
  bowl_.contents = essence_;
  bowl_.contents.push_back(soda_);
  bowl_.contents.insert(bowl_.contents.end(), flowers_.begin(), flowers_.end());
}

void View7_Pedicure::buildProbeHintClockProgress() {
  buildProbe();
  buildProgress();
  buildHint();
  buildClock();

  bowlList_ = {bowl_.bowl};
  frontList_ = {bowl_.waterFront};
  essenceGuard_ = {essence_[0]};
  sodaList_ = {soda_};
  flowerGuard_ = {flowers_[0]};
  frontWaterAt_ = {bowl_.waterFront->position()};
  using P = HintStep::Pending;
  hints_ = {
      {.step = 1, .tool = 1, .items = &bowlList_, .pending = P::OpacityZero},
      {.step = 2, .tool = 2, .items = &frontList_, .pending = P::OpacityZero},
      {.step = 3, .tool = 3, .items = &essenceGuard_, .pending = P::OpacityZero, .targets = &frontWaterAt_},
      {.step = 4, .tool = 4, .items = &sodaList_, .pending = P::OpacityZero},
      {.step = 5, .tool = 5, .items = &flowerGuard_, .pending = P::OpacityZero, .targets = &frontWaterAt_},
      {.step = 6, .tool = 6, .items = &drops_, .pending = P::OpacityNotZero, .targets = &dropHome_},
      {.step = 7, .tool = 7, .items = &cuticles_.list, .pending = P::TagIs, .tag = kTagPending, .targets = &cuticles_.homeList,
       .group = 2, .lastGroupWins = true},
      {.step = 8, .tool = 8, .items = &nails_, .pending = P::TagIs, .tag = kTagPending, .offset = {0, 17}},
      {.step = 9, .tool = 9, .items = &filed_, .pending = P::OpacityBelowFull},
  };
}

void View7_Pedicure::runToolRule(int tool) {
  switch (tool) {
    case 1:
      if (fires(*this, *bowl_.bowl, *bowl_.bowl)) kPlaceBowl.run(*this, bowl_.bowl, 2);
      break;
    case 2:
      if (fires(*this, *bowl_.bowl, *bowl_.waterFront)) kJug.run(*this, bowl_, [this] { goToStep(3); });
      break;
    case 3:
      // No soak after the essence here: the soda comes next, on page 2.
      if (fires(*this, *bowl_.bowl, *essence_[0])) kDropper.run(*this, bowl_, essence_, [this] { goToStep(4, 2); });
      break;
    case 4:
      // The soda is tested at its own (invisible) place on the water.
      if (fires(*this, *soda_, *soda_)) kSoda.run(*this, bowl_, soda_, [this] { goToStep(5); });
      break;
    case 5:
      if (fires(*this, *bowl_.bowl, *flowers_[0]))
        kBasket.run(*this, bowl_, flowers_, [this] { kSoak.run(*this, bowl_, drops_, [this] { goToStep(6); }); });
      break;
    case 6:
      if (kDropTowel.run(*this, drops_)) completeStep(kLegAt, [this] { goToStep(7, 3); });
      break;
    case 7:
      if (kCutter.run(*this, cuticles_.pieces, cuticles_.homes)) finishNailCare(*this, 8);
      break;
    case 8:
      if (kClipper.run(*this, nails_)) finishNailCare(*this, 9);
      break;
    case 9:
      if (!kNailFile.run(*this, filed_)) return;
      progressBar().hideAndReset();
      HoldTouchOFF(0.5f);
      toolTouchEnd();
      after(0.5f, [this] {
        dimAllTools();
        lightNextControl();
      });
      break;
    default: break;
  }
}

}  // namespace salon
