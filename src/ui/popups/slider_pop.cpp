/*
 * Asks for a number with a slider and passes it to a listener when OK is released. init() loads
 * the layout and looks up its widgets; the layout and its panel are required, while the texts,
 * slider and buttons may be absent. Slider events turn the percentage into chosen_ using the
 * maximum set beforehand, and OK hands chosen_ over. The dialog then removes itself, as it does on
 * Cancel.
 */
#include "ui/popups/slider_pop.h"

#include <string>

#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/popups/popup_art.h"

KvSliderPop* KvSliderPop::create() { return engine::makeWith<KvSliderPop>(&KvSliderPop::init); }

bool KvSliderPop::init() {
  popup_art::loadSheet();
  fill(kPopupDim);
  layout_ = engine::LayoutReader::load("sliderpop_1.json");
  if (!layout_) return false;
  addChild(layout_);
  const engine::Size visible = engine::visibleSize();
  // Half of the spare width and height goes on each side, so a layout 500 wide in a visible width
  // of 640 is placed at x = 70.
  layout_->setPosition({(visible.width - layout_->getWidth()) / 2, (visible.height - layout_->getHeight()) / 2});
  engine::Widget* panel = layout_->findWidget("ImageView_31");
  if (!panel) return false;
  // These lookups may come back null, so the code that uses the widgets checks each one first.
  title_ = panel->findWidget<engine::Text>("Hint_Title");
  maximumText_ = panel->findWidget<engine::Text>("Hint_Right");
  numberText_ = panel->findWidget<engine::Text>("Hint_Number");
  slider_ = panel->findWidget<engine::Slider>("Hint_Slider");
  if (slider_) {
    slider_->addEventListener(this,
                              [this](engine::Slider* sender, engine::Slider::Event event) { sliderCB(sender, event); });
  }
  for (const auto& [name, tag] : {std::pair{"Button_Ok", TAG_OK}, std::pair{"Button_Cancle", TAG_CANCEL}}) {
    engine::Widget* button = panel->findWidget(name);
    if (!button) continue;
    // The tag is how buttonTouchHandler() later tells the two buttons apart.
    button->setTag(tag);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  // Modal: the screen beneath must not close while the OK listener still refers to it.
  setTouchListener(swallowEveryTouch());
  return true;
}

KvSliderPop* KvSliderPop::setMessage(std::string_view text) {
  if (title_) title_->setString(text);
  return this;
}

KvSliderPop* KvSliderPop::setMaxNumber(int maximum) {
  // This does not recompute chosen_, which follows the new maximum at the next slider change. Set
  // the maximum before the player moves the slider.
  maximum_ = maximum;
  if (maximumText_) maximumText_->setString(std::to_string(maximum));
  return this;
}

KvSliderPop* KvSliderPop::setOnOkListener(Listener listener, const engine::Object* owner) {
  // Without an owner the callback is tied to the dialog itself.
  okListener_ = engine::Callback<int>(owner ? owner : this, std::move(listener));
  return this;
}

KvSliderPop* KvSliderPop::setOnCancleListener(Listener listener) {
  cancelListener_ = std::move(listener);
  return this;
}

KvSliderPop* KvSliderPop::show() {
  // A dialog that already has a parent is left where it is, so a second show() does nothing.
  if (engine::Scene* scene = engine::runningScene(); scene && !getParent()) scene->addChild(this);
  return this;
}

void KvSliderPop::sliderCB(engine::Slider* sender, engine::Slider::Event event) {
  if (event != engine::Slider::Event::PercentChanged || !sender) return;
  popup_art::playClick();
  // 0 % is 1 and 100 % the maximum; the fraction is cut off.
  const float percent = static_cast<float>(sender->getPercent());
  // Scaling by the maximum less one and then adding 1 keeps 0 out of the range. With a maximum of
  // 10, 50 % gives 0.5 * 9 + 1 = 5.5, cut to 5, and 100 % gives 10. With a maximum of 1 the result
  // stays 1.
  chosen_ = static_cast<int>(percent / 100.0f * static_cast<float>(maximum_ - 1) + 1.0f);
  if (numberText_) numberText_->setString(std::to_string(chosen_));
}

void KvSliderPop::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  const int tag = sender->getTag();
  if (tag != TAG_OK && tag != TAG_CANCEL) return;
  popup_art::playClick();
  // The listener may take the dialog off the scene, so this reference keeps it alive until the
  // function returns.
  const engine::Ref<KvSliderPop> self = this;
  // Runs before the removal, so the dialog is still in place when the listener starts.
  if (tag == TAG_OK) okListener_(chosen_);
  removeFromParent();
}
