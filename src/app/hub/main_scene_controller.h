#pragma once

#include <string>

#include "ui/controller/controller_interface.h"

/// The hub's controller (type 10): the start-up requests of the role (103), the hero's evolve state (220), the
/// server's configuration values (262), the unread-mail count (126) and the notice board (1036), and the energy
/// (1031). Each reply is applied to the data manager and reported to the hub, which asks for the next one.
class KvMainSceneController : public KvControllerInterface {
 public:
  static KvMainSceneController* create() { return engine::make<KvMainSceneController>(); }
  ~KvMainSceneController() override;

  void updateUI(int messageId, const std::string& text) override;

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  void applyRole(const engine::JsonView& data);
  void applyServerValues(const engine::JsonView& data);
  void applyEnergy(const engine::JsonView& data);
  void showNoticeBoard(const engine::JsonView& data);
};
