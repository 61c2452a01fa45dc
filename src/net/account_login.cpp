#include "net/account_login.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <optional>
#include <utility>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/codec.h"
#include "net/network_mgr.h"
#include "platform/engine/files/json.h"
#include "platform/engine/http/http.h"

namespace {

/// The code that stands for a missing or unusable answer.
constexpr int kNoAnswer = 3;

struct Endpoint {
  std::string host = "127.0.0.1";
  std::string port = "5005";
  double connectSeconds = 15;
  double readSeconds = 60;
};

Endpoint& endpoint() {
  static Endpoint instance;
  return instance;
}

}  // namespace

void KvAccountServer::set(std::string host, std::string port) {
  endpoint().host = std::move(host);
  endpoint().port = std::move(port);
}

void KvAccountServer::setTimeouts(double connectSeconds, double readSeconds) {
  endpoint().connectSeconds = connectSeconds;
  endpoint().readSeconds = readSeconds;
}

const std::string& KvAccountServer::host() { return endpoint().host; }

const std::string& KvAccountServer::port() { return endpoint().port; }

std::string KvAccountServer::args(const std::string& action, const std::string& account, const std::string& password) {
  return nd_encipher(fmt::sprintf("%s|%s|%s|%d", action, account, password, kClientVersion));
}

std::string KvAccountServer::address(const std::string& args) {
  // The enciphered text goes in as it is, without percent-encoding, as the account server reads it; its Base64
  // padding ("=") stays too, so the server must take the query's raw text rather than a parsed parameter.
  return fmt::sprintf("http://%s:%s/auth?args=%s", host(), port(), args);
}

namespace {

void sendSignIn(KvNetworkMgr& manager, std::unique_ptr<engine::Http>& http, const char* action,
                const std::string& account, const std::string& password) {
  if (!http) http = std::make_unique<engine::Http>();
  engine::HttpRequest request;
  request.url = KvAccountServer::address(KvAccountServer::args(action, account, password));
  request.connectTimeout = endpoint().connectSeconds;
  request.timeout = endpoint().connectSeconds + endpoint().readSeconds;
  http->get(&manager, std::move(request), [&manager](const engine::HttpResponse& response) {
    manager.httpRequestFinishedCallBack(nullptr, response);
  });
}

}  // namespace

void KvNetworkMgr::userLogin(std::string account, std::string password) {
  sendSignIn(*this, http_, "login", account, password);
}

void KvNetworkMgr::userRegister(std::string account, std::string password) {
  sendSignIn(*this, http_, "register", account, password);
}

void KvNetworkMgr::httpRequestFinishedCallBack(engine::Node*, const engine::HttpResponse& response) {
  // A copy: the callee may set another callback while it runs.
  const LoginResult report = loginResultCallback;
  const auto finish = [&report](bool ok, int code, int version) {
    if (report) report(ok, code, version);
  };
  if (!response.ok()) return finish(false, kNoAnswer, kClientVersion);

  const std::string body(response.body.c_str());  // up to the first zero byte
  std::string text = nd_decipher(body);
  KvDataMgr* data = KvDataMgr::getInstance();
  data->setMessageDataByID(msg::LoginReply, text);

  // An answer that does not parse still ends the sign-in, as a missing answer, so the screen does not wait for ever.
  const std::optional<engine::JsonView> answer = engine::JsonView::parse(text);
  if (!answer) return finish(false, kNoAnswer, kClientVersion);

  const int code = (*answer)["code"].asInt();
  if (code != 200) return finish(false, code, kClientVersion);
  const int clientVersion = (*answer)["clver"].asInt();
  const auto present = [&answer](const char* key) { return answer->has(key) && !(*answer)[key].isNull(); };
  if (present("apk_url")) data->setApkURL((*answer)["apk_url"].asString());
  if (present("sns_url")) data->setShareURL((*answer)["sns_url"].asString());
  if (present("pay_url")) data->setPayURL((*answer)["pay_url"].asString());
  finish(true, 200, clientVersion);
}
