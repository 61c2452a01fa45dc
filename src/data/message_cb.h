#pragma once

#include <string>

/// Anything that receives the outcome of a request: controllers take server replies through it, views take the
/// controllers' results.
class KvMessageCB {
 public:
  virtual void updateUI(int messageId, std::string text) = 0;

 protected:
  ~KvMessageCB() = default;
};
