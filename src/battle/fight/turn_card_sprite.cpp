/*
 * Asks the server for a reward when the card is opened, books it into the player's data and turns
 * the card over. openCard stores the price and sends the request; the reply arrives in lotteryCB,
 * which reads the award, takes the price, credits one kind of reward and starts the flip. The face
 * picture carries the reward's icon, so it is filled while still hidden. After a failed reply
 * neither the gems nor the pictures change.
 */
#include "battle/fight/turn_card_sprite.h"

#include <optional>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "platform/engine/actions/actions.h"
#include "ui/appear_view_util.h"
#include "ui/controller/request.h"
#include "ui/layers/loading.h"
#include "ui/sound.h"

using namespace engine;

namespace {
constexpr const char* kCardPicture = "choujiang.png";
constexpr const char* kAwardBackground = "skill_character_head_bkg.png";
}  // namespace

KvTurnCardSprite* KvTurnCardSprite::create(const char* face, const char* back, float duration) {
  return makeWith<KvTurnCardSprite>(&KvTurnCardSprite::initWithPictures, face, back, duration);
}

bool KvTurnCardSprite::initWithPictures(const char* face, const char* back, float duration) {
  if (face == nullptr || back == nullptr) return false;
  loadTextureNormal(kCardPicture);
  duration_ = duration;
  face_ = ImageView::create(face);
  back_ = ImageView::create(back);
  const Vec2 middle{getWidth() * 0.5f, getHeight() * 0.5f};
  face_->setPosition(middle);
  back_->setPosition(middle);
  face_->setVisible(false);
  addChild(back_);
  addChild(face_);
  return true;
}

// A reconnect or a restart can take the card away while its flip is pending; its reply then reaches nobody.
KvTurnCardSprite::~KvTurnCardSprite() { KvNetworkMgr::getInstance()->unRegisterHandler(msg::CardFlip, this); }

void KvTurnCardSprite::openCard(int price) {
  price_ = price;
  lottery();
}

void KvTurnCardSprite::lottery() {
  KvLoading::create();
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  // The handler is in place before the message goes out, so the reply finds it. It is taken off
  // again on the first reply, whatever its code.
  network->registerHandler(msg::CardFlip, this, &KvTurnCardSprite::lotteryCB);
  network->sendMessage("{}", msg::CardFlip);
}

void KvTurnCardSprite::lotteryCB(int /*messageId*/, std::string /*text*/) {
  KvLoading::remove();
  KvNetworkMgr::getInstance()->unRegisterHandler(msg::CardFlip, this);
  const std::optional<JsonView> reply = JsonView::parse(KvDataMgr::getInstance()->getMessageDataByID(msg::CardFlip));
  // A reply that cannot be parsed or has no code is shown as error 1.
  const std::optional<int> code = reply ? KvRequest::replyCode(*reply) : std::nullopt;
  if (!code || *code != 200) {
    KvRequest::showError(code.value_or(1));
    return;
  }
  readAward((*reply)["data"]["award"]);
  awardImage_ = ImageView::create(kAwardBackground);
  awardImage_->setPosition({face_->getWidth() * 0.5f, face_->getHeight() * 0.5f});
  face_->addChild(awardImage_);
  // The price is booked only now, as a negative change: a price of 20 adds -20 gems. If the award
  // is gems, they are added in a separate step.
  KvDataMgr::getInstance()->updateRoleInfoByType(ValueType::Gem, -price_);
  creditAward();
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  flip();
}

// Only the first entry of the equip and card lists is read. The values are kept in members for
// creditAward to choose from.
void KvTurnCardSprite::readAward(const JsonView& award) {
  coin_ = award["coin"].asInt();
  gem_ = award["gem"].asInt();
  energy_ = award["energy"].asInt();
  equipId_ = award["equip"][0]["equipId"].asInt();
  equipPackageId_ = award["equip"][0]["pkgId"].asUInt64();
  cardId_ = award["card"][0]["cardId"].asInt();
  cardPackageId_ = award["card"][0]["pkgId"].asUInt64();
}

// The order of the tests decides which reward counts: with 100 coins and 5 gems, only the coins
// are credited and shown. Equipment and cards need both a package id and an item id.
void KvTurnCardSprite::creditAward() {
  KvDataMgr* data = KvDataMgr::getInstance();
  int shown = 0;
  if (coin_ != 0) {
    data->updateRoleInfoByType(ValueType::Money, coin_);
    awardKind_ = AwardCoin;
    shown = coin_;
  } else if (gem_ != 0) {
    data->updateRoleInfoByType(ValueType::Gem, gem_);
    awardKind_ = AwardGem;
    shown = gem_;
  } else if (energy_ != 0) {
    data->updateRoleInfoByType(ValueType::CurEnergy, energy_);
    awardKind_ = AwardEnergy;
    shown = energy_;
  } else if (equipPackageId_ != 0 && equipId_ != 0) {
    data->addEquipToPackage(equipPackageId_, equipId_);
    awardKind_ = AwardEquip;
    shown = equipId_;
  } else if (cardPackageId_ != 0 && cardId_ != 0) {
    data->addCards(cardPackageId_, cardId_);
    awardKind_ = AwardCard;
    shown = cardId_;
  }
  if (awardKind_ == AwardNone) return;
  // The kind is cast straight to the view's item type, so the numbers of AwardKind must stay equal
  // to those of ViewItemType.
  KvAppearViewUtil::construcView(awardImage_, shown, static_cast<KvAppearViewUtil::ViewItemType>(awardKind_), "tv", 0,
                                 KvAppearViewUtil::SizeMiddle);
  // The icon goes in at the picture's corner; it belongs in its middle.
  for (Node* icon : awardImage_->getNodes())
    icon->setPosition({awardImage_->getWidth() * 0.5f, awardImage_->getHeight() * 0.5f});
}

// Each picture takes half the duration. With 1 second, the back turns from 0 to 90 degrees in the
// first half and is hidden edge-on; the face then appears edge-on at 270 and turns to 360 in the
// second. The delays keep the two sequences equally long.
void KvTurnCardSprite::flip() {
  const float half = duration_ * 0.5f;
  back_->stopAllActions();
  face_->stopAllActions();
  backAction_ = act::sequence({act::orbit(half, 0, 90), act::hide(), act::delay(half)});
  faceAction_ =
      act::sequence({act::delay(half), act::show(), act::orbit(half, 270, 90), act::call([this] { animationDone(); })});
  back_->runAction(backAction_);
  face_->runAction(faceAction_);
}

// Reached only after a full turn: an opened card takes no more taps, while a failed request leaves
// touch as it was.
void KvTurnCardSprite::animationDone() { setTouchEnabled(false); }
