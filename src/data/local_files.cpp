#include "data/local_files.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "data/safe_configure.h"
#include "platform/engine/files/files.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t BlockSize = 8;

/// The account signed in last, read at each call. The account is typed by the player, so a "/" in it is escaped to
/// keep the file in the writable folder.
std::string account() {
  const std::string typed = KvSafeConfigure::defaultConfigure()->getStringForKey("currentuserkey");
  std::string safe;
  safe.reserve(typed.size());
  for (const char c : typed) {
    if (c == '/') {
      safe += "%2F";
    } else if (c == '\0') {
      safe += "%00";
    } else {
      safe += c;
    }
  }
  return safe;
}

bool exists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

/// The text padded with zeros to whole blocks and enciphered, written whole.
bool writeEnciphered(const std::string& path, const std::string& text) {
  std::string bytes = text;
  bytes.resize((text.size() + BlockSize - 1) / BlockSize * BlockSize, '\0');
  KvSafeConfigure::encipher(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
  return engine::writeFile(path, bytes);
}

/// The deciphered text up to the padding; "" when there is no file.
std::string readEnciphered(const std::string& path) {
  if (!exists(path)) return "";
  std::string bytes = engine::readFile(path).value_or("");
  KvSafeConfigure::decipher(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
  return bytes.substr(0, bytes.find('\0'));
}

/// Receipts whose file could not be written, by account and number.
std::map<std::pair<std::string, int>, std::string>& heldReceipts() {
  static std::map<std::pair<std::string, int>, std::string> held;
  return held;
}

bool removeFile(const std::string& path) {
  if (!exists(path)) return true;
  std::error_code error;
  fs::remove(path, error);
  return !exists(path);
}

}  // namespace

std::string KvCipherUtil::mailPath(std::uint64_t mailId) {
  return engine::files().getWritablePath() + fmt::format("{}_{}_{}", account(), mailId, "mail.json");
}

std::string KvCipherUtil::receiptPath(int number) {
  return engine::files().getWritablePath() + fmt::format("{}_{}_{}.json", account(), "receipt", number);
}

int KvCipherUtil::encodeMailFiles(std::uint64_t mailId, const engine::JsonView& mail) {
  const std::string text = mail.dump();
  if (text.empty()) return 0;
  return writeEnciphered(mailPath(mailId), text) ? 1 : 0;
}

std::string KvCipherUtil::decodeMailFiles(std::uint64_t mailId) { return readEnciphered(mailPath(mailId)); }

bool KvCipherUtil::deleteMailFiles(std::uint64_t mailId) { return removeFile(mailPath(mailId)); }

int KvCipherUtil::encodeReceiptFiles(const std::string& receipt) {
  if (receipt.empty()) return 0;
  int number = 1;
  while (exists(receiptPath(number)) || heldReceipts().contains({account(), number})) ++number;
  if (writeEnciphered(receiptPath(number), receipt)) return number;
  heldReceipts()[{account(), number}] = receipt;
  return -1;
}

std::string KvCipherUtil::decodeReceiptFiles(int number) {
  if (const auto held = heldReceipts().find({account(), number}); held != heldReceipts().end()) return held->second;
  return readEnciphered(receiptPath(number));
}

bool KvCipherUtil::deleteReceiptFiles(int number) {
  heldReceipts().erase({account(), number});
  return removeFile(receiptPath(number));
}
