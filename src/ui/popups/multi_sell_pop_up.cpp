/*
 * Lets the player tick quality colours and passes the resulting set to a listener. The tags given
 * out in init() drive everything later: a box's tag is the number kept in chosen_, and a button's
 * tag tells OK from Cancel. Box events keep chosen_ up to date, and releasing OK reads it. Either
 * button then takes the dialog off the scene.
 */
#include "ui/popups/multi_sell_pop_up.h"

#include <string>

#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/popups/popup_art.h"

namespace {

constexpr int kQualityColours = 6;

// Puts a layout's root in the middle of the visible area.
void centre(engine::Widget& layout) {
  // Half of the space left over goes on each side: a layout 600 wide in a visible width of 640 is
  // placed at x = 20.
  const engine::Size visible = engine::visibleSize();
  layout.setPosition({(visible.width - layout.getWidth()) / 2, (visible.height - layout.getHeight()) / 2});
}

}  // namespace

KvMultiSellPopUp* KvMultiSellPopUp::create() { return engine::makeWith<KvMultiSellPopUp>(&KvMultiSellPopUp::init); }

bool KvMultiSellPopUp::init() {
  popup_art::loadSheet();
  fill(kPopupDim);
  layout_ = engine::LayoutReader::load("multisell_1.json");
  if (!layout_) return false;
  addChild(layout_);
  centre(*layout_);
  engine::Widget* bg = layout_->findWidget("bg");
  if (!bg) return false;
  for (int colour = 1; colour <= kQualityColours; ++colour) {
    // The boxes are looked up as CB_1 to CB_6, and the number in the name becomes the tag. A box
    // that the layout lacks is skipped, so its colour cannot be chosen.
    auto* box = bg->findWidget<engine::CheckBox>("CB_" + std::to_string(colour));
    if (!box) continue;
    box->setTag(colour);
    box->addEventListener(
        this, [this](engine::CheckBox* sender, engine::CheckBox::Event event) { selectedStateEvent(sender, event); });
  }
  for (const auto& [name, tag] : {std::pair{"Button_Ok", TAG_OK}, std::pair{"Button_Cancle", TAG_CANCEL}}) {
    engine::Widget* button = bg->findWidget(name);
    if (!button) continue;
    button->setTag(tag);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  // Modal: the screen beneath must not close while the OK listener still refers to it.
  setTouchListener(swallowEveryTouch());
  return true;
}

KvMultiSellPopUp* KvMultiSellPopUp::setOnOkListener(Listener listener, const engine::Object* owner) {
  // Without an owner the callback is tied to the dialog itself.
  okListener_ = engine::Callback<const std::set<int>&>(owner ? owner : this, std::move(listener));
  return this;
}

KvMultiSellPopUp* KvMultiSellPopUp::setOnCalListener(Listener listener) {
  cancelListener_ = std::move(listener);
  return this;
}

KvMultiSellPopUp* KvMultiSellPopUp::show() {
  if (engine::Scene* scene = engine::runningScene(); scene && !getParent()) scene->addChild(this);
  return this;
}

void KvMultiSellPopUp::selectedStateEvent(engine::CheckBox* sender, engine::CheckBox::Event event) {
  if (!sender) return;
  // A set ignores a repeated insert or erase, so duplicate events from one box do no harm.
  if (event == engine::CheckBox::Event::Selected) chosen_.insert(sender->getTag());
  if (event == engine::CheckBox::Event::Unselected) chosen_.erase(sender->getTag());
}

void KvMultiSellPopUp::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  const int tag = sender->getTag();
  // Widgets with other tags neither click nor close the dialog.
  if (tag != TAG_OK && tag != TAG_CANCEL) return;
  popup_art::playClick();
  // Holds the dialog until the function returns, since the listener may remove it before
  // removeFromParent() is reached.
  const engine::Ref<KvMultiSellPopUp> self = this;
  // OK with nothing ticked closes the dialog without calling the listener.
  if (tag == TAG_OK && !chosen_.empty()) {
    // The listener gets a copy, so its reference stays unchanged even if chosen_ is altered while
    // it runs.
    const std::set<int> chosen = chosen_;
    okListener_(chosen);
  }
  removeFromParent();
}
