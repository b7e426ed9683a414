// Start-up, the banner fit and the effect helpers.
#include "activities/view1_hand_cleaning.h"
#include "app/helpers.h"
#include "bridge/bridge.h"
#include "bridge/recording_host.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "game_fixture.h"

namespace salon::testing {
namespace {

using engine::RecordingAudio;

struct Shell : GameFixture {
  RecordingHost host;
  void installHost() override { setHost(&host); }
  void TearDown() override { setHost(nullptr); }
  engine::Node* addNode() { return screen()->add(std::make_unique<engine::Node>()); }
};

TEST_F(Shell, StartUpSetsTheScreenMusicAndVolumes) {
  EXPECT_EQ(app->director().winSize(), engine::Size(768, 1024));
  EXPECT_FLOAT_EQ(Device_Resosultion_Height, 1024);
  EXPECT_DOUBLE_EQ(app->director().animationInterval(), 1.0 / 60.0);
  const auto& ev = app->audio().events();
  ASSERT_GE(ev.size(), 3u);
  EXPECT_EQ(ev[0].kind, RecordingAudio::Kind::Music);
  EXPECT_EQ(ev[0].file, "bg.mp3");
  EXPECT_TRUE(ev[0].loop);
  EXPECT_EQ(ev[1].kind, RecordingAudio::Kind::MusicVolume);
  EXPECT_FLOAT_EQ(ev[1].value, 0.4f);
  EXPECT_EQ(ev[2].kind, RecordingAudio::Kind::EffectsVolume);
  EXPECT_FLOAT_EQ(ev[2].value, 1.2f);
  // More than full is full.
  EXPECT_FLOAT_EQ(app->audio().effectsVolume(), 1.0f);
}

TEST_F(Shell, BackgroundStopsAndForegroundRestartsTheFrameLoop) {
  AppDelegate d;
  d.applicationDidEnterBackground();
  EXPECT_FALSE(app->director().isAnimating());
  d.applicationWillEnterForeground();
  EXPECT_TRUE(app->director().isAnimating());
}

TEST_F(Shell, BannerFitIsAppliedOnceAsSoonAsABannerHasAHeight) {
  // No banner yet: the layer keeps its full height.
  auto* layer = activity();
  EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f);
  host.answer("bannerHeight", "128");
  wait(1.05);
  EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f - 128.0f / 1024.0f);
  EXPECT_EQ(layer->anchorPoint(), engine::Vec2(0.5f, 0.0f));
  // Later, taller banners change nothing.
  host.answer("bannerHeight", "300");
  wait(3);
  EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f - 128.0f / 1024.0f);
  // A node already below 1.0 is left alone however often the fit runs.
  auto* n = addNode();
  n->setScaleY(0.9f);
  for (int i = 0; i < 3; ++i) AppDelegate::GetBannerHeight(n);
  EXPECT_FLOAT_EQ(n->scaleY(), 0.9f);
  // The touch still lands on the right tool of the squashed layer.
  chooseSkin();
  tapNode(layer->panelTool(1));  // tapNode converts through the layer
  EXPECT_EQ(plays("tool_back_to_place.mp3"), 1);  // picked up, and put back on release
  wait(0.3);
  EXPECT_EQ(layer->activeToolNumber(), 0);
}

TEST_F(Shell, PopAddsToTheScaleAndComesBack) {
  auto* n = addNode();
  n->setScale(0.9f);
  scaleInOutEffectOnce(n, 0);
  wait(0.3);
  EXPECT_NEAR(n->scaleX(), 1.0f, 1e-4);
  wait(0.31);
  EXPECT_NEAR(n->scaleX(), 0.9f, 1e-4);
}

TEST_F(Shell, PulseCounts) {
  auto* zero = addNode();
  zero->setScale(0.5f);
  scaleInOutEffect(zero, 0.2f, 0);
  auto* endless = addNode();
  scaleInOutEffect(endless, 0, uint32_t(-1));
  auto* once = addNode();
  scaleInOutEffect(once, 0, 1);
  wait(0.15);
  EXPECT_NEAR(once->scaleX(), 1.1f, 1e-4);
  wait(100);
  EXPECT_FLOAT_EQ(zero->scaleX(), 0.5f);
  EXPECT_EQ(zero->numberOfRunningActions(), 0u);
  EXPECT_EQ(endless->numberOfRunningActions(), 1u);
  EXPECT_FLOAT_EQ(once->scaleX(), 1.0f);
}

TEST_F(Shell, ParticleBurstsAndTheirSound) {
  struct Case { std::string file; bool viaAddParticle; int sounds; };
  const Case cases[] = {{"ToolApplyParticle.plist", true, 1},
                        {"ToolApplyParticle.plist", false, 0},
                        {"Correct01.plist", true, 0},
                        {"Correct01.plist", false, 0}};
  for (const auto& c : cases) {
    int before = plays("ParticleSound.mp3");
    auto* e = c.viaAddParticle ? addParticle(c.file, screen(), {10, 20}, 7) : addParticle2(c.file, screen(), {10, 20}, 7);
    EXPECT_EQ(plays("ParticleSound.mp3") - before, c.sounds) << c.file;
    EXPECT_EQ(e->positionType(), engine::PositionType::Free);
    EXPECT_EQ(e->position(), engine::Vec2(10, 20));
    EXPECT_EQ(e->localZOrder(), 7);
    EXPECT_EQ(e->parent(), screen());
    EXPECT_FALSE(e->isAutoRemoveOnFinish());
  }
}

TEST_F(Shell, CelebrationAddsFourEmittersAndOneCheerPerCall) {
  auto count = [&] {
    int n = 0;
    for (auto* c : screen()->children()) n += dynamic_cast<engine::ParticleSystem*>(c) && c->localZOrder() == 1000;
    return n;
  };
  PlayViewCompletionPar(screen());
  EXPECT_EQ(count(), 4);
  PlayViewCompletionPar(screen());
  EXPECT_EQ(count(), 8);
  EXPECT_EQ(plays("Cheer.mp3"), 2);
}

TEST_F(Shell, PraiseIsTheDrawModuloSeven) {
  for (int i = 0; i < 50; ++i) {
    engine::Random copy = app->director().random();
    uint32_t r = copy.next32();
    app->audio().clear();
    Appreciation();
    ASSERT_EQ(app->audio().events().size(), 1u);
    const auto& e = app->audio().events()[0];
    EXPECT_EQ(e.file, kPraiseVoices[r % 7]);
    EXPECT_FALSE(e.loop);
    EXPECT_FLOAT_EQ(e.pitch, 1.0f);
    EXPECT_FLOAT_EQ(e.pan, 0.0f);
    EXPECT_FLOAT_EQ(e.value, 1.0f);
  }
}

TEST_F(Shell, ActivityBuildTalksToTheHost) {
  // Building an activity hides the icon ad and drops the reward listener; more apps works over
  // the popup.
  bool hidIcon = false;
  for (const auto& c : host.calls())
    hidIcon |= c.method == "showIconAd" && c.args.size() == 4 && c.args[2] == 0 && c.args[3] == 0;
  EXPECT_TRUE(hidIcon);
  host.clearCalls();
  wait(0.5);
  tapNode(activity()->moreAppsControl());
  ASSERT_FALSE(host.calls().empty());
  EXPECT_EQ(host.calls().back().method, "moreApps");
  EXPECT_TRUE(isPopupOpen);
}

}  // namespace
}  // namespace salon::testing
