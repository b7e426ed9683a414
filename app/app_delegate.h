#pragma once
#include <functional>
#include <memory>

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

// The scene the game opens on.
std::unique_ptr<engine::Scene> makeFirstScene();

}  // namespace salon
