#include "activity/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "activity/activity_scene.h"
#include "activity/decor/decor_scene.h"
#include "app/activity_table.h"
#include "app/screen.h"
#include "app/shared_state.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "menus/exit_popup_ad_view.h"
#include "menus/level_screen_new.h"
#include "menus/loading_screen.h"
#include "menus/main_screen.h"
#include "menus/play_area_new_screen.h"

namespace salon {

using namespace engine;

Autoplay::Autoplay(Report report, uint64_t seed) : report_(std::move(report)), rng_(uint32_t(seed * 2654435761u + 1)) {}

std::string Autoplay::screenName(Scene* scene) {
  if (!scene) return "none";
  const Node* shown = scene->children().empty() ? static_cast<Node*>(scene) : scene->children().front();
  return screenClassName(typeid(*shown));
}

void Autoplay::touchDown(Vec2 w) {
  finger_ = w;
  down_ = true;
  Director::instance().eventDispatcher().touchDown(0, w);
}
void Autoplay::touchMove(Vec2 w) {
  finger_ = w;
  Director::instance().eventDispatcher().touchMove(0, w);
}
void Autoplay::touchUp() {
  down_ = false;
  Director::instance().eventDispatcher().touchUp(0, finger_);
}
void Autoplay::tapWorld(Vec2 w) {
  touchDown(w);
  touchUp();
}

void Autoplay::tapNode(Node* n) {
  Vec2 centre{n->contentSize().width / 2, n->contentSize().height / 2};
  touchDown(n->convertToWorldSpace(centre));
  upNext_ = true;
}

void Autoplay::tick(double dt) {
  Scene* s = Director::instance().runningScene();
  if (upNext_) {
    // The finger that went down last frame comes up where it is, even if the scene changed.
    upNext_ = false;
    touchUp();
  }
  if (s != scene_) {
    scene_ = s;
    sceneTime_ = 0;
    reported_ = false;
    down_ = false;
    rubbing_ = false;
    path_.clear();
    wait_ = 0.3;
    skinTaps_ = 0;
    if (report_.print) report_.print("scene " + screenName(s));
  }
  sceneTime_ += dt;
  if (!s || failed_) return;
  Node* screen = s->children().empty() ? nullptr : s->children().front();
  if (auto* a = dynamic_cast<ActivityScene*>(screen)) {
    playActivity(a, dt);
  } else if (auto* decor = dynamic_cast<DecorScene*>(screen)) {
    playDecor(decor, dt);
  } else if (screen) {
    playMenu(screen, dt);
  }
}

void Autoplay::playMenu(Node* screen, double dt) {
  if (dynamic_cast<loading_screen*>(screen)) return;  // watch the bar; it hands over by itself
  if (wait_ > 0) {
    wait_ -= dt;
    return;
  }
  if (followPath()) return;
  if (!Director::instance().eventDispatcher().isEnabled() || down_) return;
  if (auto* main = dynamic_cast<MainScreen*>(screen)) {
    // Look at the title a moment, then Play.
    if (sceneTime_ < 1.5 || main->playButton()->opacity() != 255) return;
    tapNode(main->playButton());
    wait_ = 2.0;
  } else if (auto* selection = dynamic_cast<LevelScreen_New*>(screen)) {
    // Let the list settle, then tap the first activity not played yet in this run, dragging
    // the list to bring it into view as a child would.
    if (selection->list()->isMoving() || selection->chosen()) return;
    for (int n = 1; n <= 8; ++n) {
      const ActivityEntry* e = activityEntry(n);
      if (!e || done_[size_t(n)]) continue;
      engine::Button* b = selection->button(n);
      Vec2 centre = b->convertToWorldSpace({b->contentSize().width / 2, b->contentSize().height / 2});
      if (!b->hitTest(centre)) {
        Node* list = selection->list();
        Vec2 mid = list->convertToWorldSpace({list->contentSize().width / 2, list->contentSize().height / 2});
        float dy = centre.y < mid.y ? 220.0f : -220.0f;  // a card below the view comes up with the finger
        // Start on the cards themselves, clear of the screen's bottom edge where an ad may sit.
        Vec2 from(mid.x, std::clamp(mid.y, 300.0f, 480.0f) - dy / 2);
        touchDown(from);
        path_.clear();
        for (int i = 1; i <= 12; ++i) path_.push_back(from + Vec2(0, dy * float(i) / 12));
        wait_ = 0;
        return;
      }
      tapNode(b);
      wait_ = 2.0;
      return;
    }
  } else if (auto* choice = dynamic_cast<PlayArea_NewScreen*>(screen)) {
    tapNode(choice->closeButton());
    wait_ = 1.0;
  } else if (auto* exitPopup = dynamic_cast<Exit_PopUp_Ad_View*>(screen)) {
    tapNode(exitPopup->noButton());
    wait_ = 1.0;
  }
  // The splash needs nothing but patience.
}

bool Autoplay::checkFinished(bool finished, int step) {
  std::string name = screenName(scene_);
  int number = 0;
  for (int n = 1; n <= 8; ++n)
    if (auto* e = activityEntry(n); e && name == e->sceneClass) number = n;
  if (finished) {
    if (!reported_) {
      reported_ = true;
      ++completed_;
      char buf[160];
      std::snprintf(buf, sizeof buf, "completed %d %s %.2f", number, name.c_str(), sceneTime_);
      if (report_.print) report_.print(buf);
      wait_ = 1.0;  // let the child enjoy the lit Next for a moment
      if (number >= 1 && number <= 8) done_[size_t(number)] = true;
      bool all = true;
      for (int n = 1; n <= 8; ++n) all = all && done_[size_t(n)];
      if (all && !finished_) {
        finished_ = true;
        if (report_.print) report_.print("played all eight activities");
      }
    }
  } else if (sceneTime_ > limit_) {
    failed_ = true;
    if (report_.fail)
      report_.fail("activity " + std::to_string(number) + " " + name + " did not finish within " +
                   std::to_string(int(limit_)) + " s; stuck at step " + std::to_string(step));
    return false;
  }
  return true;
}

void Autoplay::playSkinPopup(SkinTonePopup& popup) {
  if (skinTaps_ < 2) {
    int tone = 1 + int((rng_ >> (skinTaps_ * 4)) % 4);
    tapWorld(popup.skin(tone)->convertToWorldSpace(
        {popup.skin(tone)->contentSize().width / 2, popup.skin(tone)->contentSize().height / 2}));
    ++skinTaps_;
    wait_ = 0.4;
  } else {
    Sprite* done = popup.doneButton();
    tapWorld(done->parent()->convertToWorldSpace(done->position()));
    wait_ = 0.6;
  }
}

void Autoplay::playDecor(DecorScene* d, double dt) {
  auto& events = Director::instance().eventDispatcher();
  if (!checkFinished(d->isFinished(), 0)) return;
  if (wait_ > 0) {
    wait_ -= dt;
    return;
  }
  if (!events.isEnabled()) return;
  if (followPath()) return;
  if (isPopupOpen) {
    playSkinPopup(d->skinPopup());
    return;
  }
  WatchPopup& watch = d->watchPopup();
  if (watch.isOpen()) {
    // A child shown the video offer takes it; the host's stand-in plays and pays out.
    if (watch.layer()->scaleX() == 1) tapNode(watch.watchButton());
    wait_ = 1.5;
    return;
  }
  if (d->isFinished()) {
    if (d->nextControl()->opacity() == 255) {
      tapWorld(d->convertToWorldSpace(d->nextControl()->position()));
      wait_ = 3.0;
    }
    return;
  }
  auto gesture = d->autoplayGesture();
  if (gesture.empty()) return;
  if (gesture.size() == 1) {
    tapWorld(d->convertToWorldSpace(gesture.front()));
    wait_ = 0.45;  // a child looks at what the tap did
    return;
  }
  touchDown(d->convertToWorldSpace(gesture.front()));
  path_.clear();
  for (size_t i = 1; i < gesture.size(); ++i) path_.push_back(d->convertToWorldSpace(gesture[i]));
}

bool Autoplay::followPath() {
  if (path_.empty()) return false;
  touchMove(path_.front());
  path_.erase(path_.begin());
  if (path_.empty()) {
    touchUp();
    wait_ = 0.3;
  }
  return true;
}

void Autoplay::beginHold(const ActivityScene* a) {
  heldFor_ = 0;
  heldStep_ = a->currentStep();
  lastDone_ = -1;
  sinceProgress_ = 0;
}

void Autoplay::trackProgress(const ActivityScene* a, double dt) {
  int done = a->autoplayProgress();
  if (done != lastDone_) {
    lastDone_ = done;
    sinceProgress_ = 0;
  } else {
    sinceProgress_ += dt;
  }
}

void Autoplay::playActivity(ActivityScene* a, double dt) {
  auto& events = Director::instance().eventDispatcher();
  if (!checkFinished(a->isFinished(), a->currentStep())) return;

  if (wait_ > 0) {
    wait_ -= dt;
    return;
  }
  if (!events.isEnabled()) return;  // held off: a child's touches would be lost anyway

  if (isPopupOpen) {
    playSkinPopup(a->skinPopup());
    return;
  }

  if (a->isFinished()) {
    if (down_) {
      rubbing_ = false;
      touchUp();
      wait_ = 0.5;
      return;
    }
    if (a->nextControl()->opacity() == 255) {
      tapWorld(a->convertToWorldSpace(a->nextControl()->position()));
      wait_ = 3.0;
    }
    return;
  }

  // A step done with the bare finger (a cream to rub in): the hint shows the gesture.
  auto hint = a->hintFind();
  bool fingerRub = hint && hint->row->motion == HintStep::Motion::Rub && a->activeToolNumber() == 0;
  if (rubbing_) {
    heldFor_ += dt;
    trackProgress(a, dt);
    if (!fingerRub || a->currentStep() != heldStep_ || sinceProgress_ > 2.0) {
      rubbing_ = false;
      touchUp();
      wait_ = 0.3;
      return;
    }
    phase_ += dt * 7.0;
    Vec2 at = hint->at + Vec2(float(std::cos(phase_) * 50), float(std::sin(phase_ * 2) * 30));
    touchMove(a->convertToWorldSpace(at));
    return;
  }
  // Something to tap with the bare finger (a strip to pull): the hint pulses on it.
  if (!down_ && hint && hint->row->motion == HintStep::Motion::Pulse && a->activeToolNumber() == 0) {
    tapWorld(a->convertToWorldSpace(hint->at + Vec2(20, 0) * 0.5f));
    wait_ = 0.8;
    return;
  }
  if (!down_ && fingerRub) {
    touchDown(a->convertToWorldSpace(hint->at));
    rubbing_ = true;
    beginHold(a);
    return;
  }

  auto targets = a->autoplayTargets();
  if (!down_) {
    int tool = a->litTool();
    if (tool == 0 || a->activeToolNumber() != 0 || targets.empty()) return;
    touchDown(a->convertToWorldSpace(a->panelTool(tool)->position()));
    beginHold(a);
    return;
  }

  // Holding a tool: follow the first thing still to treat, wiggling like a small hand does.
  heldFor_ += dt;
  if (a->activeToolNumber() == 0 || a->currentStep() != heldStep_ || targets.empty()) {
    if (a->activeToolNumber() == 0 && heldFor_ < 0.1) return;  // the pick-up lands next frame
    touchUp();
    wait_ = 0.3;
    return;
  }
  trackProgress(a, dt);
  if (sinceProgress_ > 4.0) {  // lost: put it down and start again, as a child would
    touchUp();
    wait_ = 0.5;
    return;
  }
  int tool = a->activeToolNumber();
  Vec2 goal = targets.front() - a->config().tools[size_t(tool - 1)].probeOffset;
  phase_ += dt * 9.0;
  Vec2 wiggle{float(std::cos(phase_) * 14), float(std::sin(phase_ * 1.3) * 10)};
  Vec2 here = a->convertToNodeSpace(finger_);
  Vec2 to = goal + wiggle;
  Vec2 d = to - here;
  float len = d.length();
  float stepLen = float(900.0 * dt);  // a brisk drag, not a teleport
  Vec2 next = len <= stepLen ? to : here + d * (stepLen / len);
  touchMove(a->convertToWorldSpace(next));
}

}  // namespace salon
