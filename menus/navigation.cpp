#include "menus/navigation.h"

#include "engine/node.h"

namespace salon {

// The menu screens arrive with the menus; until then every hand-over stays put.
std::unique_ptr<engine::Scene> makeSplashScreen() { return nullptr; }
std::unique_ptr<engine::Scene> makeMainScreen() { return nullptr; }
std::unique_ptr<engine::Scene> makeSelectionScreen() { return nullptr; }
std::unique_ptr<engine::Scene> makeLoadingScreen() { return nullptr; }
std::unique_ptr<engine::Scene> makeActivityChoicePopup() { return nullptr; }
std::unique_ptr<engine::Scene> makeExitPopup() { return nullptr; }

}  // namespace salon
