#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/object.h"

namespace engine {

/// The app's Java activity as the game calls it. On a phone the JNI half stands behind it; on the desktop a stand-in
/// that records the calls. Every address passed in is data for the Java side: nothing here opens, runs or installs it.
class JavaActivity {
 public:
  virtual ~JavaActivity() = default;

  /// Tells the Java side that a newer client is offered at `downloadUrl`; `shareUrl` is the address put into shares.
  virtual void updateAPK(const std::string& downloadUrl, const std::string& shareUrl) = 0;
  /// Starts a payment of `price` yuan; false when the Java side has no activity object or no such method, so that
  /// nothing started. The outcome of a started payment arrives later as a receipt through `verify`.
  virtual bool payWanPu(const std::string& roleId, float price, const std::string& title, const std::string& extra,
                        const std::string& payUrl) = 0;
};

/// The activity object, as the Java side's static getter gives it for `text` (the game passes ""). Without an
/// activity of the app's own, the desktop stand-in.
std::shared_ptr<JavaActivity> getInstnce(const std::string& text = "");
/// Puts the activity that `getInstnce` returns; null brings back the desktop stand-in.
void setJavaActivity(std::shared_ptr<JavaActivity> activity);

/// The Java virtual machine that loaded the game, for kits that call Java themselves; null on the desktop.
void* javaVM();
/// Called by the JNI half when the virtual machine loads the game.
void setJavaVM(void* vm);

/// Receives a purchase receipt on the engine thread, as the bytes the Java side gave.
using ReceiptHandler = std::function<void(const std::string& receipt)>;

/// Sets where receipts go; it never runs after `owner` (if given) has gone. Receipts that came while no handler was
/// set are delivered to it in the next frame, in the order they came: a paid purchase must not be lost.
void setReceiptHandler(const Object* owner, ReceiptHandler handler);

/// The receipt entry of the Java side, safe from any thread: hands the receipt over to the engine thread, where the
/// receipt handler runs with it in the next frame.
void verify(std::string receipt);

}  // namespace engine
