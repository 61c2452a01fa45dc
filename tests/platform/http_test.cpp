/*
 * Runs the engine's HTTP client against a TestServer on this machine and checks statuses, bodies,
 * errors and ownership. Completions are run by the scheduler on the engine thread, so a test has
 * to pump it before a callback can fire. SetUp sets the routes before the server starts; TearDown
 * frees a held reply before it stops client and server.
 */
#include "platform/engine/http/http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>

#include "files_test_folder.h"
#include "http_test_server.h"
#include "platform/engine/files/files.h"

namespace engine {
namespace {

using testing::pumpUntil;
using testing::TestServer;

struct Owner : Object {};

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.routes().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("你好", "text/plain");
    });
    server_.routes().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("no such page", "text/plain");
    });
    server_.routes().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      // Holds the reply until the test lets it go, so that the client's time limit is what ends the wait.
      std::unique_lock lock(mutex_);
      // The condition is checked before waiting, so a release that came earlier is not missed.
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
      response.set_content("late", "text/plain");
    });
    server_.start();
  }
  void TearDown() override {
    {
      const std::lock_guard lock(mutex_);
      // Set under the lock and before the stops below: a handler still waiting in /slow would
      // otherwise hold up the server's end for up to ten seconds.
      release_ = true;
    }
    released_.notify_all();
    http().shutdown();
    server_.stop();
  }

  // One GET through the engine's client, waited for on the engine thread.
  HttpResponse get(HttpRequest request) {
    std::optional<HttpResponse> result;
    const auto caller = std::this_thread::get_id();
    std::thread::id completedOn;
    http().get(nullptr, std::move(request), [&](const HttpResponse& response) {
      completedOn = std::this_thread::get_id();
      result = response;
    });
    EXPECT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(completedOn, caller);
    // When the wait runs out, the failed expectation above is recorded and an empty response lets
    // the test go on.
    return result.value_or(HttpResponse());
  }

  TestServer server_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

TEST_F(HttpTest, CompletesOnTheEngineThreadWithStatusAndBody) {
  const HttpResponse hello = get({server_.url("/hello")});
  EXPECT_EQ(hello.status, 200);
  EXPECT_EQ(hello.body, "你好");
  EXPECT_TRUE(hello.error.empty());
  EXPECT_TRUE(hello.ok());

  const HttpResponse missing = get({server_.url("/missing")});
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "no such page");
  EXPECT_FALSE(missing.ok());
}

TEST_F(HttpTest, FailuresComeBackAsErrors) {
  const HttpResponse slow = get({server_.url("/slow"), 2, 0.3});
  EXPECT_FALSE(slow.error.empty());
  EXPECT_FALSE(slow.ok());

  TestServer closed;
  closed.start();
  const std::string url = closed.url("/hello");
  // The port was just in use and now has no listener, so the connection is refused and no status
  // arrives.
  closed.stop();
  const HttpResponse refused = get({url, 2, 5});
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(refused.error.empty());

  // Only web addresses are fetched.
  const HttpResponse local = get({"file:///etc/hostname"});
  EXPECT_FALSE(local.error.empty());
  EXPECT_TRUE(local.body.empty());
}

TEST_F(HttpTest, NoCompletionAfterItsOwnerHasGoneOrACancel) {
  int calls = 0;
  Ref<Owner> owner = makeRef<Owner>();
  const auto orphaned = http().get(owner, {server_.url("/hello")}, [&](const HttpResponse&) { ++calls; });
  // Completions run only when this thread pumps the scheduler, so none can come before the owner
  // is dropped and the second request is cancelled.
  owner = nullptr;
  const auto cancelled = http().get(nullptr, {server_.url("/hello")}, [&](const HttpResponse&) { ++calls; });
  cancelled->cancel();
  const Ref<Owner> living = makeRef<Owner>();
  // Ten instead of one tells the callbacks apart: a total of 11 or 12 would mean that a dropped
  // one ran as well.
  const auto kept = http().get(living, {server_.url("/hello")}, [&](const HttpResponse&) { calls += 10; });

  ASSERT_TRUE(pumpUntil([&] { return orphaned->isFinished() && kept->isFinished() && calls == 10; }));
  // Whatever was posted has run by now.
  scheduler().update(0);
  EXPECT_EQ(calls, 10);
}

TEST_F(HttpTest, ABodyCanGoToAFile) {
  const testing::TestFolder folder;
  // fetch returns the response itself, with no pumping. Given a path, it puts the body there and
  // leaves body empty.
  const HttpResponse saved = fetch({server_.url("/hello"), 2, 5, folder / "page"});
  EXPECT_TRUE(saved.ok());
  EXPECT_TRUE(saved.body.empty());
  EXPECT_EQ(readFile(folder / "page"), "你好");

  const HttpResponse unwritable = fetch({server_.url("/hello"), 2, 5, folder / "no/such/folder/page"});
  EXPECT_TRUE(unwritable.fileFailed);
  EXPECT_FALSE(unwritable.ok());
}

}  // namespace
}  // namespace engine
