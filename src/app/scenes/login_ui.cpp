/*
 * Builds the login view around a new mediator, loads the layout centred on the visible screen, and
 * wraps the view in a scene.
 */
#include "app/scenes/login_ui.h"

#include "app/scenes/login_mediator.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"

KvLoginUI* KvLoginUI::create() { return engine::makeWith<KvLoginUI>(&KvLoginUI::init); }

engine::Scene* KvLoginUI::buildScene() {
  engine::Scene* scene = engine::Scene::create();
  if (KvLoginUI* view = create()) scene->addChild(view, 0, TAG);
  return scene;
}

bool KvLoginUI::init() {
  if (!KvLayerBg::initWithMediator(KvLoginMediator::create())) return false;
  subWidget_ = engine::LayoutReader::load("zellogin_1.json");
  // A missing layout is not a failure: the view still exists, and the mediator's parseUI stops
  // when it finds no sub-widget.
  if (!subWidget_) return true;
  const engine::Size visible = engine::visibleSize();
  const engine::Size layout = subWidget_->getContentSize();
  subWidget_->setPosition({(visible.width - layout.width) / 2, (visible.height - layout.height) / 2});
  addChild(subWidget_);
  return true;
}
