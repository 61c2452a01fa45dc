#include "data/data_mgr.h"

#include <utility>

#include "platform/engine/animation/armature_store.h"
#include "platform/engine/render/texture_cache.h"

namespace {

// The page that the share feature sends until the login reply names another.
constexpr const char* DefaultShareURL = "https://korve.example/share";

// The queue drops its oldest text once it holds more than this many.
constexpr std::size_t BroadcastLimit = 100;

}  // namespace

KvDataMgr* KvDataMgr::instance_ = nullptr;

KvDataMgr* KvDataMgr::getInstance() {
  if (!instance_) instance_ = new KvDataMgr();
  return instance_;
}

void KvDataMgr::destroyInstance() {
  delete instance_;
  instance_ = nullptr;
}

KvDataMgr::KvDataMgr() {
  ServerIndex_.set(-1);
  setMyRoleInfo(KvRoleInfo::create());
  setMyDailyResetInfo(KvDailyResetInfo::create());
  setMyPurchaseInfo(KvPurchaseInfo::create());
  setMyServerTime(KvServerTime::create());
  setMyEmployInfo(KvEmployInfo::create());
  setMyArenaInfo(KvArenaInfo::create());
  setMyMainSceneUIData(KvMainSceneUIData::create());
  setMyDecomposedData(KvDecomposedUIData::create());
  ShareURL_ = DefaultShareURL;
  loadTables();
}

KvDataMgr::~KvDataMgr() = default;

bool KvDataMgr::setMessageDataByID(int id, std::string text) {
  replies_[id] = std::move(text);
  return true;
}

std::string KvDataMgr::getMessageDataByID(int id) const {
  const auto found = replies_.find(id);
  return found == replies_.end() ? std::string() : found->second;
}

void KvDataMgr::removeMessageDataByID(int id) { replies_.erase(id); }

void KvDataMgr::setPopMessage(std::string text) {
  if (broadcasts_.size() > BroadcastLimit) broadcasts_.pop_front();
  broadcasts_.push_back(std::move(text));
}

std::string KvDataMgr::getPopMessage() {
  if (broadcasts_.empty()) return {};
  std::string text = std::move(broadcasts_.front());
  broadcasts_.pop_front();
  return text;
}

void KvDataMgr::memoryWarning() {
  engine::armatureStore().clear();
  // TODO: free the frame-animation and bitmap-font caches once the engine lets them go.
  engine::textureCache().clear();
}

void KvDataMgr::addDailyTask(KvTaskInfo*) {}

void KvDataMgr::removeDailyTask(KvTaskInfo*) {}

void KvDataMgr::invalid24HourEvent() {}

void KvDataMgr::battleFinishedEvent(const engine::JsonView&) {}
