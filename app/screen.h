#pragma once
// Every screen is a layer placed alone in a plain scene by its scene factory.
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/director.h"
#include "engine/node.h"

namespace salon {

// A screen's class name without its namespace ("View1_HandCleaning"): what the demo prints and
// what names the screen's atlas pages.
std::string screenClassName(const std::type_info& type);

// A plain scene holding a freshly built layer of type T (nothing inside if the build failed).
template <class T>
std::unique_ptr<engine::Scene> sceneWith() {
  auto scene = std::make_unique<engine::Scene>();
  engine::Director& d = engine::Director::instance();
  scene->setAtlasGroup(screenClassName(typeid(T)));
  engine::AtlasGroupScope pages(d.textureCache(), scene->atlasGroup());
  if (auto layer = T::create()) scene->addChild(std::move(layer));
  // Decoded and uploaded while it is built: its first frame, its popups and the other skin
  // tones upload nothing.
  d.prepareTextures(scene.get());
  return scene;
}

}  // namespace salon
