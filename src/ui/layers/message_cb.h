#pragma once

#include <string>

/// Receives the outcome of a request: a controller from the network manager, a view from its controller.
class KvMessageCB {
 public:
  virtual ~KvMessageCB() = default;
  virtual void updateUI(int messageId, const std::string& text) = 0;
};
