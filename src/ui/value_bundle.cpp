/*
 * Keeps values of different types under string keys and returns each only to a request for the
 * kind it was stored with. The typed setters go through `put`, which replaces the whole entry; the
 * getters, apart from the one for text, go through `get`, which checks the kind and then the
 * stored type. Values leave the map before they are released, because a release can run a
 * destructor that calls back into the bundle.
 */
#include "ui/value_bundle.h"

// Releases the values while the map is still a live, empty member, so a destructor that looks at
// this bundle finds no entries rather than a half-destroyed map.
ValueBundle::~ValueBundle() { clean(); }

// The old entry must go first, since `emplace` leaves an existing key untouched. The new value is
// already held by the parameter, so storing the same object under its key again does not drop its
// last reference in between.
void ValueBundle::put(const std::string& key, ValueKind kind, ValueBundleEntry::Value value) {
  removeValueByKey(key);
  entries_.emplace(key, ValueBundleEntry{kind, std::move(value)});
}

// Yields 0, null or an empty reference for a missing key and for a wrong kind. An Int 7 read as
// UInt gives 0, because the kinds differ. A stored 0 looks the same as a missing key; `hasKey`
// tells them apart.
template <class T>
T ValueBundle::get(const std::string& key, ValueKind kind) const {
  const auto found = entries_.find(key);
  if (found == entries_.end() || found->second.kind != kind) return T{};
  const T* value = std::get_if<T>(&found->second.value);
  return value ? *value : T{};
}

// The parameter type picks the variant alternative, so it must be exactly the type that the
// matching getter passes to `get`; otherwise `get_if` finds nothing and the getter reads 0.
void ValueBundle::putShort(const std::string& key, std::int16_t value) { put(key, ValueKind::Short, value); }
void ValueBundle::putUShort(const std::string& key, std::uint16_t value) { put(key, ValueKind::UShort, value); }
void ValueBundle::putInt(const std::string& key, std::int32_t value) { put(key, ValueKind::Int, value); }
void ValueBundle::putUInt(const std::string& key, std::uint32_t value) { put(key, ValueKind::UInt, value); }
void ValueBundle::putInt64(const std::string& key, std::int64_t value) { put(key, ValueKind::Int64, value); }
void ValueBundle::putUInt64(const std::string& key, std::uint64_t value) { put(key, ValueKind::UInt64, value); }
void ValueBundle::putFloat(const std::string& key, float value) { put(key, ValueKind::Float, value); }
void ValueBundle::putDouble(const std::string& key, double value) { put(key, ValueKind::Double, value); }

void ValueBundle::putString(const std::string& key, const char* text) {
  put(key, ValueKind::String, std::string(text ? text : ""));
}

// The entry holds a reference, so two bundles stored in each other stay alive until one of those
// entries is removed.
void ValueBundle::putBundle(const std::string& key, ValueBundle* bundle) {
  put(key, ValueKind::Bundle, engine::Ref<ValueBundle>(bundle));
}

void ValueBundle::putObject(const std::string& key, engine::Object* object) {
  put(key, ValueKind::Object, engine::Ref<engine::Object>(object));
}

void ValueBundle::putParam(const std::string& key, void* param) { put(key, ValueKind::Param, param); }

std::int16_t ValueBundle::getShort(const std::string& key) const { return get<std::int16_t>(key, ValueKind::Short); }
std::uint16_t ValueBundle::getUShort(const std::string& key) const {
  return get<std::uint16_t>(key, ValueKind::UShort);
}
std::int32_t ValueBundle::getInt(const std::string& key) const { return get<std::int32_t>(key, ValueKind::Int); }
std::uint32_t ValueBundle::getUInt(const std::string& key) const { return get<std::uint32_t>(key, ValueKind::UInt); }
std::int64_t ValueBundle::getInt64(const std::string& key) const { return get<std::int64_t>(key, ValueKind::Int64); }
std::uint64_t ValueBundle::getUInt64(const std::string& key) const {
  return get<std::uint64_t>(key, ValueKind::UInt64);
}
float ValueBundle::getFloat(const std::string& key) const { return get<float>(key, ValueKind::Float); }
double ValueBundle::getDouble(const std::string& key) const { return get<double>(key, ValueKind::Double); }

// Does not use `get`, which returns a copy: a pointer into that temporary string would dangle. A
// missing key gives null, while a stored empty text gives "".
const char* ValueBundle::getString(const std::string& key) const {
  const auto found = entries_.find(key);
  if (found == entries_.end() || found->second.kind != ValueKind::String) return nullptr;
  const std::string* text = std::get_if<std::string>(&found->second.value);
  return text ? text->c_str() : nullptr;
}

ValueBundle* ValueBundle::getBundle(const std::string& key) const {
  // The temporary reference ends with this statement; the pointer stays valid because the entry
  // still holds its own.
  return get<engine::Ref<ValueBundle>>(key, ValueKind::Bundle).get();
}

engine::Object* ValueBundle::getObject(const std::string& key) const {
  return get<engine::Ref<engine::Object>>(key, ValueKind::Object).get();
}

void* ValueBundle::getParam(const std::string& key) const { return get<void*>(key, ValueKind::Param); }

void ValueBundle::removeValueByKey(const std::string& key) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return;
  // Taken out of the map first: releasing a value may run a destructor that looks at this bundle.
  ValueBundleEntry entry = std::move(found->second);
  entries_.erase(found);
  // The key is already gone here, so a destructor that stores a new value under it does not have
  // that value erased.
  removeValue(entry);
}

// Assigning the empty alternative destroys the held one: a string is freed, a reference is
// dropped, and a plain parameter pointer is merely forgotten. The kind stays as it was.
void ValueBundle::removeValue(ValueBundleEntry& entry) { entry.value = std::monostate{}; }

void ValueBundle::clean() {
  std::map<std::string, ValueBundleEntry> entries;
  // The loop walks a local map, so destructors may change `entries_` without upsetting it.
  // Anything they store during the loop is still in the bundle afterwards.
  entries.swap(entries_);
  for (auto& [key, entry] : entries) removeValue(entry);
}
