/*
 * Shows the card types as pages of portraits and opens the detail of an owned one when it is
 * tapped. The entries are read first, then the board with its counter, arrows and page view is
 * built, then the pages are filled. A portrait's tag is its index in the entry list, which leads a
 * touch back to its entry, and a black tint marks a type not owned. Paging events keep the current
 * page index up to date, and touches are tested against that page.
 */
#include "growth/gallery/layer_illustration.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/data_mgr.h"
#include "data/records/role_info.h"
#include "data/tables/held_table.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/nine_slice.h"
#include "platform/engine/widgets/panel.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr std::string_view kCardTable = "tb_item_card.json";
constexpr engine::Size kBackgroundSize{620, 870};
constexpr engine::Vec2 kBackgroundCentre{320, 480};
constexpr engine::Color kProgressColour{0, 255, 0};
constexpr engine::Color kTitleColour{247, 234, 29};
constexpr float kFontSize = 24;
constexpr float kProgressX = 310;
constexpr float kTitleDrop = 20;
constexpr engine::Size kPageSize{500, 750};
constexpr float kPageDrop = 10;
// The first portrait's centre and the steps between centres. Seven rows run from y = 700 down to
// about 50 on a page 750 high.
constexpr float kFirstX = 50, kStepX = 100, kFirstY = 700, kStepY = 108.333f;
constexpr engine::Color kBlack{0, 0, 0};
constexpr engine::Color kUnownedFrame{166, 166, 166};
constexpr std::string_view kUnownedFramePicture = "head_frame_1.png";
constexpr int kFrameTag = 1;
constexpr float kPressSeconds = 0.25f;
constexpr float kPressScale = 0.9f;

// The black tint set in buildPages is the sole mark of a type not owned, so an owned portrait
// tinted black would stop reacting to taps.
bool isBlack(const engine::Node* node) {
  const engine::Color colour = node->getColor();
  return colour.r == 0 && colour.g == 0 && colour.b == 0;
}

// As a set, repeated ids collapse and lookups are quick. Without role data it is empty, so the
// whole gallery shows as not owned.
std::set<int> ownedIds() {
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  if (!role) return {};
  const std::vector<std::int32_t> gallery = role->getMyGallery();
  return {gallery.begin(), gallery.end()};
}

}  // namespace

// One list for all galleries, created on first use. It lasts beyond any single layer, so a late
// picture read can still consult it.
std::vector<engine::Ref<engine::Sprite>>& KvLayerIllustration::portraits() {
  static std::vector<engine::Ref<engine::Sprite>> kept;
  return kept;
}

KvLayerIllustration* KvLayerIllustration::create() {
  return engine::makeWith<KvLayerIllustration>(&KvLayerIllustration::init);
}

KvLayerIllustration::~KvLayerIllustration() { portraits().clear(); }

// The order matters: buildScreen counts the entries for the progress text, and buildPages needs
// both the entries and the page view.
bool KvLayerIllustration::init() {
  loadEntries();
  buildScreen();
  buildPages();
  return true;
}

void KvLayerIllustration::enterStage() { engine::Layer::enterStage(); }

void KvLayerIllustration::exitStage() {
  // Once the list is empty, picture reads still under way no longer touch these portraits.
  portraits().clear();
  engine::Layer::exitStage();
}

void KvLayerIllustration::loadEntries() {
  const std::optional<TableRows> table = TableRows::read(kCardTable);
  // Without the table there are no entries, so the counter reads 0 of 0 and no page is made.
  if (!table) return;
  for (const engine::JsonView& row : table->rows()) {
    // Fragments are pieces of a card, not card types of their own.
    if (row["compoundGoalId"].asInt() != 0) continue;
    const int id = row["id"].asInt();
    entries_.emplace_back(KvIllustrationItem::create(id, row["curColor"].asInt(), formatText("card_head_%d.png", id),
                                                     formatText("card_%d.png", id)));
  }
}

int KvLayerIllustration::ownedCount() const {
  // The role's list may repeat ids and hold ids that are no card type, so count the entries instead.
  const std::set<int> owned = ownedIds();
  return int(std::count_if(entries_.begin(), entries_.end(),
                           [&owned](const auto& entry) { return owned.contains(entry->getItemId()); }));
}

void KvLayerIllustration::buildScreen() {
  engine::NineSlice* background = engine::NineSlice::create("equip_package_bkg.png");
  // If the picture cannot be made, an empty sprite takes its place, since the rest of the screen
  // is attached to it and measured from it.
  background_ = background ? static_cast<engine::Sprite*>(background) : engine::Sprite::create();
  background_->setContentSize(kBackgroundSize);
  background_->setPosition(kBackgroundCentre);
  addChild(background_);
  // The board takes the touches that nothing on it wants, so that they do not reach the hub underneath.
  engine::TouchListener board;
  board.began = [this](const engine::Touch& touch) { return background_->containsWorldPoint(touch.location); };
  background_->setTouchListener(std::move(board));
  const engine::Size size = background_->getContentSize();

  progress_ = engine::Text::create(
      text("str_gallery_progress", "%d/%d", ownedCount(), static_cast<int>(entries_.size())), kFontSize);
  progress_->setTextColor(kProgressColour);
  progress_->setPosition({kProgressX, progress_->getContentSize().height + 10});
  background_->addChild(progress_);

  // Both arrows share one handler, which tells them apart by tag.
  const auto addButton = [this](std::string_view normal, std::string_view pressed, int tag) {
    engine::Button* button = engine::Button::create(normal, pressed);
    button->setTag(tag);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
    background_->addChild(button);
    return button;
  };
  engine::Button* previous = addButton("package_left_1.png", "package_left_2.png", TagPrevious);
  previous->setPosition({previous->getContentSize().width * 0.5f, size.height * 0.5f});
  engine::Button* next = addButton("package_right_1.png", "package_right_2.png", TagNext);
  next->setPosition({size.width - next->getContentSize().width * 0.5f, size.height * 0.5f});

  engine::Text* title = engine::Text::create(text("str_title_gallery", "Gallery"), kFontSize);
  title->setTextColor(kTitleColour);
  title->setAnchorPoint(engine::anchor::Center);
  title->setTextHorizontalAlignment(engine::HAlign::Center);
  title->setPosition({size.width * 0.5f, size.height - title->getContentSize().height * 0.5f - kTitleDrop});
  background_->addChild(title);

  pageView_ = engine::PageView::create();
  pageView_->setContentSize(kPageSize);
  pageView_->setTouchEnabled(true);
  pageView_->setAnchorPoint(engine::anchor::Center);
  // The page view is a child of the layer, not of the board, so it is placed from the board's own
  // position: its centre is at (320, 470).
  pageView_->setPosition(background_->getPosition() - engine::Vec2{0, kPageDrop});
  pageView_->addPageEventListener(
      this, [this](engine::PageView* sender, engine::PageView::Event event) { pageViewHandler(sender, event); });
  addChild(pageView_);

  // Above everything, and letting every touch on to what lies below: it only watches which portrait is pressed.
  engine::Node* catcher = engine::Node::create();
  engine::TouchListener watch;
  // If this node swallowed touches, the arrows and the page view below it would get none.
  watch.swallows = false;
  watch.began = [this](const engine::Touch& touch) { return touchBegan(touch); };
  watch.ended = [this](const engine::Touch& touch) { touchEnded(touch); };
  // A cancelled touch must not leave a portrait selected.
  watch.cancelled = [this](const engine::Touch& /*touch*/) { selected_ = NoSelection; };
  catcher->setTouchListener(std::move(watch));
  addChild(catcher, INT_MAX);
}

void KvLayerIllustration::buildPages() {
  const std::set<int> owned = ownedIds();
  const int count = int(entries_.size());
  // Rounds up, so a part-filled page counts: 35 entries give 1 page, 36 give 2, and none give 0.
  const int pages = (count + PerPage - 1) / PerPage;
  for (int p = 0; p < pages; ++p) {
    engine::Panel* page = engine::Panel::create();
    page->setContentSize(kPageSize);
    for (int i = p * PerPage; i < std::min(count, (p + 1) * PerPage); ++i) {
      // The place within the page. Entry 43 is number 8 on the second page, so it stands in column
      // 3, row 1, at about (350, 591.67).
      const int k = i - p * PerPage;
      const int column = k % Columns, row = k / Columns;
      KvIllustrationItem* entry = entries_[i];
      engine::Sprite* portrait = entry->createSmallAvatar();
      // Single precision, as the rows were always placed.
      portrait->setPosition({kFirstX + kStepX * float(column), kFirstY - kStepY * float(row)});
      if (!owned.contains(entry->getItemId())) {
        portrait->setColor(kBlack);
        // The head frame is missing if its sprite could not be created, and then the tint alone
        // shows the state.
        if (auto* frame = portrait->getChildByTag<engine::Sprite>(kFrameTag)) {
          frame->setPicture(kUnownedFramePicture);
          frame->setColor(kUnownedFrame);
        }
      }
      // The tag is the index among all entries, not within the page, because touchEnded uses it to
      // pick the entry.
      page->addNode(portrait, 0, i);
    }
    pageView_->addPage(page);
  }
}

engine::Node* KvLayerIllustration::currentPageChild(int tag) const {
  engine::Widget* page = pageView_->getPage(currentPage_);
  return page ? page->getNodeByTag(tag) : nullptr;
}

// Remembers the pressed portrait's tag for touchEnded. It returns true even on a miss, so the
// touch is followed to its end.
bool KvLayerIllustration::touchBegan(const engine::Touch& touch) {
  selected_ = NoSelection;
  engine::Widget* page = pageView_->getPage(currentPage_);
  if (!page) return true;
  // The portraits' boxes are in the page's coordinates, so the touch is converted before the test.
  const engine::Vec2 point = page->convertToNodeSpace(touch.location);
  engine::Node* pressed = nullptr;
  for (engine::Node* child : page->getNodes()) {
    // The search runs on after a hit, so where boxes overlap the last one in the list wins.
    if (child->getBoundingBox().contains(point)) pressed = child;
  }
  if (!pressed) return true;
  selected_ = pressed->getTag();
  if (!isBlack(pressed)) {
    // A short bounce: a quarter of a second down to 0.9 of full size, and another back.
    pressed->runAction(engine::act::sequence(
        {engine::act::scaleTo(kPressSeconds, kPressScale), engine::act::scaleTo(kPressSeconds, 1)}));
  }
  return true;
}

void KvLayerIllustration::touchEnded(const engine::Touch& touch) {
  const int selected = selected_;
  // Cleared before the checks below, so that no early return leaves an old selection behind.
  selected_ = NoSelection;
  // This also rejects NoSelection, which is negative.
  if (selected < 0 || selected >= int(entries_.size())) return;
  // Tags do not repeat across pages, so if the page has changed since the press, nothing is found
  // and no detail opens.
  engine::Node* child = currentPageChild(selected);
  engine::Widget* page = pageView_->getPage(currentPage_);
  if (!child || !page || isBlack(child)) return;
  // The finger must lift over the portrait it pressed; sliding off it cancels the tap.
  if (!child->getBoundingBox().contains(page->convertToNodeSpace(touch.location))) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  KvLayerIllustrationDetail::show(entries_[selected]);
}

void KvLayerIllustration::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // On the first or last page the arrow still clicks but does not scroll. The page index is not
  // changed here; pageViewHandler takes it from the view.
  if (sender->getTag() == TagPrevious && currentPage_ >= 1) {
    pageView_->scrollToPage(currentPage_ - 1);
  } else if (sender->getTag() == TagNext && currentPage_ < pageView_->getPageCount() - 1) {
    pageView_->scrollToPage(currentPage_ + 1);
  }
}

// Copies the view's index whatever the kind of event, so swipes and arrow presses both end up in
// the same field.
void KvLayerIllustration::pageViewHandler(engine::PageView* sender, engine::PageView::Event /*event*/) {
  if (sender) currentPage_ = sender->getCurrentPageIndex();
}
