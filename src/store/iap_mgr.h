#pragma once

#include <string>

#include "platform/engine/scene/node.h"

/// Starts gem top-ups through the app's Java part. The payment's outcome comes back later as a receipt through the
/// platform's receipt entry, which `registerReceiptEntry` sets up; only the server's acceptance of that receipt
/// credits anything.
class KvIAPMgr : public engine::Node {
 public:
  /// Created on first use and kept for the life of the process.
  static KvIAPMgr* sharedInstance();

  /// Starts the payment of row n of the recharge table. False, with nothing started, when n is not a row of both the
  /// price and the gem table or the Java part cannot take the payment.
  bool payForProduct(int n);

  /// Makes the engine-thread half of the platform's receipt entry the receipt handler (see `verify`).
  static void registerReceiptEntry();
  /// A receipt from the Java part, on the engine thread: stops the running check, stores the receipt, starts the
  /// check again and shows the purchase overlay until the server has answered.
  static void verify(const std::string& receipt);
};
