#pragma once

#include <string>

namespace KORVE {

class IFacade;

/// Anything that can post a notification: a name, a content that is valid for the delivery only, and a type text.
class INotifier {
 public:
  virtual void sendNotification(const std::string& name, void* content, const std::string& type = "") = 0;
  virtual ~INotifier() = default;
};

/// Posts through the facade, when there is one. Commands, mediators and proxies send through this.
class Notifier : public INotifier {
 public:
  /// Does nothing while no facade exists.
  void sendNotification(const std::string& name, void* content, const std::string& type = "") override;
  ~Notifier() override = default;

  /// The facade, or null before one has been built.
  static IFacade* getFacde();
};

}  // namespace KORVE
