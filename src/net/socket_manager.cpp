#include "net/socket_manager.h"

#include "net/network_mgr.h"

SocketManager* SocketManager::getInstance() {
  // The network manager receives what the clients post, so it is made first and outlives this one.
  KvNetworkMgr::getInstance();
  static SocketManager instance;
  return &instance;
}

void SocketManager::startSocket(std::string host, int port) {
  if (client_) return;
  client_ = std::make_unique<SocketClient>(std::move(host), port, hooks_);
}

void SocketManager::stopSocket() { client_.reset(); }

SocketManager::Sent SocketManager::sendMessage(const char* json, int messageId) {
  if (!client_) return Sent::NoClient;
  return client_->sendMessage(json, messageId, false) ? Sent::Queued : Sent::Refused;
}
