#pragma once
#include <functional>
#include <memory>

#include "engine/geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace salon {

// The application object: start-up, background and foreground, and the banner fit.
class AppDelegate {
 public:
  // The start-up sequence; runs `firstScene` (the splash unless a caller asks for another).
  bool applicationDidFinishLaunching(std::function<std::unique_ptr<engine::Scene>()> firstScene = nullptr);
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  // Leaves room for the host's top banner by squashing the node towards its bottom edge, once.
  static void GetBannerHeight(engine::Node* node);
};

// Around the design on a screen of another shape: the soft pink of the salon's walls (the
// selection and loading screens' wall, #ffd6ec), so the bars read as more wall.
inline constexpr engine::Color3B kScreenBars{0xff, 0xd6, 0xec};

// The scene the game opens on.
std::unique_ptr<engine::Scene> makeFirstScene();

}  // namespace salon
