#pragma once

#include <functional>

#include "data/records/base_item.h"
#include "data/records/item_detail_info.h"
#include "platform/engine/widgets/widget.h"
#include "ui/layers/pop_base.h"

/// Whose worn equipment a shown card wears: the player's own, or an arena rival's from the arena record.
enum KvCardDetailType { CARD_DETAIL_OWN = 0, CARD_DETAIL_ARENA = 1 };

/// The modal popup that shows one item in full: a card with its stats, skill, worn equipment, bonds and the level-up,
/// evolve, equip and close buttons, or an equipment item, the player's hero or a hired hero with stats, skills and
/// description. Built with `create()`, the setters and `show`; a button or a touch that ends outside the panel
/// closes it.
class KvCardDetail : public KvPopBase {
 public:
  using ItemCallback = std::function<void(KvServerBaseItemInfo*)>;

  /// Button tags of the card panel.
  enum ButtonTag { TagShenJi = 1001, TagJinHua = 1002, TagZhuangBei = 1003, TagClose = 1004 };

  static KvCardDetail* create();
  bool init();
  ~KvCardDetail() override;

  KvCardDetail* setItemServerInfo(KvServerBaseItemInfo* item);
  /// The wearer's job, for the equipment job bonus.
  KvCardDetail* setItemJob(int job);
  KvCardDetail* setType(KvCardDetailType type);
  KvCardDetail* setShenJiCB(ItemCallback callback);
  KvCardDetail* setJinHuaCB(ItemCallback callback);
  KvCardDetail* setZhuangBeiCB(ItemCallback callback);

  /// Builds the panel and adds the popup to the running scene; the bonds of a card are judged against `cards`.
  /// Does nothing while the tutorial runs, nor without an item of a known type.
  void show(const ItemList& cards);

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  KvServerBaseItemInfo* getItemServerInfo() const { return item_; }
  int getItemJob() const { return job_; }
  KvCardDetailType getType() const { return type_; }
  /// The loaded panel; null before `show`.
  engine::Widget* getLayout() const { return layout_; }

 private:
  void buildCard(const ItemList& cards);
  void buildEquipment();
  void buildOwnHero();
  void buildHiredHero();
  void addWornEquipment();
  void addBonds(const KvItemDetailInfo& detail, const ItemList& cards);
  void close();

  engine::Ref<KvServerBaseItemInfo> item_;
  int job_ = 0;
  KvCardDetailType type_ = CARD_DETAIL_OWN;
  engine::Ref<engine::Widget> layout_;
  ItemCallback shenJi_;
  ItemCallback jinHua_;
  ItemCallback zhuangBei_;
};
