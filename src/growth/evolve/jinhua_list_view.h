#pragma once

#include "data/records/item_detail_info.h"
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
  /// The row's skill text: the first skill's name (else the second's) in its colour, and with both skills a copy of
  /// the text right after it with the second's.
  static void showSkills(engine::Widget* row, const KvItemDetailInfo& detail);

 private:
  engine::WeakRef<KvJinHuaBody> body_;
};
