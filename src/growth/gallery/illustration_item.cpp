/*
 * Builds the gallery's portraits and fills in their pictures, at once from the frame cache or
 * later from a background read. Each portrait is also put in the list that KvLayerIllustration
 * shares, and a late picture is shown only if its portrait is still in that list.
 */
#include "growth/gallery/illustration_item.h"

#include <algorithm>

#include "growth/gallery/layer_illustration.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/files/files.h"
#include "platform/engine/render/texture_cache.h"
#include "ui/text.h"

namespace {

constexpr engine::Size kPortraitSize{100, 100};
// KvLayerIllustration looks the head frame up by the same number, which it defines for itself, so
// change both together.
constexpr int kFrameTag = 1;

/// Lives for the whole run, so that a picture read in the background reaches the frame cache even after the gallery
/// that asked for it has gone.
const engine::Object* loadOwner() {
  static const engine::Ref<engine::Node> owner = engine::Node::create();
  return owner.get();
}

bool listed(const engine::Sprite* portrait) {
  const auto& portraits = KvLayerIllustration::portraits();
  return std::any_of(portraits.begin(), portraits.end(), [portrait](const auto& kept) { return kept == portrait; });
}

}  // namespace

KvIllustrationItem* KvIllustrationItem::create(int id, int colour, std::string_view smallPic,
                                               std::string_view largePic) {
  KvIllustrationItem* item = engine::make<KvIllustrationItem>();
  item->init(id, colour, smallPic, largePic);
  return item;
}

bool KvIllustrationItem::init(int id, int colour, std::string_view smallPic, std::string_view largePic) {
  setItemId(id);
  setItemColor(colour);
  setItemSmallPic(smallPic);
  setItemLargePic(largePic);
  return true;
}

engine::Sprite* KvIllustrationItem::createSmallAvatar() {
  engine::Sprite* frame = engine::Sprite::create(formatText("head_frame_%ld.png", long{getItemColor()}));
  engine::Sprite* portrait = engine::Sprite::create();
  portrait->setContentSize(kPortraitSize);
  // This reference keeps the portrait alive until the gallery clears the list, and marks it as
  // still wanted.
  KvLayerIllustration::portraits().emplace_back(portrait);

  const std::string picture = getItemSmallPic();
  if (engine::SpriteFrame* cached = engine::spriteFrames().find(picture)) {
    portrait->setFrame(cached);
  } else if (engine::files().exists(picture)) {
    // Weak, so that a pending read does not keep a dropped portrait alive.
    const engine::WeakRef<engine::Sprite> target = portrait;
    engine::textureCache().loadAsync(picture, loadOwner(), [picture, target](engine::Texture* texture) {
      if (!texture) return;
      engine::SpriteFrame* loaded = engine::SpriteFrame::create(texture);
      // Cached before the portrait is checked, so the next gallery finds the picture even if this
      // one has closed.
      engine::spriteFrames().addFrame(picture, loaded);
      engine::Sprite* shown = target.get();
      // A portrait can outlive its place in the list, so being alive is not enough.
      if (!shown || !listed(shown)) return;
      shown->setFrame(loaded);
      const engine::Size size = shown->getContentSize();
      // The size is read again after the new frame is set, to keep the head frame centred.
      if (engine::Node* ring = shown->getChildByTag(kFrameTag)) ring->setPosition({size.width / 2, size.height / 2});
    });
  }

  if (frame) {
    const engine::Size size = portrait->getContentSize();
    frame->setPosition({size.width / 2, size.height / 2});
    portrait->addChild(frame, 0, kFrameTag);
  }
  return portrait;
}
