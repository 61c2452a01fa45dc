/*
 * Draws the task board as one scrolling list in which two headers open and close their groups of
 * rows. `initContent` asks the controller for the task list; the reply makes `updateUI` rebuild
 * the headers, and rows are made from the data in KvDataMgr only when a group opens. Each row's
 * button carries its task object, which leads a touch to `claim` and later lets the reward reply
 * find the row again. The controller changes that same object in place, so redrawing the row is
 * enough to show the new state.
 */
#include "quests/tasks/task_body.h"

#include <algorithm>

#include "app/controller_factory.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/item_detail_info.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/text.h"
#include "quests/guide_helper.h"
#include "quests/tasks/task_controller.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr const char* kHeaderRow = "zel_task_main_item_1.json";
constexpr const char* kTaskRow = "zel_task_sub_item_1.json";
constexpr float kListShrink = 40;
constexpr float kItemsMargin = 8;
constexpr float kRowSeconds = 0.13f;
constexpr float kSlideSeconds = 0.2f;
constexpr float kRowLeft = 40;

void setText(engine::Widget* row, const char* name, const std::string& value) {
  if (auto* label = row->findWidget<engine::Text>(name)) label->setString(value);
}

/// The picture that stands for one kind of reward; a later kind replaces it.
void showPicture(engine::Widget* holder, const std::string& picture) {
  // The old picture goes first, so if the new one cannot be created the holder stays empty.
  if (!holder) return;
  holder->removeAllChildren();
  if (engine::ImageView* image = engine::ImageView::create(picture)) {
    const engine::Size size = holder->getContentSize();
    image->setPosition({size.width * 0.5f, size.height * 0.5f});
    holder->addChild(image);
  }
}

/// The head of the first reward item in its frame, and the part "name+count" of the reward text.
std::string showItems(engine::Widget* holder, const ItemList& items) {
  // An empty list or an unusable first item returns before the holder is cleared, so a picture set
  // for an earlier reward stays visible.
  if (items.empty() || !items.front() || items.front()->getItemLocalID() <= 0) return {};
  KvDataMgr* data = KvDataMgr::getInstance();
  KvServerBaseItemInfo* first = items.front();
  if (holder) {
    holder->removeAllChildren();
    if (engine::Sprite* head = data->constructHeadWihtFrame(first)) {
      const engine::Size size = holder->getContentSize();
      head->setPosition({size.width * 0.5f, size.height * 0.5f});
      holder->addChild(head);
    }
  }
  const KvItemDetailInfo* detail = data->getItemDetailInfoByID(first);
  // The name is the first item's but the number counts the whole list: three items give the first
  // one's name followed by "+3", even if the others differ.
  return formatText("%s+%d", detail ? detail->getItemLocalName() : std::string(), int(items.size()));
}

}  // namespace

KvTaskBody* KvTaskBody::create() { return engine::makeWith<KvTaskBody>(&KvBodyLayer::initDefault); }

KvTaskController* KvTaskBody::controller() const { return dynamic_cast<KvTaskController*>(controller_.get()); }

void KvTaskBody::initTitle() {
  if (firstButton_) {
    firstButton_->loadTextures("btn_title_task_1.png", "btn_title_task_2.png", {});
    firstButton_->setTitleText("");
    firstButton_->setVisible(true);
    firstButton_->setBrightStyle(engine::Button::BrightStyle::Highlight);
  }
  closed_[Login] = closed_[Normal] = true;
  controller_ = KvControllerFactory::createController(KvControllerFactory::TASK, this);
  // As a child of the board, the controller can reach it through getParent(), which `offerRoom`
  // uses to close the board.
  if (controller_) addChild(controller_);
}

void KvTaskBody::initContent() {
  // Needs the controller made in `initTitle`; without one no request goes out and the board stays
  // without headers.
  if (controller_) controller_->handEvent(msg::TaskList, this);
}

void KvTaskBody::updateUI(int messageId, const std::string& /*text*/) {
  switch (messageId) {
    case msg::TaskList:
      buildHeaders();
      break;
    case msg::TaskReward:
      refreshClaimedRow();
      break;
    default:
      break;
  }
}

void KvTaskBody::buildHeaders() {
  if (!content_) return;
  // The list view is made once and reused by later replies, which only empty and refill it.
  if (!list_) {
    list_ = engine::ListView::create();
    list_->setDirection(engine::ScrollDirection::Vertical);
    const engine::Size size = content_->getContentSize();
    list_->setContentSize({size.width, size.height - kListShrink});
    list_->setGravity(engine::ListGravity::CenterHorizontal);
    list_->setItemsMargin(kItemsMargin);
    content_->addChild(list_);
  }
  // Every list reply builds the board afresh, both groups closed.
  list_->removeAllItems();
  for (int k = 0; k < GroupCount; ++k) {
    rows_[k].clear();
    closed_[k] = true;
    headers_[k] = engine::LayoutReader::load(kHeaderRow);
    if (!headers_[k]) continue;
    // The value grows with the position: 0.13 for the login header and 0.26 for the ordinary one.
    headers_[k]->requestAnimation(true, float(k + 1) * kRowSeconds, engine::AnimationDirection::Right);
    headerButtons_[k] = headers_[k]->findWidget("button");
    if (headerButtons_[k]) {
      headerButtons_[k]->setTouchEnabled(true);
      headerButtons_[k]->addTouchEventListener(
          this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
    }
    setText(headers_[k], "title", text(formatText("str_task_%d", k), "任务"));
    list_->pushBackCustomItem(headers_[k]);
  }
  // The arrival of the list counts as the effect the tutorial waits for, so a reply during the
  // tour moves it on by one step. With the tour off, the call only clears leftover guide layers.
  KvRookieGuideHelper::getInstance()->checkGroup();
}

void KvTaskBody::setLogin() { toggle(Login); }

void KvTaskBody::setNormal() {
  // Closing the login group first keeps it from being open beside a freshly opened ordinary group.
  // `setLogin` has no such step and leaves the ordinary group as it is.
  if (!closed_[Login]) toggle(Login);
  toggle(Normal);
}

void KvTaskBody::toggle(Group group) {
  if (!list_ || !headers_[group]) return;
  std::vector<engine::Ref<engine::Widget>>& rows = rows_[group];
  if (!closed_[group]) {
    for (const engine::Ref<engine::Widget>& row : rows) {
      // Looked up anew for each row, because every removal shifts the rows below it. A row that is
      // no longer in the list is skipped.
      const int index = list_->getIndex(row);
      if (index >= 0) list_->removeItem(index);
    }
    rows.clear();
    closed_[group] = true;
    return;
  }
  closed_[group] = false;
  engine::Ref<engine::Widget> model = engine::LayoutReader::load(kTaskRow);
  if (!model) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  // Read at the moment of opening, so the rows show the tasks as they stand now, including any
  // that a claim has moved on.
  const KvDataMgr::TaskList tasks = group == Login ? data->getLoginTasks() : data->getNormalTasks();
  const int count = int(tasks.size());
  for (int j = 0; j < count; ++j) {
    engine::Widget* row = model->clone();
    // Runs against the task order to match the screen: with three tasks the values are 0.39, 0.26
    // and 0.13, the smallest for the last task, which ends up on top.
    row->requestAnimation(true, float(count - j) * kRowSeconds, engine::AnimationDirection::Right);
    updateOneItemUi(row, tasks[j]);
    // Each row goes directly below the header, so the last task ends first.
    list_->insertCustomItem(row, list_->getIndex(headers_[group]) + 1);
    // Appended in task order, so for tasks A, B, C this vector holds A, B, C while the screen
    // shows C, B, A. The header's index is looked up each time because an open login group of
    // three rows pushes the ordinary header to index 4.
    rows.emplace_back(row);
  }
}

void KvTaskBody::updateOneItemUi(engine::Widget* row, KvTaskInfo* task) {
  if (!row || !task) return;
  if (engine::Widget* button = row->findWidget("button")) {
    button->setTouchEnabled(true);
    // This link is what `buttonTouchHandler` reads to know which task was touched and what
    // `refreshClaimedRow` compares to find the row.
    button->setUserObject(task);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  engine::Widget* holder = row->findWidget("task_1");
  // Matters when a claimed row is redrawn: the next task may have no reward picture, and the old
  // one must not remain.
  if (holder) holder->removeAllChildren();
  std::string rewards;
  // The rewards run from lowest to highest claim on the single picture, while the text collects
  // them all. With 100 coins and two cards, the text names both but the picture is the first
  // card's head; equipment would replace that in turn.
  if (task->getTaskCoin() > 0) {
    showPicture(holder, "icon_coin.png");
    rewards += text("str_title_coin", "coin %d", task->getTaskCoin()) + " ";
  }
  if (task->getTaskGem() > 0) {
    showPicture(holder, "icon_gem.png");
    rewards += text("str_title_gem", "gem %d", task->getTaskGem()) + " ";
  }
  if (task->getTaskStrength() > 0) {
    showPicture(holder, "icon_con.png");
    rewards += text("str_title_energy", "energy %d", task->getTaskStrength()) + " ";
  }
  if (task->getTaskBroadCast() > 0) {
    showPicture(holder, "icon_store_item_4.png");
    rewards += text("str_title_broad", "broad %d", task->getTaskBroadCast()) + " ";
  }
  if (std::string cards = showItems(holder, task->getRewardcCards()); !cards.empty()) rewards += cards + " ";
  rewards += showItems(holder, task->getRewardEquips());
  setText(row, "task_2", task->getTaskName());
  setText(row, "task_3", task->getTaskDes());
  // The target is printed as its stored text and the progress is not capped, so 12 of 10 reads
  // "12/10".
  setText(row, "task_4", formatText("%ld/%s", long(task->getTaskProgress()), task->getTaskCondition()));
  setText(row, "task_6", rewards);
  if (auto* status = row->findWidget<engine::ImageView>("task_5")) {
    // Only a task without a successor can be over. A chained one turns into its next link when
    // claimed, so its mark depends on progress alone, whatever its received flag says.
    const bool over = !KvTaskController::isChained(*task) && task->getTaskReceived() == 1;
    status->loadTexture(over                                  ? "icon_task_status_over.png"
                        : KvTaskController::isFinished(*task) ? "icon_task_status_done.png"
                                                              : "icon_task_status_ongoing.png");
  }
}

void KvTaskBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  // Acting on the end of the touch alone gives one action per press; the other phases are ignored.
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  if (sender == headerButtons_[Login]) {
    setLogin();
  } else if (sender == headerButtons_[Normal]) {
    setNormal();
  } else if (auto* task = dynamic_cast<KvTaskInfo*>(sender->getUserObject())) {
    claim(task);
  }
}

void KvTaskBody::claim(KvTaskInfo* task) {
  // Remembered before the checks, because the reward reply names no task to the board and
  // `refreshClaimedRow` relies on this one.
  selected_ = task;
  KvTaskController* tasks = controller();
  if (!tasks) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  // A true answer is treated as room for that many more cards. A reward of three cards asks for 3
  // here, whereas the controller's own check asks for 1.
  if (!data->isCardPackageEmpty(int(task->getRewardcCards().size()))) {
    tasks->offerRoom(true);
    return;
  }
  if (!data->isEquipPackageEmpty(int(task->getRewardEquips().size()))) {
    tasks->offerRoom(false);
    return;
  }
  // The task travels as the first event argument, which the controller reads back at index 0 as a
  // KvTaskInfo pointer.
  tasks->handEvent(msg::TaskReward, this, task);
}

void KvTaskBody::refreshClaimedRow() {
  if (!selected_ || !list_) return;
  // The claimed task's group may have been closed meanwhile: then no row holds it and nothing is refreshed.
  engine::Widget* found = nullptr;
  for (const std::vector<engine::Ref<engine::Widget>>& rows : rows_) {
    for (const engine::Ref<engine::Widget>& row : rows) {
      engine::Widget* button = row->findWidget("button");
      // Compares object identity, not ids: the controller has rewritten the task in place by now,
      // so its template id may already be the next link's.
      if (button && button->getUserObject() == selected_.get()) found = row;
    }
  }
  if (!found) return;
  refreshing_ = found;
  updateOneItemUi(found, selected_);
  found->setVisible(false);
  const float y = found->getPosition().y;
  // Starts at the right edge of the screen at the same height, then slides to x = 40 in 0.2
  // seconds, so the renewed row looks like a new one coming in.
  found->setPosition({engine::visibleSize().width, y});
  found->setVisible(true);
  found->runAction(engine::act::moveTo(kSlideSeconds, {kRowLeft, y}));
}
