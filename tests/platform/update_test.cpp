/*
 * Runs the resource updater against a local HTTP server that offers a version text and a zip
 * package. Each test sets what the server hands out, lets a manager check and update, and compares
 * the callbacks received, the files on disk and what file lookups return. A packaged folder stands
 * beside the update folder, so a lookup shows which of the two wins. The outcome of an update
 * arrives later, so tests pump until a callback has come.
 */
#include "platform/engine/update/resource_update.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "files_test_folder.h"
#include "http_test_server.h"
#include "platform/engine/files/cipher.h"
#include "platform/engine/files/files.h"

namespace engine {
namespace {

using testing::pumpUntil;
using testing::TestFolder;
using testing::TestServer;

using Entries = std::vector<std::pair<std::string, std::string>>;

// Works on its own copy, in place, so the result is as long as the input.
std::string enciphered(std::string bytes) {
  cipher::encipher({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()}, cipher::resourceKey());
  return bytes;
}

// A zip archive of the given entries, as bytes.
std::string archiveOf(const TestFolder& folder, const Entries& entries) {
  const std::string path = folder / "made.zip";
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(zip, nullptr);
  for (const auto& [name, bytes] : entries) {
    // The last argument 0 leaves the buffer with the caller. libzip reads it when the archive is
    // closed, so the entries must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    EXPECT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8), 0) << name;
  }
  // The archive is written to disk here and not before, which is why the file is read back
  // afterwards.
  EXPECT_EQ(zip_close(zip), 0);
  std::string archive = readFile(path).value_or("");
  std::filesystem::remove(path);
  return archive;
}

// The members are public because the failure cases arrange things through lambdas that take an
// `UpdateTest&`; protected members could not be reached that way from a derived test.
class UpdateTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The handlers look at the members when a request comes in, so a test may still change the
    // version or the package after the server has started.
    server_.routes().Get("/static/version", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(version_, "text/plain");
    });
    server_.routes().Get("/static/package.zip", [this](const httplib::Request&, httplib::Response& response) {
      // An empty package counts as no package, which gives the test of network failures its
      // missing file.
      if (package_.empty()) {
        response.status = 404;
        return;
      }
      response.set_content(package_, "application/zip");
    });
    server_.start();
    folder_.write("packaged/hero.plist", "packaged hero");
    folder_.write("packaged/keep.plist", "packaged keep");
    files().setSearchPaths({"packaged"});
  }

  Ref<ResourceUpdate> manager() {
    Ref<ResourceUpdate> update =
        makeRef<ResourceUpdate>(server_.url("/static/package.zip"), server_.url("/static/version"), storage_);
    update->setErrorCallback([this](UpdateError error) { errors_.push_back(error); });
    update->setProgressCallback([this](int percent) { progress_.push_back(percent); });
    update->setSuccessCallback([this] { ++successes_; });
    return update;
  }

  // Checks, then updates when the check says so; waits for the outcome.
  void checkAndUpdate(ResourceUpdate& update, bool expected) {
    EXPECT_EQ(update.checkUpdate(), expected);
    if (!expected) return;
    update.update();
    // Any recorded outcome ends the wait, even an old one. A test that calls this repeatedly has
    // to clear `errors_` first, or it would go on before the new update has finished.
    ASSERT_TRUE(pumpUntil([&] { return successes_ + int(errors_.size()) > 0; }));
  }

  TestFolder folder_;
  // Made from `folder_`, which therefore has to be declared before it. It ends in a slash because
  // the tests append file names directly.
  std::string storage_ = folder_ / "user/";
  TestServer server_;
  std::string version_ = "6";
  std::string package_;
  std::vector<UpdateError> errors_;
  std::vector<int> progress_;
  int successes_ = 0;
};

TEST_F(UpdateTest, UnpacksANewPackageThatThenComesFirstAlsoInLaterRuns) {
  // A plain file, a directory entry and an enciphered file. The last must read as "picture"
  // further down, so the lookup has to undo the cipher.
  package_ = archiveOf(folder_, {{"hero.plist", "updated hero"}, {"ui/", ""}, {"ui/card.png", enciphered("picture")}});
  {
    const Ref<ResourceUpdate> update = manager();
    checkAndUpdate(*update, true);
    EXPECT_EQ(update->getVersion(), "6");
  }
  EXPECT_EQ(successes_, 1);
  EXPECT_TRUE(errors_.empty());
  ASSERT_FALSE(progress_.empty());
  EXPECT_EQ(progress_.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress_.begin(), progress_.end()));
  EXPECT_EQ(ResourceUpdate::installedVersion(storage_), "6");
  EXPECT_FALSE(std::filesystem::exists(storage_ + "package.zip"));
  EXPECT_EQ(files().read("hero.plist"), "updated hero");
  EXPECT_EQ(files().read("ui/card.png"), "picture");
  // This file is not in the package, so the lookup falls through to the packaged folder.
  EXPECT_EQ(files().read("keep.plist"), "packaged keep");

  // A later run: the search paths start afresh, the manager puts its folder first, and nothing new is offered.
  files().setSearchPaths({"packaged"});
  const Ref<ResourceUpdate> later = manager();
  EXPECT_EQ(files().read("hero.plist"), "updated hero");
  // The installed version equals the one on offer, and that is reported through the error callback
  // as well as by the answer.
  checkAndUpdate(*later, false);
  EXPECT_EQ(errors_, std::vector{UpdateError::NoNewVersion});
}

TEST_F(UpdateTest, APackageWithAnEntryLeavingItsFolderWritesNothing) {
  for (const std::string bad : {"../evil", "/tmp/evil", "ui/../../evil", "ui/.."}) {
    SCOPED_TRACE(bad);
    errors_.clear();
    // The harmless entry comes first on purpose. Its absence afterwards shows that one bad name
    // stops the whole package before anything is unpacked.
    package_ = archiveOf(folder_, {{"hero.plist", "updated hero"}, {bad, "payload"}});
    const Ref<ResourceUpdate> update = manager();
    checkAndUpdate(*update, true);
    EXPECT_EQ(errors_, std::vector{UpdateError::Unpacking});
    EXPECT_EQ(successes_, 0);
    // From `user/`, the name "../evil" would land here.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "evil"));
    EXPECT_FALSE(std::filesystem::exists(storage_ + "hero.plist"));
    // With no version recorded, the next round's check finds the same package new again.
    EXPECT_EQ(ResourceUpdate::installedVersion(storage_), "");
    EXPECT_EQ(files().read("hero.plist"), "packaged hero");
  }
}

TEST_F(UpdateTest, FailuresAreReportedByKind) {
  struct Case {
    const char* what;
    std::function<void(UpdateTest&)> arrange;
    UpdateError error;
  };
  const Case cases[] = {
      {"no package on the server", [](UpdateTest&) {}, UpdateError::Network},
      {"not an archive", [](UpdateTest& test) { test.package_ = "PK but not really"; }, UpdateError::Unpacking},
      {"the package file cannot be made",
       [](UpdateTest& test) {
         test.package_ = archiveOf(test.folder_, {{"a.plist", "a"}});
         // A directory already has the name that the download needs, so the file cannot be opened.
         // It stays in place, so this case has to be the last.
         std::filesystem::create_directories(test.storage_ + "package.zip");
       },
       UpdateError::CreatingFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors_.clear();
    package_.clear();
    c.arrange(*this);
    const Ref<ResourceUpdate> update = manager();
    checkAndUpdate(*update, true);
    EXPECT_EQ(errors_, std::vector{c.error});
    EXPECT_EQ(ResourceUpdate::installedVersion(storage_), "");
  }
  EXPECT_EQ(successes_, 0);
}

TEST_F(UpdateTest, AnUnreachableServerFailsTheCheck) {
  const std::string versionUrl = server_.url("/static/version");
  server_.stop();
  // Empty until the callback has run, which keeps "no answer yet" apart from the answer false. A
  // failed check gives both: the answer and the error.
  std::optional<bool> answer;
  const Ref<ResourceUpdate> update = manager();
  update->checkUpdateAsync([&](bool newer) { answer = newer; });
  ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
  EXPECT_FALSE(*answer);
  EXPECT_EQ(errors_, std::vector{UpdateError::Network});
}

TEST_F(UpdateTest, AsynchronousCheckAnswersOnTheEngineThread) {
  std::optional<bool> answer;
  const Ref<ResourceUpdate> update = manager();
  update->checkUpdateAsync([&](bool newer) { answer = newer; });
  ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
  EXPECT_TRUE(*answer);
  EXPECT_EQ(update->getVersion(), "6");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(UpdateTest, NoCallbackAfterTheManagerHasGone) {
  package_ = archiveOf(folder_, {{"hero.plist", "updated hero"}});
  {
    // The reference ends with the block, right after the update has been started, so whatever is
    // still under way has no manager to report to.
    const Ref<ResourceUpdate> update = manager();
    ASSERT_TRUE(update->checkUpdate());
    update->update();
  }
  // A few rounds with no time passing, to give a callback left in the queue its chance to show up.
  for (int frame = 0; frame < 5; ++frame) scheduler().update(0);
  EXPECT_EQ(successes_, 0);
  EXPECT_TRUE(errors_.empty());
}

// Dots count when they make up a whole part of the path, so "..a/b" passes and "a/.." does not,
// though it would not leave the folder. Backslashes separate parts too, as a leading one and
// "a\\..\\..\\b" show.
TEST(UpdateEntryNames, OnlyNamesInsideTheFolderAreSafe) {
  const std::pair<std::string_view, bool> cases[] = {
      {"a.png", true},   {"ui/a.png", true},      {"ui/", true},   {"..a/b", true},      {"a../b", true},
      {"", false},       {"..", false},           {"../a", false}, {"a/../../b", false}, {"a/..", false},
      {"/etc/x", false}, {"a\\..\\..\\b", false}, {"\\x", false},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(isSafeEntryName(name), safe) << name;
}

}  // namespace
}  // namespace engine
