#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/files/json.h"

class KvPackageCellMgr;

/// Applies an accepted sale of several cards (2611) to the client: the cards the server names in "failList" stay;
/// the others leave `grid`'s cells (when there is a grid) and the owned-card list at once, so that the package counts
/// its room without them; the "coin" paid is credited with the sound and toast of a gain. `saleList` keeps what went.
void applyCardSale(std::vector<std::uint64_t>& saleList, KvPackageCellMgr* grid, const engine::JsonView& reply);
