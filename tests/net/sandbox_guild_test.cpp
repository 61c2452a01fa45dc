/*
 * Plays the demo account through the guild requests of the game server: founding and managing a
 * guild, applying, donating, worshipping, buying and fighting. Veteran signs in on server 7 and
 * offers two ways to the same state: requests over the client, and direct access to the world
 * under its mutex. Tests use the direct way to set levels, coins or contribution that would take
 * long to earn, then check by request that codes, balances and log lines agree. The steps of a
 * test build on each other, since balances, daily counts and the clock carry over. Apart from the
 * check of the cost formulas, each test starts its own servers.
 */
#include <gtest/gtest.h>

#include <set>

#include "guild_rules.h"
#include "sandbox_json.h"
#include "support/sandbox_client.h"
#include "support/sandbox_servers.h"

namespace korve::test {
namespace {

/// The veteran signed in on server 7, with a hand on his role and guild in the world.
struct Veteran {
  // The result of entering is not checked here; a failed sign-in shows in the first request that
  // expects data. The servers are held by reference and must outlive this object.
  explicit Veteran(SandboxServers& s) : servers(s), client(s.gamePort()) {
    const std::string token = parsed(s.auth("login", "demo01", "demo01"))["taken"].asString();
    parsed(client.request(101, "{\"taken\":\"" + token + "\",\"svrId\":7}"));
  }
  Json::Value reply(int id, const std::string& body = "{}") { return parsed(client.request(id, body)); }
  int code(int id, const std::string& body = "{}") { return reply(id, body)["code"].asInt(); }
  // Drops the code, so use it where the data itself proves success; code() and reply() are for
  // checking refusals.
  Json::Value data(int id, const std::string& body = "{}") { return reply(id, body)["data"]; }

  /// The role, its guild and the role as a member, for changes while the world's mutex is held.
  sandbox::Role& roleRef() { return *servers.world().role("demo01", 7); }
  sandbox::Guild* guildRef() { return servers.world().guildOf(roleRef().chrId); }
  // Dereferences the guild and the member found in it, so the veteran must be in a guild when this
  // is called.
  sandbox::GuildMember& meRef() { return *sandbox::findMember(*guildRef(), roleRef().chrId); }
  /// Copies of them, read under the mutex.
  sandbox::Role role() {
    std::lock_guard lock(servers.world().mutex());
    return roleRef();
  }
  // An id of 0 means the veteran's own guild, which he must then have. Once he has left it, pass
  // the id.
  sandbox::Guild guild(std::uint64_t id = 0) {
    std::lock_guard lock(servers.world().mutex());
    return id ? *servers.world().guildById(id) : *guildRef();
  }
  sandbox::GuildMember me() {
    std::lock_guard lock(servers.world().mutex());
    return meRef();
  }
  /// Changes the world between requests.
  template <typename Change>
  void change(Change&& change) {
    // Held for the whole change. Inside it use roleRef(), guildRef() and meRef(): role(), guild()
    // and me() would lock the same mutex again.
    std::lock_guard lock(servers.world().mutex());
    change();
  }
  /// Puts the veteran into an invented guild of his server as a plain member.
  sandbox::Guild& joinInvented(std::uint64_t id = 50) {
    // Joins directly in the world, so the level limit and the leader's consent do not come into
    // play. The guild with this id must exist. The returned reference points into the world, so
    // read or write through it only inside change().
    sandbox::Guild* guild = nullptr;
    change([&] {
      guild = servers.world().guildById(id);
      sandbox::joinGuild(servers.world(), *guild, roleRef());
    });
    return *guild;
  }

  SandboxServers& servers;
  SandboxClient client;
};

TEST(SandboxGuild, TheVeteranFoundsAGuildAndDoesTheLeadersWork) {
  SandboxServers servers;
  Veteran veteran(servers);
  const Json::Value none = veteran.reply(470);
  EXPECT_EQ(none["code"].asInt(), 200);
  EXPECT_TRUE(none["data"].isObject() && none["data"].empty()) << "no guild: empty data";
  // These requests need a guild, so without one they are refused with 682 whatever the page.
  for (const int id : {475, 478, 484, 485, 488, 491, 494, 496}) EXPECT_EQ(veteran.code(id, R"({"page":1})"), 682) << id;

  EXPECT_EQ(veteran.code(471, R"({"manifesto":"m","name":"青龙盟","password":"p"})"), 654)
      << "an invented guild's name";
  EXPECT_EQ(veteran.code(471, R"({"manifesto":"m","name":"","password":"p"})"), 796);
  const int gems = veteran.role().gem;
  const Json::Value founded = veteran.data(471, R"({"manifesto":"m","name":"A","password":"p"})");
  EXPECT_EQ(veteran.role().gem, gems - 300) << "the configuration's armyCreatePrice";
  const Json::Value& army = founded["army"];
  EXPECT_EQ(army["name"].asString(), "A");
  EXPECT_EQ(army["password"].asString(), "p");
  EXPECT_EQ(army["ownerChrId"].asUInt64(), veteran.role().chrId);
  EXPECT_EQ(army["armyLevel"].asInt(), 1);
  EXPECT_EQ(army["memberCnt"].asInt(), 1);
  EXPECT_EQ(army["hasRequest"].asInt(), 3) << "newcomers apply at once";
  EXPECT_EQ(founded["member"]["contriLeft"].asUInt64(), 0u);
  // The founding reply has the same content as a later 470, so a client can use either.
  EXPECT_EQ(veteran.data(470), founded);
  EXPECT_EQ(veteran.code(471, R"({"manifesto":"m","name":"B","password":"p"})"), 695);

  const Json::Value applicants = veteran.data(475);
  ASSERT_EQ(applicants.size(), 3u);
  for (const char* key : {"a", "b", "c", "d", "e", "f", "g"}) EXPECT_TRUE(applicants[0].isMember(key)) << key;
  // Field "a" is the applicant's role id, the value that 476 and 477 take in pkgIdLst. The ids are
  // kept as text for the request bodies, as the lists change below.
  const std::string first = std::to_string(applicants[0]["a"].asUInt64());
  const std::string rest =
      std::to_string(applicants[1]["a"].asUInt64()) + "," + std::to_string(applicants[2]["a"].asUInt64());
  EXPECT_EQ(veteran.code(476, R"({"pkgIdLst":[12345]})"), 796) << "not an applicant";
  EXPECT_EQ(veteran.code(476, "{\"pkgIdLst\":[" + first + "]}"), 200);
  EXPECT_EQ(veteran.data(475).size(), 2u);
  // Refuses the other two, where 476 accepted the first: the list empties but the guild has two
  // members, not four.
  EXPECT_EQ(veteran.code(477, "{\"pkgIdLst\":[" + rest + "]}"), 200);
  EXPECT_EQ(veteran.data(475).size(), 0u);
  EXPECT_EQ(veteran.data(470)["army"]["memberCnt"].asInt(), 2);
  EXPECT_EQ(veteran.data(470)["army"]["hasRequest"].asInt(), 0);

  const Json::Value members = veteran.data(478);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0]["a"].asUInt64(), veteran.role().chrId) << "the leader heads a tie";
  EXPECT_EQ(members[0]["b"], members[0]["a"]) << "mail goes to the role id";
  EXPECT_EQ(members[0]["g"].asString(), veteran.role().nickname);
  // The member's last log entry is JSON inside a string, so it has to be parsed a second time.
  const Json::Value last = parsed(members[1]["f"].asString());
  EXPECT_EQ(last["logType"].asInt(), 4);
  EXPECT_EQ(last["logContent"]["type"].asInt(), 0) << "joined";

  // Management: password, manifesto, expelling; then the guild is dismissed with its password only.
  EXPECT_EQ(veteran.code(482, R"({"newPwd":"q","oldPwd":"x"})"), 712);
  EXPECT_EQ(veteran.code(482, R"({"newPwd":"q","oldPwd":"p"})"), 200);
  EXPECT_EQ(veteran.code(483, R"({"manifesto":"新的宣言"})"), 200);
  EXPECT_EQ(veteran.data(470)["army"]["manifesto"].asString(), "新的宣言");
  EXPECT_EQ(veteran.code(480), 703) << "the leader dismisses instead";
  // The leader cannot expel himself either, and gets the same 703 as for leaving.
  EXPECT_EQ(veteran.code(479, "{\"pkgId\":" + std::to_string(veteran.role().chrId) + "}"), 703);
  EXPECT_EQ(veteran.code(479, "{\"pkgId\":" + first + "}"), 200);
  EXPECT_EQ(veteran.data(478).size(), 1u);
  EXPECT_EQ(veteran.code(481, R"({"pwd":"p"})"), 712);
  EXPECT_EQ(veteran.code(481, R"({"pwd":"q"})"), 200);
  EXPECT_TRUE(veteran.data(470).empty());
}

TEST(SandboxGuild, AMemberMayNotDoTheLeadersWorkButMayLeave) {
  SandboxServers servers;
  Veteran veteran(servers);
  veteran.joinInvented();
  EXPECT_EQ(veteran.data(470)["army"]["id"].asUInt64(), 50u);
  // The bodies carry the fields these requests use, so a 703 can be put down to the member's rank
  // and not to a missing field.
  for (const auto& [id, body] : std::vector<std::pair<int, std::string>>{{475, "{}"},
                                                                         {476, R"({"pkgIdLst":[1]})"},
                                                                         {477, R"({"pkgIdLst":[1]})"},
                                                                         {479, R"({"pkgId":1})"},
                                                                         {481, R"({"pwd":"p50"})"},
                                                                         {482, R"({"newPwd":"a","oldPwd":"p50"})"},
                                                                         {483, R"({"manifesto":"x"})"}})
    EXPECT_EQ(veteran.code(id, body), 703) << id;
  // Counted before he leaves. Afterwards he has no guild of his own to look up, so the second
  // count asks for guild 50 by id.
  const std::size_t members = veteran.guild().members.size();
  EXPECT_EQ(veteran.code(480), 200);
  EXPECT_TRUE(veteran.data(470).empty());
  EXPECT_EQ(veteran.guild(50).members.size(), members - 1);
}

TEST(SandboxGuild, TheListPagesByTwentyAndApplicationsStopAtThree) {
  SandboxServers servers;
  Veteran veteran(servers);
  EXPECT_EQ(veteran.code(472, R"({"page":1})"), 753) << "level 30";
  EXPECT_EQ(veteran.code(473, R"({"armyId":50})"), 753);
  veteran.change([&] { veteran.roleRef().level = 45; });

  // Collects the ids over the pages. The sizes 20 + 20 + 5 + 0 make 45 rows, so 45 distinct ids
  // mean that no guild was listed twice; a repeated row would make the set smaller.
  std::set<std::uint64_t> ids;
  std::size_t sizes[4] = {};
  for (int page = 1; page <= 4; ++page) {
    const Json::Value list = veteran.data(472, "{\"page\":" + std::to_string(page) + "}")["ls"];
    sizes[page - 1] = list.size();
    for (const Json::Value& row : list) {
      ids.insert(row["a"].asUInt64());
      EXPECT_EQ(veteran.guild(row["a"].asUInt64()).server, 7) << "the server's own guilds";
      EXPECT_FALSE(row["g"].asString().empty()) << "the leader's name";
      EXPECT_GT(row["e"].asUInt64(), 0u) << "the members' force";
    }
  }
  EXPECT_EQ(sizes[0], 20u);
  EXPECT_EQ(sizes[1], 20u);
  EXPECT_EQ(sizes[2], 5u);
  EXPECT_EQ(sizes[3], 0u);
  EXPECT_EQ(ids.size(), 45u) << "no guild twice";

  struct Case {
    std::uint64_t guild;
    int code;
  };
  // Run in order: 50, 51 and 52 fill the three applications, a repeat of 50 is 663 and a fourth
  // guild 662. Guilds 1 and 999 give 664 even with the three places taken, so whether a guild can
  // be applied to is decided before the limit.
  const Case cases[] = {{50, 200}, {50, 663}, {51, 200}, {52, 200}, {53, 662}, {1, 664}, {999, 664}};
  for (const Case& c : cases)
    EXPECT_EQ(veteran.code(473, "{\"armyId\":" + std::to_string(c.guild) + "}"), c.code) << c.guild;
  const Json::Value applied = veteran.data(472, R"({"page":1})")["rq"];
  EXPECT_EQ(applied.size(), 3u);
  // Withdrawing works once; the second try finds no application and gives 796. The freed place is
  // what lets guild 53, refused above, be accepted as the third.
  EXPECT_EQ(veteran.code(474, R"({"armyId":51})"), 200);
  EXPECT_EQ(veteran.code(474, R"({"armyId":51})"), 796);
  EXPECT_EQ(veteran.data(472, R"({"page":1})")["rq"].size(), 2u);
  EXPECT_EQ(veteran.code(473, R"({"armyId":53})"), 200);

  // Accepted into one guild, his other applications are gone.
  veteran.joinInvented(50);
  EXPECT_EQ(veteran.data(472, R"({"page":1})")["rq"].size(), 0u);
  EXPECT_EQ(veteran.code(473, R"({"armyId":52})"), 695);
}

TEST(SandboxGuild, AFullGuildAcceptsNobody) {
  SandboxServers servers;
  Veteran veteran(servers);
  veteran.code(471, R"({"manifesto":"m","name":"A","password":"p"})");
  const Json::Value applicants = veteran.data(475);
  veteran.change([&] {
    auto& members = veteran.guildRef()->members;
    // Level 1 holds 10.
    while (members.size() < 10) members.push_back({800000 + members.size()});
  });
  EXPECT_EQ(veteran.code(476, "{\"pkgIdLst\":[" + std::to_string(applicants[0]["a"].asUInt64()) + "]}"), 753);
  // The same applicant is accepted after the level rises, so the refusal for lack of room must
  // leave the application in place.
  veteran.change([&] { veteran.guildRef()->level = 2; });
  EXPECT_EQ(veteran.code(476, "{\"pkgIdLst\":[" + std::to_string(applicants[0]["a"].asUInt64()) + "]}"), 200);
}

TEST(SandboxGuild, BuildingsCostWhatTheClientReckons) {
  struct Case {
    int level, what;
    std::uint64_t cost;
  };
  // Costs are compared exactly, so a different rounding shows up: 12599 and 25199 lie one below
  // the round numbers. `what` is 0 for the hall, 1 for the store and 2 for the temple.
  const Case cases[] = {{1, 0, 3000},  {1, 3, 2000},  {2, 0, 7200}, {4, 1, 7200},
                        {7, 1, 12599}, {7, 2, 12599}, {7, 0, 25199}};
  for (const Case& c : cases) EXPECT_EQ(sandbox::levelUpCost(c.level, c.what), c.cost) << c.level << " " << c.what;
  EXPECT_EQ(sandbox::memberCap(1), 10);
  EXPECT_EQ(sandbox::memberCap(19), 46);
  EXPECT_EQ(sandbox::memberCap(20), 48);
  // The team size counts the player himself: at level 1 he can take one other member into a guild
  // battle.
  EXPECT_EQ(sandbox::teamSize(1), 2);
  EXPECT_EQ(sandbox::teamSize(3), 3);
  EXPECT_EQ(sandbox::teamSize(13), 8);
}

TEST(SandboxGuild, TheHallTakesOneDonationADayAndRaisesBuildings) {
  SandboxServers servers;
  Veteran veteran(servers);
  veteran.joinInvented();
  const Json::Value options = veteran.data(484);
  ASSERT_EQ(options.size(), 3u);
  EXPECT_EQ(options[1]["coin"].asUInt64(), 5000u);
  EXPECT_EQ(options[1]["memberContri"].asUInt64(), 100u);
  EXPECT_EQ(options[1]["armyContri"].asUInt64(), 100u);
  const Json::Value hall = veteran.data(485);
  EXPECT_EQ(hall["done"].asInt(), 0);
  ASSERT_FALSE(hall["log"].empty());

  const std::uint64_t coin = veteran.role().coin;
  const std::uint64_t guildContri = veteran.guild().contriLeft;
  // The three options have the indexes 0 to 2, so 3 is just past the end. It must not use up the
  // day's donation, which the next line makes.
  EXPECT_EQ(veteran.code(486, R"({"itemIdx":3})"), 796);
  EXPECT_EQ(veteran.code(486, R"({"itemIdx":1})"), 200);
  EXPECT_EQ(veteran.role().coin, coin - 5000);
  EXPECT_EQ(veteran.guild().contriLeft, guildContri + 100);
  // One donation of 5000 coins adds 100 to the guild's contribution and 100 to the member's own.
  EXPECT_EQ(veteran.data(470)["member"]["contriTotal"].asUInt64(), 100u);
  const Json::Value after = veteran.data(485);
  EXPECT_EQ(after["done"].asInt(), 1);
  EXPECT_EQ(after["log"][0]["name"].asString(), veteran.role().nickname);
  EXPECT_EQ(after["log"][0]["contri"].asUInt64(), 100u);
  EXPECT_EQ(veteran.code(486, R"({"itemIdx":0})"), 753) << "once a day";
  servers.advance(86400);
  EXPECT_EQ(veteran.data(485)["done"].asInt(), 0) << "a new day";
  // With the new day the once-a-day refusal no longer applies, so the 782 below is for the coins:
  // 10 are not enough even for the first option.
  veteran.change([&] { veteran.roleRef().coin = 10; });
  EXPECT_EQ(veteran.code(486, R"({"itemIdx":0})"), 782);

  // The hall at level 3 with 11000 contribution: 10800 for level 4. The store may not pass the hall.
  veteran.change([&] {
    sandbox::Guild& guild = *veteran.guildRef();
    guild.level = 3;
    guild.storeLevel = 3;
    guild.templeLevel = 2;
    guild.contriLeft = 11000;
  });
  // Checked before the hall is raised, while both stand at level 3; a hall at level 4 would leave
  // the store room to follow. The veteran is a plain member here, so raising buildings is not kept
  // for the leader.
  EXPECT_EQ(veteran.code(490, R"({"what":1})"), 753);
  EXPECT_EQ(veteran.code(490, R"({"what":4})"), 796);
  EXPECT_EQ(veteran.code(490, R"({"what":0})"), 200);
  EXPECT_EQ(veteran.data(470)["army"]["armyLevel"].asInt(), 4);
  // 11000 less 10800 leaves 200, too little for the temple next.
  EXPECT_EQ(veteran.data(470)["army"]["contriLeft"].asUInt64(), 200u);
  EXPECT_EQ(veteran.code(490, R"({"what":2})"), 782) << "7200 for the temple's level 3";
  const Json::Value log = veteran.data(491, R"({"page":1})");
  // The newest line comes first. Its content is again JSON inside a string and names the level
  // reached, not the one left.
  EXPECT_EQ(log[0]["b"].asInt(), 3);
  const Json::Value content = parsed(log[0]["c"].asString());
  EXPECT_EQ(content["type"].asInt(), 0);
  EXPECT_EQ(content["level"].asInt(), 4);
}

TEST(SandboxGuild, TheTempleChargesMoreForEachWorship) {
  SandboxServers servers;
  Veteran veteran(servers);
  veteran.joinInvented();
  const Json::Value rewards = veteran.data(487);
  ASSERT_EQ(rewards.size(), 20u);
  EXPECT_EQ(rewards[0]["coin"].asUInt64(), 1000u);
  ASSERT_FALSE(rewards[0]["card"].empty());
  const Json::Value state = veteran.data(488);
  EXPECT_EQ(state["price"].asInt(), 40);
  EXPECT_EQ(state["factor"].asInt(), 15);
  // The halving is an integer division: 3 / 2 is 1, which makes four worships a day.
  EXPECT_EQ(state["times"].asInt(), 4) << "VIP 3: 3 + 3 / 2";

  // Sets up the third of four worships at temple level 1, whose reward is the first row: 1000
  // coins and a card.
  veteran.change([&] {
    veteran.meRef().contriLeft = veteran.meRef().contriTotal = 150;
    veteran.meRef().worshipsDone = 2;
    veteran.guildRef()->templeLevel = 1;
  });
  const std::uint64_t coin = veteran.role().coin;
  const std::size_t cards = veteran.role().cards.size();
  // Two done of four: (4 - 2) x 15 + 40.
  const Json::Value worship = veteran.reply(489);
  ASSERT_EQ(worship["code"].asInt(), 200);
  EXPECT_EQ(veteran.me().contriLeft, 80u);
  // A worship lowers the total as well as what is left to spend.
  EXPECT_EQ(veteran.me().contriTotal, 80u);
  EXPECT_EQ(veteran.role().coin, coin + 1000);
  ASSERT_EQ(worship["data"]["card"].size(), 1u);
  EXPECT_EQ(veteran.role().cards.size(), cards + 1);
  // The card in the reply and the one added to the role must be the same piece, with the same
  // pkgId, or later requests from the client would name a card the role lacks.
  EXPECT_EQ(veteran.role().cards.back().pkgId, worship["data"]["card"][0]["pkgId"].asUInt64());
  EXPECT_EQ(veteran.data(488)["times"].asInt(), 1);
  EXPECT_EQ(veteran.code(489), 782) << "85 asked, 80 left";
  // Enough contribution for the fourth worship and beyond, so the 753 after it can only come from
  // the day's count.
  veteran.change([&] { veteran.meRef().contriLeft = 1000; });
  EXPECT_EQ(veteran.code(489), 200);
  EXPECT_EQ(veteran.code(489), 753) << "no worships left";
  const Json::Value line = veteran.data(491, R"({"page":1})")[0];
  EXPECT_EQ(line["b"].asInt(), 2);
  EXPECT_EQ(parsed(line["c"].asString())["coin"].asUInt64(), 1000u);
}

TEST(SandboxGuild, TheLogPagesThroughItsLines) {
  SandboxServers servers;
  Veteran veteran(servers);
  veteran.joinInvented();
  std::set<std::uint64_t> ids;
  std::size_t total = 0;
  // Ends at the first empty page, so the server must answer a page past the end with no lines
  // rather than repeat the last one.
  for (int page = 1;; ++page) {
    const Json::Value lines = veteran.data(491, "{\"page\":" + std::to_string(page) + "}");
    if (lines.empty()) break;
    EXPECT_LE(lines.size(), 20u);
    for (const Json::Value& line : lines) {
      ids.insert(line["a"].asUInt64());
      EXPECT_TRUE(parsed(line["c"].asString()).isObject()) << line["c"].asString();
      EXPECT_FALSE(line["e"].asString().empty());
    }
    total += lines.size();
  }
  EXPECT_GT(total, 40u) << "more than two pages";
  // The line ids have to be unique over the pages; a line served twice would count in the total
  // but not in the set.
  EXPECT_EQ(ids.size(), total);
}

TEST(SandboxGuild, TheStoreSellsItsDailyCountsAndTheClockIsAString) {
  SandboxServers servers;
  Veteran veteran(servers);
  sandbox::Guild& guild = veteran.joinInvented();
  // Fixes what the figures below rest on: store level 1 gives 1 + 1 x 1 = 2 sales a day, and 500
  // contribution pays for them.
  veteran.change([&] {
    guild.level = 1;
    guild.storeLevel = 1;
    veteran.meRef().contriLeft = 500;
  });
  const Json::Value special = veteran.data(492, R"({"kind":0})");
  const Json::Value normal = veteran.data(492, R"({"kind":1})");
  EXPECT_EQ(veteran.code(492, R"({"kind":2})"), 796);
  ASSERT_FALSE(special.empty());
  ASSERT_FALSE(normal.empty());
  // Template 6 is a card (740) sold 1 + level x 1 times a day for 50.
  Json::Value offer;
  // Field "b" is the template, "a" the id to buy with and "c" the number left today. If template 6
  // were not on offer, `offer` would stay null and the assertion on "c" would stop the test.
  for (const Json::Value& row : normal)
    if (row["b"].asInt() == 6) offer = row;
  ASSERT_EQ(offer["c"].asInt(), 2);
  const std::string buy = "{\"pkgId\":" + std::to_string(offer["a"].asUInt64()) + "}";
  const Json::Value bought = veteran.reply(493, buy);
  ASSERT_EQ(bought["code"].asInt(), 200);
  EXPECT_EQ(bought["data"][0]["cardId"].asInt(), 740);
  EXPECT_EQ(veteran.role().cards.back().pkgId, bought["data"][0]["pkgId"].asUInt64());
  EXPECT_EQ(veteran.me().contriLeft, 450u);
  // The second and last sale of the day. Contribution is now 400, so the refusal after it is for
  // the count and not for the price.
  EXPECT_EQ(veteran.code(493, buy), 200);
  EXPECT_EQ(veteran.code(493, buy), 794) << "sold out";
  EXPECT_EQ(veteran.code(493, R"({"pkgId":1})"), 796);

  // An equipment item (template 9), a store level too low (template 10 asks 3), too little contribution.
  for (const Json::Value& row : normal) {
    const std::string body = "{\"pkgId\":" + std::to_string(row["a"].asUInt64()) + "}";
    if (row["b"].asInt() == 9) {
      const Json::Value item = veteran.reply(493, body);
      EXPECT_EQ(item["data"][0]["equipId"].asInt(), 3);
      EXPECT_EQ(veteran.role().equips.back().pkgId, item["data"][0]["pkgId"].asUInt64());
    }
    if (row["b"].asInt() == 10) {
      EXPECT_EQ(veteran.code(493, body), 753);
    }
  }
  // A free hire from the special goods (template 1, 200).
  const int hiresUsed = veteran.role().hiresUsed;
  // One short of the price of 200. The refused purchase must not use up the offer, since the same
  // row is bought after the contribution is restored.
  veteran.change([&] { veteran.meRef().contriLeft = 199; });
  for (const Json::Value& row : special)
    if (row["b"].asInt() == 1) {
      EXPECT_EQ(veteran.code(493, "{\"pkgId\":" + std::to_string(row["a"].asUInt64()) + "}"), 782);
    }
  veteran.change([&] { veteran.meRef().contriLeft = 500; });
  for (const Json::Value& row : special)
    if (row["b"].asInt() == 1) {
      EXPECT_EQ(veteran.code(493, "{\"pkgId\":" + std::to_string(row["a"].asUInt64()) + "}"), 200);
    }
  // A free hire is given by taking one off the hires used. This also fails if template 1 was
  // missing from the special goods, where the loops above would check nothing.
  EXPECT_EQ(veteran.role().hiresUsed, hiresUsed - 1);

  const Json::Value clock = veteran.reply(1038);
  EXPECT_EQ(clock["code"].asInt(), 200);
  ASSERT_TRUE(clock["data"].isString());
  EXPECT_EQ(clock["data"].asString(), std::to_string(servers.now()));
  servers.advance(86400);
  EXPECT_EQ(veteran.data(492, R"({"kind":1})")[0]["c"].asInt(), 2) << "a new day";
}

TEST(SandboxGuild, TheGuildBattleFightsWithInvitedMembersAndCountsTheirAssists) {
  SandboxServers servers;
  Veteran veteran(servers);
  sandbox::Guild& guild = veteran.joinInvented();
  // Level 1 allows a team of two, battle level 2 gives 3 + 2 attempts on a stage, and 120
  // contribution pays for two fights at 50 with 20 left over.
  veteran.change([&] {
    guild.level = 1;
    guild.fbLevel = 2;
    veteran.meRef().contriLeft = 120;
    veteran.meRef().assistCoin = 1500;
  });
  const Json::Value state = veteran.data(494);
  // The assists are worked out from the gold owed: 1500 / 500 = 3.
  EXPECT_EQ(state["times"].asInt(), 3) << "the assists not yet paid out, at 500 gold each";
  EXPECT_EQ(state["coin"].asUInt64(), 1500u);
  EXPECT_EQ(veteran.data(495, R"({"stageId":346})")["recentTimes"].asInt(), 0);
  EXPECT_EQ(veteran.code(495, R"({"stageId":345})"), 796);

  const Json::Value members = veteran.data(496);
  ASSERT_FALSE(members.empty());
  for (const Json::Value& row : members) {
    EXPECT_NE(row["a"].asUInt64(), veteran.role().chrId) << "the player is left out";
    EXPECT_EQ(row["a"], row["b"]);
  }
  const std::uint64_t ally = members[0]["a"].asUInt64();
  const std::uint64_t other = members[1]["a"].asUInt64();
  // Nine values, one for each slot from 0 to 8: 0 is the player, -1 an empty slot, and another
  // number the role id of an invited member.
  const auto matrix = [](const std::string& values) { return "{\"matrix\":[" + values + "],\"stageId\":346}"; };
  const std::string h = std::to_string(ally), o = std::to_string(other);
  // The player and two members make three, one more than teamSize(1) allows.
  EXPECT_EQ(veteran.code(497, matrix("0,-1,-1,-1,-1,-1,-1," + h + "," + o)), 753) << "two places at level 1";
  EXPECT_EQ(veteran.code(497, matrix("0,-1,-1,-1,-1,-1,-1,-1,12345")), 796) << "not a member";
  EXPECT_EQ(veteran.code(497, matrix("-1,-1,-1,-1,-1,-1,-1,-1," + h)), 796) << "without the player";

  const Json::Value fight = veteran.reply(497, matrix("0,-1,-1,-1,-1,-1,-1," + h + ",-1"));
  ASSERT_EQ(fight["code"].asInt(), 200);
  for (const char* key : {"init", "step", "round", "result", "star"})
    EXPECT_TRUE(fight["data"]["fightData"].isMember(key)) << key;
  EXPECT_TRUE(fight["data"]["dropout"].isObject());
  std::set<int> positions;
  for (const Json::Value& unit : fight["data"]["fightData"]["init"]) positions.insert(unit["a"].asInt());
  // A unit's position is 10 plus its place, and the place is the slot plus one: slot 0 gives 11
  // and slot 7 gives 18.
  EXPECT_TRUE(positions.count(11) && positions.count(18)) << "slots 0 and 7 stand at own places 1 and 8";
  // 120 less one fight at 50. The three refused line-ups above cost nothing.
  EXPECT_EQ(veteran.me().contriLeft, 70u);
  EXPECT_EQ(veteran.data(495, R"({"stageId":346})")["recentTimes"].asInt(), 1);
  for (const Json::Value& row : veteran.data(496))
    if (row["a"].asUInt64() == ally) {
      EXPECT_EQ(row["g"].asInt(), 2) << "one assist given of 3 a day";
    }

  // The player may fight alone; this brings the contribution from 70 to 20.
  EXPECT_EQ(veteran.code(497, matrix("0,-1,-1,-1,-1,-1,-1,-1,-1")), 200);
  veteran.change([&] { veteran.meRef().stageAttempts[346] = 5; });
  // With 20 contribution left he could not pay either, so the 753 shows that the attempts are
  // checked before the cost.
  EXPECT_EQ(veteran.code(497, matrix("0,-1,-1,-1,-1,-1,-1,-1,-1")), 753) << "3 + 2 attempts at battle level 2";
  // No attempts have been made on this stage, so here the contribution decides.
  EXPECT_EQ(veteran.code(497, R"({"stageId":347})"), 782) << "20 contribution left";

  const std::uint64_t coin = veteran.role().coin;
  // Pays the gold owed for assists into the role and clears it, so 494 then reports 0 and it
  // cannot be collected twice.
  EXPECT_EQ(veteran.data(498)["coin"].asUInt64(), 1500u);
  EXPECT_EQ(veteran.role().coin, coin + 1500);
  EXPECT_EQ(veteran.data(494)["coin"].asUInt64(), 0u);
}

}  // namespace
}  // namespace korve::test
