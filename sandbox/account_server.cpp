/*
 * Answers account queries and payments over HTTP on a thread of its own. start registers the
 * handlers, binds the port and only then starts the thread; stop undoes this and also runs from
 * the destructor. An account query is deciphered, recorded, answered as JSON and enciphered again.
 * The game's state lives in a World shared by reference and is used here under its mutex, while
 * the recorded queries have a separate one.
 */
#include "account_server.h"

#include <httplib.h>
#include <json/json.h>

#include <vector>

#include "game_replies.h"
#include "http_server.h"
#include "net/codec.h"
#include "purchase.h"
#include "world.h"

namespace sandbox {

namespace {

std::vector<std::string> splitBars(const std::string& text) {
  // Starts with one empty part, so empty parts are kept: "a||b" gives three, and "login|ann|pw|"
  // gives four, the last of them empty.
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == '|')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

/// The raw value of "args" in the request target. The query is read by hand: the codec's "=" padding must reach
/// the decoder as it was sent, and the library's query parser splits values at every "=".
std::string rawArgs(const std::string& target) {
  const auto query = target.find('?');
  if (query == std::string::npos) return "";
  std::size_t at = query + 1;
  while (at < target.size()) {
    const auto end = std::min(target.find('&', at), target.size());
    // Compared at the start of each parameter, so a name that merely ends in args does not match.
    // "/auth?x=1&args=ab==" gives "ab==", padding included.
    if (target.compare(at, 5, "args=") == 0) return target.substr(at + 5, end - at - 5);
    at = end + 1;
  }
  return "";
}

}  // namespace

AccountServer::AccountServer(World& world, Log log, std::function<int()> gamePort)
    : world_(world), log_(std::move(log)), gamePort_(std::move(gamePort)) {}

AccountServer::~AccountServer() { stop(); }

std::string AccountServer::start(const std::string& host, int port) {
  host_ = host;
  server_ = makeHttpServer();
  server_->Get("/auth", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string args = nd_decipher(rawArgs(request.target));
    {
      // Held for the push alone, so queries can copy the list while a request is being answered.
      std::lock_guard lock(queriesMutex_);
      queries_.push_back(args);
    }
    response.set_content(nd_encipher(answer(args)), "text/plain");
  });
  // The pay page of the desktop's stand-in activity: a payment for a role, answered with its receipt.
  server_->Get("/pay", [this](const httplib::Request& request, httplib::Response& response) {
    int status = 0;
    std::string receipt;
    {
      // The lock covers the payment and ends before the log line and the response are written.
      std::lock_guard lock(world_.mutex());
      receipt = payPage(world_, request.get_param_value("role"), request.get_param_value("price"), status);
    }
    log_("account: a payment answered " + std::to_string(status));
    response.status = status;
    response.set_content(receipt, "text/plain");
  });
  // port_ is set before the thread runs, since answer puts it into the pay address.
  port_ = bindHttpServer(*server_, host, port);
  if (port_ <= 0) {
    // Dropping the server leaves nothing for stop to do after a failed start.
    server_.reset();
    return "account server: cannot listen on " + host + ":" + std::to_string(port) + " (is the port taken?)";
  }
  thread_ = runHttpServer(*server_);
  return "";
}

// The server must stop before the join, or the join would wait for good, and it is destroyed only
// when its thread has ended. A second call finds nothing left and does nothing.
void AccountServer::stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

std::vector<std::string> AccountServer::queries() const {
  std::lock_guard lock(queriesMutex_);
  return queries_;
}

std::string AccountServer::answer(const std::string& args) {
  const auto parts = splitBars(args);
  Json::Value reply;
  // Held until the reply is complete, so the account's result and the server list come from the
  // same state.
  std::lock_guard lock(world_.mutex());
  if (parts.size() != 4 || (parts[0] != "login" && parts[0] != "register")) {
    log_("account: a query that is not an account text");
    reply["code"] = World::kBadRequest;
    return GameReplies::compact(reply);
  }
  const std::string& account = parts[1];
  std::string token;
  const int code = parts[0] == "register" ? world_.registerAccount(account, parts[2], token)
                                          : world_.login(account, parts[2], token);
  log_("account: " + parts[0] + " of " + account + " answered " + std::to_string(code));
  reply["code"] = code;
  // A refusal carries its code alone, without addresses, servers or a token.
  if (code != World::kOk) return GameReplies::compact(reply);
  reply["clver"] = clientVersion_.load();
  reply["apk_url"] = "http://" + host_ + "/client/korve.apk";
  reply["sns_url"] = "http://" + host_ + "/share";
  reply["pay_url"] = "http://" + host_ + ":" + std::to_string(port_) + "/pay";
  reply["svrs"] = Json::arrayValue;
  for (const ServerEntry& entry : world_.servers()) {
    Json::Value row;
    row["id"] = entry.id;
    row["name"] = entry.name;
    row["state"] = entry.state;
    row["character"] = world_.role(account, entry.id) ? 1 : 0;
    row["ip"] = host_;
    // An entry with port 0 stands for the game server's own port, which is asked for at each reply
    // and not stored.
    row["port"] = entry.port != 0 ? entry.port : gamePort_();
    reply["svrs"].append(row);
  }
  reply["taken"] = token;
  return GameReplies::compact(reply);
}

}  // namespace sandbox
