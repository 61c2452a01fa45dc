#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/command.h"

namespace KORVE {

class IView;

/// Turns notifications into commands.
class IController : public IBase {
 public:
  virtual void registerCommand(const std::string& name, std::function<ICommand*()> factory) = 0;
  virtual void removeCommand(const std::string& name) = 0;
  virtual ICommand* retriveCommand(const std::string& name) = 0;
  virtual void executeCommand(const INotification& notification) = 0;
};

/// The controller: at most one command factory per notification name, each with an observer in the view.
class Controller : public IController {
 public:
  Controller();
  static Controller* getInstance();

  /// The first factory registered for a name stays; later ones are ignored.
  void registerCommand(const std::string& name, std::function<ICommand*()> factory) override;
  void removeCommand(const std::string& name) override;
  /// A new command for the name, or null when it has no factory.
  ICommand* retriveCommand(const std::string& name) override;
  /// Makes a new command for the notification and runs it once.
  void executeCommand(const INotification& notification) override;

 private:
  std::map<std::string, std::function<ICommand*()>> commands_;
  IView* view_;
};

}  // namespace KORVE
