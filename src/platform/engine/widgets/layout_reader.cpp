/*
 * Turns the JSON text of a layout into a tree of widgets. load fetches the text and parse checks
 * the outer object, then a Builder works down from "root": it finds the maker for "type", lets it
 * create the widget and read the keys of that type, applies the common keys, and then does the
 * same for each child. The first failure is logged and makes the whole result null; no partial
 * tree is returned. Keys guarded by has() leave the widget's own default in place when they are
 * absent.
 */
#include "platform/engine/widgets/layout_reader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/core/log.h"
#include "platform/engine/files/files.h"
#include "platform/engine/files/json.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/check_box.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/loading_bar.h"
#include "platform/engine/widgets/page_view.h"
#include "platform/engine/widgets/panel.h"
#include "platform/engine/widgets/scroll_view.h"
#include "platform/engine/widgets/slider.h"
#include "platform/engine/widgets/text.h"

namespace engine {

namespace {

/// Layouts nest widgets; a deeper tree is taken for a malformed file rather than risk the stack.
constexpr int MaximumDepth = 64;

// Anything but an array gives the fallback, so a missing "position" ends up as a default Vec2.
Vec2 vec2(const JsonView& value, Vec2 fallback = {}) {
  return value.isArray() ? Vec2{value[0].asFloat(), value[1].asFloat()} : fallback;
}

Size size(const JsonView& value) { return {value[0].asFloat(), value[1].asFloat()}; }

std::uint8_t byte(const JsonView& value, int fallback) {
  // Clamped before the cast: 300 becomes 255 and -5 becomes 0, where a bare cast would wrap 300
  // round to 44.
  return std::uint8_t(std::clamp(value.isNumber() ? value.asInt() : fallback, 0, 255));
}

Color color(const JsonView& value, Color fallback = White) {
  if (!value.isArray()) return fallback;
  // A channel that is not a number counts as 255.
  return {byte(value[0], 255), byte(value[1], 255), byte(value[2], 255), byte(value[3], 255)};
}

// One "source" key serves all the pictures of a widget, such as the three of a button. Any value
// other than "frame" means files.
TextureSource source(const JsonView& widget) {
  return widget["source"].asString() == "frame" ? TextureSource::Frame : TextureSource::File;
}

// An unknown name gives nullopt rather than an error, so callers keep a default and a misspelt
// value passes without a log line.
template <class Enum>
std::optional<Enum> named(const std::string& name, const std::map<std::string, Enum, std::less<>>& names) {
  const auto found = names.find(name);
  return found == names.end() ? std::nullopt : std::optional<Enum>(found->second);
}

ScrollDirection direction(const JsonView& widget, ScrollDirection fallback) {
  static const std::map<std::string, ScrollDirection, std::less<>> names{{"none", ScrollDirection::None},
                                                                         {"vertical", ScrollDirection::Vertical},
                                                                         {"horizontal", ScrollDirection::Horizontal},
                                                                         {"both", ScrollDirection::Both}};
  return named(widget["direction"].asString(), names).value_or(fallback);
}

// Shared by the scroll, list and page views. Only keys that are present are applied, so each kind
// of view keeps its own defaults.
void readScroll(ScrollView& view, const JsonView& widget) {
  if (widget.has("bounce")) view.setBounceEnabled(widget["bounce"].asBool());
  if (widget.has("inertia")) view.setInertiaScrollEnabled(widget["inertia"].asBool());
  if (widget.has("clip")) view.setClippingEnabled(widget["clip"].asBool());
}

// One maker for each type: builds the widget and reads the keys of its type.

Widget* makePanel(const JsonView& w) {
  Panel* panel = Panel::create();
  if (w.has("backgroundColor")) panel->setBackgroundColor(color(w["backgroundColor"]));
  if (w.has("background")) panel->setBackgroundImage(w["background"].asString(), source(w));
  panel->setClippingEnabled(w["clip"].asBool());
  return panel;
}

Widget* makeButton(const JsonView& w) {
  Button* button = Button::create();
  button->setScale9Enabled(w["scale9"].asBool());
  // The three states are loaded in one call, after the nine-slice setting is in place.
  button->loadTextures(w["normal"].asString(), w["pressed"].asString(), w["disabled"].asString(), source(w));
  if (w.has("title")) button->setTitleText(w["title"].asString());
  if (w.has("titleSize")) button->setTitleFontSize(w["titleSize"].asFloat());
  if (w.has("titleColor")) button->setTitleColor(color(w["titleColor"]));
  if (w.has("zoom")) button->setZoomScale(w["zoom"].asFloat());
  if (w.has("pressedAction")) button->setPressedActionEnabled(w["pressedAction"].asBool());
  if (w.has("enabled")) button->setEnabled(w["enabled"].asBool());
  return button;
}

Widget* makeText(const JsonView& w) {
  static const std::map<std::string, HAlign, std::less<>> horizontal{
      {"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}};
  static const std::map<std::string, VAlign, std::less<>> vertical{
      {"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}};
  Text* text = Text::create();
  if (w.has("fontSize")) text->setFontSize(w["fontSize"].asFloat());
  if (w.has("area")) text->setTextAreaSize(size(w["area"]));
  // A missing or unknown alignment leaves the one the Text was created with.
  if (auto h = named(w["hAlign"].asString(), horizontal)) text->setTextHorizontalAlignment(*h);
  if (auto v = named(w["vAlign"].asString(), vertical)) text->setTextVerticalAlignment(*v);
  if (w.has("textColor")) text->setTextColor(color(w["textColor"]));
  text->setString(w["text"].asString());
  return text;
}

Widget* makeImage(const JsonView& w) {
  ImageView* image = ImageView::create();
  // Set before the picture is loaded, because setScale9Enabled loads a picture that is already
  // there a second time.
  image->setScale9Enabled(w["scale9"].asBool());
  if (w.has("picture")) image->loadTexture(w["picture"].asString(), source(w));
  return image;
}

Widget* makeLoadingBar(const JsonView& w) {
  LoadingBar* bar = LoadingBar::create();
  bar->setScale9Enabled(w["scale9"].asBool());
  if (w.has("picture")) bar->loadTexture(w["picture"].asString(), source(w));
  bar->setPercent(w["percent"].asFloat());
  // Any value except "right", a missing one included, means Left.
  bar->setDirection(w["direction"].asString() == "right" ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
  return bar;
}

Widget* makeCheckBox(const JsonView& w) {
  CheckBox* box = CheckBox::create();
  box->loadTextures(w["background"].asString(), w["cross"].asString(), source(w));
  box->setSelected(w["selected"].asBool());
  return box;
}

Widget* makeSlider(const JsonView& w) {
  Slider* slider = Slider::create();
  if (w.has("bar")) slider->loadBarTexture(w["bar"].asString(), source(w));
  if (w.has("progress")) slider->loadProgressBarTexture(w["progress"].asString(), source(w));
  if (w.has("ball")) slider->loadSlidBallTexture(w["ball"].asString(), source(w));
  slider->setPercent(w["percent"].asInt());
  return slider;
}

Widget* makeScrollView(const JsonView& w) {
  ScrollView* view = ScrollView::create();
  view->setDirection(direction(w, ScrollDirection::Vertical));
  readScroll(*view, w);
  // The view's own size comes with the common keys; the content is never smaller than it.
  if (w.has("size")) view->setContentSize(size(w["size"]));
  // Follows the view's size, which is the lower bound for the content. readCommon later sets the
  // same "size" once more.
  if (w.has("innerSize")) view->setInnerContainerSize(size(w["innerSize"]));
  // Has to wait for both sizes, since where the top lies depends on them.
  view->jumpToTop();
  return view;
}

Widget* makeListView(const JsonView& w) {
  static const std::map<std::string, ListGravity, std::less<>> gravities{
      {"left", ListGravity::Left}, {"right", ListGravity::Right},   {"centerHorizontal", ListGravity::CenterHorizontal},
      {"top", ListGravity::Top},   {"bottom", ListGravity::Bottom}, {"centerVertical", ListGravity::CenterVertical}};
  ListView* list = ListView::create();
  // ListView::setDirection turns "none" and "both" into vertical, so only "horizontal" makes a
  // row.
  list->setDirection(direction(w, ScrollDirection::Vertical));
  if (auto gravity = named(w["gravity"].asString(), gravities)) list->setGravity(*gravity);
  list->setItemsMargin(w["margin"].asFloat());
  readScroll(*list, w);
  return list;
}

Widget* makePageView(const JsonView& w) {
  PageView* pages = PageView::create();
  // No "direction" key is read for a page view.
  readScroll(*pages, w);
  return pages;
}

Widget* makeEditBox(const JsonView& w) {
  // The box is created at its size, so the background is fitted at once; readCommon applies "size"
  // again when the key is present.
  EditBox* box = EditBox::create(size(w["size"]), w["background"].asString(), source(w));
  if (w.has("fontSize")) box->setFontSize(w["fontSize"].asFloat());
  if (w.has("fontColor")) box->setFontColor(color(w["fontColor"]));
  if (w.has("placeholderColor")) box->setPlaceholderFontColor(color(w["placeholderColor"]));
  box->setPlaceholder(w["placeholder"].asString());
  box->setMaxLength(w["maxLength"].asInt());
  if (w["inputMode"].asString() == "numeric") box->setInputMode(EditBox::InputMode::Numeric);
  if (w["password"].asBool()) box->setInputFlag(EditBox::InputFlag::Password);
  // Set after the mode and the limit, which filter it: with "numeric" and a maxLength of 3,
  // "12a45" becomes "124". The TextChanged this causes reaches nobody, as no listener has been
  // added yet.
  box->setText(w["text"].asString());
  return box;
}

using Maker = Widget* (*)(const JsonView&);

// The table is built on the first call and then shared. Names must match exactly, case included. A
// new widget type needs a maker with this signature and a row here; the entries are plain function
// pointers, so a maker cannot carry state.
const std::map<std::string, Maker, std::less<>>& makers() {
  static const std::map<std::string, Maker, std::less<>> table{
      {"Panel", makePanel},       {"Button", makeButton},         {"Text", makeText},
      {"Image", makeImage},       {"LoadingBar", makeLoadingBar}, {"CheckBox", makeCheckBox},
      {"Slider", makeSlider},     {"ScrollView", makeScrollView}, {"ListView", makeListView},
      {"PageView", makePageView}, {"EditBox", makeEditBox},
  };
  return table;
}

/// The keys that every widget has.
void readCommon(Widget& widget, const JsonView& w) {
  // Runs after the maker, so a common key overrides what the maker set for the same property.
  widget.setName(w["name"].asString());
  if (w.has("tag")) widget.setTag(w["tag"].asInt());
  if (w.has("anchor")) widget.setAnchorPoint(vec2(w["anchor"]));
  // Reaches the override of the widget's own class. For an ImageView this fixes the size; without
  // the key the image stays as large as its picture.
  if (w.has("size")) widget.setContentSize(size(w["size"]));
  widget.setPosition(vec2(w["position"]));
  // Either form is taken: a pair such as [1, 0.5] sets the two axes apart, a single number goes to
  // the one-argument setScale. Any other value leaves the scale alone.
  const JsonView scale = w["scale"];
  if (scale.isArray()) widget.setScale(scale[0].asFloat(), scale[1].asFloat());
  if (scale.isNumber()) widget.setScale(scale.asFloat());
  widget.setRotation(w["rotation"].asFloat());
  if (w.has("visible")) widget.setVisible(w["visible"].asBool());
  if (w.has("touchEnabled")) widget.setTouchEnabled(w["touchEnabled"].asBool());
  widget.setLocalZOrder(w["z"].asInt());
  // Clamped by byte, so 400 gives 255; a value that is not a number also gives 255.
  if (w.has("opacity")) widget.setOpacity(byte(w["opacity"], 255));
  if (w.has("color")) widget.setColor(color(w["color"]));
}

// Carries the layout's name through the recursion, so that each log line can say which layout is
// at fault.
class Builder {
 public:
  explicit Builder(std::string_view name) : name_(name) {}

  Widget* build(const JsonView& w, int depth) {
    // The root has depth 0, so depths 0 to 64 pass and a widget at depth 65 fails the whole
    // layout.
    if (depth > MaximumDepth) return fail("widgets nest too deeply");
    if (!w.isObject()) return fail("a widget is not an object");
    const std::string type = w["type"].asString();
    const auto maker = makers().find(type);
    if (maker == makers().end())
      return fail(fmt::format("widget \"{}\" has unknown type \"{}\"", w["name"].asString(), type));
    // The Ref holds the widget through the rest of the call, while its keys are read and its
    // children are built.
    const Ref<Widget> widget = maker->second(w);
    readCommon(*widget, w);
    const JsonView children = w["children"];
    // An absent or null "children" means none; a string or an object there is an error.
    if (!children.isNull() && !children.isArray()) return fail("\"children\" is not a list");
    for (const JsonView& child : children.elements()) {
      Widget* built = build(child, depth + 1);
      // The failure was logged where it happened, so it is passed up without a second line.
      if (!built) return nullptr;
      // The child joins with its size, scale and own children settled, which matters to a parent
      // such as ListView that places items by their size as it takes them.
      widget->addChild(built);
    }
    return widget;
  }

  // Returns null so that a caller can log and leave in one statement.
  Widget* fail(std::string_view problem) {
    logBadResource(name_, problem);
    return nullptr;
  }

 private:
  std::string name_;
};

}  // namespace

Widget* LayoutReader::load(std::string_view file) {
  // An absent file is told apart from a malformed one: this case logs its own message and never
  // gets to parse.
  const std::optional<std::string> text = files().read(file);
  if (!text) {
    logBadResource(file, "the layout is missing");
    return nullptr;
  }
  return parse(*text, file);
}

Widget* LayoutReader::parse(std::string_view text, std::string_view name) {
  Builder builder(name);
  const std::optional<JsonView> document = JsonView::parse(text);
  if (!document || !document->isObject()) return builder.fail("the layout is not a JSON object");
  const JsonView root = (*document)["root"];
  if (!root.isObject()) return builder.fail("the layout has no root widget");
  Widget* widget = builder.build(root, 0);
  // The outer "size" only stands in for a root without one. {"size": [640, 960], "root": {"type":
  // "Panel"}} gives a panel of 640 by 960, while a root with its own "size" ignores the outer one.
  // It is applied after the root's children have been added.
  if (widget && !root.has("size") && document->has("size")) widget->setContentSize(size((*document)["size"]));
  return widget;
}

}  // namespace engine
