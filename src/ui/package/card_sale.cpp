/*
 * Settles a sale by first striking the refused ids from the list, so that the later steps all work
 * on the cards that were really sold.
 */
#include "ui/package/card_sale.h"

#include <algorithm>

#include "data/data_mgr.h"
#include "data/value_types.h"
#include "ui/package/package_cell_mgr.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

void applyCardSale(std::vector<std::uint64_t>& saleList, KvPackageCellMgr* grid, const engine::JsonView& reply) {
  for (const engine::JsonView& failed : reply["failList"].elements()) {
    const auto found = std::find(saleList.begin(), saleList.end(), failed.asUInt64());
    if (found != saleList.end()) saleList.erase(found);
  }
  // The cells are cleared before the cards are removed, because the grid asks the data manager
  // about each cell's item.
  if (grid) grid->removeByPkgList(saleList);
  KvDataMgr* data = KvDataMgr::getInstance();
  for (const std::uint64_t id : saleList) data->removeCards(id);
  const std::int64_t coin = reply["coin"].asInt64();
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  KvPopUp::show(text("str_hint_coin", "获得金币:%d", coin), true);
  data->updateRoleInfoByType(ValueType::Money, coin);
}
