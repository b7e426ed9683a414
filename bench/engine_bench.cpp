// Cost of the engine's frame update (actions, timers, scene bookkeeping), headless, no drawing.
#include <benchmark/benchmark.h>

#include "engine/action.h"
#include "engine/headless.h"
#include "engine/sprite.h"

using namespace engine;

static void BM_FrameUpdate(benchmark::State& state) {
  Headless app;
  auto scene = std::make_unique<Scene>();
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = scene->add(std::make_unique<Sprite>("bench.png"));
    s->setPosition(float(i % 768), float(i % 1024));
    s->runAction(act::forever(act::seq(act::moveBy(0.5f, {10, 5}), act::scaleTo(0.3f, 1.1f),
                                       act::moveBy(0.5f, {-10, -5}), act::scaleTo(0.3f, 1.0f))));
  }
  app.director().runWithScene(std::move(scene));
  for (auto _ : state) app.step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameUpdate)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

static void BM_TouchDispatch(benchmark::State& state) {
  Headless app;
  auto scene = std::make_unique<Scene>();
  for (int i = 0; i < 50; ++i) {
    auto* n = scene->add(std::make_unique<Node>(), i);
    TouchListener l;
    l.onBegan = [](Touch&) { return true; };
    l.onMoved = [](Touch&) {};
    app.director().eventDispatcher().addTouchListener(l, n);
  }
  app.director().runWithScene(std::move(scene));
  app.touchDown({10, 10});
  for (auto _ : state) app.touchMove({20, 20});
}
BENCHMARK(BM_TouchDispatch)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
