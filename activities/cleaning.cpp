#include "activities/cleaning.h"

#include "activity/park.h"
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
      {
          1,
          "V1_Bg.png",
          "V1_PanelTool%d.png",
          "V1_UseTool%d.png",
          {
              // page, slot, use-tool anchor, probe scale, probe offset from the finger
              {1, {145.33f, 88}, {1, 1}, {0.5f, 0.5f}, {-140, -190}},  // spot cream
              {1, {399.14f, 135}, {0.6f, 0}, {1, 1}, {-90, 140}},      // soap
              {1, {610.99f, 91}, {0.5f, 0}, {1.2f, 1.2f}, {0, 40}},    // scrub
              {2, {221.21f, 79}, {0.5f, 0}, {2.3f, 2.5f}, {0, 120}},   // towel
              {2, {520.05f, 92}, {1, 1}, {0.8f, 0.8f}, {-140, -150}},  // pink cream
          },
          2,
          {708, 964},
          true,
          false,
          "V1_Hand%d.png",
      },
      {374, 427},
      "V1_SoapDirt.png",
      {378.67f, 463},
      "V1_HandDirt%d.png",
      {{{467.16f, 671}, {497.39f, 550}, {495.34f, 405}, {400.16f, 431}, {308.05f, 397}, {342.85f, 570},
        {241.53f, 560}}},
      {{{327.5f, 588}, {250.74f, 480}, {522.98f, 570}, {310.1f, 686}, {385.83f, 452}, {467.71f, 390}}},
      {{{238, 559}, {250, 508}, {266, 460}, {317, 573}, {372, 600}, {436, 602}, {479, 644}, {479, 693},
        {512, 572}, {538, 511}, {527, 452}, {511, 392}, {455, 362}, {398, 343}, {325, 326}, {300, 361},
        {269, 406}, {307, 523}, {369, 526}, {438, 536}, {347, 449}, {422, 461}, {472, 494}, {459, 437},
        {400, 404}, {384, 482}, {349, 379}, {321, 412}, {549, 600}, {326, 630}}},
      false,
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
      {1, 1, &cream_, P::OpacityZero, &redHome_}, {2, 2, &soap_, P::OpacityZero, &spotHome_},
      {3, 3, &foam_, P::OpacityZero, &foamHome_}, {4, 4, &foam_, P::OpacityFull, &foamHome_},
      {5, 5, &pink_, P::OpacityZero, &spotHome_},
  };
}

std::vector<Vec2> CleaningActivity::autoplayTargets() const {
  std::vector<Vec2> out;
  auto pick = [&](const std::vector<Sprite*>& items, const std::vector<Vec2>& homes, bool wipe) {
    for (size_t i = 0; i < items.size(); ++i)
      if (wipe ? items[i]->opacity() != 0 : items[i]->opacity() == 0) out.push_back(homes[i]);
  };
  switch (currentStep()) {
    case 1: pick(cream_, redHome_, false); break;
    case 2: pick(soap_, spotHome_, false); break;
    case 3: pick(foam_, foamHome_, false); break;
    case 4: pick(foam_, foamHome_, true); break;
    case 5: pick(pink_, spotHome_, false); break;
    default: break;
  }
  return out;
}

int CleaningActivity::autoplayProgress() const {
  int n = 0;
  for (auto* list : {&cream_, &soap_, &foam_, &pink_})
    for (Sprite* s : *list) n += s->opacity();
  return n;
}

int CleaningActivity::countOpacity(const std::vector<Sprite*>& items, uint8_t o) const {
  int n = 0;
  for (Sprite* s : items) n += s->opacity() == o;
  return n;
}

void CleaningActivity::runToolRule(int tool) {
  placeProbe(tool);
  switch (tool) {
    case 1: spotCream(); break;
    case 2: soap(); break;
    case 3: scrub(); break;
    case 4: towel(); break;
    case 5: pinkCream(); break;
    default: break;
  }
}

void CleaningActivity::spotCream() {
  Vec2 probe = this->probe()->position();
  for (size_t i = 0; i < red_.size(); ++i) {
    if (!red_[i]->boundingBox().containsPoint(probe) || cream_[i]->opacity() != 0) continue;
    Sprite* c = cream_[i];
    c->setOpacity(255);
    c->runAction(act::seq(act::delay(0.2f), act::call([c] { c->setTexture("V1_Cream2.png"); })));
    particleBurst(c->position());
    maybePraise();
  }
  if (countOpacity(cream_, 255) != int(cream_.size())) return;
  for (size_t i = 0; i < red_.size(); ++i) {
    red_[i]->runAction(act::fadeTo(1.0f, 0));
    cream_[i]->runAction(act::fadeTo(1.0f, 0));
  }
  HoldTouchOFF(0.5f);
  toolTouchEnd();
  after(0.5f, [this] {
    setStep(2);
    activateTool(2);
  });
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
    after(0.5f, [this] {
      setStep(3);
      activateTool(3);
    });
  } else {
    toolTouchEnd();
  }
}

void CleaningActivity::scrub() {
  Rect probeBox = probe()->boundingBox();
  Vec2 probePos = probe()->position();
  for (size_t i = 0; i < foam_.size(); ++i) {
    Sprite* f = foam_[i];
    bool hit = layout_.scrubFoamContainsProbe ? f->boundingBox().containsPoint(probePos)
                                              : probeBox.containsPoint(foamHome_[i]);
    if (!hit || f->opacity() != 0) continue;
    rubSound(0.64f, "WaterBubble.mp3");
    increaseProgress(3.34f);
    f->setOpacity(255);
  }
  if (countOpacity(foam_, 255) != int(foam_.size())) return;
  progressBar().hideAndReset();
  for (Sprite* d : dirt_) d->setPosition(kParked);
  film_->setPosition(kParked);
  for (Sprite* s : soap_) s->setPosition(kParked);
  particleBurst(layout_.workAreaPos);
  Appreciation();
  HoldTouchOFF(0.5f);
  toolTouchEnd();
  after(0.5f, [this] {
    openPanel(2);
    setStep(4);
    activateTool(4, false);  // the page shows the hint once it has grown
  });
}

void CleaningActivity::towel() {
  Rect probeBox = probe()->boundingBox();
  for (Sprite* f : foam_) {
    if (!f->boundingBox().intersectsRect(probeBox)) continue;
    if (f->opacity() < 6) {
      f->setOpacity(0);
    } else {
      increaseProgress(0.065f);
      f->setOpacity(uint8_t(f->opacity() - 5));
      rubSound(0.65f, "towel.mp3");
    }
  }
  if (countOpacity(foam_, 0) != int(foam_.size())) return;
  progressBar().hideAndReset();
  soundTimer()->stopAllActions();
  Director::instance().audio().stopEffect(effectId());
  particleBurst(layout_.workAreaPos);
  Appreciation();
  HoldTouchOFF(0.5f);
  toolTouchEnd();
  after(0.5f, [this] {
    setStep(5);
    activateTool(5);
  });
}

void CleaningActivity::pinkCream() {
  Rect probeBox = probe()->boundingBox();
  for (Sprite* p : pink_) {
    if (!p->boundingBox().intersectsRect(probeBox) || p->opacity() != 0) continue;
    p->setOpacity(255);
    p->runAction(act::seq(act::delay(0.2f), act::call([p] { p->setTexture("V1_HandPinkCream2.png"); })));
    particleBurst(p->position());
    maybePraise();
  }
  if (countOpacity(pink_, 255) != int(pink_.size())) return;
  dimAllTools();
  for (Sprite* p : pink_) p->runAction(act::fadeTo(5.0f, 0));
  HoldTouchOFF(0.5f);
  toolTouchEnd();
  clockProcess();
  after(5.0f, [this] {
    particleBurst({384, 512});
    clock().stop();
    nextControl()->setOpacity(255);
  });
}

}  // namespace salon
