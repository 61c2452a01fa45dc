#include "growth/gallery/layer_illustration_detail.h"

#include "data/item_types.h"
#include "data/records/base_item.h"
#include "growth/detail/card_detail.h"
#include "growth/gallery/illustration_item.h"

void KvLayerIllustrationDetail::show(KvIllustrationItem* entry, int /*number*/) {
  if (!entry) return;
  KvServerBaseItemInfo* card = KvServerBaseItemInfo::create();
  card->setItemLocalID(entry->getItemId());
  card->setItemServerType(ItemType::Card);
  // Only a card type is shown here, not an owned card: its buttons just close the popup, and no bond is complete.
  const auto nothing = [](KvServerBaseItemInfo*) {};
  KvCardDetail::create()
      ->setItemServerInfo(card)
      ->setItemJob(0)
      ->setShenJiCB(nothing)
      ->setJinHuaCB(nothing)
      ->setZhuangBeiCB(nothing)
      ->show({});
}
