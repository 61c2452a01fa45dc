/*
 * Runs the splash layer against a local HTTP server that offers a version and a package. The
 * update works on its own thread while the intro runs on simulated frames, so secondsUntil lets
 * both move on and reports simulated time. The start button has to wait for both; a download, a
 * server with nothing new and an unreachable one are each followed to that point. A package that
 * climbs out of its folder and the touches that may open the login complete the set.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/application_facade.h"
#include "app/scenes/login_ui.h"
#include "app/scenes/splash.h"
#include "app_fixture.h"
#include "platform/engine/files/files.h"
#include "platform/http_test_server.h"
#include "ui/popups_shots.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace korve::test {
namespace {

using engine::testing::TestServer;

/// The packed intro: five steps after a fade of one second.
constexpr float kIntroSeconds = 3.25f;

/// A zip archive of the given entries, as bytes.
std::string zipOf(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::string path = folder + "made.zip";
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(zip, nullptr);
  // The entries are bound by reference because libzip does not copy the buffers; it reads them in
  // zip_close, so the bytes must live until then. The 0 passed with them leaves freeing to their
  // owner.
  for (const auto& [name, bytes] : entries) {
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    EXPECT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8), 0) << name;
  }
  EXPECT_EQ(zip_close(zip), 0);
  std::string bytes = engine::files().read(path).value_or("");
  std::filesystem::remove(path);
  return bytes;
}

/// The splash against a static server whose version file and package the test chooses.
class Splash : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    KvApplicationFacade::getInstance();
  }
  void TearDown() override {
    // Stopped before the members go: the handlers run on the server's threads and read version_
    // and package_, which are destroyed ahead of server_.
    server_.stop();
    KvResourceServer::set("127.0.0.1", 1212);
    AppTest::TearDown();
  }

  void serve(std::string version, std::string package = {}) {
    version_ = std::move(version);
    package_ = std::move(package);
    // The handler reads version_ when a request comes, so a test can change the answer after the
    // server has started.
    server_.routes().Get("/static/version", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(version_, "text/plain");
    });
    server_.routes().Get("/static/package.zip", [this](const httplib::Request&, httplib::Response& response) {
      ++downloads_;
      response.set_content(package_, "application/zip");
    });
    server_.start();
    KvResourceServer::set("127.0.0.1", server_.port());
  }

  /// Nothing listens there: the check fails at once.
  void serveNothing() { KvResourceServer::set("127.0.0.1", 1); }

  KvLayerSplash* open() {
    driver_.show(KvSceneSplash::scene());
    return dynamic_cast<KvLayerSplash*>(driver_.scene()->getChildren().front());
  }

  /// Steps in real time too, since the update works on its own thread; the simulated seconds it took, or -1.
  float secondsUntil(const std::function<bool()>& done, float limit = 20) {
    // With the limit of 20 that is 1200 frames. A button shown at frame 195 gives 195 / 60 = 3.25;
    // a timeout gives -1, which fails a check for at least 0 as well.
    for (int frame = 0; frame < limit * 60; ++frame) {
      if (done()) return frame / 60.0f;
      driver_.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
  }

  TestServer server_;
  std::string version_;
  std::string package_;
  // Atomic because the server's thread counts while the test reads.
  std::atomic<int> downloads_ = 0;
};

TEST_F(Splash, ANewerVersionIsDownloadedAndTheStartButtonWaitsForTheIntro) {
  serve("6", zipOf(driver_.writablePath(), {{"probe.dat", "fresh"}}));
  KvLayerSplash* splash = open();
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(splash->getStartButton()->isVisible());
  EXPECT_EQ(splash->getProgressText()->getText(), "0%");

  const float shown = secondsUntil([&] { return splash->getStartButton()->isVisible(); });
  // The 0.02 allows for one frame of 1 / 60, about 0.017 seconds.
  ASSERT_GE(shown, kIntroSeconds - 0.02f);
  EXPECT_EQ(downloads_, 1);
  EXPECT_FALSE(splash->getProgressBar()->isVisible()) << "the bar goes once the update has succeeded";
  EXPECT_FLOAT_EQ(splash->getProgressFill()->getScaleX(), 1.0f);
  EXPECT_EQ(engine::files().read("probe.dat").value_or(""), "fresh");
  EXPECT_EQ(engine::ResourceUpdate::installedVersion(driver_.writablePath()), "6");
  saveShot(driver_, "splash");

  // The next run finds nothing new, downloads nothing, and still reads the unpacked files.
  KvLayerSplash* again = open();
  EXPECT_GE(secondsUntil([&] { return again->getStartButton()->isVisible(); }), kIntroSeconds - 0.02f);
  EXPECT_EQ(downloads_, 1);
  EXPECT_FALSE(again->getProgressBar()->isVisible());
  EXPECT_EQ(engine::files().read("probe.dat").value_or(""), "fresh");
}

TEST_F(Splash, VersionsThatAreNotNewerStillLeadToTheStartButton) {
  struct Case {
    const char* version;
    bool serverUp;
  };
  for (const Case& c : {Case{"4", true}, Case{"3", true}, Case{"", false}}) {
    SCOPED_TRACE(c.version);
    // The server starts once, in the first case; the second finds its port set and changes only
    // version_. The unreachable case comes last, since it points the client away from the server.
    if (c.serverUp && !server_.port()) serve(c.version);
    version_ = c.version;
    if (!c.serverUp) serveNothing();
    KvLayerSplash* splash = open();
    const float shown = secondsUntil([&] { return splash->getStartButton()->isVisible(); });
    EXPECT_GE(shown, kIntroSeconds - 0.02f);
    // A failed or needless check must not hold the button back for long after the intro.
    EXPECT_LE(shown, kIntroSeconds + 1.0f);
    EXPECT_FALSE(splash->getProgressBar()->isVisible());
    EXPECT_EQ(downloads_, 0);
  }
}

TEST_F(Splash, APackageThatWouldWriteOutsideTheFolderFailsTheUnpacking) {
  serve("5", zipOf(driver_.writablePath(), {{"../outside.dat", "bad"}}));
  KvLayerSplash* splash = open();
  ASSERT_GE(secondsUntil([&] { return splash->isUpdateFinished(); }), 0);
  EXPECT_EQ(splash->getProgressText()->getText(), text("str_new_res_uncompress_err", "Fail to uncompress!"));
  EXPECT_TRUE(splash->getProgressText()->isVisible()) << "the error stays on screen";
  EXPECT_TRUE(engine::ResourceUpdate::installedVersion(driver_.writablePath()).empty());
  // The folder ends in a slash, so the first parent_path only strips that and the second goes up:
  // "a/b/" gives "a/b", then "a", where "../outside.dat" would land.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(driver_.writablePath()).parent_path().parent_path() /
                                       "outside.dat"));
}

TEST_F(Splash, OnlyAPressThatBeganOnTheShownButtonStartsTheLogin) {
  serveNothing();
  KvLayerSplash* splash = open();
  engine::Sprite* button = splash->getStartButton();
  const engine::Vec2 centre = Driver::centreOf(*button);
  // Pressed while hidden, let go once shown: nothing.
  engine::stage().touchDown(1, centre);
  ASSERT_GE(secondsUntil([&] { return button->isVisible(); }), 0);
  engine::stage().touchUp(1, centre);
  // 90 frames are 1.5 seconds, time for a login that was wrongly started to appear.
  driver_.step(90);
  EXPECT_EQ(engine::runningScene()->getChildByTag(KvLoginUI::TAG), nullptr);
  // Pressed on it and let go outside: nothing.
  driver_.drag(centre, {centre.x, centre.y + 400});
  driver_.step(90);
  EXPECT_EQ(engine::runningScene()->getChildByTag(KvLoginUI::TAG), nullptr);

  driver_.tap(centre);
  EXPECT_EQ(driver_.sounds().back(), KvSound::getInstance()->sfxFile(KvSound::SfxButton06));
  ASSERT_TRUE(driver_.stepUntil([] { return engine::runningScene()->getChildByTag(KvLoginUI::TAG) != nullptr; }));
}

}  // namespace
}  // namespace korve::test
