#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records/base_item.h"
#include "ui/controller/controller_interface.h"
#include "ui/package/package_cell.h"
#include "ui/package/package_cell_mgr.h"

class KvEquipLayer;

/// The equipment screen's actions: loads the equipment lists (104) and a wearer's worn ids (107), equips (105) and
/// takes off (106) items on the hero or a card, sells one item (260) or every item of chosen colours (2601), and
/// works out how the wearer's values would change. Events come as a `ValueBundle`; each reply is applied to the
/// data manager, the cells and, for the hero, the role, and then reported with `notifyUI(messageId, "")`.
class KvEquipController : public KvControllerInterface {
 public:
  /// Local events: the hints of taking an item off and of putting one on.
  enum Event { HintFromBody = 12, HintFromPackage = 13 };

  /// The dragged or dropped cell (a plain `KvPackageCell*`).
  static constexpr const char* KEY_SOURCELL = "sourcecell";
  /// The colours to sell (a plain `KvPackageCellMgr::Colors*`).
  static constexpr const char* KEY_MSELL = "msell";
  /// The card whose equipment is shown; absent for the hero.
  static constexpr const char* KEY_OWNERINFO = "KEY_OWNERINFO";

  static KvEquipController* create();
  ~KvEquipController() override;

  /// Keeps the screen's package layer and its grid.
  void setContext(KvEquipLayer* layer);

  using KvControllerInterface::handEvent;
  void handEvent(int event, ValueBundle* args) override;
  void updateUI(int messageId, const std::string& text) override;

  /// The deltas of taking the cell's item off; shown on the layer when `show` is set.
  void showHintFromBody(KvPackageCell* cell, bool show);
  /// The deltas of putting the cell's item on in its own slot; shown on the layer when `show` is set.
  void showHintFromPackage(KvPackageCell* cell, bool show);

  int getHintHp() const { return hp_; }
  int getHintAtk() const { return atk_; }
  int getHintDef() const { return def_; }
  int getSellPrice() const { return sellPrice_; }
  const std::vector<std::uint64_t>& getSellList() const { return sellList_; }
  KvServerBaseItemInfo* getOwner() const { return owner_; }

 private:
  bool initDefault() { return true; }
  void takeOwner(ValueBundle* args);
  static KvPackageCell* cellOf(ValueBundle* args);

  void loadEquips();
  void equip();
  void unEquip();
  void loadWorn();
  void sell(KvPackageCell* cell);
  void sellByColours(const KvPackageCellMgr::Colors& colours);

  void equipsCB();
  void equipCB();
  void unEquipCB();
  void wornCB();
  void sellCB();
  void sellByColoursCB();

  void setHint(int hp, int atk, int def, bool show);
  /// The role's values change by the kept deltas.
  void applyHintToRole();
  void addWorn(std::uint64_t packageId);
  void removeWorn(std::uint64_t packageId);
  /// The wearer's job for the bonuses: 0 for a card, the role's for the hero.
  int wearerJob() const;

  engine::Ref<KvPackageCell> cell_;
  engine::Ref<KvServerBaseItemInfo> owner_;
  int sellPrice_ = 0;
  int hp_ = 0, atk_ = 0, def_ = 0;
  engine::WeakRef<KvEquipLayer> layer_;
  engine::WeakRef<KvPackageCellMgr> grid_;
  std::vector<std::uint64_t> sellList_;
};
