/*
 * Opens the share board and, after a successful share, asks the server for the reward and books it
 * in the role. Control runs from `openSDK` through the board's callback to `shareCallback`, then
 * by way of `startShare` to `updateUI`, which handles the server's reply. The client credits
 * nothing before that reply has passed the check.
 */
#include "social/share/umeng_facade.h"

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "data/value_types.h"
#include "keys.h"
#include "net/network_mgr.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/files/json.h"
#include "platform/share/share_kit.h"
#include "ui/controller/request.h"
#include "ui/layers/loading.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

const std::vector<int>& KvUMengFacade::platforms() {
  static const std::vector<int> offered{0, 16};
  return offered;
}

// The static reference keeps the object for the whole run, so the `this` captured by the share
// board and the reply handler stays valid however late they call back.
KvUMengFacade* KvUMengFacade::getInstance() {
  static const engine::Ref<KvUMengFacade> instance = engine::makeRef<KvUMengFacade>();
  return instance.get();
}

std::string KvUMengFacade::shareText() {
  // The address is data: it fills the pattern and is never read as one.
  return formatText("灵卫者手游来袭!下载地址:%s", KvDataMgr::getInstance()->getShareURL());
}

void KvUMengFacade::openSDK() {
  engine::openShareBoard(
      std::string(keys::Share), KvDataMgr::getInstance()->getShareURL(), std::string(keys::ShareWeiXinId),
      std::string(keys::ShareWeiXinSecret), platforms(), shareText(), getScreenShot(), this,
      [this](int platform, int status, const std::string& message) { shareCallback(platform, status, message); });
}

void KvUMengFacade::shareCallback(int /*platform*/, int status, const std::string& /*message*/) {
  // Every status other than success ends in the same failure message, and no reward is requested.
  if (status == engine::ShareSucceeded) {
    startShare();
  } else {
    KvPopUp::show(text("str_share_fail", "分享失败"), true);
  }
}

void KvUMengFacade::startShare() {
  // The overlay stands until `KvRequest::check` takes it away in `updateUI`.
  KvLoading::create();
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  network->registerHandler(msg::ShareReward, this, &KvUMengFacade::updateUI);
  network->sendMessage("{}", msg::ShareReward);
}

void KvUMengFacade::updateUI(int /*messageId*/, std::string /*text*/) {
  engine::JsonView data;
  // The standard check removes the overlay and the handler, and shows a refusal with its code; the share has no
  // silent code.
  const int result = KvRequest::check(msg::ShareReward, &data);
  if (result == KvRequest::Silent) KvRequest::showError(KvRequest::Silent);
  if (result != KvRequest::Ok) return;
  KvPopUp::show(text("str_share_success", "分享成功"), true);
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  KvDataMgr* store = KvDataMgr::getInstance();
  // Both amounts are read from the reply's data, the coins as a 64-bit number.
  store->updateRoleInfoByType(ValueType::Gem, data["gem"].asInt());
  store->updateRoleInfoByType(ValueType::Money, data["coin"].asInt64());
  KvRoleInfo* role = store->getMyRoleInfo();
  const int times = role->getShareTimes();
  // Counts down and stops at zero: 3 becomes 2, 2 becomes 1, and 1, 0 or a negative value becomes
  // 0.
  role->setShareTimes(times < 2 ? 0 : times - 1);
  // Posted last, so that observers find the role already updated.
  engine::notifications().post(ShareOk);
}
