#pragma once

#include <string>

#include "framework/facade.h"
#include "framework/model.h"

/// The game's model: the framework's proxy table under a singleton of its own.
class KvApplicationModel : public KORVE::Model {
 public:
  /// The key under which the remote proxy is registered and retrieved.
  static const std::string RemoteProxyName;

  static KvApplicationModel* getInstance();
};

/// The game's one facade. Made on first use, it wires the model (the remote proxy), the view (the common error
/// mediator) and the controller (the 54 commands), and lives to the end of the process.
class KvApplicationFacade : public KORVE::Facade {
 public:
  static KvApplicationFacade* getInstance();
  ~KvApplicationFacade() override = default;

  void initializeModel() override;
  void initializeView() override;
  void initializeController() override;

  /// How many commands `initializeController` registers.
  static int commandCount();

 private:
  KvApplicationFacade() = default;
};
