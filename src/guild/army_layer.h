#pragma once

#include "ui/layers/layer_bg.h"

/// The guild screen's view: the turning backdrop and the guild layout, centred; its mediator does the rest.
class KvLayerArmy : public KvLayerBg {
 public:
  /// The view's tag in the hub, which opens it only once.
  static constexpr int TAG = 420;
  /// Where the hub puts the view.
  static constexpr int Z = 999;

  static KvLayerArmy* create();
  bool initGuildLayer();
  /// Loads the guild layout, centres it in the visible area and adds it.
  void initUI();
};
