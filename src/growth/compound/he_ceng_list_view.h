#pragma once

#include "platform/engine/core/object.h"
#include "ui/lists/list_layer.h"

class KvHeCengBody;

/// The fragments from which the one to compound is picked, one row each, in the order the player owns them; a row tap
/// picks one.
class KvHeCengListView : public KvListLayer {
 public:
  static KvHeCengListView* createWithContentSize(engine::Size size);
  /// Takes the loading overlay with it.
  ~KvHeCengListView() override;

  void setBody(KvHeCengBody* body) { body_ = body; }
  engine::Widget* getView(int index, int firstIndex) override;

 private:
  engine::WeakRef<KvHeCengBody> body_;
};
