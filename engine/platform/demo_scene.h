#pragma once
// A scene that exercises every drawing node with textures made in code (no files needed):
// sprites with actions, strokes, an off-screen canvas, a stencil clip, a progress bar, particles.
#include <memory>

#include "engine/node.h"

namespace engine {

std::unique_ptr<Scene> makeDemoScene();

}  // namespace engine
