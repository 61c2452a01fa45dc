/*
 * Builds the guild-founding form from a layout file and turns its entry boxes into one listener
 * call. `initUI` centres the layout, binds both buttons to a shared handler and lays the boxes
 * over the placeholders. On OK, `checkWordsLeagle` copies the box texts into members, and those
 * members are handed to the listener before the popup takes itself off the scene.
 */
#include "guild/popups/army_new_pop.h"

#include "guild/popups/input_box.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/popup_art.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr const char* kLayout = "zel_army_new_1.json";

}  // namespace

KvArmyNewPop* KvArmyNewPop::create() { return engine::makeWith<KvArmyNewPop>(&KvArmyNewPop::init); }

bool KvArmyNewPop::init() {
  popup_art::loadSheet();
  fill(kPopupDim);
  setTouchListener(swallowEveryTouch());
  initUI();
  // A layout that fails to load leaves `layout_` null, which makes init fail; a missing button or
  // placeholder does not.
  return layout_ != nullptr;
}

void KvArmyNewPop::initUI() {
  layout_ = engine::LayoutReader::load(kLayout);
  if (!layout_) return;
  const engine::Size window = engine::visibleSize();
  const engine::Size size = layout_->getContentSize();
  layout_->setAnchorPoint({0, 0});
  layout_->setPosition({(window.width - size.width) / 2, (window.height - size.height) / 2});
  // Attached before the boxes are made: `overPlaceholder` converts through world space, so the
  // placeholders need the popup among their ancestors.
  addChild(layout_);
  okButton_ = bindButton("bt_ok", TAG_OK);
  cancelButton_ = bindButton("bt_cancle", TAG_CANCLE);

  using guild_input::Kind;
  nameBox_ = guild_input::overPlaceholder(*this, *layout_, "tv_name", Kind::Name);
  if (nameBox_) nameBox_->setPlaceholder("名字");
  passwordBox_ = guild_input::overPlaceholder(*this, *layout_, "tv_pass1", Kind::Password);
  repeatBox_ = guild_input::overPlaceholder(*this, *layout_, "tv_pass2", Kind::Password);
  for (engine::EditBox* box : {passwordBox_.get(), repeatBox_.get()}) {
    if (box != nullptr) box->setPlaceholder("密码");
  }
  declarationBox_ = guild_input::overPlaceholder(*this, *layout_, "tv_content", Kind::LongText);
  if (declarationBox_) declarationBox_->setText(text("str_army_notice", "大家都来一起建设军团吧!"));
}

engine::Button* KvArmyNewPop::bindButton(const char* name, int tag) {
  engine::Widget* background = layout_->findWidget("iv_bg");
  auto* button = background != nullptr ? background->findWidget<engine::Button>(name) : nullptr;
  if (button == nullptr) return nullptr;
  button->setTag(tag);
  button->setTouchEnabled(true);
  button->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType event) { buttonTouchHandler(sender, event); });
  return button;
}

KvArmyNewPop* KvArmyNewPop::setOnOkListener(Listener listener, const engine::Object* owner) {
  using Stored = engine::Callback<const std::string&, const std::string&, const std::string&>;
  listener_ = owner != nullptr ? Stored(owner, std::move(listener)) : Stored(std::move(listener));
  return this;
}

KvArmyNewPop* KvArmyNewPop::show() {
  if (engine::Scene* scene = engine::runningScene()) scene->addChild(this);
  return this;
}

bool KvArmyNewPop::checkWordsLeagle() {
  name_ = guild_input::textOf(nameBox_);
  password_ = guild_input::textOf(passwordBox_);
  declaration_ = guild_input::textOf(declarationBox_);
  // Tested before the comparison, because two empty password boxes would otherwise count as equal.
  // A box that was never built reads as empty and is refused here too.
  if (name_.empty() || password_.empty() || declaration_.empty()) {
    KvPopUp::show(text("str_army_empty", "军团名字，密码和军团宣言不能为空"), true);
    return false;
  }
  // The repeat is only compared, not kept. "abc" against an empty repeat ends here as a mismatch,
  // not as an empty field.
  if (password_ != guild_input::textOf(repeatBox_)) {
    KvPopUp::show(text("str_army_diff_pass", "密码不相同"), true);
    return false;
  }
  return true;
}

void KvArmyNewPop::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType event) {
  if (event != engine::TouchEventType::Ended || sender == nullptr) return;
  // Holds the popup until the handler returns: `close` detaches it from its parent, which may drop
  // the last other reference while this method still runs and the listener's arguments are its
  // members.
  const engine::Ref<KvArmyNewPop> self(this);
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  const int tag = sender->getTag();
  if (tag == TAG_OK && checkWordsLeagle()) listener_(name_, password_, declaration_);
  // Closed also after a failed check; its toast stays.
  if (tag == TAG_OK || tag == TAG_CANCLE) close();
}

void KvArmyNewPop::close() {
  if (getParent() != nullptr) removeFromParent();
}
