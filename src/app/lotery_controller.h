#pragma once

#include <string>

#include "ui/controller/controller_interface.h"

/// The coin lottery's controller slot (type 1). No screen creates it and it handles nothing.
class KvLoteryController : public KvControllerInterface {
 public:
  static KvLoteryController* create() { return engine::make<KvLoteryController>(); }
  void updateUI(int /*messageId*/, const std::string& /*text*/) override {}
};
