#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/files/json.h"

/// The mail kept on the device for the player signed in: the list of mail entries as the server sent them (one
/// setting per account and server) and one enciphered file per opened mail. The list keeps arrival order and holds
/// each mail id once.
class KvMailStore {
 public:
  /// The stored list; nothing when its text does not parse. An absent list is the empty array.
  static std::optional<engine::JsonView> list();
  /// The number of stored entries; 0 for a list that does not parse.
  static int count();
  static bool contains(std::uint64_t mailId);
  /// Appends the entry unless one with its id is stored; a list that does not parse becomes this entry alone.
  static void append(const engine::JsonView& entry);
  /// Sets the entry's "isReaded" to 1; true when it was not 1 before.
  static bool markRead(std::uint64_t mailId);
  /// Removes the entry; a list that does not parse is stored as null.
  static void deleteMailListFromFile(std::uint64_t mailId);
  /// Deletes every stored entry's file and empties the list; a list that does not parse stays as it is.
  static void deleteAllMails();

  /// The mail object kept for the id; nothing when there is no file or it does not hold a JSON object.
  static std::optional<engine::JsonView> mail(std::uint64_t mailId);
  /// Marks the kept mail's attachments as taken ("containsReceived" 1).
  static void changeItemRewardState(std::uint64_t mailId);

 private:
  static std::string key();
  static void store(const engine::JsonValue& list);
};
