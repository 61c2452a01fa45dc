/*
 * Scrolls one broadcast at a time through a rich text laid over the background. showMessage takes
 * a text from KvDataMgr, has KvBroadMessageParser cut it into coloured pieces and runs a tagged
 * action on the rich text; isScrolling finds that tag again and holds the next text back. Both
 * rely on init having created the rich text.
 */
#include "social/broadcast/broad_cast_pop.h"

#include <string>

#include "data/data_mgr.h"
#include "platform/engine/actions/actions.h"

namespace {

constexpr int kTextZ = 1;
constexpr int kCoverZ = 2;

}  // namespace

KvBroadCastPop* KvBroadCastPop::create() { return engine::makeWith<KvBroadCastPop>(&KvBroadCastPop::init); }

bool KvBroadCastPop::init() {
  if (!setFrameName(Background)) return false;
  const engine::Size size = getContentSize();
  richText_ = engine::RichText::create();
  richText_->setAnchorPoint({0, 0.5f});
  richText_->setPosition({size.width / 2, size.height / 2});
  richText_->setVisible(false);
  addChild(richText_, kTextZ);
  cover_ = engine::Sprite::create(Cover);
  // A missing cover image does not fail init; setCoverVisible then does nothing.
  if (cover_) {
    cover_->setPosition({size.width / 2, size.height / 2});
    cover_->setVisible(false);
    addChild(cover_, kCoverZ);
  }
  return true;
}

void KvBroadCastPop::setCoverVisible(bool visible) {
  if (cover_) cover_->setVisible(visible);
}

bool KvBroadCastPop::isScrolling() const {
  const engine::Action* scroll = richText_->getActionByTag(ScrollTag);
  return scroll != nullptr && !scroll->isDone();
}

void KvBroadCastPop::showMessage() {
  // Tested before the queue is read, so a broadcast that has to wait is not taken and lost.
  if (isScrolling()) return;
  const std::string text = KvDataMgr::getInstance()->getPopMessage();
  if (text.empty()) return;
  std::vector<KvBroadPiece> pieces = KvBroadMessageParser::getInstance()->parseContent(text);
  if (pieces.empty()) return;
  pieces_ = std::move(pieces);
  richText_->clear();
  for (const KvBroadPiece& piece : pieces_) richText_->pushText(piece.text, piece.color, piece.fontSize, piece.opacity);
  richText_->setPositionX(DesignWidth);
  const float width = richText_->getContentSize().width;
  richText_->stopAllActions();
  // The left edge travels from 640 to -width: a text 360 points wide covers 1000 points in 20
  // seconds.
  richText_->runAction(
      engine::act::tagged(ScrollTag, engine::act::sequence({engine::act::show(),
                                                            engine::act::moveTo((width + DesignWidth) * SecondsPerPoint,
                                                                                {-width, richText_->getPosition().y}),
                                                            engine::act::hide()})));
}
