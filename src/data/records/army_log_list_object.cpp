/*
 * Adds log entries to both lists and drops an entry whose id already stands on the page being
 * filled.
 */
#include "data/records/army_log_list_object.h"

#include "platform/engine/core/log.h"

void KvArmyLogListObject::addArmyItem(KvArmyLogObject* entry) {
  constexpr std::size_t pageSize = 20;
  const std::size_t count = AllItems.size();
  // Integer division rounds down to the first index of the unfinished page: with 45 entries the
  // scan covers 40 to 44; with 40 it covers nothing and the entry is added unchecked.
  for (std::size_t index = count / pageSize * pageSize; index < count; ++index) {
    if (AllItems[index]->getArmyLogID() == entry->getArmyLogID()) {
      engine::logDebug("==");
      return;
    }
    engine::logDebug("!=");
  }
  // Nothing here empties LastPage, so it grows until the caller clears it.
  LastPage.emplace_back(entry);
  AllItems.emplace_back(entry);
}
