#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/chat/gotye_delegate.h"
#include "platform/chat/gotye_types.h"

/// The chat kit: accounts, public rooms, groups, friends and text messages. One kit serves the process; the host
/// installs it with `setGotyeAPI`. Without one, `getInstance` gives a kit that refuses everything (its `init` fails),
/// so that the game runs without chat.
///
/// Requests that are answered later return `GotyeStatus::Accepted` and call the listeners back on the engine thread;
/// any other result is a refusal and no callback follows. The game never drives the kit's own work loop.
class GotyeAPI {
 public:
  virtual ~GotyeAPI() = default;

  static GotyeAPI* getInstance();

  /// Starts the kit for the application key and the package id; 0 when it started.
  virtual int init(const std::string& appKey, const std::string& packageName) = 0;
  /// Gives the kit the Java virtual machine, where it needs one; may be null.
  virtual void setJVM(void* javaVM) = 0;
  virtual void clearCache() = 0;
  /// Ends the kit: the account is logged out, listeners and every local list are dropped.
  virtual void exit() = 0;

  virtual void addListener(GotyeDelegate& listener) = 0;
  virtual void removeListener(GotyeDelegate& listener) = 0;

  /// `password` may be null for a kit account without one.
  virtual int login(const std::string& account, const char* password) = 0;
  virtual int logout() = 0;

  virtual void clearLocalRoomList() = 0;
  virtual int reqRoomList(int page) = 0;
  virtual bool isInRoom(const GotyeRoom& room) = 0;
  virtual int enterRoom(const GotyeRoom& room) = 0;

  virtual int reqSearchGroup(const std::string& name, int page) = 0;
  virtual int createGroup(const GotyeGroup& group) = 0;
  virtual int joinGroup(const GotyeGroup& group) = 0;
  virtual int leaveGroup(const GotyeGroup& group) = 0;
  virtual int dismissGroup(const GotyeGroup& group) = 0;

  virtual int reqFriendList() = 0;
  /// The kit's own friend list, kept up to date by the kit; valid until `exit`, null before the first login.
  virtual const std::vector<GotyeUser>* getLocalFriendList() = 0;
  virtual int reqAddFriend(const GotyeUser& user) = 0;
  virtual int reqRemoveFriend(const GotyeUser& user) = 0;

  virtual int sendMessage(const GotyeMessage& message) = 0;
};

/// Installs the kit that `GotyeAPI::getInstance` gives; null brings back the kit that refuses everything.
void setGotyeAPI(std::shared_ptr<GotyeAPI> kit);
