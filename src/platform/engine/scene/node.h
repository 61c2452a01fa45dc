#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/actions/action.h"
#include "platform/engine/core/geometry.h"
#include "platform/engine/core/object.h"

namespace engine {

class Renderer;
struct Timing;
struct TouchListener;

/// What a node inherits from its ancestors when it is drawn.
struct DrawState {
  /// From the node's own coordinates to the world's.
  Transform transform;
  /// In `visit`, what the ancestors pass down: 255 unless the parent cascades. In `draw`, the opacity to draw with:
  /// the node's own already multiplied by what it inherits.
  std::uint8_t opacity = 255;
};

/// An element of the scene: a place, a size, children, and the actions, schedules and touch listeners that run while
/// it is on stage. A node that is removed lives to the end of the frame, so a handler may remove its own screen and
/// carry on.
class Node : public Object {
 public:
  static constexpr int NoTag = -1;

  Node();
  ~Node() override;
  static Node* create() { return make<Node>(); }

  // Placement

  Vec2 getPosition() const { return position_; }
  void setPosition(Vec2 position);
  void setPositionX(float x) { setPosition({x, position_.y}); }
  void setPositionY(float y) { setPosition({position_.x, y}); }
  /// The point, in fractions of the size, that stands at the position and about which the node scales and turns.
  Vec2 getAnchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 anchor);
  /// Virtual because some nodes, such as labels, work their size out when asked.
  virtual Size getContentSize() const { return size_; }
  virtual void setContentSize(Size size);
  float getWidth() const { return getContentSize().width; }
  float getHeight() const { return getContentSize().height; }
  float getScale() const { return scale_.x; }
  float getScaleX() const { return scale_.x; }
  float getScaleY() const { return scale_.y; }
  void setScale(float scale) { setScale(scale, scale); }
  void setScale(float x, float y);
  void setScaleX(float x) { setScale(x, scale_.y); }
  void setScaleY(float y) { setScale(scale_.x, y); }
  /// Degrees, clockwise.
  float getRotation() const { return rotation_; }
  void setRotation(float degrees);
  /// Degrees by which the node is turned about its vertical axis.
  void setOrbitAngle(float degrees);

  // Coordinates

  /// The node's own rectangle in its own coordinates.
  Rect getLocalBounds() const;
  /// The node's rectangle in its parent's coordinates.
  Rect getBoundingBox() const;
  const Transform& getTransformToParent() const;
  Transform getTransformToWorld() const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  bool containsWorldPoint(Vec2 world) const { return getLocalBounds().contains(convertToNodeSpace(world)); }

  // Appearance

  bool isVisible() const { return visible_; }
  virtual void setVisible(bool visible) { visible_ = visible; }
  /// Whether the node and all its ancestors are visible.
  bool isShowing() const;
  /// A tint of the node's own picture; its alpha is ignored.
  Color getColor() const { return color_; }
  virtual void setColor(Color color) { color_ = {color.r, color.g, color.b}; }
  std::uint8_t getOpacity() const { return opacity_; }
  void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
  /// Whether the node's opacity also fades all its descendants. Off by default.
  void setCascadeOpacity(bool cascade) { cascadeOpacity_ = cascade; }

  // Identity

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& getName() const;
  void setName(std::string_view name);
  /// An object that the node keeps alive for its user.
  Object* getUserObject() const;
  void setUserObject(Object* object);

  // The tree

  /// Children are drawn by rising z-order, ties in the order of adding; those below 0 behind the node itself.
  int getLocalZOrder() const { return localZ_; }
  virtual void setLocalZOrder(int z);
  /// Kept for callers to read back; it changes neither drawing nor touches.
  float getGlobalZOrder() const { return globalZ_; }
  void setGlobalZOrder(float z) { globalZ_ = z; }

  Node* getParent() const { return parent_; }
  /// Null adds nothing; a child of another node moves here. Without `z` or `tag` the child keeps its own.
  virtual void addChild(Node* child);
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);
  /// Adds a decoration: it is drawn and touched like a child, but not listed, found or removed with the children.
  void addProtectedChild(Node* child);
  void addProtectedChild(Node* child, int z);

  /// The children in drawing order; a copy, so the tree may change while it is walked.
  std::vector<Node*> getChildren() const;
  std::vector<Node*> getProtectedChildren() const;
  /// The first match, or null.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(std::string_view name) const;
  template <class T>
  T* getChildByTag(int tag) const {
    return dynamic_cast<T*>(getChildByTag(tag));
  }
  /// This node or the nearest descendant with that name, or null.
  Node* findByName(std::string_view name);
  template <class T>
  T* findByName(std::string_view name) {
    return dynamic_cast<T*>(findByName(name));
  }

  /// Removes a child or decoration with clean-up: its subtree's actions and schedules stop and `onRemoved` runs.
  void removeChild(Node* child);
  void removeChildByTag(int tag) { removeChild(getChildByTag(tag)); }
  virtual void removeAllChildren();
  void removeAllProtectedChildren();
  void removeFromParent();
  /// Takes the node out of its parent without clean-up, to be added again.
  void detach();

  // The stage

  bool isOnStage() const { return onStage_; }
  /// Overrides call the base, which passes the event on to the children.
  virtual void enterStage();
  virtual void exitStage();
  /// Draws the subtree, if visible: children below z 0, the node itself, then the others. A node of some area whose
  /// rectangle lies wholly outside the renderer's clip is not drawn itself; its children are still visited.
  virtual void visit(Renderer& renderer, const DrawState& parent);

  // Actions and schedules: their time runs only while the node is on stage.

  void runAction(const ActionRef& action);
  void stopAllActions();
  void stopActionByTag(int tag);
  /// A running action with that tag, or null.
  Action* getActionByTag(int tag) const;
  bool hasRunningActions() const;

  void schedule(std::string_view key, const Timing& timing, std::function<void(float elapsed)> tick);
  /// Every `interval` seconds; 0 is every frame.
  void schedule(std::string_view key, float interval, std::function<void(float elapsed)> tick);
  void scheduleOnce(std::string_view key, float delay, std::function<void(float elapsed)> tick);
  void unschedule(std::string_view key);
  void unscheduleAll();
  bool isScheduled(std::string_view key) const;

  // Touches: heard while the node is on stage and showing.

  /// A node has one listener; setting another replaces it.
  void setTouchListener(TouchListener listener);
  void removeTouchListener();
  /// Swallows every touch, anywhere, that the node's descendants and the nodes in front of it do not take.
  void blockTouches();

 protected:
  /// How the position and the node's own coordinates relate to its rectangle.
  enum class Origin : std::uint8_t {
    /// The anchor stands at the position; own coordinates start at the bottom left corner.
    Corner,
    /// The bottom left corner stands at the position, whatever the anchor.
    Layer,
    /// The anchor stands at the position and own coordinates start there.
    Anchor,
  };

  void setOrigin(Origin origin);
  /// For nodes that override `getContentSize`: call when its answer may have changed.
  void invalidateTransform() { transformStale_ = true; }

  /// Draws the node's own picture.
  virtual void draw(Renderer& /*renderer*/, const DrawState& /*state*/) {}
  /// Runs once the node, or an ancestor, was removed with clean-up or its scene was replaced. This is the place for
  /// what must end at once, since the destructor runs only when the last reference goes.
  virtual void onRemoved() {}
  /// Runs after a child or decoration has been taken out.
  virtual void onChildRemoved(Node& /*child*/) {}

 private:
  friend class Stage;
  friend class TouchDispatcher;
  struct Extras;

  Extras& extras();
  void attach(Node* child, bool isProtected);
  void takeOut(Node& child, bool cleanUp);
  void cleanUp();
  void sortChildren() const;
  std::vector<Node*> childrenWhere(bool isProtected) const;
  void advanceActions(float seconds);
  static void advanceAllActions(float seconds);
  std::shared_ptr<const TouchListener> touchListener() const;
  bool blocksTouches() const;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  float orbitAngle_ = 0;
  float globalZ_ = 0;
  int localZ_ = 0;
  int tag_ = NoTag;
  Color color_;
  std::uint8_t opacity_ = 255;
  Origin origin_ = Origin::Corner;
  bool visible_ = true;
  bool cascadeOpacity_ = false;
  bool onStage_ = false;
  bool protected_ = false;
  mutable bool transformStale_ = true;
  mutable bool childrenUnsorted_ = false;
  mutable Transform transform_;
  std::uint64_t arrival_ = 0;
  Node* parent_ = nullptr;
  mutable std::vector<Ref<Node>> children_;
  /// What most nodes, and all records, never need.
  std::unique_ptr<Extras> extras_;
};

}  // namespace engine
