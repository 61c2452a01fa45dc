#include "platform/chat/gotye_api.h"

#include <utility>

namespace {

/// The kit of a host that has none: it does not start and refuses every request, so no callback ever comes.
class NoChatKit final : public GotyeAPI {
 public:
  static constexpr int kRefused = 1;

  int init(const std::string&, const std::string&) override { return kRefused; }
  void setJVM(void*) override {}
  void clearCache() override {}
  void exit() override {}
  void addListener(GotyeDelegate&) override {}
  void removeListener(GotyeDelegate&) override {}
  int login(const std::string&, const char*) override { return kRefused; }
  int logout() override { return kRefused; }
  void clearLocalRoomList() override {}
  int reqRoomList(int) override { return kRefused; }
  bool isInRoom(const GotyeRoom&) override { return false; }
  int enterRoom(const GotyeRoom&) override { return kRefused; }
  int reqSearchGroup(const std::string&, int) override { return kRefused; }
  int createGroup(const GotyeGroup&) override { return kRefused; }
  int joinGroup(const GotyeGroup&) override { return kRefused; }
  int leaveGroup(const GotyeGroup&) override { return kRefused; }
  int dismissGroup(const GotyeGroup&) override { return kRefused; }
  int reqFriendList() override { return kRefused; }
  const std::vector<GotyeUser>* getLocalFriendList() override { return nullptr; }
  int reqAddFriend(const GotyeUser&) override { return kRefused; }
  int reqRemoveFriend(const GotyeUser&) override { return kRefused; }
  int sendMessage(const GotyeMessage&) override { return kRefused; }
};

// Engine thread only, like every use of the kit.
std::shared_ptr<GotyeAPI>& installed() {
  static std::shared_ptr<GotyeAPI> kit;
  return kit;
}

}  // namespace

GotyeAPI* GotyeAPI::getInstance() {
  std::shared_ptr<GotyeAPI>& kit = installed();
  if (!kit) kit = std::make_shared<NoChatKit>();
  return kit.get();
}

void setGotyeAPI(std::shared_ptr<GotyeAPI> kit) { installed() = std::move(kit); }
