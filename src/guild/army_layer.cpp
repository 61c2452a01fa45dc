/*
 * Builds the guild screen's view: create() makes the layer, and initGuildLayer() gives it its
 * mediator and then loads the layout that the mediator reads through getSubWidget().
 */
#include "guild/army_layer.h"

#include "guild/army_mediator.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"

namespace {
constexpr char kLayout[] = "zel_army_1.json";
}  // namespace

KvLayerArmy* KvLayerArmy::create() { return engine::makeWith<KvLayerArmy>(&KvLayerArmy::initGuildLayer); }

bool KvLayerArmy::initGuildLayer() {
  if (!KvLayerBg::initWithMediator(KvArmyMediator::create())) return false;
  initUI();
  return true;
}

void KvLayerArmy::initUI() {
  subWidget_ = engine::LayoutReader::load(kLayout);
  // A layout that cannot be loaded leaves the layer empty, yet initGuildLayer still succeeds.
  if (!subWidget_) return;
  const engine::Size visible = engine::visibleSize();
  const engine::Size layout = subWidget_->getContentSize();
  // A layout 640 wide in 768 visible units starts at x = 64.
  subWidget_->setPosition({(visible.width - layout.width) / 2, (visible.height - layout.height) / 2});
  addChild(subWidget_);
}
