#pragma once

#include <vector>

#include "platform/engine/core/object.h"

class KvRookieGuideStep;

/// Whether the tutorial runs. Other screens read it to switch off what would break the tour.
extern bool gRookieGuideEnabled;

/// The tutorial's fixed list of steps and where the player is in it. The guide never decides by itself when a step is
/// done: feature screens call `checkGroup` once the expected action has had its effect and `clean` just before they
/// send its request.
class KvRookieGuideHelper {
 public:
  static KvRookieGuideHelper* getInstance();
  static void destroyInstance();

  /// Takes the step on screen away and, while the tutorial runs, shows the next one.
  void checkGroup();
  void contineCheck() { checkGroup(); }
  /// Takes the step away before a request goes out and, while the tutorial runs, blocks touches until the next step
  /// (except at the card draw and the first fight, whose screens need free touches).
  void clean();

  /// A new role: the tour starts again from its first step at the next `checkGroup`.
  void startTour();
  /// Ends the tour where it stands: after a refusal or a failed request, and on a return to the login scene. Removes
  /// the blocker and the step, so no touch stays swallowed.
  void endTour();

  int getIndex() const { return index_; }
  int getStepCount() const { return static_cast<int>(steps_.size()); }
  KvRookieGuideStep* getStep(int index) const;

 private:
  KvRookieGuideHelper();
  static void removeGuideLayers();

  int index_ = -1;
  std::vector<engine::Ref<KvRookieGuideStep>> steps_;
};
