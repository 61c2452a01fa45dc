#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/actions/actions.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/stage.h"

// Every allocation of the program is counted, so that a frame can show that it makes none. The replacements pair
// malloc with free, which the compiler cannot see through once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using namespace engine;

/// A small filled square: what most of a screen's nodes amount to when drawn.
class Tile : public Node {
 public:
  Tile() { setContentSize({12, 12}); }

 protected:
  void draw(Renderer& renderer, const DrawState& state) override {
    renderer.fillRect(state.transform, getContentSize(), {200, 120, 40, state.opacity});
  }
};

/// 1,000 tiles in ten panels, 200 of them moving, turning or fading for ever.
void buildScene() {
  stage().shutDown();
  stage().setFrameSize({640, 960});
  stage().setDesignSize({640, 960}, FitPolicy::FixedWidth);
  Scene* scene = Scene::create();
  stage().runScene(scene);
  int moving = 0;
  for (int panelIndex = 0; panelIndex < 10; ++panelIndex) {
    Node* panel = Node::create();
    panel->setPosition({0, float(panelIndex) * 96});
    panel->setCascadeOpacity(true);
    scene->addChild(panel);
    for (int i = 0; i < 100; ++i) {
      Node* tile = make<Tile>();
      tile->setAnchorPoint(anchor::Center);
      const int column = i % 25, row = i / 25;
      tile->setPosition({float(column) * 25 + 10, float(row) * 24 + 10});
      panel->addChild(tile, i % 3);
      if ((panelIndex * 100 + i) % 5 != 0) continue;
      switch (moving++ % 4) {
        case 0:
          tile->runAction(act::forever(act::thereAndBack(act::moveBy(0.5f, {12, 0}))));
          break;
        case 1:
          tile->runAction(act::forever(act::rotateBy(1, 360)));
          break;
        case 2:
          tile->runAction(act::forever(act::sequence({act::fadeTo(0.3f, 80), act::fadeIn(0.3f)})));
          break;
        default:
          tile->runAction(
              act::forever(act::speed(act::sequence({act::scaleTo(0.2f, 1.5f), act::scaleTo(0.2f, 1)}), 2)));
          break;
      }
    }
  }
}

void FrameOf1000NodesAnd200Actions(benchmark::State& state) {
  buildScene();
  NullRenderer renderer;
  // Settle: the first frames drain the pool of creation and size the engine's lists.
  for (int i = 0; i < 10; ++i) stage().runFrame(1.0f / 60, renderer);
  const long before = allocations.load();
  for (auto _ : state) {
    stage().runFrame(1.0f / 60, renderer);
    benchmark::DoNotOptimize(renderer.calls());
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
  state.counters["draw_calls"] = renderer.calls();
  stage().shutDown();
}
BENCHMARK(FrameOf1000NodesAnd200Actions)->Unit(benchmark::kMicrosecond);

}  // namespace
