#include "app/app_delegate.h"

#include "app/shared_state.h"
#include "bridge/bridge.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/node.h"
#include "menus/navigation.h"

namespace salon {

using namespace engine;

std::unique_ptr<Scene> makeFirstScene() { return makeSplashScreen(); }

bool AppDelegate::applicationDidFinishLaunching(std::function<std::unique_ptr<Scene>()> firstScene) {
  Director& d = Director::instance();
  d.setDisplayStats(false);
  d.setAnimationInterval(1.0 / 60.0);
  ResolutionSize = d.winSize();
  Device_Resosultion_Height = ResolutionSize.height;
  // The whole design at its own proportions on any screen; a platform flag may stretch it.
  d.setDesignResolution({768, 1024}, FitPolicy::ShowAll);
  d.audio().playMusic("bg.mp3", true);
  d.audio().setMusicVolume(0.4f);
  d.audio().setEffectsVolume(1.2f);
  d.runWithScene(firstScene ? firstScene() : makeFirstScene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() { Director::instance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { Director::instance().startAnimation(); }

void AppDelegate::GetBannerHeight(Node* node) {
  if (node->scaleY() != 1.0f) return;  // already fitted
  node->setAnchorPoint({0.5f, 0.0f});
  int banner = Pluvex::getBannerHeight();
  // Without a known screen height there is nothing sensible to divide by; try again later.
  if (Device_Resosultion_Height <= 0) return;
  node->setScaleY(node->scaleY() - float(banner) / Device_Resosultion_Height);
}

}  // namespace salon
