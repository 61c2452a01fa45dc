#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/geometry.h"
#include "platform/engine/core/object.h"

namespace engine {

class Node;

/// One finger, in world coordinates.
struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 previousLocation;
  Vec2 startLocation;
};

/// Follows the touches that it claims at touch-down. It tests no bounds of its own accord.
struct TouchListener {
  /// Returns whether the touch is claimed.
  std::function<bool(const Touch&)> began;
  std::function<void(const Touch&)> moved;
  std::function<void(const Touch&)> ended;
  std::function<void(const Touch&)> cancelled;
  /// Whether a claimed touch is kept from the listeners below.
  bool swallows = true;
  /// 0 is the node's place in the scene. Negative priorities come before the scene, lowest first; positive after.
  int priority = 0;
  /// A turn of the mouse wheel (positive is up) at a location; returns whether it was used.
  std::function<bool(Vec2 location, float notches)> wheel;
};

/// Offers touches to the listeners of the nodes on stage: front to back, skipping whatever is hidden.
class TouchDispatcher {
 public:
  void begin(Node& scene, int id, Vec2 location);
  void move(int id, Vec2 location);
  void end(int id, Vec2 location);
  void cancel(int id);
  void cancelAll();
  /// The other claimants of touch `id` hear `cancelled` and are dropped; `node` hears the rest of the gesture.
  void takeOver(int id, Node& node);

  /// The wheel stops at the first listener that uses it, and at a node that blocks touches.
  void wheel(Node& scene, Vec2 location, float notches);

 private:
  struct Receiver {
    WeakRef<Node> node;
    std::weak_ptr<const TouchListener> listener;
  };
  struct Gesture {
    Touch touch;
    std::vector<Receiver> claimants;
  };
  using Phase = std::function<void(const Touch&)> TouchListener::*;

  struct Candidate {
    Receiver receiver;
    int priority = 0;
    bool blocks = false;
  };

  static std::vector<Candidate> candidatesOf(Node& scene);
  static void collect(Node& node, std::vector<Candidate>& scene, std::vector<Candidate>& fixed);
  static void call(const Receiver& receiver, Phase phase, const Touch& touch);
  static void deliver(const Gesture& gesture, Phase phase);
  Gesture* find(int id);
  void finish(int id, Phase phase);

  std::vector<Gesture> gestures_;
};

}  // namespace engine
