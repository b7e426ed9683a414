#include "menus/navigation.h"

#include "engine/node.h"
#include "menus/exit_popup_ad_view.h"
#include "menus/level_screen_new.h"
#include "menus/loading_screen.h"
#include "menus/main_screen.h"
#include "menus/play_area_new_screen.h"
#include "menus/vorna_loading_screen.h"

namespace salon {

std::unique_ptr<engine::Scene> makeSplashScreen() { return VornaLoading_Screen::scene(); }
std::unique_ptr<engine::Scene> makeMainScreen() { return MainScreen::scene(); }
std::unique_ptr<engine::Scene> makeSelectionScreen() { return LevelScreen_New::scene(); }
std::unique_ptr<engine::Scene> makeLoadingScreen() { return loading_screen::scene(); }
std::unique_ptr<engine::Scene> makeActivityChoicePopup() { return PlayArea_NewScreen::scene(); }
std::unique_ptr<engine::Scene> makeExitPopup() { return Exit_PopUp_Ad_View::scene(); }

bool screenWaitsForChild(const engine::Scene* scene) {
  if (!scene || scene->children().empty()) return false;
  const engine::Node* screen = scene->children().front();
  return dynamic_cast<const MainScreen*>(screen) || dynamic_cast<const LevelScreen_New*>(screen);
}

}  // namespace salon
