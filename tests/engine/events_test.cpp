/*
 * Feeds touches and keys to a headless app and compares what the listeners were told, in order,
 * with a list of expected lines. The listeners all write to one shared log, so it shows both who
 * was reached and in which order. Scenes and nodes decide who is reached: drawing order, a paused
 * scene, and a node that has been removed.
 */
#include <gtest/gtest.h>

#include "engine/headless.h"
#include "engine/node.h"

using namespace engine;

namespace {

struct DispatchTest : ::testing::Test {
  Headless app;
  Scene* scene = nullptr;
  std::vector<std::string> log;
  void SetUp() override {
    auto s = std::make_unique<Scene>();
    scene = s.get();
    app.director().runWithScene(std::move(s));
  }
  // The node's listener returns claim from its down callback, which decides whether it hears the
  // rest of that touch; swallow decides whether listeners below hear of it at all. The name is
  // captured by value because the callbacks outlive this call.
  Node* listen(Node* parent, int z, const std::string& name, bool claim, bool swallow) {
    Node* n = parent->add(std::make_unique<Node>(), z);
    TouchListener l;
    l.swallow = swallow;
    l.onBegan = [this, name, claim](Touch&) { log.push_back(name + ":down"); return claim; };
    l.onMoved = [this, name](Touch&) { log.push_back(name + ":move"); };
    l.onEnded = [this, name](Touch&) { log.push_back(name + ":up"); };
    l.onCancelled = [this, name](Touch&) { log.push_back(name + ":cancel"); };
    app.director().eventDispatcher().addTouchListener(l, n);
    return n;
  }
};

TEST_F(DispatchTest, TopMostFirstClaimingAndSwallowing) {
  listen(scene, 1, "low", true, false);
  Node* mid = listen(scene, 5, "mid", false, false);
  listen(mid, 1, "child", true, false);  // above its parent
  app.touchDown({1, 1});
  app.touchMove({2, 2});
  app.touchUp({2, 2});
  // mid lets the touch go, so it gets no move or up. child claims without swallowing, so the touch
  // still goes down to low.
  std::vector<std::string> want{"child:down", "mid:down", "low:down", "child:move", "low:move", "child:up", "low:up"};
  EXPECT_EQ(log, want);

  log.clear();
  listen(scene, 10, "top", true, true);
  app.touchDown({1, 1});
  app.touchUp({1, 1});
  want = {"top:down", "top:up"};
  EXPECT_EQ(log, want);
}

TEST_F(DispatchTest, GlobalSwitchDropsTheEndOfADrag) {
  listen(scene, 1, "a", true, false);
  auto& d = app.director().eventDispatcher();
  app.touchDown({1, 1});
  // Switched off in mid-drag: the move and the release are not delivered, and no cancel is sent
  // either.
  d.setEnabled(false);
  app.touchMove({5, 5});
  app.touchUp({5, 5});
  d.setEnabled(true);
  std::vector<std::string> want{"a:down"};
  EXPECT_EQ(log, want);
  // The finger was released all the same: the next touch is a first finger again.
  app.touchDown({1, 1});
  EXPECT_EQ(log.back(), "a:down");
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(DispatchTest, SecondFingerIgnoredAndKeysBackFamily) {
  listen(scene, 1, "a", true, false);
  app.touchDown({1, 1}, 0);
  // A second finger while the first is down: none of its events are delivered, and the first still
  // gets its release.
  app.touchDown({9, 9}, 1);
  app.touchMove({9, 9}, 1);
  app.touchUp({9, 9}, 1);
  app.touchUp({1, 1}, 0);
  std::vector<std::string> want{"a:down", "a:up"};
  EXPECT_EQ(log, want);

  int backs = 0;
  KeyListener k;
  // Adds 1 for a key of the back family and 0 otherwise, so Enter leaves the count at 3.
  k.onReleased = [&](KeyCode c) { backs += isBackKey(c); };
  app.director().eventDispatcher().addKeyListener(k, scene);
  for (KeyCode c : {KeyCode::Escape, KeyCode::Backspace, KeyCode::Back, KeyCode::Enter}) app.key(c);
  EXPECT_EQ(backs, 3);
  app.director().eventDispatcher().setEnabled(false);
  app.key(KeyCode::Escape);
  EXPECT_EQ(backs, 3);
}

TEST_F(DispatchTest, PausedSceneUnderAPopupGetsNothing) {
  listen(scene, 1, "under", true, false);
  auto popup = std::make_unique<Scene>();
  Scene* p = popup.get();
  app.director().pushScene(std::move(popup));
  // The push takes effect in this frame; only then is the lower scene paused.
  app.step();
  listen(p, 1, "popup", true, false);
  app.touchDown({1, 1});
  app.touchUp({1, 1});
  std::vector<std::string> want{"popup:down", "popup:up"};
  EXPECT_EQ(log, want);
  app.director().popScene();
  app.step();
  log.clear();
  app.touchDown({1, 1});
  want = {"under:down"};
  EXPECT_EQ(log, want);
}

TEST_F(DispatchTest, ListenerOfADestroyedNodeIsGone) {
  Node* n = listen(scene, 1, "gone", true, false);
  listen(scene, 0, "stays", true, false);
  app.touchDown({1, 1});
  // Between down and up, while this listener holds a claim on the touch. It gets neither up nor
  // cancel, and the other listener still gets its release.
  n->removeFromParent();
  app.touchUp({1, 1});
  std::vector<std::string> want{"gone:down", "stays:down", "stays:up"};
  EXPECT_EQ(log, want);
}

}  // namespace
