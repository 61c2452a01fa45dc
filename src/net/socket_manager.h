#pragma once

#include <memory>
#include <string>

#include "net/socket_client.h"

/// The process-wide owner of at most one socket client. Engine thread only.
class SocketManager {
 public:
  /// How `sendMessage` ended.
  enum class Sent { Queued, NoClient, Refused };

  static SocketManager* getInstance();

  /// Makes a client for the address when there is none; with one already there, does nothing (also for another
  /// address).
  void startSocket(std::string host, int port);
  /// Destroys the current client, which stops and joins its threads at once and posts no event.
  void stopSocket();
  Sent sendMessage(const char* json, int messageId);

  /// The current client, or null.
  SocketClient* getClient() const { return client_.get(); }

  /// Tests give the clients they make other hooks; the next `startSocket` uses them.
  void setHooks(SocketClient::Hooks hooks) { hooks_ = std::move(hooks); }

 private:
  SocketManager() = default;

  std::unique_ptr<SocketClient> client_;
  SocketClient::Hooks hooks_;
};
