#include "platform/engine/widgets/menu.h"

#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/input/touch.h"

namespace engine {

namespace {
enum Picture { Normal, Selected, Disabled };

Sprite* pictureOf(std::string_view name) {
  if (name.empty()) return nullptr;
  if (SpriteFrame* frame = spriteFrames().find(name)) return Sprite::createWithFrame(frame);
  return Sprite::create(name);
}
}  // namespace

MenuItemImage* MenuItemImage::create(std::string_view normal, std::string_view selected, std::string_view disabled,
                                     const Object* owner, Activated activated) {
  Sprite* picture = pictureOf(normal);
  if (!picture) return nullptr;
  auto* item = make<MenuItemImage>();
  item->setAnchorPoint(anchor::Center);
  item->setContentSize(picture->getContentSize());
  item->pictures_[Normal] = picture;
  item->pictures_[Selected] = pictureOf(selected);
  item->pictures_[Disabled] = pictureOf(disabled);
  for (const Ref<Sprite>& sprite : item->pictures_) {
    if (!sprite) continue;
    sprite->setPosition(item->getContentSize().center());
    item->addProtectedChild(sprite);
  }
  item->setCallback(owner ? owner : item, std::move(activated));
  item->show();
  return item;
}

void MenuItemImage::setCallback(const Object* owner, Activated activated) {
  activated_ = Callback<MenuItemImage*>(owner, std::move(activated));
}

void MenuItemImage::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) selected_ = false;
  show();
}

void MenuItemImage::selected() {
  selected_ = true;
  show();
}

void MenuItemImage::unselected() {
  selected_ = false;
  show();
}

void MenuItemImage::activate() {
  if (!enabled_) return;
  const Ref<MenuItemImage> keep(this);
  activated_(this);
}

void MenuItemImage::show() {
  Picture shown = Normal;
  if (selected_ && pictures_[Selected]) shown = Selected;
  if (!enabled_ && pictures_[Disabled]) shown = Disabled;
  for (int i = 0; i < 3; ++i) {
    if (pictures_[i]) pictures_[i]->setVisible(i == shown);
  }
}

Menu::Menu() {
  TouchListener listener;
  listener.began = [this](const Touch& touch) {
    if (!enabled_) return false;
    MenuItemImage* item = itemAt(touch.location);
    if (!item) return false;
    item->selected();
    selected_ = item;
    return true;
  };
  listener.moved = [this](const Touch& touch) {
    MenuItemImage* item = itemAt(touch.location);
    if (item == selected_.get()) return;
    if (MenuItemImage* old = selected_.get()) old->unselected();
    selected_ = item;
    if (item) item->selected();
  };
  listener.ended = [this](const Touch& /*touch*/) {
    const Ref<MenuItemImage> item = selected_.lock();
    selected_ = nullptr;
    if (!item) return;
    item->unselected();
    item->activate();
  };
  listener.cancelled = [this](const Touch& /*touch*/) {
    if (MenuItemImage* item = selected_.get()) item->unselected();
    selected_ = nullptr;
  };
  setTouchListener(std::move(listener));
}

Menu* Menu::create(const std::vector<MenuItemImage*>& items) {
  Menu* menu = make<Menu>();
  for (MenuItemImage* item : items) menu->addItem(item);
  return menu;
}

std::vector<MenuItemImage*> Menu::items() const {
  std::vector<MenuItemImage*> items;
  for (Node* child : getChildren()) {
    if (auto* item = dynamic_cast<MenuItemImage*>(child)) items.push_back(item);
  }
  return items;
}

MenuItemImage* Menu::itemAt(Vec2 world) const {
  const std::vector<MenuItemImage*> all = items();
  // Front to back: later items are drawn over earlier ones.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    MenuItemImage* item = *it;
    if (item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
  }
  return nullptr;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  const std::vector<MenuItemImage*> all = items();
  float width = all.empty() ? 0 : -padding;
  for (MenuItemImage* item : all) width += item->getWidth() * item->getScaleX() + padding;
  float x = -width / 2;
  for (MenuItemImage* item : all) {
    const float w = item->getWidth() * item->getScaleX();
    item->setPosition({x + w / 2, 0});
    x += w + padding;
  }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
  const std::vector<MenuItemImage*> all = items();
  float height = all.empty() ? 0 : -padding;
  for (MenuItemImage* item : all) height += item->getHeight() * item->getScaleY() + padding;
  float y = height / 2;
  for (MenuItemImage* item : all) {
    const float h = item->getHeight() * item->getScaleY();
    item->setPosition({0, y - h / 2});
    y -= h + padding;
  }
}

}  // namespace engine
