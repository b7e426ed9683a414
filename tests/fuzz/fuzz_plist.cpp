// Feeds arbitrary bytes to the property-list parser and to the particle loader, then runs and
// draws whatever emitter comes out for a few frames, so the physics and vertex code see the
// extreme values a hostile description can carry.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/headless.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/plist.h"

namespace {

struct CountingRenderer : engine::Renderer {
  engine::FrameStats s;
  void drawQuads(engine::Texture*, std::span<const engine::Vertex> v, engine::BlendFunc, engine::Shader) override {
    s.quads += uint32_t(v.size() / 4);
  }
  void drawTriangles(engine::Texture*, std::span<const engine::Vertex>, std::span<const uint16_t>, engine::BlendFunc,
                     engine::Shader) override {}
  void flush() override {}
  void beginClipMask(float, bool) override {}
  void endClipMask() override {}
  void endClip() override {}
  void pushTarget(engine::RenderTarget*) override {}
  void popTarget() override {}
  void clear(engine::Color4F) override {}
  engine::Rect viewport() const override { return engine::Rect(0, 0, 768, 1024); }
  const engine::FrameStats& stats() const override { return s; }
};

struct World {
  engine::Headless app{engine::Headless::Options{.seed = 1}};
  engine::Scene* scene = nullptr;
  World() {
    engine::log::setSink([](const std::string&) {});
    auto s = std::make_unique<engine::Scene>();
    scene = s.get();
    app.director().runWithScene(std::move(s));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // one director for the whole run, as in the game
  std::string_view text(reinterpret_cast<const char*>(data), size);

  engine::PlistResult r = engine::parsePlist(text);
  if (r) {
    std::string error;
    (void)engine::emitterConfigFromPlist(*r.value, error);
  }

  auto* ps = world->scene->add(engine::ParticleSystem::createFromText(text, "fuzz.plist"));
  ps->setPosition(384, 512);
  CountingRenderer renderer;
  for (int frame = 0; frame < 4; ++frame) {
    world->app.step(frame == 2 ? 0.5 : 1.0 / 60);
    world->scene->visit(renderer, engine::VisitState{});
  }
  world->scene->removeChild(ps);
  // Texture names come from the input; stand-ins for them must not pile up over the run.
  world->app.director().textureCache().purge();
  return 0;
}
