#pragma once

#include "platform/engine/core/object.h"
#include "ui/lists/list_layer.h"

class KvJinHuaBody;

/// The cards from which the card to evolve is picked, in the order the player owns them; a row tap picks one.
class KvJinHuaListView : public KvListLayer {
 public:
  static KvJinHuaListView* createWithContentSize(engine::Size size);
  /// Takes the loading overlay with it.
  ~KvJinHuaListView() override;

  void setBody(KvJinHuaBody* body) { body_ = body; }
  engine::Widget* getView(int index, int firstIndex) override;

 private:
  engine::WeakRef<KvJinHuaBody> body_;
};
