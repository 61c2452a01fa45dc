/*
 * Takes a member out of the list by identity: addresses are compared, so an equal copy does not
 * match.
 */
#include "data/records/army_member_list_object.h"

#include <algorithm>

void KvArmyMemberListObject::removeMemberItem(KvArmyMemberInfoObject* member) {
  const auto found =
      std::find_if(Items.begin(), Items.end(), [member](const auto& item) { return item.get() == member; });
  // Erasing end() is undefined behaviour, so a member that was not found has to skip the call.
  if (found != Items.end()) Items.erase(found);
}
