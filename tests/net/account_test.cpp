/*
 * Signs in against a local HTTP server and checks both directions: the enciphered query the client
 * sends, and the outcome, stored reply and addresses it derives from the answer. The server's
 * handler does not run on the test's thread, so the answer to give, the queries received and the
 * log lines share one mutex. A test sets the answer with answerWith, calls signIn, which pumps the
 * engine until the login callback has filled the outcome, and then compares KvDataMgr and the
 * recorded queries with what it expects.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/account_login.h"
#include "net/codec.h"
#include "net/network_mgr.h"
#include "platform/engine/core/log.h"
#include "platform/http_test_server.h"

namespace korve::test {
namespace {

using Outcome = std::tuple<bool, int, int>;

/// An account server on a free port that answers each sign-in with what the test sets, and the client's outcome.
class AccountLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    KvDataMgr::destroyInstance();
    // The sink captures the fixture, so TearDown must replace it before the fixture is destroyed.
    engine::setLogSink([this](engine::LogLevel, std::string_view line) {
      const std::lock_guard lock(mutex_);
      logged_.emplace_back(line);
    });
    server_.routes().Get("/auth", [this](const httplib::Request& request, httplib::Response& response) {
      Answer answer;
      {
        const std::lock_guard lock(mutex_);
        // As sent: the parsed parameter would lose the codec's trailing "=" signs.
        const std::string& target = request.target;
        // Takes everything behind "args=", which is five characters long: "/auth?args=F5X=" is
        // recorded as "F5X=". A request without it is recorded as an empty string, so the number
        // of requests still shows.
        const std::size_t args = target.find("args=");
        received_.push_back(args == std::string::npos ? std::string() : target.substr(args + 5));
        answer = answer_;
      }
      // Sleeps after the lock is released; otherwise received() and logged() would block for the
      // whole delay.
      if (answer.delay.count() > 0) std::this_thread::sleep_for(answer.delay);
      response.status = answer.status;
      response.set_content(answer.body, "text/plain");
    });
    server_.start();
    // The port is read after start(), since the server picks a free one.
    KvAccountServer::set("127.0.0.1", std::to_string(server_.port()));
    KvAccountServer::setTimeouts(15, 60);
    manager()->loginResultCallback = [this](bool ok, int code, int version) { outcome_ = Outcome{ok, code, version}; };
  }
  void TearDown() override {
    manager()->loginResultCallback = nullptr;
    KvAccountServer::set("127.0.0.1", "5005");
    KvAccountServer::setTimeouts(15, 60);
    server_.stop();
    engine::setLogSink({});
    KvDataMgr::destroyInstance();
  }

  static KvNetworkMgr* manager() { return KvNetworkMgr::getInstance(); }
  static KvDataMgr* data() { return KvDataMgr::getInstance(); }

  Outcome signIn() {
    // Drops the previous result first, or the wait below would end at once with the outcome of an
    // earlier sign-in. If no callback comes, the expectation fails and the returned Outcome{} is
    // {false, 0, 0}, which no test here expects.
    outcome_.reset();
    manager()->userLogin("tester01", "secret99");
    EXPECT_TRUE(engine::testing::pumpUntil([this] { return outcome_.has_value(); }));
    return outcome_.value_or(Outcome{});
  }
  std::vector<std::string> received() {
    const std::lock_guard lock(mutex_);
    return received_;
  }
  std::vector<std::string> logged() {
    const std::lock_guard lock(mutex_);
    return logged_;
  }

  /// What the server answers from now on.
  struct Answer {
    std::string body;
    int status = 200;
    std::chrono::milliseconds delay{0};
  };
  void answerWith(std::string body, int status = 200, std::chrono::milliseconds delay = {}) {
    const std::lock_guard lock(mutex_);
    answer_ = {std::move(body), status, delay};
  }

  engine::testing::TestServer server_;
  std::mutex mutex_;
  std::vector<std::string> received_;
  std::vector<std::string> logged_;
  Answer answer_;
  // Empty until loginResultCallback has fired, which is what the waits test for.
  std::optional<Outcome> outcome_;
};

TEST_F(AccountLogin, TheQueryCarriesTheEncipheredActionAccountPasswordAndVersion) {
  answerWith(nd_encipher(R"({"code":200,"clver":4})"));
  signIn();
  // signIn() covers only userLogin, so the registration repeats its reset and wait by hand.
  outcome_.reset();
  manager()->userRegister("tester01", "secret99");
  ASSERT_TRUE(engine::testing::pumpUntil([this] { return outcome_.has_value(); }));

  const std::vector<std::string> args = received();
  // Stops the test on a wrong count, because args[0] and args[1] are read next.
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(nd_decipher(args[0]), "login|tester01|secret99|4");
  EXPECT_EQ(nd_decipher(args[1]), "register|tester01|secret99|4");
  EXPECT_EQ(args[0], KvAccountServer::args("login", "tester01", "secret99")) << "the same text every time";
  // The enciphered argument counts as a secret too, since nd_decipher turns it straight back into
  // the password.
  for (const std::string& line : logged()) {
    EXPECT_EQ(line.find("secret99"), std::string::npos) << line;
    EXPECT_EQ(line.find(args[0]), std::string::npos) << line;
    EXPECT_EQ(line.find("/auth"), std::string::npos) << line;
  }
}

TEST_F(AccountLogin, EachAnswerEndsInOneOutcomeAndIsStored) {
  struct Case {
    const char* name;
    int status;
    std::string answer;
    Outcome outcome;
    std::string stored;
  };
  const std::string accepted =
      R"({"code":200,"clver":5,"apk_url":"http://a/new.apk","sns_url":"http://a/share","pay_url":null,)"
      R"("svrs":[{"id":7,"name":"一区","state":1,"character":0,"ip":"127.0.0.1","port":9000}],"taken":"tk"})";
  // An accepted answer reports the server's version (5); the others report the client's own (4). A
  // refusal passes on the server's code 301, while an answer that cannot be used gives code 3. The
  // deciphered text is stored even when it is not JSON, but the body of an HTTP 500 is not,
  // although it would read as code 200.
  const Case cases[] = {
      {"accepted, newer client", 200, nd_encipher(accepted), {true, 200, 5}, accepted},
      {"refused", 200, nd_encipher(R"({"code":301})"), {false, 301, 4}, R"({"code":301})"},
      {"not JSON", 200, nd_encipher("<html>busy</html>"), {false, 3, 4}, "<html>busy</html>"},
      {"HTTP failure", 500, nd_encipher(R"({"code":200,"clver":4})"), {false, 3, 4}, "unchanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeds known values before each case, so that a reply or address left alone can be told from
    // one written by the case before.
    data()->setMessageDataByID(msg::LoginReply, "unchanged");
    data()->setApkURL("http://old/apk");
    data()->setPayURL("http://old/pay");
    answerWith(c.answer, c.status);
    EXPECT_EQ(signIn(), c.outcome);
    EXPECT_EQ(data()->getMessageDataByID(msg::LoginReply), c.stored);
    const bool accepted = std::get<0>(c.outcome);
    EXPECT_EQ(data()->getApkURL(), accepted ? "http://a/new.apk" : "http://old/apk");
    EXPECT_EQ(data()->getPayURL(), "http://old/pay") << "a null address keeps the last one";
  }
}

TEST_F(AccountLogin, NoAnswerInTimeOrNoServerIsAMissingAnswer) {
  // The server's delay of 1500 ms has to outlast the timeouts set here, so the valid answer comes
  // too late to count.
  KvAccountServer::setTimeouts(1, 0.2);
  answerWith(nd_encipher(R"({"code":200,"clver":4})"), 200, std::chrono::milliseconds(1500));
  EXPECT_EQ(signIn(), (Outcome{false, 3, 4}));

  // The client still points at the port of the stopped server, so this sign-in fails to connect
  // instead of waiting for a late answer.
  server_.stop();
  EXPECT_EQ(signIn(), (Outcome{false, 3, 4}));
}

}  // namespace
}  // namespace korve::test
