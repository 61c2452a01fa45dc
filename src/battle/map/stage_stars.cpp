/*
 * Reading and writing build their key through one helper, so a value stored for a stage is found
 * again under the same account.
 */
#include "battle/map/stage_stars.h"

#include "data/safe_configure.h"
#include "ui/text.h"

namespace stage_stars {
namespace {

std::string keyOf(int stageId) {
  // The %ld in the format reads a long, hence the widening of the int id.
  return KvSafeConfigure::defaultConfigure()->makeUserKey(formatText("stageStar%ld", long{stageId}));
}

}  // namespace

int saved(int stageId) { return KvSafeConfigure::defaultConfigure()->getIntegerForKey(keyOf(stageId).c_str(), 0); }

void save(int stageId, int stars, bool write) {
  KvSafeConfigure::defaultConfigure()->setIntegerForKey(keyOf(stageId).c_str(), stars, write);
}

}  // namespace stage_stars
