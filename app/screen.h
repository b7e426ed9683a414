#pragma once
// Every screen is a layer placed alone in a plain scene by its scene factory.
#include <memory>

#include "engine/node.h"

namespace salon {

// A plain scene holding a freshly built layer of type T (nothing inside if the build failed).
template <class T>
std::unique_ptr<engine::Scene> sceneWith() {
  auto scene = std::make_unique<engine::Scene>();
  if (auto layer = T::create()) scene->addChild(std::move(layer));
  return scene;
}

}  // namespace salon
