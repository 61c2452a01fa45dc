#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/engine/core/object.h"

class ValueBundle;

/// The kinds of value a bundle holds, by their stored codes.
enum class ValueKind : int {
  Short = 1,
  UShort = 2,
  Int = 3,
  UInt = 4,
  Float = 5,
  Double = 6,
  String = 7,
  Bundle = 8,
  Object = 9,
  Param = 10,
  Int64 = 11,
  UInt64 = 12,
};

/// One value of a bundle and its kind. Bundles and objects are kept alive by the entry; a parameter is not owned.
struct ValueBundleEntry {
  using Value =
      std::variant<std::monostate, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, float, double, std::string,
                   engine::Ref<ValueBundle>, engine::Ref<engine::Object>, void*, std::int64_t, std::uint64_t>;

  ValueKind kind = ValueKind::Short;
  Value value;
};

/// A typed key-to-value map, the body of notifications and the store of the request cache. Each key holds one value,
/// read back only with the getter of its own kind; any other getter reads 0 or null.
class ValueBundle : public engine::Object {
 public:
  ValueBundle() = default;
  ~ValueBundle() override;
  static ValueBundle* create() { return engine::make<ValueBundle>(); }

  void putShort(const std::string& key, std::int16_t value);
  void putUShort(const std::string& key, std::uint16_t value);
  void putInt(const std::string& key, std::int32_t value);
  void putUInt(const std::string& key, std::uint32_t value);
  void putInt64(const std::string& key, std::int64_t value);
  void putUInt64(const std::string& key, std::uint64_t value);
  void putFloat(const std::string& key, float value);
  void putDouble(const std::string& key, double value);
  /// Keeps a copy of the text; null stores an empty text.
  void putString(const std::string& key, const char* text);
  void putBundle(const std::string& key, ValueBundle* bundle);
  void putObject(const std::string& key, engine::Object* object);
  /// Stores the pointer without owning it.
  void putParam(const std::string& key, void* param);

  std::int16_t getShort(const std::string& key) const;
  std::uint16_t getUShort(const std::string& key) const;
  std::int32_t getInt(const std::string& key) const;
  std::uint32_t getUInt(const std::string& key) const;
  std::int64_t getInt64(const std::string& key) const;
  std::uint64_t getUInt64(const std::string& key) const;
  float getFloat(const std::string& key) const;
  double getDouble(const std::string& key) const;
  /// Valid until the key is overwritten or removed.
  const char* getString(const std::string& key) const;
  ValueBundle* getBundle(const std::string& key) const;
  engine::Object* getObject(const std::string& key) const;
  void* getParam(const std::string& key) const;

  bool hasKey(const std::string& key) const { return entries_.contains(key); }
  void removeValueByKey(const std::string& key);
  /// Frees or releases the entry's value, leaving the map as it is.
  static void removeValue(ValueBundleEntry& entry);
  void clean();

 private:
  void put(const std::string& key, ValueKind kind, ValueBundleEntry::Value value);
  template <class T>
  T get(const std::string& key, ValueKind kind) const;

  std::map<std::string, ValueBundleEntry> entries_;
};
