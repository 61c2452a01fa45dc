#pragma once

#include <string>

#include "ui/layers/body_layer.h"

class KvBuZhenLayer;

/// The formation screen as a feature body of the hub: its title picture, its controller, and the formation layer that
/// it builds once the controller has loaded the formation, the cards and the hired heroes.
class KvBuZhenBody : public KvBodyLayer {
 public:
  static KvBuZhenBody* create();
  KvBuZhenBody();
  ~KvBuZhenBody() override;

  void initTitle() override;
  void initContent() override;
  /// 1033 (everything loaded) builds the layer the first time and fills it; other ids are ignored.
  void updateUI(int messageId, const std::string& text) override;

  /// Null until the first 1033.
  KvBuZhenLayer* getLayer() const { return layer_; }

 private:
  engine::Ref<KvBuZhenLayer> layer_;
};
