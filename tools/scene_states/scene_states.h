#pragma once
// Every screen of the game in its heaviest moment, reached the way a child reaches it (taps,
// drags, the autoplay player). One piece of code builds each state: the draw-call test counts
// its calls, the scene benchmark times its frames and draws it again through SDL_Renderer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Headless;
class Scene;
}  // namespace engine

namespace salon {

struct SceneState {
  std::string name;
  // From a freshly started game (shared state reset) to the state. `frame` runs after every
  // frame stepped on the way (a benchmark draws there, so textures upload as they do in play).
  // The last step taken is the state's first frame, not yet drawn. Returns what runs before
  // each further frame of the state: the game's step, and a finger's move during a stroke.
  std::function<std::function<void()>(engine::Headless& app, const std::function<void()>& frame)> reach;
};

const std::vector<SceneState>& sceneStates();

// Plays one scene from its start with the autoplay player, calling `frame` after every step,
// until `seconds` of game time have passed (the scan that found each activity's heaviest moment).
void autoplayScene(engine::Headless& app, std::function<std::unique_ptr<engine::Scene>()> make, double seconds,
                   const std::function<void(double time)>& frame);

}  // namespace salon
