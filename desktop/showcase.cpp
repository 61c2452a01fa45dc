/*
 * Builds one scene that puts the engine's widgets, an armature and particles to work. build loads
 * a layout, looks its widgets up by name and gives them listeners, then adds a portrait table, a
 * menu and the hero in code. The listeners report through say, which writes to the layout's status
 * line, so status_ is looked up before the wiring starts. The scene is also the data source of its
 * own table. Widgets that the layout lacks are skipped; only a layout or armature file that fails
 * to load makes the whole build fail.
 */
#include "showcase.h"

#include <fmt/core.h>

#include <string>

#include "platform/engine/animation/armature.h"
#include "platform/engine/animation/armature_store.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/check_box.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/loading_bar.h"
#include "platform/engine/widgets/menu.h"
#include "platform/engine/widgets/page_view.h"
#include "platform/engine/widgets/slider.h"
#include "platform/engine/widgets/table_view.h"
#include "platform/engine/widgets/text.h"

namespace {

using namespace engine;

constexpr std::string_view LayoutFile = "zel_showcase.json";
constexpr std::string_view ArmatureFile = "ani_showcase_hero.ExportJson";
constexpr std::string_view ArmatureName = "ani_showcase_hero";
constexpr int RowsPerBatch = 8;
// A multiple of RowsPerBatch, so each batch is full and the message about rows just loaded tells
// the right number: 40 rows are five batches of 8.
constexpr int RowLimit = 40;
constexpr int Portraits = 6;
constexpr Size PortraitCell{110, 110};

/// The rewards of the list; a row shows one, round the table.
constexpr std::string_view Rewards[] = {"铁剑 ×1", "金币 ×500", "宝石 ×20", "体力药水 ×3", "皮甲 ×1", "经验书 ×5"};

/// The showcase: the layout's widgets wired to a status line, plus a strip of portraits, a menu, an armature and
/// particles made in code.
class ShowcaseScene : public Scene, public TableViewDataSource {
 public:
  // Both files are loaded before anything is added to the scene, so a false result leaves it
  // without children.
  bool build() {
    Widget* layout = LayoutReader::load(LayoutFile);
    if (!layout || !armatureStore().addArmatureFile(ArmatureFile)) return false;
    addChild(layout);
    status_ = layout->findWidget<Text>("status");
    wireButtons(*layout);
    wireControls(*layout);
    wireList(*layout);
    wirePages(*layout);
    addPortraits();
    addMenu();
    addHero();
    return true;
  }

  // Each portrait comes up four times, 24 cells in all, which gives the table more cells than its
  // width shows and so makes it reuse them.
  int numberOfCellsInTableView(TableView&) override { return Portraits * 4; }
  Size cellSizeForTable(TableView&) override { return PortraitCell; }
  TableViewCell* tableCellAtIndex(TableView& table, int index) override {
    TableViewCell* cell = table.dequeueCell();
    // Only a cell made here gets its sprite; a reused one already carries it under PortraitTag,
    // and adding another would stack them.
    if (!cell) {
      cell = TableViewCell::create();
      Sprite* portrait = Sprite::create();
      portrait->setPosition(PortraitCell.center());
      portrait->setScale(0.95f);
      cell->addChild(portrait, 0, PortraitTag);
    }
    // Set for reused cells too, since they still show the picture of their former index. Index 7
    // gives 7 % 6 + 1, so card_2.png.
    cell->getChildByTag<Sprite>(PortraitTag)->setPicture(fmt::format("card_{}.png", index % Portraits + 1));
    return cell;
  }

 private:
  static constexpr int PortraitTag = 1;

  void say(std::string_view text) {
    if (status_) status_->setString(text);
  }

  void wireButtons(Widget& layout) {
    for (const char* name : {"btn_start", "btn_locked", "btn_settings"}) {
      auto* button = layout.findWidget<Button>(name);
      if (!button) continue;
      button->addTouchEventListener(this, [this](Widget* sender, TouchEventType type) {
        // The listener hears the other phases of a touch as well; acting on Ended alone gives one
        // report for a press.
        if (type != TouchEventType::Ended) return;
        const auto* pressed = static_cast<Button*>(sender);
        say(fmt::format("按下了「{}」", pressed->getTitleText()));
        // Starts a chain that addHero completes: the attack movement raises a frame event that
        // makes the burst, and its end brings back idle.
        if (pressed->getName() == "btn_start" && hero_) hero_->getAnimation()->play("attack");
      });
    }
  }

  void wireControls(Widget& layout) {
    if (auto* check = layout.findWidget<CheckBox>("check_sound")) {
      check->addEventListener(this, [this](CheckBox*, CheckBox::Event event) {
        say(event == CheckBox::Event::Selected ? "音效：开" : "音效：关");
      });
    }
    // Looked up outside the slider's listener, which captures both pointers; either may be null
    // and is tested at each change.
    auto* bar = layout.findWidget<LoadingBar>("bar_loading");
    auto* barLabel = layout.findWidget<Text>("bar_label");
    if (auto* slider = layout.findWidget<Slider>("slider_volume")) {
      slider->addEventListener(this, [this, bar, barLabel](Slider* sender, Slider::Event) {
        say(fmt::format("音量 {}%", sender->getPercent()));
        if (bar) bar->setPercent(float(sender->getPercent()));
        if (barLabel) barLabel->setString(fmt::format("加载中 {}%", sender->getPercent()));
      });
    }
    if (auto* entry = layout.findWidget<EditBox>("entry_name")) {
      entry->addEventListener(this, [this](EditBox* sender, EditBox::Event event) {
        // Greets on either event, as saying the same line twice does no harm.
        if (event == EditBox::Event::Returned || event == EditBox::Event::EditingEnded) {
          say(sender->getText().empty() ? "还没有输入昵称" : fmt::format("你好，{}！", sender->getText()));
        }
      });
    }
  }

  void wireList(Widget& layout) {
    list_ = layout.findWidget<ListView>("list_rewards");
    // Without a first row there is nothing to copy, so the list stays as the layout made it, and
    // no listener is set that would reach a null model_.
    if (!list_ || !list_->getItem(0)) return;
    // The layout's first row serves as the pattern. It is cloned before removeAllItems empties the
    // list, and addRows clones the copy for each row.
    model_ = list_->getItem(0)->clone();
    list_->removeAllItems();
    addRows();
    // Pulled past its end, the list takes the next batch of rows.
    list_->addEventListener(this, [this](ScrollView*, ScrollEvent event) {
      if (event != ScrollEvent::BounceBottom) return;
      if (list_->getItemCount() >= RowLimit) {
        say("奖励已经全部列出");
        return;
      }
      addRows();
      say(fmt::format("又加载了 {} 行", RowsPerBatch));
    });
  }

  // Continues from the rows already there, so names and rewards run on across batches. Row 8, the
  // first of the second batch, shows reward 8 % 6 = 2 and item_1.png. Its animation gets 0.13,
  // counted from the start of its own batch, and the last row of the batch gets 1.04. Needs model_
  // to be set.
  void addRows() {
    const int first = list_->getItemCount();
    for (int i = first; i < first + RowsPerBatch && i < RowLimit; ++i) {
      Widget* row = model_->clone();
      row->setName(fmt::format("row_{}", i));
      if (auto* name = row->findWidget<Text>("row_name")) name->setString(Rewards[i % std::size(Rewards)]);
      if (auto* icon = row->findWidget<ImageView>("row_icon")) icon->loadTexture(fmt::format("item_{}.png", i % 4 + 1));
      if (auto* take = row->findWidget<Button>("row_take")) {
        // Captures i by value, because the loop has moved on by the time the button is pressed.
        take->addTouchEventListener(this, [this, i](Widget* sender, TouchEventType type) {
          if (type != TouchEventType::Ended) return;
          say(fmt::format("领取了{}", Rewards[i % std::size(Rewards)]));
          // Disabled after the first claim, so that a reward is taken once.
          static_cast<Button*>(sender)->setEnabled(false);
        });
      }
      // The rows of a batch fly in one after another.
      row->requestAnimation(true, float(i - first + 1) * 0.13f, AnimationDirection::Right);
      list_->pushBackCustomItem(row);
    }
  }

  void wirePages(Widget& layout) {
    if (auto* pages = layout.findWidget<PageView>("pages_cards")) {
      pages->addPageEventListener(this, [this](PageView* sender, PageView::Event) {
        say(fmt::format("翻到第 {} 页", sender->getCurrentPageIndex() + 1));
      });
    }
  }

  void addPortraits() {
    TableView* table = TableView::create();
    table->setDirection(ScrollDirection::Horizontal);
    table->setContentSize({608, PortraitCell.height});
    table->setPosition({16, 150});
    table->setDataSource(this, this);
    // Cell indexes start at 0, while the status line counts from 1.
    table->setCellTouchedListener(
        this, [this](TableView*, TableViewCell* cell) { say(fmt::format("选中了第 {} 张卡牌", cell->getIdx() + 1)); });
    table->reloadData();
    addChild(table);
  }

  void addMenu() {
    MenuItemImage* ok =
        MenuItemImage::create("btn_ok.png", "btn_ok.png", {}, this, [this](MenuItemImage*) { say("确定"); });
    MenuItemImage* cancel =
        MenuItemImage::create("btn_cancel.png", "btn_cancel.png", {}, this, [this](MenuItemImage*) { say("取消"); });
    // The menu needs both items; if either picture is missing, the scene goes without a menu.
    if (!ok || !cancel) return;
    Menu* menu = Menu::create({ok, cancel});
    menu->alignItemsHorizontallyWithPadding(20);
    menu->setPosition({430, 60});
    addChild(menu);
  }

  void addHero() {
    hero_ = Armature::create(ArmatureName);
    // A missing hero does not fail the build; the start button tests hero_ before it plays the
    // attack.
    if (!hero_) return;
    hero_->setPosition({110, 70});
    hero_->setScale(0.7f);
    hero_->getAnimation()->setMovementEventCallFunc(
        this, [](Armature* armature, MovementEventType type, const std::string& movement) {
          if (type == MovementEventType::Complete && movement == "attack") armature->getAnimation()->play("idle");
        });
    hero_->getAnimation()->setFrameEventCallFunc(
        this, [this](Armature*, const std::string&, const std::string& event, int) {
          // Here "attack" is the name of an event set on a frame, so the burst comes at that frame
          // and not when the button is pressed.
          if (event != "attack") return;
          say("勇者出剑！");
          if (ParticleSystem* burst = ParticleSystem::create("fx_burst.plist")) {
            burst->setPosition({150, 80});
            // Each attack adds a new burst to the scene; without this the finished ones would pile
            // up.
            burst->setAutoRemoveOnFinish(true);
            addChild(burst, 5);
          }
        });
    hero_->getAnimation()->play("idle");
    addChild(hero_, 4);
    if (ParticleSystem* sparkle = ParticleSystem::create("fx_sparkle.plist")) {
      sparkle->setPosition({110, 70});
      addChild(sparkle, 3);
    }
  }

  Ref<Text> status_;
  Ref<ListView> list_;
  Ref<Widget> model_;
  Ref<Armature> hero_;
};

}  // namespace

engine::Scene* makeShowcaseScene() {
  auto* scene = engine::make<ShowcaseScene>();
  return scene->build() ? scene : nullptr;
}
