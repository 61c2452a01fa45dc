#include "data/safe_configure.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include "data/data_mgr.h"
#include "platform/engine/files/cipher.h"
#include "platform/engine/files/files.h"

namespace {

constexpr const char* FileName = "ZEL.configure";

/// The game server the player is signed in to.
std::int32_t serverIndex() { return KvDataMgr::getInstance()->getServerIndex(); }

std::string compactText(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value) + "\n";
}

}  // namespace

KvSafeConfigure::KvSafeConfigure(const char* path)
    : path_(path ? std::string(path) : engine::files().getWritablePath() + FileName) {}

KvSafeConfigure* KvSafeConfigure::defaultConfigure() {
  static KvSafeConfigure instance(nullptr);
  return &instance;
}

const Json::Value& KvSafeConfigure::_load() {
  if (!settings_.isNull()) return settings_;
  std::optional<std::string> bytes = engine::readFile(path_);
  if (!bytes || bytes->empty()) return settings_;

  decipher(reinterpret_cast<unsigned char*>(bytes->data()), bytes->size());
  const std::size_t end = std::min(bytes->find('\0'), bytes->size());

  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value parsed;
  std::string errors;
  // Only an object can hold settings; anything else counts as unreadable and is not kept.
  if (reader->parse(bytes->data(), bytes->data() + end, &parsed, &errors) && parsed.isObject()) settings_ = parsed;
  return settings_;
}

int KvSafeConfigure::_save() {
  std::string text = compactText(settings_);
  if (text.empty()) return 0;
  text.resize((text.size() + 7) / 8 * 8, '\0');
  encipher(reinterpret_cast<unsigned char*>(text.data()), text.size());
  // The new file replaces the old one only once it is wholly written.
  return engine::writeFile(path_, text) ? 1 : 0;
}

const Json::Value* KvSafeConfigure::find(const char* key) {
  const Json::Value& settings = _load();
  if (!key || !settings.isObject()) return nullptr;
  const Json::Value* value = settings.find(key, key + std::strlen(key));
  return value && !value->isNull() ? value : nullptr;
}

int KvSafeConfigure::getIntegerForKey(const char* key, int defaultValue) {
  const Json::Value* value = find(key);
  return value && value->isConvertibleTo(Json::intValue) ? value->asInt() : defaultValue;
}

bool KvSafeConfigure::getBoolForKey(const char* key, bool defaultValue) {
  return getIntegerForKey(key, defaultValue ? 1 : 0) != 0;
}

double KvSafeConfigure::getDoubleForKey(const char* key, double defaultValue) {
  const Json::Value* value = find(key);
  return value && value->isConvertibleTo(Json::realValue) ? value->asDouble() : defaultValue;
}

float KvSafeConfigure::getFloatForKey(const char* key, float defaultValue) {
  return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string KvSafeConfigure::getStringForKey(const char* key, const std::string& defaultValue) {
  const Json::Value* value = find(key);
  return value && value->isConvertibleTo(Json::stringValue) ? value->asString() : defaultValue;
}

int KvSafeConfigure::store(const char* key, Json::Value value, bool write) {
  if (!key) return 0;
  _load();
  settings_[key] = std::move(value);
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
