#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/files/json.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"

/// A face-down reward card of the arena result: a tap (priced by the fight scene) asks the server for a reward,
/// credits it and turns the card over with a 3D turn to show the reward on its face.
class KvTurnCardSprite : public engine::Button {
 public:
  /// What the reward turned out to be, by the icon kinds of the reward views.
  enum AwardKind : int { AwardNone = -1, AwardEquip = 0, AwardCard = 1, AwardCoin = 2, AwardGem = 3, AwardEnergy = 4 };

  /// Null when the pictures cannot be had.
  static KvTurnCardSprite* create(const char* face, const char* back, float duration);
  bool initWithPictures(const char* face, const char* back, float duration);
  ~KvTurnCardSprite() override;

  /// Remembers the price, taken from the gems once the reward has come, and asks for the reward.
  void openCard(int price);
  void lottery();
  void lotteryCB(int messageId, std::string text);
  void animationDone();

  engine::ImageView* getFace() const { return face_; }
  engine::ImageView* getBack() const { return back_; }
  /// The picture that carries the reward's icon; null until a reward has come.
  engine::ImageView* getAwardImage() const { return awardImage_; }
  AwardKind getAwardKind() const { return awardKind_; }
  int getPrice() const { return price_; }
  float getDuration() const { return duration_; }

 private:
  void readAward(const engine::JsonView& award);
  /// Credits the first kind of the award that is not empty and puts its icon on the face.
  void creditAward();
  void flip();

  engine::Ref<engine::ImageView> face_;
  engine::Ref<engine::ImageView> back_;
  float duration_ = 1.0f;
  int coin_ = 0;
  int gem_ = 0;
  int energy_ = 0;
  std::uint64_t cardPackageId_ = 0;
  int cardId_ = 0;
  std::uint64_t equipPackageId_ = 0;
  int equipId_ = 0;
  engine::ActionRef faceAction_;
  engine::ActionRef backAction_;
  int price_ = 0;
  engine::Ref<engine::ImageView> awardImage_;
  AwardKind awardKind_ = AwardNone;
};
