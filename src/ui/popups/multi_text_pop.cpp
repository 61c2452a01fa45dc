/*
 * Builds a text panel step by step and lets it fly off the screen when OK is released. Each setup
 * step measures what the earlier ones made: the title hangs from the background's top edge, and
 * the list fills the room between title and button. A step whose parts are not there yet returns
 * without doing anything, so the calls must keep their order. OK removes the panel at the end of
 * an animation, while a touch outside goes through the shared handler in popup_art.
 */
#include "ui/popups/multi_text_pop.h"

#include "platform/engine/actions/actions.h"
#include "platform/engine/scene/stage.h"
#include "ui/popups/popup_art.h"

namespace {

constexpr engine::Color kHeadingColor{24, 245, 123, 255};
constexpr float kButtonY = 60;

}  // namespace

KvMultiTextPop* KvMultiTextPop::setBgLayoutSize(engine::Size size, std::string_view picture) {
  background_ = popup_art::panel(*this, size, picture);
  if (!background_) return this;
  okButton_ = engine::Button::create(popup_art::kOkNormal, popup_art::kOkPressed);
  okButton_->setPosition({background_->getWidth() / 2, kButtonY});
  okButton_->setTouchEnabled(true);
  okButton_->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  background_->addChild(okButton_);
  popup_art::closeOnTouchOutside(*this, *background_);
  return this;
}

KvMultiTextPop* KvMultiTextPop::setTitle(std::string_view text, float fontSize, engine::Color color) {
  if (!background_) return this;
  title_ = engine::Text::create(text, fontSize);
  title_->setTextColor(color);
  title_->setAnchorPoint({0.5f, 0.5f});
  // The title's centre lies one and a half title heights below the top. In a panel 500 high, a
  // title 30 high is centred at 455 and covers 440 to 470.
  title_->setPosition({background_->getWidth() / 2, background_->getHeight() - 1.5f * title_->getHeight()});
  background_->addChild(title_);
  return this;
}

KvMultiTextPop* KvMultiTextPop::setMsg(const std::map<int, std::string>& lines, float fontSize, engine::Color color,
                                       bool headings) {
  // The sizes below are taken from the title and the button, so without them no list is made at
  // all.
  if (lines.empty() || !background_ || !title_ || !okButton_) return this;
  const engine::Size bg = background_->getContentSize();
  const float okHeight = okButton_->getHeight();
  list_ = engine::ListView::create();
  list_->setDirection(engine::ScrollDirection::Vertical);
  list_->setTouchEnabled(true);
  list_->setBounceEnabled(true);
  list_->setGravity(engine::ListGravity::CenterVertical);
  // With a panel 500 high, a title of 30 and a button of 60, the height is 500 - (60 + 60 + 60) =
  // 320. Starting at y = 120, the list ends at 440, just where the title begins.
  list_->setContentSize({bg.width - 20, bg.height - (2 * title_->getHeight() + okHeight + 60)});
  list_->setPosition({10, okHeight + 60});
  background_->addChild(list_);

  const float wrap = bg.width - 20;
  const auto addLine = [&](std::string_view text, float size, engine::Color tone, engine::HAlign alignment) {
    engine::Text* line = engine::Text::create(text, size);
    line->setTextColor(tone);
    line->setAnchorPoint({0, 1});
    line->setTextAreaSize({wrap, 0});
    line->setTextHorizontalAlignment(alignment);
    list_->pushBackCustomItem(line);
  };
  for (const auto& [number, text] : lines) {
    // The map runs in ascending order of its keys. With headings on, keys 0, 1 and 2 give a plain
    // line, a heading and a plain line.
    if (headings && number > 0 && number % 2 == 1) {
      // The gap before a heading is a list item of its own, so item positions in the list do not
      // match the line numbers.
      addLine("   ", fontSize, color, engine::HAlign::Left);
      addLine(text, fontSize + 4, kHeadingColor, engine::HAlign::Center);
    } else {
      addLine(text, fontSize, color, engine::HAlign::Left);
    }
  }
  return this;
}

KvMultiTextPop* KvMultiTextPop::show() {
  if (engine::Scene* scene = engine::runningScene(); scene && !getParent()) scene->addChild(this);
  return this;
}

void KvMultiTextPop::buttonTouchHandler(engine::Widget* /*sender*/, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended) return;
  popup_art::playClick();
  // A second release during the animation replaces the running sequence instead of adding another
  // to it.
  stopAllActions();
  // A short dip, then a flight upwards out of the screen.
  const engine::ActionRef dip = engine::act::moveBy(0.2f, {0, -20});
  // The target is worked out now, before the dip starts. That is right because the dip and its
  // reverse cancel out: from y = 100 the panel goes to 80, back to 100 and then up to 1060.
  // Removal comes last, so the whole flight is seen.
  runAction(engine::act::sequence({dip, dip->reverse(), engine::act::moveTo(0.2f, getPosition() + engine::Vec2{0, 960}),
                                   engine::act::removeSelf()}));
}
