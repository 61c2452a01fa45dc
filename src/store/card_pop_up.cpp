/*
 * Builds the one-or-ten choice from a layout file and turns a tap on either button into one call
 * of the matching listener. The number set beforehand is the same for both buttons, so it is the
 * listener that runs, not its argument, that tells the draws apart. The setters return the popup,
 * so a caller can chain them before show(). Button and outside touch both end in
 * removeFromParent().
 */
#include "store/card_pop_up.h"

#include <utility>

#include "platform/engine/input/touch.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/popups/popup_art.h"

namespace {

constexpr char kLayout[] = "choucardpop_1.json";

}  // namespace

KvCardPopUp* KvCardPopUp::create() { return engine::makeWith<KvCardPopUp>(&KvCardPopUp::init); }

bool KvCardPopUp::init() {
  popup_art::loadSheet();
  fill(kPopupDim);
  initUI();
  // A layout without its "bg" widget counts as a failure too, because both the buttons and the
  // outside touch hang on that panel.
  return layout_ && panel_;
}

void KvCardPopUp::initUI() {
  layout_ = engine::LayoutReader::load(kLayout);
  if (!layout_) return;
  addChild(layout_);
  const engine::Size visible = engine::visibleSize();
  layout_->setPosition({(visible.width - layout_->getWidth()) / 2, (visible.height - layout_->getHeight()) / 2});
  panel_ = layout_->findWidget("bg");
  if (!panel_) return;
  for (const auto& [name, tag] : {std::pair{"Button_Ten", TAG_TEN}, std::pair{"Button_One", TAG_ONE}}) {
    engine::Widget* button = panel_->findWidget(name);
    if (!button) continue;
    button->setTag(tag);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  // The panel stands behind its buttons, so it hears every touch that they leave, here or anywhere on the screen.
  engine::TouchListener listener;
  listener.began = [](const engine::Touch&) { return true; };
  listener.moved = [](const engine::Touch&) {};
  // Ended and cancelled touches are treated alike: what counts is where the touch was last, not
  // where it began.
  const auto outside = [this](const engine::Touch& touch) {
    if (!panel_ || panel_->containsWorldPoint(touch.location)) return;
    popup_art::playClick();
    removeFromParent();
  };
  listener.ended = outside;
  listener.cancelled = outside;
  panel_->setTouchListener(std::move(listener));
}

KvCardPopUp* KvCardPopUp::setOnTenListener(Listener listener, const engine::Object* owner) {
  tenListener_ = engine::Callback<int>(owner ? owner : this, std::move(listener));
  return this;
}

KvCardPopUp* KvCardPopUp::setOnOneListener(Listener listener, const engine::Object* owner) {
  oneListener_ = engine::Callback<int>(owner ? owner : this, std::move(listener));
  return this;
}

KvCardPopUp* KvCardPopUp::setMaxNumber(int number) {
  number_ = number;
  return this;
}

KvCardPopUp* KvCardPopUp::show() {
  // A popup that already has a parent is not added twice; without a running scene it stays
  // unattached.
  if (engine::Scene* scene = engine::runningScene(); scene && !getParent()) scene->addChild(this);
  return this;
}

void KvCardPopUp::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  const int tag = sender->getTag();
  if (tag != TAG_TEN && tag != TAG_ONE) return;
  popup_art::playClick();
  // Holds the popup, and with it the callback that is running, should the listener itself remove
  // the popup.
  const engine::Ref<KvCardPopUp> self = this;
  const engine::Callback<int>& listener = tag == TAG_TEN ? tenListener_ : oneListener_;
  if (listener) listener(number_);
  removeFromParent();
}
