/*
 * Describes one offer of the guild store: where it is sold, what it gives, its cost in
 * contribution and its purchase counts. The record is passive, and no setter checks a range or
 * keeps the counts consistent with each other. A purchase therefore shows up here just when a
 * caller stores the new numbers.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/scene/node.h"

/// An item of the guild store.
class KvArmyStoreItemObject : public engine::Node {
 public:
  static KvArmyStoreItemObject* create() { return engine::make<KvArmyStoreItemObject>(); }

  /// The store the item is sold in: 0 the special store, any other the normal one.
  enum ItemKind : int { Special = 0, Normal = 1 };
  /// What buying gives.
  enum ItemType : int {
    // 0 is a real type and not a "none" value, so a record whose type was never set reads as a
    // card.
    Card = 0,
    Equipment = 1,
    Goods = 2,
    FreeHire = 3,
    CardDraw = 4,
    CoinDraw = 5,
    SkillDraw = 6,
    FreeArenaFight = 7,
  };

  virtual int getItemTemplateID() const { return ItemTemplateID_; }
  virtual void setItemTemplateID(int value) { ItemTemplateID_ = value; }
  virtual ItemKind getItemKind() const { return ItemKind_; }
  // Keeps the value as given, even one without a name. To pick the store, compare with Special: a
  // kind of 2 belongs to the normal store but is not equal to Normal.
  virtual void setItemKind(ItemKind value) { ItemKind_ = value; }
  virtual ItemType getItemType() const { return ItemType_; }
  virtual void setItemType(ItemType value) { ItemType_ = value; }
  virtual std::uint32_t getItemNum() const { return ItemNum_; }
  virtual void setItemNum(std::uint32_t value) { ItemNum_ = value; }
  virtual std::string getItemName() const { return ItemName_; }
  virtual void setItemName(std::string value) { ItemName_ = std::move(value); }
  virtual std::string getItemDes() const { return ItemDes_; }
  virtual void setItemDes(std::string value) { ItemDes_ = std::move(value); }
  virtual std::uint32_t getItemBaseTimes() const { return ItemBaseTimes_; }
  virtual void setItemBaseTimes(std::uint32_t value) { ItemBaseTimes_ = value; }
  virtual std::uint32_t getItemFactor() const { return ItemFactor_; }
  virtual void setItemFactor(std::uint32_t value) { ItemFactor_ = value; }
  // A stored input like the base times and the factor; this class works out no final price from
  // them.
  virtual std::uint32_t getItemCostContribute() const { return ItemCostContribute_; }
  virtual void setItemCostContribute(std::uint32_t value) { ItemCostContribute_ = value; }
  virtual int getItemExtraID() const { return ItemExtraID_; }
  virtual void setItemExtraID(int value) { ItemExtraID_ = value; }
  // Signed, so a negative limit is stored and read back as it is.
  virtual int getItemLimit() const { return ItemLimit_; }
  virtual void setItemLimit(int value) { ItemLimit_ = value; }
  virtual std::uint32_t getItemTotalTimes() const { return ItemTotalTimes_; }
  virtual void setItemTotalTimes(std::uint32_t value) { ItemTotalTimes_ = value; }
  // Independent of the total: nothing keeps it at or below that number. It is unsigned, so
  // counting down from 0 would wrap to 4294967295.
  virtual std::uint32_t getItemLeftTimes() const { return ItemLeftTimes_; }
  virtual void setItemLeftTimes(std::uint32_t value) { ItemLeftTimes_ = value; }
  // 64 bits wide, unlike the int template and extra ids, so it must not pass through an int
  // variable.
  virtual std::uint64_t getItemPkgID() const { return ItemPkgID_; }
  virtual void setItemPkgID(std::uint64_t value) { ItemPkgID_ = value; }

 private:
  int ItemTemplateID_ = 0;
  // Empty braces give 0, which is Special here and Card on the next line.
  ItemKind ItemKind_ = {};
  ItemType ItemType_ = {};
  std::uint32_t ItemNum_ = 0;
  std::string ItemName_;
  std::string ItemDes_;
  std::uint32_t ItemBaseTimes_ = 0;
  std::uint32_t ItemFactor_ = 0;
  std::uint32_t ItemCostContribute_ = 0;
  int ItemExtraID_ = 0;
  int ItemLimit_ = 0;
  std::uint32_t ItemTotalTimes_ = 0;
  std::uint32_t ItemLeftTimes_ = 0;
  std::uint64_t ItemPkgID_ = 0;
};
