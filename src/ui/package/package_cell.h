#pragma once

#include <cstdint>
#include <string_view>

#include "data/records/base_item.h"
#include "data/records/masked.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/input/touch.h"

/// One slot of a package or a body: an item's portrait on a slot background, with an enhance label or a status
/// badge, a lock or an add mark. The picture is rebuilt at the next draw after anything changed.
class KvPackageCell : public engine::Sprite {
 public:
  /// How the item's portrait is drawn; any other value draws like a head.
  enum CellType { Head = 0, Card = 1 };
  /// Badges that a cell leaves out.
  enum CellExtraType { Normal = 0, NoFormationBadge = 1, NoEquippedBadge = 2 };

  /// The default slot background "equip_package_item.png".
  static KvPackageCell* create();
  /// A picture file as the background.
  static KvPackageCell* create(std::string_view file);
  /// The default background; with `detailOnTouch` a press on the cell shows the item's detail on `detailParent`.
  static KvPackageCell* create(bool detailOnTouch, engine::Node* detailParent);
  /// A sprite frame as the background.
  static KvPackageCell* createWithFrameName(std::string_view frameName);

  KvPackageCell();
  ~KvPackageCell() override;

  bool initDefault();
  bool initWithFile(std::string_view file);
  bool initWithFrameName(std::string_view frameName);

  virtual long getPosInBody() const { return posInBody_.get(); }
  virtual void setPosInBody(long position) { posInBody_.set(position); }
  virtual CellType getCellShowType() const { return showType_; }
  virtual void setCellShowType(CellType type);
  virtual CellExtraType getCellExtraShowType() const { return extraType_; }
  virtual void setCellExtraShowType(CellExtraType type);

  /// Null empties the cell; `animate` pops it.
  void setItem(KvServerBaseItemInfo* item, bool animate);
  void clearItem() { setItem(nullptr, false); }
  KvServerBaseItemInfo* getServerItem() const { return item_; }
  bool isEmpty() const { return item_ == nullptr; }

  void setLock();
  void setUnLock();
  bool isLock() const { return locked_; }
  void showAddMark(bool show);
  void setCellDirty(bool dirty) { dirty_ = dirty; }
  bool isCellDirty() const { return dirty_; }
  /// Counts at the next rebuild: equipment for this job glows.
  void setCharacterJob(int job) { job_ = job; }
  int getCharacterJob() const { return job_; }

  void showBg();
  void hideBg();
  engine::Sprite* getBackground() const { return background_; }
  /// The job glow around the slot.
  void showBgAnimation();
  void hideBgAnimation() {}
  /// Grows the cell to twice its size and back to its resting scale; `type` has no effect.
  void showAnimationWithType(int type);
  /// The scale the cell returns to after a pop.
  float getRestingScale() const { return restingScale_; }

  /// The item's detail popup, centred on the window, in `parent`.
  void showDetailInfo(engine::Node* parent);
  /// The same in the cell's own parent; `point` has no effect.
  void showDetailInfo(engine::Vec2 point);
  void hideDetailInfo();

  /// "Invalid_All_Employer": a hired hero's time is up.
  void handNotification(engine::Object* object);

  engine::Node* getPortrait() const { return portrait_; }
  engine::Node* getBadge() const { return badge_; }

  void enterStage() override;
  void exitStage() override;
  void visit(engine::Renderer& renderer, const engine::DrawState& parent) override;

 private:
  bool initBackground(engine::Sprite* background);
  void rebuild();
  void addPortrait();
  void addEquipmentMarks();
  void chooseStatusBadge();
  void placeBadge();
  void addPulsingAddMark();
  engine::Vec2 backgroundCentre() const;
  void placeDetail(engine::Node* parent, bool convert);

  Masked<long> posInBody_;
  CellType showType_ = Head;
  CellExtraType extraType_ = Normal;
  engine::Ref<engine::Node> portrait_;
  bool dirty_ = true;
  engine::Ref<KvServerBaseItemInfo> item_;
  engine::Ref<engine::Sprite> background_;
  engine::Ref<engine::Node> badge_;
  engine::Ref<engine::Node> detail_;
  bool locked_ = false;
  bool addMark_ = false;
  int job_ = 0;
  bool detailOnTouch_ = false;
  engine::WeakRef<engine::Node> detailParent_;
  float restingScale_ = 1;
};
