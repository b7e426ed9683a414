#pragma once
// Every screen that shows a stand-in ad with --ads, reached headless with the desktop host as the
// game meets it, and the controls a child can tap there. The overlap test and the gallery share
// this one table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/view4_hand_nail_art.h"
#include "activities/view8_leg_nail_art.h"
#include "activity/activity_scene.h"
#include "activity/decor/decor_scene.h"
#include "app/activity_table.h"
#include "app/app_delegate.h"
#include "app/shared_state.h"
#include "bridge/bridge.h"
#include "bridge/desktop_host.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "menus/exit_popup_ad_view.h"
#include "menus/loading_screen.h"
#include "menus/main_screen.h"
#include "menus/navigation.h"
#include "menus/play_area_new_screen.h"
#include "menus/setting_panel.h"

namespace salon::testing {

// The axis-aligned box of a node's content in world (design) space.
inline engine::Rect worldBox(const engine::Node* n) {
  engine::Size s = n->contentSize();
  engine::Vec2 c[4] = {n->convertToWorldSpace({0, 0}), n->convertToWorldSpace({s.width, 0}),
                       n->convertToWorldSpace({0, s.height}), n->convertToWorldSpace({s.width, s.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

inline engine::Rect overlapOf(engine::Rect a, engine::Rect b) {
  float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
  float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

inline bool shownOnScreen(const engine::Node* n) {
  for (; n; n = n->parent())
    if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0) return false;
  return true;
}

struct Control {
  std::string name;
  engine::Rect box;  // what a tap can reach, in design points
};

// What a child can tap on the running screen: every shown push button (cut to the part of its
// list that is in view), and the sprites the screens hit-test themselves.
inline std::vector<Control> tappableControls(engine::Director& d) {
  std::vector<Control> out;
  engine::Scene* scene = d.runningScene();
  if (!scene || scene->children().empty()) return out;
  engine::Node* screen = scene->children().front();
  const engine::Rect whole(0, 0, 768, 1024);
  auto addSprite = [&](const std::string& name, const engine::Node* n) {
    if (!n || !shownOnScreen(n)) return;
    engine::Rect box = overlapOf(worldBox(n), whole);
    if (box.size.width > 0) out.push_back({name, box});
  };
  std::vector<const engine::Node*> skip;
  if (auto* exit = dynamic_cast<Exit_PopUp_Ad_View*>(screen)) {
    // Taps on these do nothing: they are the popup's back, not controls.
    skip = {exit->dimBackdrop(), exit->popupPanel()};
  }
  std::function<void(const engine::Node*, engine::Rect)> walk = [&](const engine::Node* n, engine::Rect view) {
    if (!n->isVisible()) return;
    if (auto* list = dynamic_cast<const engine::ScrollView*>(n)) view = overlapOf(view, worldBox(list));
    if (auto* b = dynamic_cast<const engine::Button*>(n);
        b && b->isEnabled() && std::find(skip.begin(), skip.end(), n) == skip.end()) {
      engine::Rect box = overlapOf(worldBox(b), view);
      if (box.size.width > 0) out.push_back({"button " + std::to_string(b->tag()), box});
    }
    for (const engine::Node* c : n->children()) walk(c, view);
  };
  walk(scene, whole);
  if (auto* m = dynamic_cast<MainScreen*>(screen)) {
    addSprite("play", m->playButton());
    addSprite("more games", m->moreGamesButton());
    addSprite("video", m->videoButton());
  } else if (auto* l = dynamic_cast<loading_screen*>(screen)) {
    addSprite("more games", l->moreGamesButton());
    addSprite("video", l->videoButton());
  } else if (auto* p = dynamic_cast<PlayArea_NewScreen*>(screen)) {
    addSprite("more games", p->moreGamesButton());
  } else if (auto* a = dynamic_cast<ActivityScene*>(screen)) {
    for (int k = 1; k <= a->toolCount(); ++k) addSprite("tool " + std::to_string(k), a->panelTool(k));
    addSprite("next", a->nextControl());
    addSprite("exit", a->exitControl());
    addSprite("more apps", a->moreAppsControl());
    if (a->settingPanel()) addSprite("level", a->settingPanel()->levelButton());
    if (isPopupOpen) {
      for (int n = 1; n <= 4; ++n) addSprite("skin " + std::to_string(n), a->skinPopup().skin(n));
      addSprite("skin done", a->skinPopup().doneButton());
    }
  } else if (auto* decor = dynamic_cast<DecorScene*>(screen)) {
    addSprite("next", decor->nextControl());
    addSprite("exit", decor->exitControl());
    addSprite("more apps", decor->moreAppsControl());
    if (decor->settingPanel()) addSprite("level", decor->settingPanel()->levelButton());
    if (isPopupOpen) {
      for (int n = 1; n <= 4; ++n) addSprite("skin " + std::to_string(n), decor->skinPopup().skin(n));
      addSprite("skin done", decor->skinPopup().doneButton());
    }
    if (auto* hand = dynamic_cast<View4_HandNailArt*>(decor)) {
      addSprite("ring", hand->mainItem(1));
      addSprite("bracelet", hand->mainItem(2));
      for (int k = 1; k <= 5; ++k) addSprite("fingertip " + std::to_string(k), hand->fingertipHint(k));
    }
    if (auto* leg = dynamic_cast<View8_LegNailArt*>(decor))
      for (int c = 1; c <= 6; ++c) addSprite("category " + std::to_string(c), leg->thumb(c));
  }
  return out;
}

// One screen of the game with its stand-in ads up, as the game reaches it with --ads.
struct AdScreen {
  std::string name;
  std::function<std::unique_ptr<engine::Scene>()> first;  // the scene the game starts on
  std::function<void(engine::Headless&)> reach;           // then this, until the ads are up
};

inline void settle(engine::Headless& app, double seconds) { app.advance(seconds); }

// The game started on `first` with the desktop host simulating ads, as `salon --ads` runs it.
struct AdsGame {
  std::unique_ptr<engine::Headless> app;
  std::unique_ptr<DesktopHost> host;
  explicit AdsGame(const AdScreen& screen, uint64_t seed = 7) {
    resetSharedState();
    engine::Headless::Options o;
    o.seed = seed;
    app = std::make_unique<engine::Headless>(o);
    DesktopHost::Options ho;
    ho.ads = true;
    ho.seed = seed;
    ho.interstitialReadyAfter = 1e9;  // the full-screen ad holds the game; it is not in the way
    host = std::make_unique<DesktopHost>(ho);
    host->install(app->director());
    AppDelegate delegate;
    delegate.applicationDidFinishLaunching(screen.first);
    screen.reach(*app);
  }
  ~AdsGame() { host.reset(); }
};

inline std::vector<AdScreen> adScreens() {
  std::vector<AdScreen> screens = {
      {"main_screen", makeMainScreen, [](engine::Headless& a) { settle(a, 1.5); }},
      {"selection", makeSelectionScreen, [](engine::Headless& a) { settle(a, 2.0); }},
      {"loading_screen", makeLoadingScreen, [](engine::Headless& a) { settle(a, 2.0); }},
      // The bar is full: the banner is up for the last half second.
      {"loading_screen_full", makeLoadingScreen, [](engine::Headless& a) {
         settle(a, 5.3);
         a.advanceUntil([] { return Pluvex::getBannerHeight() > 0; }, 1.0);
       }},
  };
  for (int n = 1; n <= kActivityCount; ++n) {
    // The selection screen asks for the top banner as it starts an activity.
    auto enter = [n] {
      Pluvex::showBannerAdsTop();
      return makeActivityScene(n);
    };
    screens.push_back({"activity_" + std::to_string(n) + "_skin_popup", enter,
                       [](engine::Headless& a) { settle(a, 1.5); }});
    screens.push_back({"activity_" + std::to_string(n), enter, [](engine::Headless& a) {
                         settle(a, 1.5);
                         engine::Node* screen = engine::Director::instance().runningScene()->children().front();
                         SkinTonePopup* popup = nullptr;
                         if (auto* act = dynamic_cast<ActivityScene*>(screen)) popup = &act->skinPopup();
                         if (auto* decor = dynamic_cast<DecorScene*>(screen)) popup = &decor->skinPopup();
                         ASSERT_NE(popup, nullptr);
                         for (engine::Node* tile : {(engine::Node*)popup->skin(1), (engine::Node*)popup->doneButton()})
                           a.tap(tile->parent()->convertToWorldSpace(tile->position()));
                         settle(a, 1.5);
                       }});
  }
  auto over = [](std::function<std::unique_ptr<engine::Scene>()> popup) {
    return [popup](engine::Headless& a) {
      settle(a, 1.5);
      engine::Director::instance().pushScene(popup());
      settle(a, 1.5);
    };
  };
  auto handCleaning = [] {
    Pluvex::showBannerAdsTop();
    return makeActivityScene(1);
  };
  screens.push_back({"exit_popup", handCleaning, over(makeExitPopup)});
  screens.push_back({"activity_choice_popup", handCleaning, over(makeActivityChoicePopup)});
  return screens;
}

}  // namespace salon::testing
