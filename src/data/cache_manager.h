#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/object.h"
#include "ui/value_bundle.h"

/// What the remote proxy has already fetched for the guild, lottery, star-soul and server-time screens, so that
/// reopening a screen does not ask again: one bundle addressed by the cache keys, and two lists of keys that are
/// dropped together.
class KvCacheMgr {
 public:
  static KvCacheMgr* getInstance();

  void putShort(const std::string& key, std::int16_t value);
  void putUShort(const std::string& key, std::uint16_t value);
  void putInt(const std::string& key, std::int32_t value);
  void putUInt(const std::string& key, std::uint32_t value);
  void putInt64(const std::string& key, std::int64_t value);
  void putUInt64(const std::string& key, std::uint64_t value);
  void putFloat(const std::string& key, float value);
  void putDouble(const std::string& key, double value);
  void putString(const std::string& key, const char* text);
  void putBundle(const std::string& key, ValueBundle* bundle);
  void putObject(const std::string& key, engine::Object* object);
  void putParam(const std::string& key, void* param);

  std::int16_t getShort(const std::string& key) const;
  std::uint16_t getUShort(const std::string& key) const;
  std::int32_t getInt(const std::string& key) const;
  std::uint32_t getUInt(const std::string& key) const;
  std::int64_t getInt64(const std::string& key) const;
  std::uint64_t getUInt64(const std::string& key) const;
  float getFloat(const std::string& key) const;
  double getDouble(const std::string& key) const;
  const char* getString(const std::string& key) const;
  ValueBundle* getBundle(const std::string& key) const;
  engine::Object* getObject(const std::string& key) const;
  void* getParam(const std::string& key) const;

  bool hasKey(const std::string& key) const;
  void removeKey(const std::string& key);

  void registerExpireRecycle(const std::string& key) { expireRecycle_.push_back(key); }
  void registerNotificationRecycle(const std::string& key) { notificationRecycle_.push_back(key); }
  /// Each removes the first equal key from its list.
  void removeExpireRecycle(const std::string& key);
  void removeNotificationRecycle(const std::string& key);
  /// Each drops the values of every key in its list; the list stays.
  void timeExpireRecycle();
  void notificationRecycle();
  /// Drops every value and empties both lists.
  void clean();

 private:
  KvCacheMgr();

  /// Made with the manager and never replaced.
  const engine::Ref<ValueBundle> store_;
  std::vector<std::string> expireRecycle_;
  std::vector<std::string> notificationRecycle_;
};
