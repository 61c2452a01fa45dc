#pragma once

#include <string>

#include "ui/layers/body_layer.h"

class KvShenJiMainView;

/// The feeding screen as a feature body of the hub: two title tabs (the hero, a card), its controller, and the feeding
/// view that it builds once the owned cards are known.
class KvShenJiBody : public KvBodyLayer {
 public:
  static KvShenJiBody* create();
  KvShenJiBody();
  ~KvShenJiBody() override;

  void initTitle() override;
  void initContent() override;
  /// 1032 (the cards are known) builds the view the first time and fills its package; other ids are ignored.
  void updateUI(int messageId, const std::string& text) override;
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  /// Null until the first 1032.
  KvShenJiMainView* getView() const { return view_; }

 private:
  engine::Ref<KvShenJiMainView> view_;
};
