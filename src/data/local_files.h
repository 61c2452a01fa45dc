#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/files/json.h"

/// The enciphered files kept beside the settings: one per kept mail and one per purchase receipt that the server has
/// not yet accepted. They are named after the account signed in last, so each account on the device sees its own.
class KvCipherUtil {
 public:
  /// 1 when the mail's file was written; 0 when its text is empty or writing failed, which keeps the old file.
  static int encodeMailFiles(std::uint64_t mailId, const engine::JsonView& mail);
  /// The mail's JSON text; "" when there is no file.
  static std::string decodeMailFiles(std::uint64_t mailId);
  /// True when the file is gone.
  static bool deleteMailFiles(std::uint64_t mailId);

  /// Stores the receipt under the lowest free number and returns it; 0 for an empty receipt. A paid receipt must not
  /// be lost: when its file cannot be written it is held in memory under that number instead (for as long as the
  /// process runs), read and deleted like a file, and −1 is returned.
  static int encodeReceiptFiles(const std::string& receipt);
  /// The receipt's text; "" when there is no such file or held receipt.
  static std::string decodeReceiptFiles(int number);
  /// True when the file and any receipt held under the number are gone.
  static bool deleteReceiptFiles(int number);

  /// The file names in the writable folder.
  static std::string mailPath(std::uint64_t mailId);
  static std::string receiptPath(int number);
};
