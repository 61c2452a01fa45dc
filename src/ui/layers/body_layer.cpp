/*
 * Builds the common frame of a screen from its layout, looks up the parts by name, prepares the
 * title buttons and then runs the two subclass hooks. initDefault does this without a mediator,
 * while initWithLayout also places a second layout in the content panel. Either stops at the first
 * step that fails.
 */
#include "ui/layers/body_layer.h"

#include "platform/engine/widgets/layout_reader.h"

namespace {

constexpr std::string_view kBodyFrame = "zel_body_1.json";

// A title button starts hidden and untouchable; the body shows those it uses.
engine::Button* titleButton(engine::Widget* titleBar, std::string_view name, int tag, engine::Vec2 offset) {
  auto* button = titleBar ? titleBar->findWidget<engine::Button>(name) : nullptr;
  if (!button) return nullptr;
  button->setTouchEnabled(false);
  button->setVisible(false);
  button->setTag(tag);
  // The offset is added to the position from the layout, so this must run once per button.
  button->setPosition(button->getPosition() + offset);
  return button;
}

}  // namespace

KvBodyLayer* KvBodyLayer::create(std::string_view layoutFile, KORVE::IMediator* mediator, bool visible) {
  return engine::makeWith<KvBodyLayer>(&KvBodyLayer::initWithLayout, layoutFile, mediator, visible);
}

bool KvBodyLayer::initDefault() { return initWithMediator(nullptr) && initMainUI(); }

bool KvBodyLayer::initMainUI() {
  frame_ = engine::LayoutReader::load(kBodyFrame);
  if (!frame_) return false;
  addChild(frame_);
  titleBar_ = frame_->findWidget("Body_Title");
  content_ = frame_->findWidget<engine::Panel>("Body_Content");
  background_ = frame_->findWidget<engine::ImageView>("Body_Bg");

  firstButton_ = titleButton(titleBar_, "Title_Button_First", TAG_BODY_FIRST, {0, -1});
  secondButton_ = titleButton(titleBar_, "Title_Button_Second", TAG_BODY_SECOND, {0, -1});
  thirdButton_ = titleButton(titleBar_, "Title_Button_Third", TAG_BODY_THIRD, {0, -1});
  okButton_ = titleButton(titleBar_, "Title_Button_OK", TAG_BODY_OK, {0, 0});
  backButton_ = titleButton(titleBar_, "Title_Button_Back", TAG_BODY_BACK, {15, -15});
  if (backButton_) {
    backButton_->loadTextures("btn_back_1.png", "btn_back_2.png", {});
    backButton_->setLocalZOrder(100);
  }

  // The hooks come last because they work on the parts found above. Under initWithLayout they run
  // before the layout is loaded, so getSubWidget still returns null in them.
  initTitle();
  initContent();
  return true;
}

bool KvBodyLayer::initWithLayout(std::string_view layoutFile, KORVE::IMediator* mediator, bool visible) {
  if (!initWithMediator(mediator) || !initMainUI()) return false;
  engine::Widget* layout = engine::LayoutReader::load(layoutFile);
  // A frame without a content panel passes initMainUI but fails here, where the panel is needed.
  if (!layout || !content_) return false;
  layout->setVisible(visible);
  content_->addChild(layout);
  subWidget_ = layout;
  return true;
}
