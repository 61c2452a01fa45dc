#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "net/socket_client.h"
#include "sandbox_json.h"
#include "support/sandbox_servers.h"

namespace korve::test {
namespace {

/// What the game's socket client hands on, collected from its threads.
class Inbox {
 public:
  SocketClient::Sink sink() {
    return [this](int id, std::string text) {
      std::lock_guard lock(mutex_);
      messages_.emplace_back(id, std::move(text));
      changed_.notify_all();
    };
  }
  /// The text of the first message of the id, waiting for it a few seconds; "" when none comes.
  std::string waitFor(int id) {
    std::unique_lock lock(mutex_);
    std::string text;
    changed_.wait_for(lock, 5s, [&] {
      for (const auto& [seen, body] : messages_)
        if (seen == id) return text = body, true;
      return false;
    });
    return text;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<int, std::string>> messages_;
};

TEST(SandboxLink, TheGamesSocketClientSignsInAndLoadsTheRole) {
  SandboxServers servers;
  const std::string token = parsed(servers.auth("login", "demo01", "demo01"))["taken"].asString();
  Inbox inbox;
  SocketClient::Hooks hooks;
  hooks.sink = inbox.sink();
  SocketClient client("127.0.0.1", servers.gamePort(), hooks);
  const std::string enter = "{\"taken\":\"" + token + "\",\"svrId\":7}";
  ASSERT_TRUE(client.sendMessage(enter.c_str(), 101));
  ASSERT_TRUE(client.sendMessage("{}", 103));
  EXPECT_EQ(parsed(inbox.waitFor(101))["code"].asInt(), 200);
  EXPECT_EQ(parsed(inbox.waitFor(103))["data"]["nickname"].asString(), "老兵");
  EXPECT_EQ(servers.receivedIds(), (std::vector<int>{101, 103}));
  EXPECT_EQ(servers.received()[0].body, enter);

  // A frame with a bad magic breaks the link on the client's side.
  servers.sendBadMagic();
  EXPECT_EQ(inbox.waitFor(20005), "连接异常中断");
}

}  // namespace
}  // namespace korve::test
