/*
 * Tests the sandbox's account and resource servers through their replies, and the errors that
 * starting a sandbox can return. The tests build their own sandboxes, so accounts, versions and
 * ports set in one do not reach the next. Requests go through the helper's auth and fetch calls,
 * while settings are changed directly on the running server objects and must show in the next
 * reply.
 */
#include <gtest/gtest.h>

#include "sandbox_json.h"
#include "support/sandbox_servers.h"

namespace korve::test {
namespace {

TEST(SandboxAccounts, AnswersEachActionWithItsCode) {
  SandboxServers servers;
  ASSERT_TRUE(servers.running());
  struct Case {
    const char* action;
    const char* account;
    const char* password;
    int code;
  };
  // In order: the second registration of a name is refused, and a login needs the registered password.
  const Case cases[] = {
      {"register", "tester01", "secret99", 200}, {"register", "tester01", "other", 409},
      {"login", "tester01", "secret99", 200},    {"login", "tester01", "wrong", 401},
      {"login", "nobody", "secret99", 404},      {"login", "demo01", "demo01", 200},
      {"register", "", "secret99", 400},         {"fly", "tester01", "secret99", 400},
  };
  // The rows run against one sandbox and build on each other: tester01 has to be registered by the
  // first row before the 409, the good login and the 401 can come about.
  for (const Case& c : cases) {
    const Json::Value answer = parsed(servers.auth(c.action, c.account, c.password));
    EXPECT_EQ(answer["code"].asInt(), c.code) << c.action << " " << c.account << " " << c.password;
  }
  const auto queries = servers.servers().accounts().queries();
  // Refused requests are recorded as well, so there is one query for each row, in the order sent.
  ASSERT_EQ(queries.size(), std::size(cases));
  EXPECT_EQ(queries[0], "register|tester01|secret99|4");
}

TEST(SandboxAccounts, ASuccessListsTheGameServerAndWhereTheAccountPlays) {
  SandboxServers servers;
  const Json::Value fresh = parsed(servers.auth("register", "tester01", "secret99"));
  const Json::Value veteran = parsed(servers.auth("login", "demo01", "demo01"));
  // A new account and an existing one get the same server list. They differ in the character
  // field, 0 against 1 for server 7, and in their tokens.
  for (const Json::Value* answer : {&fresh, &veteran}) {
    EXPECT_EQ((*answer)["clver"].asInt(), 4);
    EXPECT_TRUE((*answer)["taken"].isString());
    EXPECT_TRUE((*answer)["apk_url"].isString());
    ASSERT_EQ((*answer)["svrs"].size(), 2u);
    for (const Json::Value& row : (*answer)["svrs"]) {
      EXPECT_EQ(row["ip"].asString(), "127.0.0.1");
      EXPECT_EQ(row["port"].asInt(), servers.gamePort());
      EXPECT_TRUE(row["name"].isString());
    }
  }
  EXPECT_EQ(fresh["svrs"][1]["id"].asInt(), 7);
  EXPECT_EQ(fresh["svrs"][1]["character"].asInt(), 0);
  EXPECT_EQ(veteran["svrs"][1]["character"].asInt(), 1);
  EXPECT_NE(fresh["taken"], veteran["taken"]);

  // A test may list a server that does not answer, and ask the client to update.
  {
    // The world is shared with the running servers, so the row is added under its mutex. The scope
    // ends before the next login, because holding the lock across a request could leave the server
    // waiting for the test and the test for the server.
    std::lock_guard lock(servers.world().mutex());
    // The last value is the port reported for this row, where the other rows carry the running
    // game server's port.
    servers.world().servers().push_back({9, "维护中", 2, 1});
  }
  servers.servers().accounts().setClientVersion(5);
  const Json::Value later = parsed(servers.auth("login", "demo01", "demo01"));
  EXPECT_EQ(later["clver"].asInt(), 5);
  ASSERT_EQ(later["svrs"].size(), 3u);
  EXPECT_EQ(later["svrs"][2]["port"].asInt(), 1);
  EXPECT_EQ(later["svrs"][2]["character"].asInt(), 0);

  // The log names accounts and codes, never a password or a token.
  for (const std::string& line : servers.log()) {
    EXPECT_EQ(line.find("secret99"), std::string::npos) << line;
    EXPECT_EQ(line.find(fresh["taken"].asString()), std::string::npos) << line;
  }
}

TEST(SandboxAccounts, TheSameSeedGivesTheSameTokens) {
  // Each sandbox answers exactly one login, so the tokens are compared at the same point of their
  // sequences: 42 against 42 must agree, 42 against 43 must differ.
  SandboxServers first(42), second(42), other(43);
  const auto token = [](SandboxServers& servers) {
    return parsed(servers.auth("login", "demo01", "demo01"))["taken"].asString();
  };
  const std::string expected = token(first);
  EXPECT_EQ(token(second), expected);
  EXPECT_NE(token(other), expected);
}

TEST(SandboxResources, ServesTheVersionAndARealPackage) {
  SandboxServers servers;
  EXPECT_EQ(servers.fetch("/static/version"), "4");
  servers.servers().resources().setVersion("6");
  EXPECT_EQ(servers.fetch("/static/version"), "6");

  const std::string package = servers.fetch("/static/package.zip");
  // The end record of a ZIP archive without a comment is 22 bytes long, so nothing shorter can be
  // an archive.
  ASSERT_GE(package.size(), 22u);
  EXPECT_EQ(package.substr(0, 4), std::string("PK\x03\x04", 4));
  // ZIP headers store entry names as plain text even when the contents are compressed, so a search
  // of the raw bytes finds the name.
  EXPECT_NE(package.find("sandbox/update_note.plist"), std::string::npos);
  // The archive ends with its central directory's end record.
  EXPECT_NE(package.rfind(std::string("PK\x05\x06", 4)), std::string::npos);

  int status = 0;
  servers.fetch("/static/other.zip", &status);
  EXPECT_EQ(status, 404);
}

TEST(SandboxStart, ATakenPortIsAClearError) {
  SandboxServers first;
  ASSERT_TRUE(first.running());
  struct Case {
    // A pointer to a member lets one loop occupy any of the three ports in turn.
    int sandbox::Sandbox::Options::*port;
    int taken;
    const char* server;
  };
  const Case cases[] = {
      {&sandbox::Sandbox::Options::gamePort, first.gamePort(), "game server"},
      {&sandbox::Sandbox::Options::accountPort, first.accountPort(), "account server"},
      {&sandbox::Sandbox::Options::resourcePort, first.resourcePort(), "static server"},
  };
  for (const Case& c : cases) {
    sandbox::Sandbox::Options options;
    // Port 0 asks the system for a free port. With the other two left at 0, the one taken port is
    // the cause of the failure, and the error has to name that server and that port.
    options.accountPort = options.resourcePort = options.gamePort = 0;
    options.packageFolder = KORVE_SANDBOX_PACKAGE_DIR;
    options.*c.port = c.taken;
    sandbox::Sandbox second(options);
    const std::string error = second.start();
    EXPECT_NE(error.find(c.server), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(c.taken)), std::string::npos) << error;
  }
  // The first sandbox still answers.
  EXPECT_EQ(first.fetch("/static/version"), "4");
}

TEST(SandboxStart, AMissingPackageFolderIsAnError) {
  sandbox::Sandbox::Options options;
  // Free ports leave the missing folder as the reason for start to fail.
  options.accountPort = options.resourcePort = options.gamePort = 0;
  options.packageFolder = "/nonexistent/package";
  sandbox::Sandbox servers(options);
  EXPECT_NE(servers.start().find("package folder"), std::string::npos);
}

}  // namespace
}  // namespace korve::test
