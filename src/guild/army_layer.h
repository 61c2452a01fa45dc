#pragma once

#include "ui/layers/layer_bg.h"

/// The guild screen's view: the turning backdrop and the guild layout, centred; its mediator does the rest.
class KvLayerArmy : public KvLayerBg {
 public:
  static KvLayerArmy* create();
  bool initGuildLayer();
  /// Loads the guild layout, centres it in the visible area and adds it.
  void initUI();
};
