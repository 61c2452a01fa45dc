#include "data/cache_manager.h"

#include <algorithm>
#include <memory>

KvCacheMgr::KvCacheMgr() : store_(engine::makeRef<ValueBundle>()) {}

KvCacheMgr* KvCacheMgr::getInstance() {
  static const std::unique_ptr<KvCacheMgr> instance(new KvCacheMgr());
  return instance.get();
}

void KvCacheMgr::putShort(const std::string& key, std::int16_t value) {
  if (store_) store_->putShort(key, value);
}
void KvCacheMgr::putUShort(const std::string& key, std::uint16_t value) {
  if (store_) store_->putUShort(key, value);
}
void KvCacheMgr::putInt(const std::string& key, std::int32_t value) {
  if (store_) store_->putInt(key, value);
}
void KvCacheMgr::putUInt(const std::string& key, std::uint32_t value) {
  if (store_) store_->putUInt(key, value);
}
void KvCacheMgr::putInt64(const std::string& key, std::int64_t value) {
  if (store_) store_->putInt64(key, value);
}
void KvCacheMgr::putUInt64(const std::string& key, std::uint64_t value) {
  if (store_) store_->putUInt64(key, value);
}
void KvCacheMgr::putFloat(const std::string& key, float value) {
  if (store_) store_->putFloat(key, value);
}
void KvCacheMgr::putDouble(const std::string& key, double value) {
  if (store_) store_->putDouble(key, value);
}
void KvCacheMgr::putString(const std::string& key, const char* text) {
  if (store_) store_->putString(key, text);
}
void KvCacheMgr::putBundle(const std::string& key, ValueBundle* bundle) {
  if (store_) store_->putBundle(key, bundle);
}
void KvCacheMgr::putObject(const std::string& key, engine::Object* object) {
  if (store_) store_->putObject(key, object);
}
void KvCacheMgr::putParam(const std::string& key, void* param) {
  if (store_) store_->putParam(key, param);
}

std::int16_t KvCacheMgr::getShort(const std::string& key) const { return store_ ? store_->getShort(key) : 0; }
std::uint16_t KvCacheMgr::getUShort(const std::string& key) const { return store_ ? store_->getUShort(key) : 0; }
std::int32_t KvCacheMgr::getInt(const std::string& key) const { return store_ ? store_->getInt(key) : 0; }
std::uint32_t KvCacheMgr::getUInt(const std::string& key) const { return store_ ? store_->getUInt(key) : 0; }
std::int64_t KvCacheMgr::getInt64(const std::string& key) const { return store_ ? store_->getInt64(key) : 0; }
std::uint64_t KvCacheMgr::getUInt64(const std::string& key) const { return store_ ? store_->getUInt64(key) : 0; }
float KvCacheMgr::getFloat(const std::string& key) const { return store_ ? store_->getFloat(key) : 0; }
double KvCacheMgr::getDouble(const std::string& key) const { return store_ ? store_->getDouble(key) : 0; }
const char* KvCacheMgr::getString(const std::string& key) const { return store_ ? store_->getString(key) : nullptr; }
ValueBundle* KvCacheMgr::getBundle(const std::string& key) const { return store_ ? store_->getBundle(key) : nullptr; }
engine::Object* KvCacheMgr::getObject(const std::string& key) const {
  return store_ ? store_->getObject(key) : nullptr;
}
void* KvCacheMgr::getParam(const std::string& key) const { return store_ ? store_->getParam(key) : nullptr; }

bool KvCacheMgr::hasKey(const std::string& key) const { return store_ && store_->hasKey(key); }

void KvCacheMgr::removeKey(const std::string& key) {
  if (store_) store_->removeValueByKey(key);
}

void KvCacheMgr::removeExpireRecycle(const std::string& key) {
  const auto found = std::find(expireRecycle_.begin(), expireRecycle_.end(), key);
  if (found != expireRecycle_.end()) expireRecycle_.erase(found);
}

void KvCacheMgr::removeNotificationRecycle(const std::string& key) {
  const auto found = std::find(notificationRecycle_.begin(), notificationRecycle_.end(), key);
  if (found != notificationRecycle_.end()) notificationRecycle_.erase(found);
}

void KvCacheMgr::timeExpireRecycle() {
  // A copy: releasing a value may run code that registers or removes keys.
  const std::vector<std::string> keys = expireRecycle_;
  for (const std::string& key : keys) removeKey(key);
}

void KvCacheMgr::notificationRecycle() {
  const std::vector<std::string> keys = notificationRecycle_;
  for (const std::string& key : keys) removeKey(key);
}

void KvCacheMgr::clean() {
  if (store_) store_->clean();
  expireRecycle_.clear();
  notificationRecycle_.clear();
}
