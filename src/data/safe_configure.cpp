#include "data/safe_configure.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "data/data_mgr.h"
#include "platform/engine/files/cipher.h"
#include "platform/engine/files/files.h"

namespace {

constexpr const char* FileName = "ZEL.configure";

/// The game server the player is signed in to.
std::int32_t serverIndex() { return KvDataMgr::getInstance()->getServerIndex(); }

/// Numbers and booleans, which convert to a number; a text, a list or an object is of another kind.
bool isNumeric(const engine::JsonView& value) {
  return !value.isNull() && !value.isString() && !value.isObject() && !value.isArray();
}

}  // namespace

KvSafeConfigure::KvSafeConfigure(const char* path)
    : path_(path ? std::string(path) : engine::files().getWritablePath() + FileName) {}

KvSafeConfigure* KvSafeConfigure::defaultConfigure() {
  static KvSafeConfigure instance(nullptr);
  static std::string folder = engine::files().getWritablePath();
  // The file follows the writable folder should the host move it (each test has a folder of its own).
  if (const std::string current = engine::files().getWritablePath(); current != folder) {
    folder = current;
    instance = KvSafeConfigure(nullptr);
  }
  return &instance;
}

engine::JsonView KvSafeConfigure::_load() {
  if (!loaded_) {
    std::optional<std::string> bytes = engine::readFile(path_);
    if (bytes && !bytes->empty()) {
      decipher(reinterpret_cast<unsigned char*>(bytes->data()), bytes->size());
      const std::size_t end = std::min(bytes->find('\0'), bytes->size());
      // Only an object can hold settings; anything else counts as unreadable and is not kept.
      const std::optional<engine::JsonView> parsed = engine::JsonView::parse(std::string_view(*bytes).substr(0, end));
      if (parsed && parsed->isObject()) {
        settings_ = engine::JsonValue(*parsed);
        view_ = parsed;
        loaded_ = true;
      }
    }
  }
  if (!view_) view_ = settings_.view();
  return *view_;
}

int KvSafeConfigure::_save() {
  std::string text = settings_.dump() + "\n";
  text.resize((text.size() + 7) / 8 * 8, '\0');
  encipher(reinterpret_cast<unsigned char*>(text.data()), text.size());
  // The new file replaces the old one only once it is wholly written.
  return engine::writeFile(path_, text) ? 1 : 0;
}

engine::JsonView KvSafeConfigure::find(const char* key) { return key ? _load()[key] : engine::JsonView(); }

int KvSafeConfigure::getIntegerForKey(const char* key, int defaultValue) {
  const engine::JsonView value = find(key);
  if (!isNumeric(value)) return defaultValue;
  // A number outside the range of an int is no int either.
  const double number = value.asDouble();
  const bool inRange = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
  return inRange ? value.asInt() : defaultValue;
}

bool KvSafeConfigure::getBoolForKey(const char* key, bool defaultValue) {
  return getIntegerForKey(key, defaultValue ? 1 : 0) != 0;
}

double KvSafeConfigure::getDoubleForKey(const char* key, double defaultValue) {
  const engine::JsonView value = find(key);
  return isNumeric(value) ? value.asDouble() : defaultValue;
}

float KvSafeConfigure::getFloatForKey(const char* key, float defaultValue) {
  return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string KvSafeConfigure::getStringForKey(const char* key, const std::string& defaultValue) {
  const engine::JsonView value = find(key);
  if (value.isString()) return value.asString();
  // A number or a boolean reads as its JSON text.
  return isNumeric(value) ? value.dump() : defaultValue;
}

int KvSafeConfigure::store(const char* key, const engine::JsonValue& value, bool write) {
  if (!key) return 0;
  _load();
  settings_.set(key, value);
  loaded_ = true;
  view_.reset();
  return write ? _save() : 1;
}

int KvSafeConfigure::setBoolForKey(const char* key, bool value) { return store(key, value); }

int KvSafeConfigure::setIntegerForKey(const char* key, int value, bool write) { return store(key, value, write); }

int KvSafeConfigure::setFloatForKey(const char* key, float value) { return store(key, static_cast<double>(value)); }

int KvSafeConfigure::setDoubleForKey(const char* key, double value) { return store(key, value); }

int KvSafeConfigure::setStringForKey(const char* key, const std::string& value) { return store(key, value); }

int KvSafeConfigure::flush() {
  _load();
  return _save();
}

std::string KvSafeConfigure::makeUserKey(std::string suffix) {
  return getStringForKey("currentuserkey") + std::to_string(serverIndex()) + suffix;
}

void KvSafeConfigure::encipher(unsigned char* data, unsigned long length) {
  engine::cipher::encipher(std::span<std::uint8_t>(data, length), engine::cipher::resourceKey());
}

void KvSafeConfigure::decipher(unsigned char* data, unsigned long length) {
  engine::cipher::decipher(std::span<std::uint8_t>(data, length), engine::cipher::resourceKey());
}
