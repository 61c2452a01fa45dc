#pragma once

#include <vector>

#include "platform/engine/widgets/check_box.h"
#include "ui/lists/list_view_adapter.h"

class KvFenJieBody;

/// The rows of the decompose pick list: each item with its values and a check box. At most `MaxSelected` boxes are
/// ticked; OK hands the ticked rows to the screen.
class KvFenJieViewAdapter : public KvListViewAdpater {
 public:
  static constexpr int MaxSelected = 20;

  static KvFenJieViewAdapter* create() { return engine::make<KvFenJieViewAdapter>(); }
  ~KvFenJieViewAdapter() override = default;

  void setContext(KvFenJieBody* screen) { screen_ = screen; }
  /// Keeps a copy.
  void setSelectedIndexs(const std::vector<int>& indexes) { selected_ = indexes; }
  const std::vector<int>& getSelectedIndexs() const { return selected_; }

  engine::Widget* getView(int index) override;
  void onOkCB() override;

  void selectedStateEvent(engine::CheckBox* sender, engine::CheckBox::Event event);

 private:
  void fillSkills(engine::Widget* row, KvServerBaseItemInfo* record);

  std::vector<int> selected_;
  engine::WeakRef<KvFenJieBody> screen_;
};
