// Tasks: the role's task chains with their progress (440) and taking a finished task's reward (441). The templates
// follow the sample task table: tasks 1 to 5 are one chain of ordinary tasks counting the stages won, 6 to 8 one chain
// of login tasks counting the days signed in (6 is done once listed); task t brings 1000 t coins, 10 t gems, 5 energy,
// t mod 2 horns, the card 740 + t mod 3 and the equipment item 1 + 6 (t mod 3).
#include <json/json.h>

#include <algorithm>

#include "game_replies.h"

namespace sandbox {

namespace {

constexpr int kTemplates = 8;
constexpr int kTargets[kTemplates] = {1, 3, 5, 10, 20, 1, 3, 7};
constexpr int kFirstLogin = 6;

/// Codes of this stand-in for a refused claim.
constexpr int kNoSuchTask = 4410;
constexpr int kNotFinished = 4411;
constexpr int kAlreadyTaken = 4412;

bool isLogin(int templateId) { return templateId >= kFirstLogin; }
/// The next template of the chain, 0 for a final task.
int nextOf(int templateId) { return templateId == 5 || templateId == kTemplates ? 0 : templateId + 1; }

int progressOf(const Role& role, int templateId) {
  if (templateId == kFirstLogin) return 1;
  return isLogin(templateId) ? role.loginDays : std::max(0, role.stage - 1);
}

void seedTasks(Role& role, World& world) {
  if (!role.tasks.empty()) return;
  role.tasks.push_back({world.newId(), 1, 0});
  role.tasks.push_back({world.newId(), kFirstLogin, 0});
}

}  // namespace

int GameReplies::taskList(const Json::Value&, Login&, Json::Value& data) {
  Role& role = *role_;
  seedTasks(role, world_);
  data = Json::arrayValue;
  for (const TaskEntry& task : role.tasks) {
    Json::Value row;
    row["templateId"] = task.templateId;
    row["taskId"] = Json::UInt64(task.taskId);
    row["receive"] = task.receive;
    row["progress"] = progressOf(role, task.templateId);
    data.append(row);
  }
  return World::kOk;
}

int GameReplies::taskReward(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  const std::uint64_t id = request["taskId"].isUInt64() ? request["taskId"].asUInt64() : 0;
  const auto found =
      std::find_if(role.tasks.begin(), role.tasks.end(), [id](const TaskEntry& task) { return task.taskId == id; });
  if (found == role.tasks.end()) return kNoSuchTask;
  TaskEntry& task = *found;
  const int t = task.templateId;
  if (t < 1 || t > kTemplates) return kNoSuchTask;
  if (task.receive == 1) return kAlreadyTaken;
  if (progressOf(role, t) < kTargets[t - 1]) return kNotFinished;
  role.coin += 1000 * static_cast<std::uint64_t>(t);
  role.gem += 10 * t;
  role.energy += 5;
  role.worldTalkTimes += t % 2;
  const std::uint64_t cardPkg = world_.newId();
  role.cards.push_back({cardPkg, 740 + t % 3});
  const std::uint64_t equipPkg = world_.newId();
  role.equips.push_back({equipPkg, 1 + 6 * (t % 3)});
  data["card"] = Json::arrayValue;
  data["equip"] = Json::arrayValue;
  Json::Value card;
  card["pkgId"] = Json::UInt64(cardPkg);
  card["cardId"] = 740 + t % 3;
  data["card"].append(card);
  Json::Value equip;
  equip["pkgId"] = Json::UInt64(equipPkg);
  equip["equipId"] = 1 + 6 * (t % 3);
  data["equip"].append(equip);
  if (nextOf(t) != 0) {
    task.templateId = nextOf(t);
  } else {
    task.receive = 1;
  }
  return World::kOk;
}

}  // namespace sandbox
