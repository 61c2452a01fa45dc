#pragma once

#include <optional>

#include "platform/engine/core/geometry.h"
#include "platform/engine/scene/layer.h"

class KvServerBaseItemInfo;

/// Every switch between the game's scenes, and the overlays that other screens open over the hub. It keeps no state:
/// it always works on the engine's running scene.
class KvSceneMgr {
 public:
  /// The first scene of the run.
  static engine::Scene* launchSplash();
  /// Back to the login scene at once, as the restart paths do.
  static engine::Scene* restartGame();
  /// The login scene in a fade of 1 s.
  static engine::Scene* launchLogin();
  static engine::Scene* launchSelectHero();
  static engine::Scene* launchFirstStory();
  static engine::Scene* launchMain();

  /// Shows the login scene, at once or in a fade of `fadeSeconds`. A return to login ends the tutorial.
  static engine::Scene* showLogin(float fadeSeconds);
  /// Replaces the running scene, or runs the first one; null changes nothing.
  static engine::Scene* switchTo(engine::Scene* scene, float fadeSeconds = 0);

  // Overlays over the hub. Each replaces the hub's child of its tag; with no hub on the running scene nothing happens.
  static void showStore(int pageIndex, bool isSubLayer);
  static void showVip();
  static bool showJinHua(KvServerBaseItemInfo* item);
  static bool showShenJi(KvServerBaseItemInfo* item);
  static void showEquip(KvServerBaseItemInfo* item);

  /// Where the 640 × 960 design starts on the visible screen.
  static engine::Vec2 designOrigin();
  /// The running scene's hub view (tag 300), or null.
  static engine::Node* hubView();
  /// Puts a body on the hub at the design origin plus `offset`, after removing the child of the same tag. False when
  /// there is no hub or no body.
  static bool placeOnHub(engine::Node* body, int tag, int z, engine::Vec2 offset,
                         std::optional<engine::Vec2> anchor = std::nullopt);
};
