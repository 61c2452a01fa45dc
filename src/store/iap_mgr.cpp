#include "store/iap_mgr.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "data/data_mgr.h"
#include "data/local_files.h"
#include "data/records/player_state.h"
#include "data/records/role_info.h"
#include "platform/java/activity.h"
#include "ui/global_timer.h"
#include "ui/layers/loading.h"
#include "ui/text.h"

KvIAPMgr* KvIAPMgr::sharedInstance() {
  static const engine::Ref<KvIAPMgr> instance = engine::makeRef<KvIAPMgr>();
  return instance.get();
}

bool KvIAPMgr::payForProduct(int n) {
  KvDataMgr* data = KvDataMgr::getInstance();
  KvPurchaseInfo* purchase = data->getMyPurchaseInfo();
  KvRoleInfo* role = data->getMyRoleInfo();
  if (!purchase || !role || n < 0) return false;
  const std::vector<float> prices = purchase->getCostTable();
  const std::vector<std::int32_t> gems = purchase->getGemTable();
  const auto row = static_cast<std::size_t>(n);
  if (row >= prices.size() || row >= gems.size()) return false;
  const std::shared_ptr<engine::JavaActivity> activity = engine::getInstnce("");
  if (!activity) return false;
  return activity->payWanPu(formatText("%llu", static_cast<unsigned long long>(role->getUserServerID())), prices[row],
                            formatText("购买%d宝石", gems[row]), "", data->getPayURL());
}

void KvIAPMgr::registerReceiptEntry() {
  engine::setReceiptHandler(sharedInstance(), [](const std::string& receipt) { verify(receipt); });
}

void KvIAPMgr::verify(const std::string& receipt) {
  KvGlobalTimer* timer = KvGlobalTimer::getInstance();
  timer->cancleTimerEvent(KvGlobalTimer::ReceiptCheck);
  // A receipt whose file cannot be written is held in memory and checked all the same.
  KvCipherUtil::encodeReceiptFiles(receipt);
  timer->sendTimerEvent(KvGlobalTimer::ReceiptCheck, 0);
  // Only the answer to the check takes this overlay away; an empty receipt is never checked, so it shows none.
  if (!receipt.empty()) KvLoading::createWithTag(TAG_PURCHASE_LOADING);
}
