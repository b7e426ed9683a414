#include "activities/cleaning.h"

#include "activity/park.h"
#include "activity/rules/rubbing.h"
#include "app/helpers.h"
#include "app/shared_state.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/sprite.h"

namespace salon {

using namespace engine;

const CleaningLayout& handCleaningLayout() {
  static const CleaningLayout layout = {
      .config =
          {
          .digit = 1,
          .background = "V1_Bg.png",
          .panelToolPattern = "V1_PanelTool%d.png",
          .useToolPattern = "V1_UseTool%d.png",
          .tools =
              {
                  {.page = 1, .slot = {145.33f, 88}, .useAnchor = {1, 1}, .probeScale = {0.5f, 0.5f}, .probeOffset = {-140, -190}},  // spot cream
                  {.page = 1, .slot = {399.14f, 135}, .useAnchor = {0.6f, 0}, .probeScale = {1, 1}, .probeOffset = {-90, 140}},     // soap
                  {.page = 1, .slot = {610.99f, 91}, .useAnchor = {0.5f, 0}, .probeScale = {1.2f, 1.2f}, .probeOffset = {0, 40}},   // scrub
                  {.page = 2, .slot = {221.21f, 79}, .useAnchor = {0.5f, 0}, .probeScale = {2.3f, 2.5f}, .probeOffset = {0, 120}},  // towel
                  {.page = 2, .slot = {520.05f, 92}, .useAnchor = {1, 1}, .probeScale = {0.8f, 0.8f}, .probeOffset = {-140, -150}},  // pink cream
              },
          .nextActivity = 2,
          .workAreaPattern = "V1_Hand%d.png",
      },
      .workAreaPos = {374, 427},
      .soapFilm = "V1_SoapDirt.png",
      .soapFilmPos = {378.67f, 463},
      .dirtPattern = "V1_HandDirt%d.png",
      .spots = {{{467.16f, 671}, {497.39f, 550}, {495.34f, 405}, {400.16f, 431}, {308.05f, 397}, {342.85f, 570},
        {241.53f, 560}}},
      .redSpots = {{{327.5f, 588}, {250.74f, 480}, {522.98f, 570}, {310.1f, 686}, {385.83f, 452}, {467.71f, 390}}},
      .foam = {{{238, 559}, {250, 508}, {266, 460}, {317, 573}, {372, 600}, {436, 602}, {479, 644}, {479, 693},
        {512, 572}, {538, 511}, {527, 452}, {511, 392}, {455, 362}, {398, 343}, {325, 326}, {300, 361},
        {269, 406}, {307, 523}, {369, 526}, {438, 536}, {347, 449}, {422, 461}, {472, 494}, {459, 437},
        {400, 404}, {384, 482}, {349, 379}, {321, 412}, {549, 600}, {326, 630}}},
      .scrubFoamContainsProbe = false,
  };
  return layout;
}

const CleaningLayout& legCleaningLayout() {
  // The hand cleaning's routine, tools and images on the leg; the scrub raises foam where the
  // foam's box holds the probe.
  static const CleaningLayout layout = {
      .config =
          {
              .digit = 5,
              .background = "V5_Bg.png",
              .panelToolPattern = "V1_PanelTool%d.png",
              .useToolPattern = "V1_UseTool%d.png",
              .tools = handCleaningLayout().config.tools,
              .nextActivity = 8,
              .legTone = true,
              .workAreaPattern = "V5_Leg%d.png",
          },
      .workAreaPos = {384, 442},
      .soapFilm = "V5_SoapDirt.png",
      .soapFilmPos = {378, 511},
      .dirtPattern = "V5_LegDirt%d.png",
      .spots = {{{282, 724}, {352, 641}, {478, 648}, {432, 496}, {347, 441}, {438, 331}, {342, 309}}},
      .redSpots = {{{315, 609}, {369, 454}, {476, 604}, {268, 741}, {436, 358}, {311, 328}}},
      .foam = {{{284, 716}, {353, 725}, {416, 687}, {489, 664}, {291, 648}, {348, 663}, {414, 622}, {477, 617},
                {306, 593}, {364, 605}, {415, 563}, {474, 553}, {315, 536}, {371, 534}, {322, 478}, {393, 477},
                {431, 498}, {464, 485}, {453, 421}, {393, 415}, {352, 431}, {326, 401}, {329, 338}, {391, 353},
                {439, 361}, {331, 291}, {383, 300}, {439, 305}, {375, 269}, {446, 275}}},
      .scrubFoamContainsProbe = true,
  };
  return layout;
}

CleaningActivity::CleaningActivity(const CleaningLayout& layout) : ActivityScene(layout.config), layout_(layout) {}

void CleaningActivity::buildWorkArea() {
  int tone = config_.legTone ? WhichLeg : WhichHand;
  workArea_ = createSprite(this, formatImage(config_.workAreaPattern, tone).c_str(), layout_.workAreaPos, 1, 2);
  film_ = createSprite(this, layout_.soapFilm.c_str(), layout_.soapFilmPos, 1, 2);
  for (int i = 0; i < 7; ++i) {
    Vec2 p = layout_.spots[size_t(i)];
    dirt_.push_back(createSprite(this, formatImage(layout_.dirtPattern, i + 1).c_str(), p, 1, 2));
    soap_.push_back(createSprite(this, "V1_HandSoap1.png", p, 1, 2));
    soap_.back()->setOpacity(0);
    pink_.push_back(createSprite(this, "V1_HandPinkCream1.png", p, 1, 2));
    pink_.back()->setOpacity(0);
    spotHome_.push_back(p);
  }
  for (int i = 0; i < 6; ++i) {
    Vec2 p = layout_.redSpots[size_t(i)];
    red_.push_back(createSprite(this, formatImage("V1_RedDirt%d.png", i + 1).c_str(), p, 1, 2));
    cream_.push_back(createSprite(this, "V1_Cream1.png", p, 1, 2));
    cream_.back()->setOpacity(0);
    redHome_.push_back(p);
  }
  Random& rnd = Director::instance().random();
  for (Vec2 p : layout_.foam) {
    Sprite* f = createSprite(this, "V1_Soapfoam.png", p, 1, 2);
    f->setOpacity(0);
    // Each bubble breathes at its own pace, visible or not.
    float r = rnd.unit(), s = rnd.unit();
    f->runAction(act::forever(act::seq(act::scaleTo(0.5f + 0.3f * r, 1.05f), act::scaleTo(0.3f + 0.6f * s, 1.0f))));
    foam_.push_back(f);
    foamHome_.push_back(p);
  }
  using P = HintStep::Pending;
  hints_ = {
      {.step = 1, .tool = 1, .items = &cream_, .pending = P::OpacityZero, .targets = &redHome_},
      {.step = 2, .tool = 2, .items = &soap_, .pending = P::OpacityZero, .targets = &spotHome_},
      {.step = 3, .tool = 3, .items = &foam_, .pending = P::OpacityZero, .targets = &foamHome_},
      {.step = 4, .tool = 4, .items = &foam_, .pending = P::OpacityFull, .targets = &foamHome_},
      {.step = 5, .tool = 5, .items = &pink_, .pending = P::OpacityZero, .targets = &spotHome_},
  };
}

void CleaningActivity::runToolRule(int tool) {
  switch (tool) {
    case 1: spotCream(); break;
    case 2: soap(); break;
    case 3: scrub(); break;
    case 4: towel(); break;
    case 5: pinkCream(); break;
    default: break;
  }
}

namespace {
// The cleaning routine's rubbing rules: table rows, shared with every activity that uses them.
const ApplyRule kSpotCream{.hit = Hit::ItemHoldsProbe, .laterImage = "V1_Cream2.png", .burst = true, .maybePraise = true};
const ApplyRule kPinkCream{.hit = Hit::Overlap, .laterImage = "V1_HandPinkCream2.png", .burst = true, .maybePraise = true};
const ApplyRule kScrubHand{.hit = Hit::ProbeHoldsItem, .progress = 3.34f, .sound = {"WaterBubble.mp3", 0.64f}};
const ApplyRule kScrubLeg{.hit = Hit::ItemHoldsProbe, .progress = 3.34f, .sound = {"WaterBubble.mp3", 0.64f}};
const WipeRule kTowel{.hit = Hit::Overlap, .step = 5, .progress = 0.065f, .sound = {"towel.mp3", 0.65f}};
}  // namespace

void CleaningActivity::spotCream() {
  // A cream lands where its red spot's box holds the probe.
  if (!kSpotCream.run(*this, cream_, &red_)) return;
  for (size_t i = 0; i < red_.size(); ++i) {
    red_[i]->runAction(act::fadeTo(1.0f, 0));
    cream_[i]->runAction(act::fadeTo(1.0f, 0));
  }
  HoldTouchOFF(0.5f);
  toolTouchEnd();
  after(0.5f, [this] { goToStep(2); });
}

void CleaningActivity::soap() {
  Rect probeBox = probe()->boundingBox();
  for (size_t i = 0; i < soap_.size(); ++i) {
    Vec2 spot = spotHome_[i];
    if (!probeBox.containsPoint(spot) || soap_[i]->opacity() != 0) continue;
    HoldTouchOFF(1.0f);
    Sprite* use = useTool(2);
    use->stopAllActions();
    use->setPosition(spot + Vec2(90, -110));
    Sprite* blob = soap_[i];
    blob->runAction(act::seq(act::delay(0.1f), act::call([blob] {
                               PlaySFX("Drop.mp3");
                               blob->setOpacity(255);
                             }),
                             act::delay(0.3f), act::call([this, blob] {
                               blob->setTexture("V1_HandSoap2.png");
                               particleBurst(blob->position());
                               Appreciation();
                             }),
                             act::delay(0.5f), act::call([this] { soapCheck(); })));
  }
}

void CleaningActivity::soapCheck() {
  if (countOpacity(soap_, 255) == int(soap_.size())) {
    HoldTouchOFF(0.5f);
    toolTouchEnd();
    after(0.5f, [this] { goToStep(3); });
  } else {
    toolTouchEnd();
  }
}

void CleaningActivity::scrub() {
  const ApplyRule& rule = layout_.scrubFoamContainsProbe ? kScrubLeg : kScrubHand;
  if (!rule.run(*this, foam_, nullptr, &foamHome_)) return;
  for (Sprite* d : dirt_) d->setPosition(kParked);
  film_->setPosition(kParked);
  for (Sprite* s : soap_) s->setPosition(kParked);
  completeStep(layout_.workAreaPos, [this] { goToStep(4, 2); });  // the page shows the hint once grown
}

void CleaningActivity::towel() {
  if (!kTowel.run(*this, foam_)) return;
  stopRubSound();
  completeStep(layout_.workAreaPos, [this] { goToStep(5); });
}

void CleaningActivity::pinkCream() {
  if (!kPinkCream.run(*this, pink_)) return;
  dimAllTools();
  for (Sprite* p : pink_) p->runAction(act::fadeTo(5.0f, 0));
  HoldTouchOFF(0.5f);
  toolTouchEnd();
  clockProcess();
  after(clock().seconds(), [this] {
    particleBurst({384, 512});
    clock().stop();
    lightNextControl();
  });
}

}  // namespace salon
