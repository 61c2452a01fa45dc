#pragma once

#include <vector>

#include "platform/chat/gotye_types.h"

/// Listens to the chat kit. Every callback comes on the engine thread, after the request that it answers has
/// returned; `code` is `GotyeStatus::Ok` on success. Each has an empty default, so a listener overrides only what it
/// needs.
class GotyeDelegate {
 public:
  virtual ~GotyeDelegate() = default;

  virtual void onLogin(int /*code*/, const GotyeUser& /*user*/) {}
  virtual void onLogout(int /*code*/) {}
  /// `page` is the list page asked for, `allRooms` every room the kit knows so far.
  virtual void onGetRoomList(int /*code*/, int /*page*/, const std::vector<GotyeRoom>& /*roomsOfPage*/,
                             const std::vector<GotyeRoom>& /*allRooms*/) {}
  virtual void onEnterRoom(int /*code*/, const GotyeRoom& /*room*/) {}
  virtual void onLeaveRoom(int /*code*/, const GotyeRoom& /*room*/) {}
  /// A message from someone else; the kit never echoes the listener's own messages.
  virtual void onReceiveMessage(const GotyeMessage& /*message*/) {}
  /// The outcome of `sendMessage`, with the message as sent (sender and date stamped).
  virtual void onSendMessage(int /*code*/, const GotyeMessage& /*message*/) {}
  /// Comes after the kit's local friend list has taken the change.
  virtual void onAddFriend(int /*code*/, const GotyeUser& /*user*/) {}
  /// Comes after the kit's local friend list has taken the change.
  virtual void onRemoveFriend(int /*code*/, const GotyeUser& /*user*/) {}
  virtual void onGetFriendList(int /*code*/, const std::vector<GotyeUser>& /*friends*/) {}
  /// A search that finds no group answers with a non-zero code.
  virtual void onSearchGroupList(int /*code*/, int /*page*/, const std::vector<GotyeGroup>& /*groupsOfPage*/,
                                 const std::vector<GotyeGroup>& /*allGroups*/) {}
  virtual void onCreateGroup(int /*code*/, const GotyeGroup& /*group*/) {}
  virtual void onJoinGroup(int /*code*/, const GotyeGroup& /*group*/) {}
  virtual void onLeaveGroup(int /*code*/, const GotyeGroup& /*group*/) {}
  virtual void onDismissGroup(int /*code*/, const GotyeGroup& /*group*/) {}
};
