#pragma once
// The menu screens other parts of the game hand over to, each a plain scene holding its layer.
// Callers that get nothing stay where they are.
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

// Whether the running scene waits for the child to choose (the main screen, the selection) rather
// than moving on by itself or being played: the only places a host may put up a prompt of its own.
bool screenWaitsForChild(const engine::Scene* scene);

}  // namespace salon
