/*
 * Zeroes the coin, gem, strength and broadcast values of a new task.
 */
#include "data/records/task_info.h"

bool KvTaskInfo::initDefault() {
  setTaskCoin(0);
  setTaskGem(0);
  setTaskStrength(0);
  setTaskBroadCast(0);
  return true;
}
