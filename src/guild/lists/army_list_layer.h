#pragma once

#include <string_view>
#include <vector>

#include "data/records/army_member_info_object.h"
#include "platform/engine/scene/node.h"
#include "platform/engine/widgets/list_view.h"
#include "ui/layers/body_layer.h"

class KvLayerArmyListApater;

/// The guild's list screen: members, applicants, the guild log or the members who can assist in a guild battle.
/// What it shows and what its title and back buttons do is up to the adapter it is given.
class KvLayerArmyList : public KvBodyLayer {
 public:
  static KvLayerArmyList* create();
  ~KvLayerArmyList() override;

  bool initDefault() override;

  /// Keeps the adapter and gives it this layer; the previous adapter is let go.
  void setAdapter(KvLayerArmyListApater* adapter);
  KvLayerArmyListApater* getAdapter() const { return adapter_; }
  /// Places the layer at `point` over everything in `parent`.
  void setContext(engine::Node* parent, engine::Vec2 point);
  /// Fills the list through the adapter, when there is one.
  void show();

  void scrollCB(engine::ScrollView* sender, engine::ScrollEvent event);
  /// Title buttons and the back button go to the adapter.
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  engine::ListView* getListView() const { return listView_; }

 private:
  void initListLayout();

  engine::Ref<KvLayerArmyListApater> adapter_;
  engine::Ref<engine::ListView> listView_;
};

/// Feeds a `KvLayerArmyList` with rows and acts on its buttons.
class KvLayerArmyListApater : public engine::Node {
 public:
  using Members = std::vector<engine::Ref<KvArmyMemberInfoObject>>;

  /// Called by `KvLayerArmyList::setAdapter`.
  void setContext(KvLayerArmyList* listLayer);
  /// Keeps the members.
  void setData(const Members& members);
  const Members& getData() const { return members_; }

  /// Normal and pressed picture of the first title button.
  void setFirstButtonTexture(std::string_view picture);
  /// The first tab selected and the second normal; with `hideOther` the second is hidden and untouchable.
  void showFisrtButtonHideOther(bool hideOther);
  /// The mirror image of `showFisrtButtonHideOther`.
  void showSecondButtonHideOther(bool hideOther);

  /// Builds the rows.
  virtual void getView() = 0;
  /// A title button or the back button of the list layer was tapped.
  virtual void cellClick(engine::Widget* sender);
  virtual void scrollCB(engine::ScrollView* sender, engine::ScrollEvent event);

  /// Null once the layer has gone.
  KvLayerArmyList* getListLayer() const { return listLayer_.get(); }
  engine::ListView* getListView() const { return listView_.get(); }

 protected:
  /// Posts a guild notification.
  static void post(const char* name, void* content = nullptr);

  engine::WeakRef<KvLayerArmyList> listLayer_;
  engine::WeakRef<engine::ListView> listView_;
  Members members_;
};
