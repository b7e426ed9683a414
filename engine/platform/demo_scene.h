#pragma once
// A scene that exercises every drawing node with textures made in code (no files needed):
// sprites with actions, strokes, an off-screen canvas, a stencil clip, a progress bar, a scroll view, particles,
// and a caption when the game's font is there.
#include <memory>

#include "engine/node.h"

namespace engine {

std::unique_ptr<Scene> makeDemoScene();

}  // namespace engine
