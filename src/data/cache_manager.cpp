/*
 * Keeps fetched values in one bundle and forwards the typed puts and gets to it unchanged. Beside
 * the bundle stand two lists that hold only keys: registering a key stores no value, and removing
 * a registration leaves the value in place. A recycle pass walks one list and removes those values
 * from the bundle, and it runs only when a caller asks for it.
 */
#include "data/cache_manager.h"

#include <algorithm>
#include <memory>

// The bundle exists from construction on, so the forwarding methods use it without a null check.
KvCacheMgr::KvCacheMgr() : store_(engine::makeRef<ValueBundle>()) {}

KvCacheMgr* KvCacheMgr::getInstance() {
  // Built on the first call. The constructor is private, which std::make_unique could not reach,
  // hence the plain new.
  static const std::unique_ptr<KvCacheMgr> instance(new KvCacheMgr());
  return instance.get();
}

void KvCacheMgr::putShort(const std::string& key, std::int16_t value) { store_->putShort(key, value); }
void KvCacheMgr::putUShort(const std::string& key, std::uint16_t value) { store_->putUShort(key, value); }
void KvCacheMgr::putInt(const std::string& key, std::int32_t value) { store_->putInt(key, value); }
void KvCacheMgr::putUInt(const std::string& key, std::uint32_t value) { store_->putUInt(key, value); }
void KvCacheMgr::putInt64(const std::string& key, std::int64_t value) { store_->putInt64(key, value); }
void KvCacheMgr::putUInt64(const std::string& key, std::uint64_t value) { store_->putUInt64(key, value); }
void KvCacheMgr::putFloat(const std::string& key, float value) { store_->putFloat(key, value); }
void KvCacheMgr::putDouble(const std::string& key, double value) { store_->putDouble(key, value); }
void KvCacheMgr::putString(const std::string& key, const char* text) { store_->putString(key, text); }
void KvCacheMgr::putBundle(const std::string& key, ValueBundle* bundle) { store_->putBundle(key, bundle); }
void KvCacheMgr::putObject(const std::string& key, engine::Object* object) { store_->putObject(key, object); }
void KvCacheMgr::putParam(const std::string& key, void* param) { store_->putParam(key, param); }

std::int16_t KvCacheMgr::getShort(const std::string& key) const { return store_->getShort(key); }
std::uint16_t KvCacheMgr::getUShort(const std::string& key) const { return store_->getUShort(key); }
std::int32_t KvCacheMgr::getInt(const std::string& key) const { return store_->getInt(key); }
std::uint32_t KvCacheMgr::getUInt(const std::string& key) const { return store_->getUInt(key); }
std::int64_t KvCacheMgr::getInt64(const std::string& key) const { return store_->getInt64(key); }
std::uint64_t KvCacheMgr::getUInt64(const std::string& key) const { return store_->getUInt64(key); }
float KvCacheMgr::getFloat(const std::string& key) const { return store_->getFloat(key); }
double KvCacheMgr::getDouble(const std::string& key) const { return store_->getDouble(key); }
const char* KvCacheMgr::getString(const std::string& key) const { return store_->getString(key); }
ValueBundle* KvCacheMgr::getBundle(const std::string& key) const { return store_->getBundle(key); }
engine::Object* KvCacheMgr::getObject(const std::string& key) const { return store_->getObject(key); }
void* KvCacheMgr::getParam(const std::string& key) const { return store_->getParam(key); }

bool KvCacheMgr::hasKey(const std::string& key) const { return store_->hasKey(key); }

void KvCacheMgr::removeKey(const std::string& key) { store_->removeValueByKey(key); }

// Takes out one registration, not the value. If a key was registered twice, one call leaves the
// second entry, and the next pass still drops the value.
void KvCacheMgr::removeExpireRecycle(const std::string& key) {
  const auto found = std::find(expireRecycle_.begin(), expireRecycle_.end(), key);
  // Erasing at end() is undefined, so a key that was not registered must stop here.
  if (found != expireRecycle_.end()) expireRecycle_.erase(found);
}

void KvCacheMgr::removeNotificationRecycle(const std::string& key) {
  const auto found = std::find(notificationRecycle_.begin(), notificationRecycle_.end(), key);
  if (found != notificationRecycle_.end()) notificationRecycle_.erase(found);
}

void KvCacheMgr::timeExpireRecycle() {
  // A copy: releasing a value may run code that registers or removes keys.
  const std::vector<std::string> keys = expireRecycle_;
  // The keys stay registered, so a value put again under one of them goes in the next pass too. A
  // key registered twice is removed twice.
  for (const std::string& key : keys) removeKey(key);
}

void KvCacheMgr::notificationRecycle() {
  // Copied for the same reason as in timeExpireRecycle: a push_back or erase on the member during
  // the loop would invalidate its iterators.
  const std::vector<std::string> keys = notificationRecycle_;
  for (const std::string& key : keys) removeKey(key);
}

void KvCacheMgr::clean() {
  // The values go before the lists, so a key registered while they are being released is forgotten
  // as well. Afterwards a key must be registered anew before a pass will drop it.
  store_->clean();
  expireRecycle_.clear();
  notificationRecycle_.clear();
}
