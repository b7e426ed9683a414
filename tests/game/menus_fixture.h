#pragma once
// Menu screens driven headless: a recording host answers the ads bridge, the store is a fresh
// temporary folder, and each test starts on the screen it is about.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activity/autoplay.h"
#include "app/activity_table.h"
#include "app/shared_state.h"
#include "bridge/recording_host.h"
#include "engine/director.h"
#include "engine/store.h"
#include "engine/ui.h"
#include "game_fixture.h"
#include "menus/activity_menu.h"

namespace salon::testing {

struct MenuFixture : GameFixture {
  RecordingHost host;
  // Scene changes since the start.
  int sceneChanges = 0;

  void SetUp() override {}  // each test starts where it needs to
  void TearDown() override {
    if (app) app->director().setSceneChangedCallback(nullptr);
    setHost(nullptr);
  }
  void installHost() override { setHost(&host); }

  // Starts the game on `first`, with these play counters already stored (activity 1 first).
  void startOn(std::function<std::unique_ptr<engine::Scene>()> first, std::vector<int> counters = {}) {
    app.reset();  // one director at a time
    host = RecordingHost();
    start([first, counters] {
      auto& store = engine::Director::instance().store();
      for (size_t i = 0; i < counters.size(); ++i) store.setInteger(levelPlayKey(int(i + 1)), counters[i]);
      return first();
    });
    sceneChanges = 0;
    app->director().setSceneChangedCallback([this](engine::Scene*) { ++sceneChanges; });
  }

  int storedPlays(int n) const { return app->store().getInteger(levelPlayKey(n)); }
  std::string screenName() const { return Autoplay::screenName(app->director().runningScene()); }

  // The centre of a node, in world space.
  static engine::Vec2 centre(const engine::Node* n) {
    return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
  }
  void pressAndRelease(const engine::Node* n) {
    app->touchDown(centre(n));
    app->touchUp(centre(n));
  }
  // Activity numbers slot by slot, from where the buttons stand.
  template <class Button>
  static std::array<int, kActivityCount> slotOrder(Button button, const ActivitySlots& slots) {
    std::array<int, kActivityCount> order{};
    for (int k = 0; k < kActivityCount; ++k)
      for (int n = 1; n <= kActivityCount; ++n)
        if (button(n)->position() == slots[size_t(k)]) order[size_t(k)] = n;
    return order;
  }
};

}  // namespace salon::testing
