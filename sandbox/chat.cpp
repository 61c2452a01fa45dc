// The chat's requests to the game server: the details of chat friends (1039), and the guild behind the chat's guild
// channel (1040). The chat itself runs through the stand-in chat kit (kits/), whose scripted players are known here.
#include <json/json.h>

#include "game_replies.h"
#include "guild_rules.h"
#include "kits/chat_peers.h"

namespace sandbox {

namespace {

/// The entry [colour, rank, nick] of a player; an unknown player's is [1, 1, ""].
Json::Value playerEntry(World& world, std::uint64_t chrId) {
  Json::Value entry(Json::arrayValue);
  int colour = 1, level = 1;
  std::string nick;
  if (const ChatPeer* peer = findChatPeer(chrId)) {
    colour = peer->color;
    level = peer->level;
    nick = peer->nickname;
  } else if (const Role* role = world.roleById(chrId)) {
    colour = role->color;
    level = role->level;
    nick = role->nickname;
  } else if (Guild* guild = world.guildOf(chrId)) {
    const GuildMember* member = findMember(*guild, chrId);
    colour = member->color;
    level = member->level;
    nick = member->nickname;
  }
  entry.append(colour);
  entry.append(level);
  entry.append(nick);
  return entry;
}

}  // namespace

int GameReplies::chatPlayers(const Json::Value& request, Login&, Json::Value& data) {
  data = Json::arrayValue;
  const Json::Value& ids = request["chrIdLst"];
  if (!ids.isArray()) return World::kOk;
  for (const Json::Value& id : ids) data.append(playerEntry(world_, id.isIntegral() ? id.asUInt64() : 0));
  return World::kOk;
}

int GameReplies::chatGuild(const Json::Value&, Login&, Json::Value& data) {
  GuildMember* me = nullptr;
  const Guild* guild = myGuild(me);
  data["armyId"] = Json::UInt64(guild != nullptr ? guild->id : 0);
  std::uint64_t owner = 0;
  int ownerJob = 0;
  std::string ownerNick;
  if (guild != nullptr && !guild->members.empty()) {
    // The leader stands first in the member list.
    const GuildMember& leader = guild->members.front();
    owner = guild->ownerChrId;
    ownerJob = leader.job;
    ownerNick = leader.nickname;
  }
  data["armyOwnerChrId"] = Json::UInt64(owner);
  data["armyOwnerJob"] = ownerJob;
  data["armyOwnerNick"] = ownerNick;
  return World::kOk;
}

}  // namespace sandbox
