#pragma once
// The menu screens other parts of the game hand over to. A screen not built yet gives nothing,
// and the caller then stays where it is.
#include <memory>

namespace engine {
class Scene;
}

namespace salon {

std::unique_ptr<engine::Scene> makeSplashScreen();         // VornaLoading_Screen
std::unique_ptr<engine::Scene> makeMainScreen();           // MainScreen
std::unique_ptr<engine::Scene> makeSelectionScreen();      // LevelScreen_New
std::unique_ptr<engine::Scene> makeLoadingScreen();        // loading_screen
std::unique_ptr<engine::Scene> makeActivityChoicePopup();  // PlayArea_NewScreen
std::unique_ptr<engine::Scene> makeExitPopup();            // Exit_PopUp_Ad_View

}  // namespace salon
