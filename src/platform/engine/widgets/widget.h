#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/core/callback.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/scene/node.h"

namespace engine {

/// The touch events that a widget reports to its listener.
enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

/// Where a widget's fly-in comes from.
enum class AnimationDirection { Left = 0, Right = 1 };

/// Whether a picture is a file of its own or a frame of a loaded sheet.
enum class TextureSource { File = 0, Frame = 1 };

/// The base of the UI widgets: a node that hears touches within its own bounds when touch is enabled (which is not
/// inherited), reports them to one listener, can be found by name, cloned, and asked to fly in when first drawn.
///
/// Plain nodes added with `addNode` are kept apart from the child widgets: they are drawn but never found, cloned
/// or laid out. A widget inside a scrolling widget shares its touches with it, and the scroller may take a touch
/// over, which cancels the press.
class Widget : public Node {
 public:
  using TouchHandler = std::function<void(Widget* sender, TouchEventType type)>;

  Widget();
  static Widget* create() { return make<Widget>(); }

  // Touches

  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchEnabled(bool enabled);
  /// A disabled widget hears no touches and shows its disabled look.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isSwallowingTouches() const { return swallows_; }
  void setSwallowTouches(bool swallows);
  /// One listener; `owner` keeps it from running once the owner has gone. Without an owner it lives with the widget.
  void addTouchEventListener(const Object* owner, TouchHandler handler);
  void addTouchEventListener(TouchHandler handler) { addTouchEventListener(this, std::move(handler)); }
  /// Inside the widget's own rectangle and inside every clipping widget around it.
  virtual bool hitTest(Vec2 world) const;
  /// Pressed and not yet released, moved out or cancelled.
  bool isHighlighted() const { return highlighted_; }
  Vec2 getTouchBeganPosition() const { return touchBegan_; }
  Vec2 getTouchMovePosition() const { return touchMoved_; }
  Vec2 getTouchEndPosition() const { return touchEnded_; }
  /// Ends the present press with a cancelled event, leaving the touch to whoever follows it.
  void cancelPress();

  // Children

  /// The child widgets, for finding, cloning and laying out; a scroller's are those of its content.
  virtual std::vector<Widget*> getChildWidgets() const;
  /// This widget or the nearest widget below it of that name, or null.
  Widget* findWidget(std::string_view name);
  template <class T>
  T* findWidget(std::string_view name) {
    return dynamic_cast<T*>(findWidget(name));
  }
  /// Decorations of the user's own: drawn with the widget, never found, cloned or laid out.
  void addNode(Node* node, int z = 0, int tag = NoTag);
  std::vector<Node*> getNodes() const;
  Node* getNodeByTag(int tag) const;
  void removeNode(Node* node);
  void removeAllNodes();

  /// A deep copy of the widget and its child widgets, without listeners or added nodes.
  Widget* clone() const;

  // Fly-in

  /// Stores the request, turns the widget transparent and lets it fly in to its present position when it is next
  /// drawn: from beyond the left or right edge, fading in over `seconds`, then a small overshoot and back.
  void requestAnimation(bool enable, float seconds, AnimationDirection direction);
  bool isFlyInPending() const { return flyInPending_; }
  float getFlyInSeconds() const { return flyInSeconds_; }
  AnimationDirection getFlyInDirection() const { return flyInDirection_; }

  void visit(Renderer& renderer, const DrawState& parent) override;

 protected:
  /// A new widget of the same kind, for `clone`.
  virtual Widget* createInstance() const { return Widget::create(); }
  /// Copies what `from`, of the same kind, holds beyond the node's own state; overrides call the base first.
  virtual void copyProperties(const Widget& from);
  /// Where cloned child widgets go.
  virtual void addClonedChild(Widget* child) { addChild(child); }

  virtual void onPressStateChanged() {}
  virtual void onEnabledChanged() {}
  /// Hooks for kinds that follow a drag (sliders, check boxes); called before the event is reported.
  virtual void onTouchBegan(const Touch& /*touch*/) {}
  virtual void onTouchMoved(const Touch& /*touch*/) {}
  virtual void onTouchEnded(const Touch& /*touch*/) {}
  /// A turn of the mouse wheel over the screen (positive is up); returns whether it was used.
  virtual bool onWheel(Vec2 /*world*/, float /*notches*/) { return false; }
  /// A touch that began outside the widget while it takes touches; it stays unclaimed.
  virtual void onTouchMissed(const Touch& /*touch*/) {}
  /// At the end of each press of the widget's own, inside or not, cancelled or not.
  virtual void onTouchReleased(const Touch& /*touch*/) {}
  /// A scrolling widget hears the touches of the widgets within it; returns nothing, but may `cancelPress`.
  virtual void interceptTouch(TouchEventType /*type*/, Widget& /*sender*/, const Touch& /*touch*/) {}
  /// Whether the widget keeps its children within its rectangle, for hit testing.
  virtual bool clipsChildren() const { return false; }

  void report(TouchEventType type);
  void playRequestedFlyIn();
  /// Makes the rest of touch `touch` this widget's own, as a scroller does once a drag begins: every other claimant,
  /// such as the button under the finger, hears it cancelled.
  void takeOverTouch(const Touch& touch);
  bool isTakingOver() const { return takingOver_; }

 private:
  void updateListener();
  bool began(const Touch& touch);
  void moved(const Touch& touch);
  void ended(const Touch& touch, bool cancelled);
  void passToAncestors(TouchEventType type, const Touch& touch);

  Callback<Widget*, TouchEventType> handler_;
  std::vector<Ref<Node>> nodes_;
  Vec2 touchBegan_, touchMoved_, touchEnded_;
  float flyInSeconds_ = 0;
  AnimationDirection flyInDirection_ = AnimationDirection::Left;
  bool flyInEnabled_ = false;
  bool flyInPending_ = false;
  bool touchEnabled_ = false;
  bool enabled_ = true;
  bool swallows_ = true;
  bool highlighted_ = false;
  bool pressCancelled_ = false;
  bool takingOver_ = false;
};

}  // namespace engine
