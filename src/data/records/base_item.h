#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/item_types.h"
#include "data/records/masked.h"
#include "platform/engine/scene/node.h"

/// What the server says about one card, equipment item or hero: its package id, its table id, levels, skills, state
/// and worn equipment. Never added to a scene.
class KvBaseItem : public engine::Node {
 public:
  using ItemType = ::ItemType;
  using ItemState = ::ItemState;

  /// Sets the defaults of a fresh record.
  virtual bool initDefault();

  std::int32_t getItemLocalID() const { return itemLocalId_.get(); }
  void setItemLocalID(std::int32_t value) { itemLocalId_.set(value); }
  std::uint64_t getItemServerID() const { return itemServerId_; }
  void setItemServerID(std::uint64_t value) { itemServerId_ = value; }
  std::int32_t getItemServerJob() const { return job_.get(); }
  void setItemServerJob(std::int32_t value) { job_.set(value); }
  std::int32_t getItemServerRank() const { return rank_.get(); }
  void setItemServerRank(std::int32_t value) { rank_.set(value); }
  std::int32_t getItemServerColor() const { return color_.get(); }
  void setItemServerColor(std::int32_t value) { color_.set(value); }
  std::int32_t getItemServerCurExp() const { return curExp_.get(); }
  void setItemServerCurExp(std::int32_t value) { curExp_.set(value); }
  std::int32_t getItemServerTec() const { return tec_.get(); }
  void setItemServerTec(std::int32_t value) { tec_.set(value); }
  std::int32_t getItemServerTec1() const { return tec1_.get(); }
  void setItemServerTec1(std::int32_t value) { tec1_.set(value); }
  std::uint32_t getItemServerSkillExp() const { return skillExp_; }
  void setItemServerSkillExp(std::uint32_t value) { skillExp_ = value; }
  std::int32_t getItemServerNumbers() const { return numbers_.get(); }
  void setItemServerNumbers(std::int32_t value) { numbers_.set(value); }
  std::int32_t getItemServerSkill01() const { return skill01_.get(); }
  void setItemServerSkill01(std::int32_t value) { skill01_.set(value); }
  std::int32_t getItemServerSkill02() const { return skill02_.get(); }
  void setItemServerSkill02(std::int32_t value) { skill02_.set(value); }
  std::int32_t getItemServerPos() const { return pos_.get(); }
  void setItemServerPos(std::int32_t value) { pos_.set(value); }
  std::string getItemServerNickName() const { return nickName_; }
  void setItemServerNickName(std::string value) { nickName_ = std::move(value); }
  ItemType getItemServerType() const { return type_; }
  void setItemServerType(ItemType value) { type_ = value; }
  ItemState getItemServerState() const { return state_; }
  void setItemServerState(ItemState value) { state_ = value; }
  std::int32_t getStrengthenRank() const { return strengthenRank_.get(); }
  void setStrengthenRank(std::int32_t value) { strengthenRank_.set(value); }
  std::vector<std::uint64_t> getEquipments() const { return equipments_; }
  void setEquipments(std::vector<std::uint64_t> value) { equipments_ = std::move(value); }
  bool getEquipCached() const { return equipCached_; }
  void setEquipCached(bool value) { equipCached_ = value; }

  /// Removes the first entry of that package id from the worn equipment.
  void removeEquip(std::uint64_t packageId);

 private:
  Masked<std::int32_t> itemLocalId_;
  std::uint64_t itemServerId_ = 0;
  Masked<std::int32_t> job_;
  Masked<std::int32_t> rank_;
  Masked<std::int32_t> color_;
  Masked<std::int32_t> curExp_;
  Masked<std::int32_t> tec_;
  Masked<std::int32_t> tec1_;
  std::uint32_t skillExp_ = 0;
  Masked<std::int32_t> numbers_;
  Masked<std::int32_t> skill01_;
  Masked<std::int32_t> skill02_;
  Masked<std::int32_t> pos_;
  std::string nickName_;
  ItemType type_ = ItemType::Blank;
  ItemState state_ = ItemState::Idle;
  Masked<std::int32_t> strengthenRank_;
  std::vector<std::uint64_t> equipments_;
  bool equipCached_ = false;
};

/// The one record of every owned or shown card, equipment item and hero, with the names of its pictures.
class KvServerBaseItemInfo : public KvBaseItem {
 public:
  static KvServerBaseItemInfo* create() { return engine::makeWith<KvServerBaseItemInfo>(&KvBaseItem::initDefault); }

  std::string getChatServerName() const { return chatServerName_; }
  void setChatServerName(std::string value) { chatServerName_ = std::move(value); }

  /// "card_%ld.png", "item_%ld.png" or "hero_card_%ld_%ld.png" by the item's type; "" for any other type.
  std::string getItemServerLargeImageName() const;
  /// "card_head_%ld.png", "item_%ld.png" (the id mod 97, or 1) or "hero_head_%ld_%ld.png"; "" for any other type.
  std::string getItemServerSmallImageName() const;

 private:
  /// The card whose picture a card shows: a piece shows the card it compounds into.
  std::int32_t cardPictureId() const;

  std::string chatServerName_;
};

/// Item records as lists hold them: each kept alive by the list.
using ItemList = std::vector<engine::Ref<KvServerBaseItemInfo>>;
