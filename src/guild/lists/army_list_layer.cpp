/*
 * Builds the guild's list screen and passes what happens on it to an exchangeable adapter. The
 * layer owns the list view and holds a counted reference to the adapter, while the adapter points
 * back through weak references, so the two do not keep each other alive. Create the layer first,
 * then call `setAdapter`, give the adapter its data and call `show`, which has it build the rows.
 * Scrolls and taps on the tabs or the back button reach whichever adapter is set at that moment.
 */
#include "guild/lists/army_list_layer.h"

#include <climits>

#include "framework/notifier.h"
#include "platform/engine/widgets/button.h"
#include "ui/sound.h"
#include "ui/touch_listen.h"

namespace {

// Taken off the content panel's size: a panel of 600 by 800 gives a list of 560 by 740.
constexpr engine::Size kListInset = {40, 60};
constexpr engine::Vec2 kListPosition = {35, 40};
// The highest z order an `int` can hold, so no sibling can be given a higher one.
constexpr int kTopZ = INT_MAX;

void setTabTextures(engine::Button* tab, std::string_view normal, std::string_view pressed) {
  if (!tab) return;
  tab->setTouchEnabled(true);
  tab->setVisible(true);
  tab->setTitleText("");
  tab->loadTextures(normal, pressed, {});
}

/// A selected tab stands highlighted and cannot be tapped again; the other is tappable or, with `hide`, gone.
void selectTab(engine::Button* selected, engine::Button* other, bool hide) {
  if (selected) {
    selected->setVisible(true);
    selected->setBrightStyle(engine::Button::BrightStyle::Highlight);
    // With touch off, a tap on the tab already open never reaches `cellClick`, so its list is not
    // requested again.
    selected->setTouchEnabled(false);
  }
  if (other) {
    other->setBrightStyle(engine::Button::BrightStyle::Normal);
    other->setVisible(!hide);
    other->setTouchEnabled(!hide);
  }
}

}  // namespace

KvLayerArmyList* KvLayerArmyList::create() { return engine::makeWith<KvLayerArmyList>(&KvLayerArmyList::initDefault); }

KvLayerArmyList::~KvLayerArmyList() = default;

bool KvLayerArmyList::initDefault() {
  // The base must be set up first: the tabs and `content_` that `initListLayout` works on are not
  // made in this class.
  if (!KvBodyLayer::initDefault()) return false;
  initListLayout();
  return true;
}

void KvLayerArmyList::initListLayout() {
  listenToBack(*this, this);
  setTabTextures(firstButton_, "table_corps_member_1.png", "table_corps_member_2.png");
  setTabTextures(secondButton_, "table_corps_review_1.png", "table_corps_review_2.png");
  for (engine::Button* tab : {firstButton_.get(), secondButton_.get()}) listenTo(tab, this);
  // A second call does not build a second list. Without a content panel there is no list, which is
  // why the adapters test `getListView` for null.
  if (listView_ || !content_) return;
  listView_ = engine::ListView::create();
  listView_->setTouchEnabled(true);
  listView_->setBounceEnabled(true);
  listView_->setVisible(true);
  const engine::Size room = content_->getContentSize();
  listView_->setContentSize({room.width - kListInset.width, room.height - kListInset.height});
  listView_->setPosition(kListPosition);
  listView_->setGravity(engine::ListGravity::CenterVertical);
  // Bound to the layer and not to an adapter, so changing the adapter needs no new listener.
  listView_->addEventListener(
      this, [this](engine::ScrollView* sender, engine::ScrollEvent event) { scrollCB(sender, event); });
  content_->addChild(listView_, kTopZ);
}

void KvLayerArmyList::setAdapter(KvLayerArmyListApater* adapter) {
  adapter_ = adapter;
  // The adapter takes over the list view as it is now, so the layer must have been initialised
  // before. A null adapter is allowed; `show`, scrolls and taps then do nothing.
  if (adapter_) adapter_->setContext(this);
}

void KvLayerArmyList::setContext(engine::Node* parent, engine::Vec2 point) {
  setPosition(point);
  setLocalZOrder(kTopZ);
  // Position and z order are set either way; with a null parent the layer is just not attached.
  if (parent) parent->addChild(this);
}

void KvLayerArmyList::show() {
  // The adapter may replace itself while it builds its rows.
  if (const engine::Ref<KvLayerArmyListApater> adapter = adapter_) adapter->getView();
}

void KvLayerArmyList::scrollCB(engine::ScrollView* sender, engine::ScrollEvent event) {
  // The local reference keeps the adapter alive even if its handler makes the layer take another
  // one.
  if (const engine::Ref<KvLayerArmyListApater> adapter = adapter_) adapter->scrollCB(sender, event);
}

void KvLayerArmyList::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  switch (sender->getTag()) {
    case TAG_BODY_FIRST:
    case TAG_BODY_SECOND:
    case TAG_BODY_BACK:
      // The adapter may close this layer; both stay alive for the call.
      if (const engine::Ref<KvLayerArmyListApater> adapter = adapter_) {
        const engine::Ref<KvLayerArmyList> self = this;
        adapter->cellClick(sender);
      }
      break;
    default:
      break;
  }
}

void KvLayerArmyListApater::setContext(KvLayerArmyList* listLayer) {
  // Both references change together, and a null layer clears both.
  listLayer_ = listLayer;
  listView_ = listLayer ? listLayer->getListView() : nullptr;
}

void KvLayerArmyListApater::setData(const Members& members) {
  // `getData` returns this very vector, so handing it back is a no-op. Otherwise the references
  // are copied and the records shared; rows on screen change only at the next `getView`.
  if (&members == &members_) return;
  members_ = members;
}

void KvLayerArmyListApater::setFirstButtonTexture(std::string_view picture) {
  KvLayerArmyList* layer = getListLayer();
  if (engine::Button* tab = layer ? layer->getFirstButton() : nullptr) {
    tab->setTitleText("");
    // One picture serves both states, so the tab looks the same while pressed.
    tab->loadTextures(picture, picture, {});
  }
}

void KvLayerArmyListApater::showFisrtButtonHideOther(bool hideOther) {
  if (KvLayerArmyList* layer = getListLayer()) selectTab(layer->getFirstButton(), layer->getSecondButton(), hideOther);
}

void KvLayerArmyListApater::showSecondButtonHideOther(bool hideOther) {
  if (KvLayerArmyList* layer = getListLayer()) selectTab(layer->getSecondButton(), layer->getFirstButton(), hideOther);
}

void KvLayerArmyListApater::cellClick(engine::Widget* /*sender*/) {}

void KvLayerArmyListApater::scrollCB(engine::ScrollView* /*sender*/, engine::ScrollEvent /*event*/) {}

// Adapters are nodes and not mediators, so they post through a short-lived `Notifier`.
void KvLayerArmyListApater::post(const char* name, void* content) { KORVE::Notifier().sendNotification(name, content); }
