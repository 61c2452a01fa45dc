#pragma once

#include <array>
#include <string>

#include "data/records/item_detail_info.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

class KvJinHuaHeroAction;
class KvJinHuaCardAction;
class KvJinHuaListView;

/// The evolve screen: a hero tab and a card tab, each showing the present and the evolved state side by side, the
/// cost cards of a card evolve, a countdown while evolving and the buttons to start or finish at once.
class KvJinHuaBody : public KvBodyLayer {
 public:
  enum Tag {
    TagCardPicker = 1023,
    TagHeroSpeedUp = 1024,
    TagHeroConfirm = 1025,
    TagCardSpeedUp = 1026,
    TagCardConfirm = 1027,
    TagCardLeftPicture = 1028,
    TagRightPicture = 1029,
    TagLeftPicture = 1030,
  };
  static constexpr int kSlots = 5;

  static KvJinHuaBody* create();
  ~KvJinHuaBody() override;

  void initTitle() override;
  void initContent() override;
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  void showHeroView();
  void showCardView();
  void showHeroDetailView(KvItemDetailInfo* current, KvItemDetailInfo* next);
  void showCardDetailView(KvItemDetailInfo* current, KvItemDetailInfo* next);
  void switchHeroViewToIdle();
  void switchHeroViewToProc();
  void switchCardViewToIdle();
  void switchCardViewToProc();
  void getState();
  /// Opens the card list over the content panel with these records.
  void openCardList(const ItemList& records);
  /// A row of the open list was tapped: the card action takes the record, then the list goes.
  void pickFromList(KvServerBaseItemInfo* record);

  int getSelectedTab() const { return selectedTab_; }
  KvJinHuaHeroAction* getHeroAction() const { return heroAction_; }
  KvJinHuaCardAction* getCardAction() const { return cardAction_; }
  KvJinHuaListView* getCardList() const { return cardList_; }
  engine::Widget* getHeroPanel() const { return heroPanel_; }
  engine::Widget* getCardPanel() const { return cardPanel_; }
  engine::Text* getHeroTimerText() const { return heroTimerText_; }
  engine::Text* getCardTimerText() const { return cardTimerText_; }
  engine::Button* getCardPicker() const { return cardPicker_; }
  engine::Text* getSlotText(int index) const { return slotTexts_[index]; }
  engine::ImageView* getSlotImage(int index) const { return slotImages_[index]; }

 private:
  void initHeroViewFromJsonFile();
  void initCardViewFromJsonFile();
  void bindButtons(engine::Widget* panel, int speedUpTag, int confirmTag);
  void animateSides(engine::Widget* panel, float fadeSeconds);
  void fillLeft(engine::Widget* panel, KvItemDetailInfo* current, int picTag, int addHp, int addAtk, int addDef,
                const char* noSkill);
  void resetRight(engine::Widget* panel, int picTag);
  void fillRight(engine::Widget* panel, KvItemDetailInfo* next, int picTag, int addHp, int addAtk, int addDef,
                 const char* noSkill);
  void showCostSlots(KvItemDetailInfo* current);
  void setLook(engine::Widget* panel, bool evolving);

  int selectedTab_ = TAG_BODY_FIRST;
  engine::Ref<KvJinHuaHeroAction> heroAction_;
  engine::Ref<KvJinHuaCardAction> cardAction_;
  engine::Ref<engine::Widget> root_;
  engine::Ref<engine::Widget> heroPanel_;
  engine::Ref<engine::Widget> cardPanel_;
  engine::Ref<engine::Text> heroTimerText_;
  engine::Ref<engine::Text> cardTimerText_;
  engine::Ref<engine::Button> cardPicker_;
  std::array<engine::Ref<engine::ImageView>, kSlots> slotImages_;
  std::array<engine::Ref<engine::Text>, kSlots> slotTexts_;
  engine::Ref<KvJinHuaListView> cardList_;
};
