#pragma once

#include <string>
#include <vector>

#include "data/records/task_info.h"
#include "platform/engine/widgets/list_view.h"
#include "ui/layers/body_layer.h"

class KvTaskController;

/// The task board: a header for the login tasks and one for the ordinary tasks, each opening into its task rows with
/// progress, target, rewards and a status mark. Touching a row claims the reward of that task.
class KvTaskBody : public KvBodyLayer {
 public:
  enum Group : int { Login = 0, Normal = 1 };
  static constexpr int GroupCount = 2;

  static KvTaskBody* create();

  void initTitle() override;
  void initContent() override;
  void updateUI(int messageId, const std::string& text) override;

  void setLogin();
  void setNormal();
  /// There is no daily group on this board.
  void setDaily() {}
  void updateOneItemUi(engine::Widget* row, KvTaskInfo* task);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  engine::ListView* getList() const { return list_; }
  engine::Widget* getHeader(Group group) const { return headers_[group]; }
  bool isClosed(Group group) const { return closed_[group]; }
  /// The rows shown for the group, in the order of its task list.
  const std::vector<engine::Ref<engine::Widget>>& getRows(Group group) const { return rows_[group]; }
  KvTaskInfo* getSelectedTask() const { return selected_; }

 private:
  KvTaskController* controller() const;
  void buildHeaders();
  void toggle(Group group);
  void claim(KvTaskInfo* task);
  void refreshClaimedRow();

  engine::Ref<engine::ListView> list_;
  engine::Ref<engine::Widget> headers_[GroupCount];
  engine::Ref<engine::Widget> headerButtons_[GroupCount];
  bool closed_[GroupCount] = {true, true};
  std::vector<engine::Ref<engine::Widget>> rows_[GroupCount];
  engine::Ref<KvTaskInfo> selected_;
  engine::Ref<engine::Widget> refreshing_;
};
