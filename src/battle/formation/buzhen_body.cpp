/*
 * Builds the formation screen in stages. initTitle sets up the title picture and the controller,
 * initContent asks that controller to start loading, and updateUI builds the layer when the first
 * msg::HiredHeroes arrives and refills the same layer on later ones. The layer is filled from the
 * data manager; the text that comes with the message is not used. initTitle must run before
 * initContent, which requests nothing without a controller.
 */
#include "battle/formation/buzhen_body.h"

#include <algorithm>

#include "app/controller_factory.h"
#include "battle/formation/buzhen_layer.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "quests/guide_helper.h"

namespace {

/// A grid has at least one page.
constexpr int kMinimumCells = 10;
/// The replies that the body's screen handles and whose handlers and stored texts go with it.
constexpr int kOwnReplies[] = {msg::Formation, msg::FormationUnused182, msg::FormationChange, msg::SellCard};
/// The layer stands this far below the content panel, so that slots 1 and 3 meet the tutorial's spotlights at
/// (200, 674) and (430, 674) and the first cell of a grid stands near (122, 280).
constexpr engine::Vec2 kLayerOffset{0, -11};

}  // namespace

KvBuZhenBody* KvBuZhenBody::create() { return engine::makeWith<KvBuZhenBody>(&KvBodyLayer::initDefault); }

// Loaded in the constructor, so the sheet is in the frame cache before initTitle and the layer
// look up frames by name.
KvBuZhenBody::KvBuZhenBody() { engine::spriteFrames().addSheet("ui_buzhen.plist"); }

KvBuZhenBody::~KvBuZhenBody() {
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  for (const int id : kOwnReplies) {
    network->unRegisterHandler(id);
    KvDataMgr::getInstance()->removeMessageDataByID(id);
  }
}

void KvBuZhenBody::initTitle() {
  if (firstButton_) {
    firstButton_->loadTextures("btn_table_buzhen_1.png", "btn_table_buzhen_2.png", {}, engine::TextureSource::Frame);
    firstButton_->setBrightStyle(engine::Button::BrightStyle::Highlight);
    firstButton_->setTitleText("");
    // The button serves purely as a title picture here, so it takes no touches.
    firstButton_->setTouchEnabled(false);
    firstButton_->setVisible(true);
  }
  controller_ = KvControllerFactory::createController(KvControllerFactory::MATRIX, this);
  if (controller_) addChild(controller_);
}

void KvBuZhenBody::initContent() {
  // With no layer held, the next msg::HiredHeroes creates one instead of refilling.
  layer_ = nullptr;
  if (controller_) controller_->handEvent(msg::Formation, this);
}

void KvBuZhenBody::updateUI(int messageId, const std::string& /*text*/) {
  if (messageId != msg::HiredHeroes) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  if (!layer_) {
    const engine::Size size = content_ ? content_->getContentSize() : engine::Size{640, 640};
    layer_ = KvBuZhenLayer::createWithContentSize(size);
    if (!layer_) return;
    layer_->setAnchorPoint({0, 0});
    layer_->setPosition((content_ ? content_->getPosition() : engine::Vec2{}) + kLayerOffset);
    layer_->setController(controller_);
    addChild(layer_);
  }
  layer_->setBodyContentData(data->getMatrixInfo());
  const ItemList hired = data->getTotalEmployers();
  // Items that already stand in a slot are kept out of both grids, or they would appear twice.
  const KvPackageCellMgr::Filter notInFormation = [data](KvServerBaseItemInfo* item) {
    return data->isItemNotInMatrix(item);
  };
  // Three hired heroes still give 10 cells, fourteen give 14.
  layer_->setPackageExtraData(std::max(int(hired.size()), kMinimumCells), hired, notInFormation, KvPackageCell::Head,
                              KvPackageCell::NoFormationBadge);
  const KvRoleInfo* role = data->getMyRoleInfo();
  // Without a role record the size counts as 0, and the minimum below makes it 10 cells.
  const int cardCells = role ? int(role->getMyCardTotalPackageSize()) : 0;
  layer_->setPackageData(std::max(cardCells, kMinimumCells), data->getTotalCards(), notInFormation, KvPackageCell::Head,
                         KvPackageCell::NoFormationBadge);
  layer_->setPackageNumber(2);
  KvRookieGuideHelper::getInstance()->checkGroup();
}
