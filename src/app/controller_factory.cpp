/*
 * Maps a controller type to the `create` call of its class, so that a caller such as the hub needs
 * only the type and the common interface. Nothing is cached or kept here: each request runs
 * `create` again, and the caller must take the result into its node tree or otherwise hold it.
 */
#include "app/controller_factory.h"

#include "app/hub/main_scene_controller.h"
#include "app/lotery_controller.h"
#include "arena/arena_controller.h"
#include "battle/formation/matrix_controller.h"
#include "battle/map/battle_controller.h"
#include "growth/compound/compound_controller.h"
#include "growth/decompose/fen_jie_controller.h"
#include "growth/enhance/qiang_hua_controller.h"
#include "growth/equip/equip_controller.h"
#include "growth/feed/shen_ji_controller.h"
#include "growth/hire/employ_controller.h"
#include "growth/skill/study_skill_controller.h"
#include "quests/tasks/task_controller.h"
#include "store/store_controller.h"
#include "store/vip/vip_controller.h"

// Callers have to check the result for null before they use it, as the hub does before adding its
// controller as a child.
KvControllerInterface* KvControllerFactory::createController(ControllerType type, KvMessageCB* /*sender*/) {
  // The controllers of the features come with them; until then their types give null.
  switch (type) {
    case STUDY_SKILL:
      return KvStudySkillController::create();
    case LOTERY:
      return KvLoteryController::create();
    case STORE:
      return KvStoreController::create();
    case EQUIP:
      return KvEquipController::create();
    case BATTLE:
      return KvBattleController::create();
    case VIP:
      return KvVipController::create();
    case ARENA:
      return KvArenaController::create();
    case EMPLOY:
      return KvEmployController::create();
    case TASK:
      return KvTaskController::create();
    case COMPOUND:
      return KvCompoundController::create();
    case MAIN_SCENE:
      return KvMainSceneController::create();
    case SHENJI:
      return KvShenJiController::create();
    case MATRIX:
      return KvMatrixController::create();
    case FENJIE:
      return KvFenJieController::create();
    case QIANGHUA:
      return KvQiangHuaController::create();
  }
  // Reached by a number cast to the enum that matches no case, 15 for example. A type added to the
  // enum also ends here until it has a case above.
  return nullptr;
}
