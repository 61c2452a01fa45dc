#include <json/json.h>

#include "game_replies.h"

// Mail between players and world broadcasts: a mail goes to the role whose "chrId" is the receiver id, a broadcast
// costs one horn ("worldTalkTimes" of the role reply) and comes back as push 10001.

namespace sandbox {

namespace {

/// No role has the receiver id of a mail.
constexpr int kNoReceiver = 365;
/// The request lacks a field it needs.
constexpr int kBadMessage = 400;
/// A broadcast with no horn left.
constexpr int kNoHorn = 1411;
/// The push that carries a broadcast to the players.
constexpr int kBroadcastPush = 10001;

}  // namespace

int GameReplies::sendMail(const Json::Value& request, Login&, Json::Value&) {
  const std::string title = request["title"].asString();
  const std::string content = request["content"].asString();
  if (!request["receiverId"].isIntegral() || title.empty() || content.empty()) return kBadMessage;
  const std::uint64_t receiverId = request["receiverId"].asUInt64();
  Role* receiver = receiverId == 0 ? nullptr : world_.roleById(receiverId);
  if (receiver == nullptr) return kNoReceiver;
  receiver->inbox.push_back({world_.newId(), role_->chrId, role_->nickname, title, content, false, world_.now()});
  ++receiver->unreadMail;
  return World::kOk;
}

int GameReplies::hornCount(const Json::Value&, Login&, Json::Value& data) {
  data["times"] = role_->worldTalkTimes;
  return World::kOk;
}

int GameReplies::sendBroadcast(const Json::Value& request, Login&, Json::Value&) {
  if (request["content"].asString().empty()) return kBadMessage;
  if (role_->worldTalkTimes < 1) return kNoHorn;
  --role_->worldTalkTimes;
  // The broadcast comes back to the sender's link as every player sees it: push 10001 of type 8.
  Json::Value broadcast;
  broadcast["type"] = 8;
  broadcast["name"] = role_->nickname;
  broadcast["color"] = role_->color;
  broadcast["content"] = request["content"].asString();
  pushes_.push_back({kBroadcastPush, compact(broadcast)});
  return World::kOk;
}

}  // namespace sandbox
