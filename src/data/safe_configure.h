#pragma once

#include <optional>
#include <string>

#include "platform/engine/files/json.h"

/// The player's few lasting settings (the last account, the volumes, per-account stage stars and mail list): one JSON
/// object kept in an enciphered file of the writable folder, loaded at the first access that finds it.
class KvSafeConfigure {
 public:
  /// The settings file at `path`, or "ZEL.configure" in the writable folder when it is null.
  explicit KvSafeConfigure(const char* path = nullptr);

  /// The process's settings, in the default file.
  static KvSafeConfigure* defaultConfigure();
  /// The file it reads and writes.
  const std::string& getPath() const { return path_; }

  // Each get returns the default for a null key, and for a key that is absent, null or of another kind.

  int getIntegerForKey(const char* key, int defaultValue);
  int getIntegerForKey(const char* key) { return getIntegerForKey(key, 0); }
  /// The integer read, not 0.
  bool getBoolForKey(const char* key, bool defaultValue);
  bool getBoolForKey(const char* key) { return getBoolForKey(key, false); }
  double getDoubleForKey(const char* key, double defaultValue);
  double getDoubleForKey(const char* key) { return getDoubleForKey(key, 0.0); }
  float getFloatForKey(const char* key, float defaultValue);
  float getFloatForKey(const char* key) { return getFloatForKey(key, 0.0f); }
  std::string getStringForKey(const char* key, const std::string& defaultValue);
  std::string getStringForKey(const char* key) { return getStringForKey(key, ""); }

  // Each set stores the value and writes the file: 1 when it was written, 0 for a null key or a failed write, which
  // leaves the old file as it was and the new value in memory.

  int setBoolForKey(const char* key, bool value);
  /// Without `write` the value waits in memory for a later set or `flush`, and the result is 1.
  int setIntegerForKey(const char* key, int value, bool write);
  int setFloatForKey(const char* key, float value);
  int setDoubleForKey(const char* key, double value);
  int setStringForKey(const char* key, const std::string& value);
  /// Writes the file from the settings, loading them first.
  int flush();

  /// The key under which one account on one game server keeps a value: account, server index, suffix.
  std::string makeUserKey(std::string suffix);

  /// The file cipher, in place, with the configured key.
  static void encipher(unsigned char* data, unsigned long length);
  static void decipher(unsigned char* data, unsigned long length);

 private:
  /// The settings, read from the file when they are not in memory yet. Null while the file is missing or unreadable.
  engine::JsonView _load();
  int _save();
  /// The value under the key; null for a null key.
  engine::JsonView find(const char* key);
  int store(const char* key, const engine::JsonValue& value, bool write = true);

  engine::JsonValue settings_;
  /// Whether the settings came from the file or from a set; until then each access looks for the file again.
  bool loaded_ = false;
  /// What the gets read: a copy of the settings, taken again after they change.
  std::optional<engine::JsonView> view_;
  std::string path_;
};
