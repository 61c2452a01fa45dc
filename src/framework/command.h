#pragma once

#include "framework/notification.h"
#include "framework/notifier.h"

namespace KORVE {

/// The work done for one notification. A command is made anew for each notification and lives to the end of the
/// frame, so it keeps no state between notifications.
class ICommand : public IBase {
 public:
  virtual void execute(const INotification& notification) = 0;
};

/// Base of the game's commands; it posts through the facade.
class Command : public ICommand, public Notifier {
 public:
  void execute(const INotification& /*notification*/) override {}
};

}  // namespace KORVE
