#pragma once

#include <cstdint>

namespace sandbox {

/// A scripted player of the stand-in chat kit. The game server knows the same players, so that their details
/// (1039) and hiring their heroes (161) work as for anyone else. Their ids lie above 32 bits, as a server's may.
struct ChatPeer {
  std::uint64_t chrId;
  int job, color, level;
  const char* nickname;
};

inline constexpr ChatPeer kChatPeers[] = {
    {4300000001, 1, 3, 25, "风行者"},
    {4300000002, 2, 4, 32, "月影"},
    {4300000003, 3, 2, 18, "石头"},
};

/// The scripted player with that id, or null.
inline const ChatPeer* findChatPeer(std::uint64_t chrId) {
  for (const ChatPeer& peer : kChatPeers) {
    if (peer.chrId == chrId) return &peer;
  }
  return nullptr;
}

}  // namespace sandbox
