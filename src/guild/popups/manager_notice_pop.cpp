/*
 * Runs the guild's text-input popup, whose layout type decides which boxes exist, how they are
 * checked and what the listener receives. `init` prepares only the dimmed modal layer;
 * `setLayoutType` must follow to load the layout and fill the box members. On OK the texts are
 * copied into `first_`, `second_` and `third_`, checked by type and passed on from there. The
 * popup then detaches itself, whatever the outcome.
 */
#include "guild/popups/manager_notice_pop.h"

#include "guild/popups/input_box.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/text.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/popup_art.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

// Indexed by `LayoutType`, so the order must follow the enum. The last two entries are the same
// file: `SearchId` reuses the dismiss layout and relabels it in `initUI`.
constexpr const char* kLayouts[] = {"zel_army_manager_notice_1.json", "zel_army_manager_pass_1.json",
                                    "zel_army_manager_dismiss_1.json", "zel_army_manager_dismiss_1.json"};

std::string emptyText() { return text("str_army_empty", "军团名字，密码和军团宣言不能为空"); }

}  // namespace

KvArmyManagerNoticePop* KvArmyManagerNoticePop::create() {
  return engine::makeWith<KvArmyManagerNoticePop>(&KvArmyManagerNoticePop::init);
}

bool KvArmyManagerNoticePop::init() {
  popup_art::loadSheet();
  fill(kPopupDim);
  setTouchListener(swallowEveryTouch());
  return true;
}

KvArmyManagerNoticePop* KvArmyManagerNoticePop::setLayoutType(int type) {
  // Kept even when the type is out of range; `checkWordsLeagle` later reads it to choose the boxes
  // and the rule.
  layoutType_ = type;
  initUI(type);
  return this;
}

void KvArmyManagerNoticePop::initUI(int type) {
  // Guards the index into `kLayouts`: -1 or 4 returns here, leaving the layout, buttons and boxes
  // null.
  if (type < Notice || type > SearchId) return;
  layout_ = engine::LayoutReader::load(kLayouts[type]);
  if (!layout_) return;
  const engine::Size window = engine::visibleSize();
  const engine::Size size = layout_->getContentSize();
  layout_->setAnchorPoint({0, 0});
  layout_->setPosition({(window.width - size.width) / 2, (window.height - size.height) / 2});
  // Must come before the boxes are placed, as their positions are worked out from the
  // placeholders' world positions.
  addChild(layout_);
  okButton_ = bindButton("bt_ok", TAG_OK);
  cancelButton_ = bindButton("bt_cancle", TAG_CANCLE);

  using guild_input::Kind;
  switch (type) {
    case Notice:
      noticeBox_ = guild_input::overPlaceholder(*this, *layout_, "tv_content", Kind::LongText);
      break;
    case Password:
      firstBox_ = guild_input::overPlaceholder(*this, *layout_, "tv_old", Kind::Password);
      secondBox_ = guild_input::overPlaceholder(*this, *layout_, "tv_new1", Kind::Password);
      thirdBox_ = guild_input::overPlaceholder(*this, *layout_, "tv_new2", Kind::Password);
      break;
    case Dismiss:
      firstBox_ = guild_input::overPlaceholder(*this, *layout_, "tv_pass", Kind::Password);
      break;
    case SearchId:
      // The shared layout carries the dismiss wording, so title, hint and caption picture are
      // replaced one by one. Each lookup stands alone: a widget that is not found keeps its old
      // look and the rest still change.
      if (auto* title = layout_->findWidget<engine::Text>("Label_918")) title->setString("查找军团");
      if (auto* hint = layout_->findWidget<engine::Text>("Label_918_Copy0")) hint->setString("请输入军团ID:");
      if (engine::Widget* frame = layout_->findWidget("ImageView_919")) {
        if (auto* caption = frame->findWidget<engine::ImageView>("ImageView_920"))
          caption->loadTexture("font_corps_id.png");
      }
      firstBox_ = guild_input::overPlaceholder(*this, *layout_, "tv_pass", Kind::Id);
      break;
    default:
      break;
  }
}

engine::Button* KvArmyManagerNoticePop::bindButton(const char* name, int tag) {
  engine::Widget* background = layout_->findWidget("iv_bg");
  auto* button = background != nullptr ? background->findWidget<engine::Button>(name) : nullptr;
  if (button == nullptr) return nullptr;
  button->setTag(tag);
  button->setTouchEnabled(true);
  button->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType event) { buttonTouchHandler(sender, event); });
  return button;
}

KvArmyManagerNoticePop* KvArmyManagerNoticePop::setOnOkListener1(Listener1 listener, const engine::Object* owner) {
  using Stored = engine::Callback<const std::string&>;
  listener1_ = owner != nullptr ? Stored(owner, std::move(listener)) : Stored(std::move(listener));
  return this;
}

KvArmyManagerNoticePop* KvArmyManagerNoticePop::setOnOkListener3(Listener3 listener, const engine::Object* owner) {
  using Stored = engine::Callback<const std::string&, const std::string&, const std::string&>;
  listener3_ = owner != nullptr ? Stored(owner, std::move(listener)) : Stored(std::move(listener));
  return this;
}

KvArmyManagerNoticePop* KvArmyManagerNoticePop::show() {
  if (engine::Scene* scene = engine::runningScene()) scene->addChild(this);
  return this;
}

bool KvArmyManagerNoticePop::checkWordsLeagle() {
  // The notice has its own box member; the other layouts put their first text in `firstBox_`.
  // Boxes the layout lacks read as empty, so `second_` and `third_` are empty except for
  // `Password`.
  first_ = guild_input::textOf(layoutType_ == Notice ? noticeBox_.get() : firstBox_.get());
  second_ = guild_input::textOf(secondBox_);
  third_ = guild_input::textOf(thirdBox_);
  switch (layoutType_) {
    case Notice:
    case Dismiss:
      if (!first_.empty()) return true;
      KvPopUp::show(emptyText(), true);
      return false;
    case Password:
      // The repeat needs no empty test of its own: once `second_` is filled, an empty `third_`
      // differs from it and gets the mismatch toast below.
      if (first_.empty() || second_.empty()) {
        KvPopUp::show(emptyText(), true);
        return false;
      }
      if (second_ != third_) {
        KvPopUp::show(text("str_army_diff_pass", "密码不相同"), true);
        return false;
      }
      return true;
    case SearchId:
      if (!first_.empty()) return true;
      KvPopUp::show(std::string("军团ID不能为空"), true);
      return false;
    default:
      return true;
  }
}

void KvArmyManagerNoticePop::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType event) {
  if (event != engine::TouchEventType::Ended || sender == nullptr) return;
  // Keeps the popup, and with it the strings passed by reference, alive through the listener and
  // `close`.
  const engine::Ref<KvArmyManagerNoticePop> self(this);
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  const int tag = sender->getTag();
  if (tag == TAG_OK) {
    // The listener is tested first, so with none set OK neither checks nor shows a toast and just
    // closes. `Password` needs this three-text listener, since `listener1_` would receive the old
    // password alone.
    if (listener3_ && checkWordsLeagle()) listener3_(first_, second_, third_);
    if (listener1_ && checkWordsLeagle()) listener1_(first_);
  }
  // Closed also after a failed check; its toast stays.
  if (tag == TAG_OK || tag == TAG_CANCLE) close();
}

void KvArmyManagerNoticePop::close() {
  if (getParent() != nullptr) removeFromParent();
}
