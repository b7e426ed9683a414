#include "tools/scene_states/scene_states.h"

#include <cmath>

#include "activities/nail_zoom_view.h"
#include "activities/view1_hand_cleaning.h"
#include "activities/view2_hand_spa.h"
#include "activities/view3_manicure.h"
#include "activities/view4_hand_nail_art.h"
#include "activities/view5_leg_cleaning.h"
#include "activities/view6_leg_waxing.h"
#include "activities/view7_pedicure.h"
#include "activities/view8_leg_nail_art.h"
#include "activity/autoplay.h"
#include "app/app_delegate.h"
#include "app/shared_state.h"
#include "engine/director.h"
#include "engine/draw_node.h"
#include "engine/headless.h"
#include "engine/sprite.h"
#include "menus/navigation.h"
#include "menus/setting_panel.h"

using namespace engine;

namespace salon {
namespace {

using Make = std::function<std::unique_ptr<Scene>()>;
using Frame = std::function<void()>;
using Driver = std::function<void()>;

// The frames of `seconds`, each followed by `frame`, except the last step, which is the state's
// first frame and is left for the caller to draw.
void advance(Headless& app, double seconds, const Frame& frame) {
  int steps = std::max(1, int(std::lround(seconds / Headless::kFrame)));
  for (int i = 0; i < steps; ++i) {
    app.step();
    if (i + 1 < steps && frame) frame();
  }
}

Driver stepping(Headless& app) {
  return [&app] { app.step(); };
}

void start(Headless&, Make make) {
  resetSharedState();
  AppDelegate().applicationDidFinishLaunching(std::move(make));
}

Node* layer(Headless& app) { return app.director().runningScene()->children().front(); }

Vec2 centre(Node* n) { return n->parent()->convertToWorldSpace(n->position()); }

// A tone, then Done, as a child closes the skin-tone popup.
template <class Scene_>
void chooseTone(Headless& app, Scene_* s, const Frame& frame) {
  app.tap(centre(s->skinPopup().skin(1)));
  if (frame) frame();
  app.tap(centre(s->skinPopup().doneButton()));
  if (frame) frame();
}

// A finger held down sweeping 60 points a frame round a circle (layer space): a fast stroke.
Driver circling(Headless& app, Node* on, Vec2 middle, double radius) {
  auto angle = std::make_shared<double>(0);
  return [&app, on, middle, radius, angle] {
    *angle += 60.0 / radius;
    Vec2 at = middle + Vec2(float(radius * std::cos(*angle)), float(radius * std::sin(*angle)));
    app.touchMove(on->convertToWorldSpace(at));
    app.step();
  };
}

// A plain screen some seconds after it was built.
SceneState screen(std::string name, Make make, double seconds) {
  return {std::move(name), [make, seconds](Headless& app, const Frame& frame) {
            start(app, make);
            advance(app, seconds, frame);
            return stepping(app);
          }};
}

// An activity as it opens: the skin-tone popup over the scene, from the scene's very first
// frame (the one that used to upload its textures) while the popup grows in.
SceneState opening(std::string name, Make make) {
  return {std::move(name), [make](Headless& app, const Frame&) {
            start(app, make);
            app.step();
            return stepping(app);
          }};
}

// An activity played by the autoplay player for `seconds` of game time (the popup closed, tools
// in use: strokes, pastes, particle bursts), and played on through the measured frames. Each
// activity's time is where `scene_bench --scan` found its most draw calls or slowest frames.
SceneState played(std::string name, Make make, double seconds) {
  return {std::move(name), [make, seconds](Headless& app, const Frame& frame) {
            start(app, make);
            auto player =
                std::make_shared<Autoplay>(Autoplay::Report{[](const std::string&) {}, [](const std::string&) {}});
            app.director().scheduler().schedule(
                nullptr, "scene-state-autoplay", [player](float dt) { player->tick(dt); }, 0, kRepeatForever, 0);
            advance(app, seconds, frame);
            return stepping(app);
          }};
}

// A popup scene pushed over hand cleaning in play; its first frame is the state's first.
SceneState popupOverPlay(std::string name, std::function<void(Headless&)> open) {
  return {std::move(name), [open](Headless& app, const Frame& frame) {
            start(app, [] { return View1_HandCleaning::scene(); });
            advance(app, 1.0, frame);
            if (frame) frame();
            chooseTone(app, static_cast<View1_HandCleaning*>(layer(app)), frame);
            advance(app, 1.0, frame);
            if (frame) frame();
            open(app);
            app.step();
            return stepping(app);
          }};
}

View4_HandNailArt* handNailArt(Headless& app, const Frame& frame) {
  start(app, [] { return View4_HandNailArt::scene(); });
  LockManange = false;
  advance(app, 1.0, frame);
  if (frame) frame();
  auto* s = static_cast<View4_HandNailArt*>(layer(app));
  chooseTone(app, s, frame);
  advance(app, 0.5, frame);
  if (frame) frame();
  return s;
}

void openFinger(Headless& app, View4_HandNailArt* s, int k, const Frame& frame) {
  app.tap(s->convertToWorldSpace(s->fingertipHint(k)->position()));
  if (frame) frame();
  advance(app, 0.6, frame);
}

std::vector<SceneState> makeStates() {
  std::vector<SceneState> v;
  v.push_back(screen(
      "splash", [] { return makeSplashScreen(); }, 3.0));
  v.push_back(screen(
      "main screen", [] { return makeMainScreen(); }, 2.0));
  v.push_back(screen(
      "selection", [] { return makeSelectionScreen(); }, 2.0));
  v.push_back(screen(
      "loading screen", [] { return makeLoadingScreen(); }, 0.5));
  // The settings panel's level button opens the exit popup: the panel is on every activity.
  v.push_back(popupOverPlay("exit popup (settings panel)", [](Headless& app) {
    auto* a = static_cast<ActivityScene*>(layer(app));
    Vec2 at = centre(a->settingPanel()->levelButton());
    app.touchDown(at);
    app.touchUp(at);
  }));
  v.push_back(popupOverPlay("activity-choice popup",
                            [](Headless& app) { app.director().pushScene(makeActivityChoicePopup()); }));

  v.push_back(opening("hand cleaning, skin-tone popup", [] { return View1_HandCleaning::scene(); }));
  v.push_back(played(
      "hand cleaning, playing", [] { return View1_HandCleaning::scene(); }, 16.5));
  v.push_back(opening("hand spa, skin-tone popup", [] { return View2_HandSpa::scene(); }));
  v.push_back(played(
      "hand spa, playing", [] { return View2_HandSpa::scene(); }, 5.5));
  // The brush in a fast stroke: each frame clears 60 stamps' worth of the snapshot.
  v.push_back({"hand spa, fast mask stroke", [](Headless& app, const Frame& frame) {
                 start(app, [] { return View2_HandSpa::scene(); });
                 advance(app, 1.0, frame);
                 if (frame) frame();
                 auto* spa = static_cast<View2_HandSpa*>(layer(app));
                 chooseTone(app, spa, frame);
                 advance(app, 0.5, frame);
                 if (frame) frame();
                 app.touchDown(spa->convertToWorldSpace(spa->slot(1)));
                 app.step();
                 // Inside the markers' spread, so the step never completes under the benchmark.
                 return circling(app, spa, {430, 600}, 200);
               }});
  v.push_back(opening("manicure, skin-tone popup", [] { return View3_Manicure::scene(); }));
  v.push_back(played(
      "manicure, playing", [] { return View3_Manicure::scene(); }, 13.0));
  v.push_back(opening("hand nail art, skin-tone popup", [] { return View4_HandNailArt::scene(); }));
  v.push_back(played(
      "hand nail art, playing", [] { return View4_HandNailArt::scene(); }, 21.0));
  v.push_back({"hand nail art, zoom view painting", [](Headless& app, const Frame& frame) {
                 auto* s = handNailArt(app, frame);
                 if (frame) frame();
                 openFinger(app, s, 3, frame);
                 auto* paint = s->zoom(3).paint;
                 auto i = std::make_shared<int>(0);
                 return Driver([&app, paint, i] {
                   float x = 300 + float((*i)++ % 100);
                   paint->drawSegment({x - 30, 650}, {x + 30, 710}, 50, {0.2f, 0.4f, 1, 1});
                   app.step();
                 });
               }});
  // Five nails pasted (the fifth paste is the state's first frame), a ring and a bracelet.
  v.push_back({"hand nail art, hand view pasting", [](Headless& app, const Frame& frame) {
                 auto* s = handNailArt(app, frame);
                 s->ring()->setOpacity(255);
                 s->bracelet()->setOpacity(255);
                 for (int k = 1; k <= 5; ++k) {
                   if (frame) frame();
                   openFinger(app, s, k, frame);
                   if (frame) frame();
                   s->V4CloseZoomView();
                   app.step();
                 }
                 return stepping(app);
               }});
  v.push_back(opening("leg waxing, skin-tone popup", [] { return View6_LegWaxing::scene(); }));
  v.push_back(played(
      "leg waxing, playing", [] { return View6_LegWaxing::scene(); }, 6.0));
  // A fast wax stroke with all fifty bubbles showing over the leg.
  v.push_back({"leg waxing, wax stroke, 50 bubbles", [](Headless& app, const Frame& frame) {
                 start(app, [] { return View6_LegWaxing::scene(); });
                 advance(app, 1.0, frame);
                 if (frame) frame();
                 auto* wax = static_cast<View6_LegWaxing*>(layer(app));
                 chooseTone(app, wax, frame);
                 wax->openPanel(2);
                 wax->setStep(4);
                 wax->V6ActiveTool(4);
                 for (auto* b : wax->bubbles()) b->setOpacity(255);
                 advance(app, 0.6, frame);
                 if (frame) frame();
                 app.touchDown(wax->convertToWorldSpace(wax->slot(4)));
                 app.step();
                 // Round the middle of the leg, so the stamps stay on it and the step never ends.
                 return circling(app, wax, Vec2{380, 600} - Vec2(-150, 250), 120);
               }});
  v.push_back(opening("leg cleaning, skin-tone popup", [] { return View5_LegCleaning::scene(); }));
  v.push_back(played(
      "leg cleaning, playing", [] { return View5_LegCleaning::scene(); }, 16.0));
  v.push_back(opening("leg nail art, skin-tone popup", [] { return View8_LegNailArt::scene(); }));
  v.push_back(played(
      "leg nail art, playing", [] { return View8_LegNailArt::scene(); }, 11.0));
  v.push_back(opening("pedicure, skin-tone popup", [] { return View7_Pedicure::scene(); }));
  v.push_back(played(
      "pedicure, playing", [] { return View7_Pedicure::scene(); }, 17.0));
  return v;
}

}  // namespace

const std::vector<SceneState>& sceneStates() {
  static const std::vector<SceneState> states = makeStates();
  return states;
}

void autoplayScene(Headless& app, std::function<std::unique_ptr<Scene>()> make, double seconds,
                   const std::function<void(double)>& frame) {
  start(app, std::move(make));
  auto player = std::make_shared<Autoplay>(Autoplay::Report{[](const std::string&) {}, [](const std::string&) {}});
  app.director().scheduler().schedule(
      nullptr, "scene-state-autoplay", [player](float dt) { player->tick(dt); }, 0, kRepeatForever, 0);
  double t = 0;
  while (t < seconds) {
    app.step();
    t += Headless::kFrame;
    if (frame) frame(t);
  }
  app.director().scheduler().unschedule(nullptr, "scene-state-autoplay");
}

}  // namespace salon
