#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/list_view.h"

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

/// A list row's backdrop, which counts how often rows are drawn.
class RowTile : public Node {
 public:
  static inline long drawn = 0;
  explicit RowTile(Size size) { setContentSize(size); }

 protected:
  void draw(Renderer& renderer, const DrawState& state) override {
    ++drawn;
    renderer.fillRect(state.transform, getContentSize(), {60, 60, 90, state.opacity});
  }
};

/// What a steady screen adds to the tiles: its labels, and a long list of which five rows are in view.
struct Screen {
  std::vector<Label*> labels;
  int rasterCount() const {
    int count = 0;
    for (const Label* label : labels) count += label->getRasterCount();
    return count;
  }
};

constexpr int ListRows = 200;
constexpr Size RowSize{600, 40};

void addLabelsAndList(Scene* scene, Screen& screen) {
  for (int i = 0; i < 20; ++i) {
    Label* label = Label::create("第" + std::to_string(i + 1) + "关 · 战斗", 20);
    const int column = i % 4, row = i / 4;
    label->setPosition({float(column) * 160 + 80, float(row) * 30 + 20});
    scene->addChild(label);
    screen.labels.push_back(label);
  }
  ListView* list = ListView::create();
  list->setDirection(ScrollDirection::Vertical);
  list->setContentSize({RowSize.width, RowSize.height * 5});
  list->setPosition({20, 700});
  for (int i = 0; i < ListRows; ++i) {
    Widget* row = Widget::create();
    row->setContentSize(RowSize);
    row->addChild(make<RowTile>(RowSize));
    Label* label = Label::create("列表第" + std::to_string(i + 1) + "行", 18);
    label->setPosition({RowSize.width / 2, RowSize.height / 2});
    row->addChild(label);
    screen.labels.push_back(label);
    list->pushBackCustomItem(row);
  }
  scene->addChild(list);
}

/// 1,000 tiles in ten panels, 200 of them moving, turning or fading for ever.
Scene* buildScene() {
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
  return scene;
}

void FrameOf1000NodesAnd200Actions(benchmark::State& state) {
  Scene* scene = buildScene();
  Screen screen;
  addLabelsAndList(scene, screen);
  NullRenderer renderer;
  // Settle: the first frames drain the pool of creation, size the engine's lists and make the labels' pixels.
  for (int i = 0; i < 10; ++i) stage().runFrame(1.0f / 60, renderer);
  const long before = allocations.load();
  const int rastersBefore = screen.rasterCount();
  RowTile::drawn = 0;
  for (auto _ : state) {
    stage().runFrame(1.0f / 60, renderer);
    benchmark::DoNotOptimize(renderer.calls());
  }
  const auto frames = double(state.iterations());
  state.counters["allocations_per_frame"] = benchmark::Counter(double(allocations.load() - before) / frames);
  state.counters["rasterised_per_frame"] = benchmark::Counter(double(screen.rasterCount() - rastersBefore) / frames);
  state.counters["list_rows_drawn_per_frame"] = benchmark::Counter(double(RowTile::drawn) / frames);
  state.counters["list_rows"] = ListRows;
  state.counters["draw_calls"] = renderer.calls();
  stage().shutDown();
}
BENCHMARK(FrameOf1000NodesAnd200Actions)->Unit(benchmark::kMicrosecond);

}  // namespace
