/*
 * Turns an error code carried by a notification into a toast. The code is looked up first in a
 * fixed table here, and one the table does not hold goes on to the request class for its text.
 */
#include "app/common_mediator.h"

#include "data/notification_names.h"
#include "ui/controller/request.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"

namespace {

/// A fixed text for a code; `key` names a UI text that replaces it when the texts file has one.
struct ErrorRow {
  int code;
  const char* key;
  const char* text;
};

// The search takes the first row with a matching code, so a code belongs here once. Rows may stand
// in any order.
constexpr ErrorRow kErrors[] = {
    {654, nullptr, "军团名字已被使用!"},
    {662, nullptr, "只能同时申请三个军团!"},
    {663, nullptr, "已经申请了该军团,等待军团长审核!"},
    {664, nullptr, "没有这个军团!"},
    {682, nullptr, "请重试!"},
    {695, nullptr, "请重试!"},
    {703, nullptr, "请重试!"},
    {753, nullptr, "请重试!"},
    {782, nullptr, "请重试!"},
    {796, nullptr, "请重试!"},
    {712, nullptr, "密码错误"},
    {794, nullptr, "物品已经售完!"},
    {799, nullptr, "目前个人拥有的次数已满,请先使用再购买!"},
    {KvCommonMediator::ERR_CARD_PACKAGE_FULL, "str_card_package_full", "卡包快满了,请先去清理!"},
    {KvCommonMediator::ERR_CONTRIBUTION_SHORT, nullptr, "个人贡献度不够!"},
    {KvCommonMediator::ERR_NO_TIMES_TODAY, nullptr, "今天次数为0,请明天再购买!"},
    {KvCommonMediator::ERR_STORE_LEVEL_LOW, nullptr, "商店等级不足,请提升商店等级!"},
    {KvCommonMediator::ERR_EQUIP_PACKAGE_FULL, "str_equip_package_full", "装备包裹快满了，请先去清理!"},
    {KvCommonMediator::ERR_BUILT_TODAY, nullptr, "今天已经建设了!"},
    {KvCommonMediator::ERR_GOLD_SHORT, nullptr, "金币不够!"},
    {KvCommonMediator::ERR_STAGE_STARS_SHORT, nullptr, "关卡星数不够！"},
    {KvCommonMediator::ERR_TEAM_FULL, nullptr, "已经达到最大的上阵人数!请提升军团大厅等级!"},
    {KvCommonMediator::ERR_GEM_SHORT, nullptr, "宝石不够!"},
};

}  // namespace

KvCommonMediator::KvCommonMediator() : Mediator("KvCommonMediator", {note::V2M_ServerMessage_Error}) {}

KvCommonMediator* KvCommonMediator::create() { return engine::make<KvCommonMediator>(); }

std::string KvCommonMediator::errorText(int code) {
  for (const ErrorRow& row : kErrors) {
    if (row.code != code) continue;
    // A null key must not reach `text`, so such rows give their fixed text directly.
    // ERR_CARD_PACKAGE_FULL has a key, so "str_card_package_full" is looked up first and the
    // Chinese text is only the fallback.
    return row.key != nullptr ? text(row.key, row.text) : std::string(row.text);
  }
  return KvRequest::errorText(code);
}

void KvCommonMediator::handleNotification(const KORVE::INotification& notification) {
  if (notification.getNotificationName() != note::V2M_ServerMessage_Error) return;
  const auto* code = static_cast<const int*>(notification.getContent());
  // Without a code there is nothing to look up, and reading through the pointer would crash.
  if (code == nullptr) return;
  KvPopUp::show(errorText(*code), true);
}
