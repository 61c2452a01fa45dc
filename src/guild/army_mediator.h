#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/records/army_info_object.h"
#include "data/records/army_list_object.h"
#include "framework/mediator.h"
#include "platform/engine/core/object.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "platform/engine/widgets/widget.h"

class KvLayerArmy;
class KvLayerArmyList;
class KvLayerArmyListApater;
class ValueBundle;

/// Drives the guild screen: the no-guild panel (found, join, search), the guild's figures, the player's own figures,
/// the notice, the four buildings with the leader's upgrade arrows, the members, the log, the management popup, the
/// guild directory (join and ranking modes) and the recruiting broadcast. Every action is a guild notification that
/// the remote proxy answers; the sub-screens and lists come and go inside the guild view.
class KvArmyMediator : public KORVE::Mediator {
 public:
  static constexpr char NAME[] = "KvArmyMediator";

  /// Tags of the screen's buttons, the arrows and the applicant badge.
  enum Tag : int {
    TAG_BACK = 1201,
    TAG_ACTION = 1202,
    TAG_MEMBER = 1203,
    TAG_MANAGER = 1204,
    TAG_NEW = 1205,
    TAG_APPLY = 1206,
    TAG_HALL = 1207,
    TAG_ROW_APPLY = 1208,
    TAG_ROW_CANCLE = 1209,
    TAG_BATTLE = 1210,
    TAG_SHOP = 1211,
    TAG_TEMPLE = 1212,
    TAG_RANKLIST = 1213,
    TAG_ARROW_HALL = 1214,
    TAG_ARROW_TEMPLE = 1215,
    TAG_ARROW_STORE = 1216,
    TAG_ARROW_BATTLE = 1217,
    TAG_SEARCH = 1218,
    TAG_HIRE = 1219,
    TAG_BADGE = 1220,
  };
  /// What the directory's rows offer: nothing (the ranking list), or applying and cancelling.
  enum DirectoryMode : int { RankingMode = 0, JoinMode = 1 };

  /// Where the sub-screens, the list layer and the directory stand in the guild view and its layout.
  static constexpr int SubScreenZ = 1000;
  static constexpr float SubScreenY = 90;
  static constexpr int DirectoryZ = 10000;

  KvArmyMediator();
  static KvArmyMediator* create();

  void onRegister() override;
  void onRemove() override;
  void handleNotification(const KORVE::INotification& notification) override;

  /// Entry animation, widgets and listeners, then asks for the guild.
  void parseUI();
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  /// The guild record of the bundle arrived: the panel goes, the figures, arrows and badge follow it.
  void updateArmyUI(ValueBundle* bundle);
  /// The player's member record of the bundle arrived.
  void updateMemberUI(ValueBundle* bundle);
  /// Adds the upgrade arrow with the tag to the building's button, or takes it away.
  void updateButtonWithArrow(engine::Button* button, bool show, int tag);
  /// Notice board (true) or the player's own figures (false) at the top.
  void switchTitle(bool flag);
  /// Manager, member and log buttons usable (true) or greyed.
  void switchBottom(bool flag);
  /// The guild's main view: everything usable.
  void switchMain();
  /// A list or sub-screen is open: with true the notice shows and only the back button works; with false the
  /// player's figures show and back is off too (the sub-screen has its own).
  void switchSub(bool flag);
  /// The entry animation has ended.
  void animationDone();

  // The guild directory (army_directory.cpp).

  /// Appends a row for each guild, in order.
  void updateArmyListContent(engine::ListView* listView, const KvArmyListObject::Entries& guilds);
  /// Shows the applied state of the record on its row, whatever the mode.
  void updateArmyListContentButtonState(engine::ListView* listView, KvArmyInfoObject* record);
  /// Asks for the next page when the directory bounced at its bottom.
  void scrollCB(engine::ScrollView* sender, engine::ScrollEvent event);
  /// The guild id at the start of a typed text, as stream extraction reads it; nothing when there is none.
  static std::optional<std::uint64_t> parseArmyId(const std::string& typed);

  KvLayerArmy* getView() const { return view_.get(); }
  engine::Widget* getLayout() const { return layout_; }
  /// The no-guild panel; null once the player is seen in a guild.
  engine::Widget* getNewPanel() const { return newPanel_; }
  /// The directory; null while it is closed.
  engine::ListView* getArmyListView() const { return armyListView_; }
  /// The member, applicant or log list; null while none is open.
  KvLayerArmyList* getArmyListLayer() const { return armyListLayer_; }

 private:
  void bindWidgets();
  /// Greys or restores a button and its touch.
  static void setUsable(engine::Widget* button, bool usable);
  /// The hall, temple, store and battle buttons, in the order of their arrows' tags.
  std::array<engine::Button*, 4> buildingButtons() const {
    return {hallButton_, templeButton_, shopButton_, battleButton_};
  }
  void setBuildingsTouchable(bool touchable);
  /// Back without a directory, dismissal, quitting, expulsion: the guild view goes and the hub shows again.
  void leaveGuildScreen();
  void openSubScreen(int tag);
  void showManagerPop(int type);
  /// The guild's text-input popup of the layout, whose OK hands its one text to `onOk`.
  void showInputPop(int layout, const std::function<void(const std::string&)>& onOk);
  void managerButtonClicked(engine::Widget* sender, engine::TouchEventType type);
  /// Shows the adapter's rows in the list layer, made on first need.
  void showInListLayer(KvLayerArmyListApater* adapter);
  void showMemberList(ValueBundle* bundle);
  void showApplicantList(ValueBundle* bundle);
  void showLogList(ValueBundle* bundle, bool wholeCache);

  // army_directory.cpp
  /// Handles the directory's notifications; false for any other name.
  bool handleDirectoryNotification(const std::string& name, void* content);
  void openDirectory(int mode);
  void showSearchPop();
  void closeDirectory();
  engine::ListView* createArmyListView();
  /// The applied state of step 3 of a row: cancel shown for an applied guild, apply for the others.
  static void showAppliedState(engine::Widget& row, bool applied);

  engine::WeakRef<KvLayerArmy> view_;
  engine::Ref<engine::Widget> layout_;
  engine::Ref<engine::Widget> newPanel_;
  engine::Ref<engine::Button> backButton_;
  engine::Ref<engine::Button> managerButton_;
  engine::Ref<engine::Button> memberButton_;
  engine::Ref<engine::Button> actionButton_;
  engine::Ref<engine::Button> hallButton_;
  engine::Ref<engine::Button> battleButton_;
  engine::Ref<engine::Button> shopButton_;
  engine::Ref<engine::Button> templeButton_;
  engine::Ref<engine::Widget> noticeBoard_;
  engine::Ref<engine::Text> noticeText_;
  engine::Ref<engine::Widget> personPanel_;
  engine::Ref<engine::Text> personCoin_;
  engine::Ref<engine::Text> personGem_;
  engine::Ref<engine::Text> personBuild_;
  engine::Ref<engine::Widget> detailPanel_;
  engine::Ref<engine::Text> memberText_;
  engine::Ref<engine::Text> nameText_;
  engine::Ref<engine::Text> teamText_;
  engine::Ref<engine::Text> personText_;
  engine::Ref<engine::Text> idText_;
  engine::Ref<engine::ListView> armyListView_;
  engine::Ref<KvLayerArmyList> armyListLayer_;
  /// Popups this screen opened on the running scene; they go with it.
  engine::WeakRef<engine::Node> managerPop_;
  engine::WeakRef<engine::Node> inputPop_;
  int directoryMode_ = JoinMode;
};
