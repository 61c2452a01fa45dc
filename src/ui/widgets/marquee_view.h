#pragma once

#include "platform/engine/scene/node.h"
#include "platform/engine/widgets/table_view.h"

class KvMarqueeView;

/// Supplies the cells of a marquee and their sizes.
class KvMarqueeViewDataSource {
 public:
  virtual ~KvMarqueeViewDataSource() = default;
  virtual engine::Size marqueeCellSizeForIndex(KvMarqueeView* marquee, int index) = 0;
  /// The content of a cell; it may fill and return `reuse`, the content the cell showed before, when there is one.
  virtual engine::Node* marqueeCellAtIndex(KvMarqueeView* marquee, engine::Node* reuse, int index) = 0;
  virtual int numberOfCellsInMarquee(KvMarqueeView* marquee) = 0;
};

/// A one-line ticker whose cells scroll from right to left at a fixed speed. Once the end of its content is in view
/// it stops there and, a second later, hides; `reloadData` shows it again.
class KvMarqueeView : public engine::Node, public engine::TableViewDataSource {
 public:
  /// The tag of a cell's content.
  static constexpr int TAG_CONTENT = 100;

  /// `source` is not owned and must outlive the marquee, or be replaced first. Speed is in units a second.
  static KvMarqueeView* create(KvMarqueeViewDataSource* source, float width, float height, float speed);

  /// Asks for the cells again, keeping the scroll position, and shows the strip.
  void reloadData();

  virtual float getMarqueeWidth() const { return width_; }
  virtual void setMarqueeWidth(float width) { width_ = width; }
  virtual float getMarqueeHeight() const { return height_; }
  virtual void setMarqueeHeight(float height) { height_ = height; }
  virtual float getMarqueeScrollSpeed() const { return speed_; }
  virtual void setMarqueeScrollSpeed(float speed) { speed_ = speed; }
  virtual KvMarqueeViewDataSource* getMarqueeDataSource() const { return source_; }
  virtual void setMarqueeDataSource(KvMarqueeViewDataSource* source) { source_ = source; }

  engine::Size tableCellSizeForIndex(engine::TableView& table, int index) override;
  engine::Size cellSizeForTable(engine::TableView& /*table*/) override { return {}; }
  engine::TableViewCell* tableCellAtIndex(engine::TableView& table, int index) override;
  int numberOfCellsInTableView(engine::TableView& table) override;

  /// Moves the strip on by one frame of `seconds`.
  void update(float seconds);
  void _delayToHide();

  engine::TableView* getTable() const { return table_; }
  bool isHiding() const { return hiding_; }

 protected:
  bool init(KvMarqueeViewDataSource* source, float width, float height, float speed);

 private:
  float cellsWidth();

  float width_ = 0;
  float height_ = 0;
  float speed_ = 0;
  KvMarqueeViewDataSource* source_ = nullptr;
  engine::Ref<engine::TableView> table_;
  bool hiding_ = false;
};
