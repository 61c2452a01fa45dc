#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/core/callback.h"
#include "platform/engine/files/json.h"

/// The one road of a request: overlay, reply handler, envelope, error toast.
///
/// `send` shows the loading overlay, registers the handler for the message id with an owner and sends the body; the
/// handler never runs once its owner has gone, and an owner that goes leaves any later registration of the same id
/// (by someone else) in place. `check` is the standard reply check that every handler starts with. A screen states
/// only the body and what success changes; most do so through `KvControllerInterface::request`.
class KvRequest {
 public:
  /// What `check` concluded. `Shown` is a local result: the player has already been told.
  enum Result : int { Ok = 200, Silent = 452, Shown = 201 };

  using Handler = engine::Callback<int, std::string>;

  /// Shows the overlay (when asked), registers the handler for `messageId` and sends `body` ("{}" when it has no
  /// members). Make the handler with its owner: `KvRequest::Handler(this, [this](int id, std::string text) {...})`.
  static void send(int messageId, const engine::JsonObject& body, Handler handler, bool showLoading = true);
  /// The text sent for a body: "{}" for one without members, else compact JSON.
  static std::string bodyText(const engine::JsonObject& body);

  /// The standard reply check: unregisters the id's handler, removes the loading overlay, reads the stored reply and
  /// returns `Ok` with its "data" in `data`, `Silent` for code 452, or `Shown` after the error toast (code 1 when the
  /// reply is not an object with an integral "code"; a missing "code" is code 0). `data` is left alone unless `Ok`.
  static int check(int messageId, engine::JsonView* data = nullptr);
  /// The same check for a reply text in hand.
  static int checkText(const std::string& text, engine::JsonView* data = nullptr);

  /// The code of a reply envelope, or nothing when the text is not one.
  static std::optional<int> replyCode(const engine::JsonView& reply);

  /// "错误信息:%s,错误代码:%d" filled with the code's own text ("str_error_<code>", else "未知") and the code.
  static std::string errorText(int code);
  /// Shows `errorText(code)` as a toast.
  static void showError(int code);
};
