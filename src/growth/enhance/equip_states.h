#pragma once

#include "platform/engine/core/object.h"

class KvControllerInterface;
class KvQiangHuaBody;
class KvServerBaseItemInfo;
class ValueBundle;

/// A tab of the enhance and advance screen: it holds the screen, the chosen item and the screen's controller, and
/// turns the screen's tabs and buttons into what that tab does.
class BaseEquipState {
 public:
  enum EquipUIEvent : int { EnhanceTab = 0, AdvanceTab = 1, Rules = 2, ItemButton = 3, Start = 4, Succeeded = 5 };

  BaseEquipState(KvQiangHuaBody* screen, KvServerBaseItemInfo* item);
  BaseEquipState(const BaseEquipState&) = delete;
  BaseEquipState& operator=(const BaseEquipState&) = delete;

  virtual KvServerBaseItemInfo* getCardInfo() const { return item_; }
  virtual void setCardInfo(KvServerBaseItemInfo* item) { item_ = item; }
  virtual ~BaseEquipState() = default;
  virtual void enter() = 0;
  virtual void execute(EquipUIEvent event, ValueBundle* args) = 0;
  virtual void exit() {}

 protected:
  /// The rules popup, the same in both tabs.
  void showRules();
  /// Opens the pick list; a tapped row becomes the chosen item and `refresh` shows it.
  void openPickList();
  /// Shows the chosen item in this tab.
  virtual void refresh() = 0;

  KvQiangHuaBody* screen_;
  engine::Ref<KvServerBaseItemInfo> item_;
  KvControllerInterface* controller_;
};

/// The enhance tab.
class QiangHuaState : public BaseEquipState {
 public:
  using BaseEquipState::BaseEquipState;
  void enter() override;
  void execute(EquipUIEvent event, ValueBundle* args) override;

 protected:
  void refresh() override;
};

/// The advance tab: the chosen item on the left, its goal on the right.
class JinJieState : public BaseEquipState {
 public:
  using BaseEquipState::BaseEquipState;
  void enter() override;
  void execute(EquipUIEvent event, ValueBundle* args) override;

 protected:
  void refresh() override;
};
