#pragma once

#include <cstdint>
#include <string>
#include <utility>

/// What a chat message is addressed to; the values are the ones the game stores and compares.
enum class GotyeChatTargetType : int { User = 0, Room = 1, Group = 2 };

/// The status codes that the chat kit answers with and that the game tells apart. Requests answer `Accepted` when
/// their outcome follows in a callback; callbacks answer `Ok` on success. Any other value is a refusal.
namespace GotyeStatus {
inline constexpr int Ok = 0;
inline constexpr int Accepted = -1;
inline constexpr int RoomMissing = 33;
inline constexpr int NotInRoom = 35;
inline constexpr int Muted = 36;
inline constexpr int MutedForLong = 39;
inline constexpr int NotFound = 404;
inline constexpr int LoginRefused = 400;
inline constexpr int LoginBanned = 700;
}  // namespace GotyeStatus

/// A chat account, known to the kit by its name.
struct GotyeUser {
  std::string name;

  bool operator==(const GotyeUser&) const = default;
};

/// A public room of the kit.
struct GotyeRoom {
  std::uint32_t id = 0;
  std::string name;

  bool operator==(const GotyeRoom&) const = default;
};

/// A group of the kit. A group to be created carries its name; the kit fills in the id and the owner's account.
struct GotyeGroup {
  std::uint64_t id = 0;
  std::string name;
  std::string owner;
  int type = 0;
  bool needAuthentication = false;

  bool operator==(const GotyeGroup&) const = default;
};

/// Whom a message goes to: a user, a room or a group, by type, name and (for rooms and groups) id.
struct GotyeChatTarget {
  GotyeChatTargetType type = GotyeChatTargetType::User;
  std::uint64_t id = 0;
  std::string name;

  GotyeChatTarget() = default;
  GotyeChatTarget(const GotyeUser& user) : name(user.name) {}
  GotyeChatTarget(const GotyeRoom& room) : type(GotyeChatTargetType::Room), id(room.id), name(room.name) {}
  GotyeChatTarget(const GotyeGroup& group) : type(GotyeChatTargetType::Group), id(group.id), name(group.name) {}

  bool operator==(const GotyeChatTarget&) const = default;
};

/// A text message. The kit stamps the sender and the date when it sends one.
struct GotyeMessage {
  std::uint64_t id = 0;
  GotyeUser sender;
  GotyeChatTarget receiver;
  /// Seconds since the epoch.
  std::uint32_t date = 0;
  std::string text;

  static GotyeMessage createTextMessage(const GotyeChatTarget& target, std::string text) {
    GotyeMessage message;
    message.receiver = target;
    message.text = std::move(text);
    return message;
  }
};
