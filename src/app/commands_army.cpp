/*
 * Runs the guild requests that need a dialog or an editor before anything is sent: founding a
 * guild, expelling a member and writing to one. Each command only opens the window and returns;
 * the later work sits in listeners, which capture what they need by value because the command's
 * locals are gone by then.
 */
#include "app/commands_army.h"

#include "app/commands_proxy.h"
#include "data/data_mgr.h"
#include "data/records/army_member_info_object.h"
#include "data/records/role_info.h"
#include "guild/popups/army_new_pop.h"
#include "net/remote_proxy.h"
#include "social/message_editor.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"

void KvCommandArmyNew::execute(const KORVE::INotification& /*notification*/) {
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  // Without role data there is no level or price to show, so the request ends silently.
  if (role == nullptr) return;
  const int gems = role->getMyGem();
  const int level = role->getMyHeroLevel();
  const int neededLevel = role->getMyBuildArmyRankCondition();
  const int cost = role->getMyBuildArmyGemCondtion();

  if (level < neededLevel) {
    KvPopUp::show(text("str_army_condition", "等级达到%d花费%d宝石可以创建军团!", neededLevel, cost), true);
    return;
  }
  KvConfirmPopUp* confirm = KvConfirmPopUp::create();
  if (confirm == nullptr) return;
  confirm->setMessage(text("str_army_new", "花费%d宝石创建军团?", cost))
      ->setOnOkListener([gems, cost] {
        // Gems are checked only after OK: with 90 gems and a cost of 100 the question still
        // appears, and the shortage message follows.
        if (gems < cost) {
          KvPopUp::show(text("str_hint_nogem", "no enough gem"), true);
          return;
        }
        KvArmyNewPop* popup = KvArmyNewPop::create();
        if (popup == nullptr) return;
        popup
            ->setOnOkListener(
                [cost](const std::string& name, const std::string& password, const std::string& manifesto) {
                  // The proxy is looked up when the form is confirmed, so it need not exist when
                  // the command starts.
                  if (KORVE::IProxy* proxy = kvRemoteProxy()) {
                    // The cost goes negated: the proxy applies it to the gems when the guild has been founded.
                    static_cast<KvRemoteProxy*>(proxy)->newArmy(name, password, manifesto, -static_cast<long>(cost));
                  }
                })
            ->show();
      })
      ->setOnCancleListener([] {})
      ->show();
}

void KvCommandArmyMemberListKick::execute(const KORVE::INotification& notification) {
  // Taking a `Ref` here, before any dialog exists, lets the listeners copy a counted reference
  // instead of a bare pointer.
  const engine::Ref<engine::Object> member = static_cast<engine::Object*>(notification.getContent());
  KvConfirmPopUp* confirm = KvConfirmPopUp::create();
  if (confirm == nullptr) return;
  confirm->setMessage("确定要踢出此人吗?")
      ->setOnOkListener([member] {
        if (KORVE::IProxy* proxy = kvRemoteProxy()) {
          static_cast<KvRemoteProxy*>(proxy)->kickMember(member.get());
        }
      })
      ->setOnCancleListener([member] {})
      ->show();
}

void KvCommandArmyMemberListMail::execute(const KORVE::INotification& notification) {
  // The content is untyped, so it must first become an `engine::Object*`; `dynamic_cast` then
  // yields null both for null content and for another record type.
  const auto* member =
      dynamic_cast<const KvArmyMemberInfoObject*>(static_cast<engine::Object*>(notification.getContent()));
  if (member == nullptr) return;
  KvMessageEditor* editor = KvMessageEditor::create();
  if (editor == nullptr) return;
  editor->setType(KvMessageEditor::Mail)->setReceiver(member->getArmyMemberMailID())->show();
}
