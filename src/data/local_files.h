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

  /// Stores the receipt under the lowest free number and returns it; 0 for an empty receipt, −1 when writing failed.
  static int encodeReceiptFiles(const std::string& receipt);
  /// The receipt's text; "" when there is no such file.
  static std::string decodeReceiptFiles(int number);
  /// True when the file is gone.
  static bool deleteReceiptFiles(int number);

  /// The file names in the writable folder.
  static std::string mailPath(std::uint64_t mailId);
  static std::string receiptPath(int number);
};
