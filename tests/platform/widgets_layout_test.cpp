/*
 * Builds widget trees from layout JSON and checks what the reader makes of good and bad input. A
 * layout is either written into the fixture's resource folder and read back by name through
 * LayoutReader::load, or handed to LayoutReader::parse as text with a name. Widgets are then
 * looked up by name and type from the returned root. A refusal shows as a null root plus a line in
 * badResources, which the fixture fills from the log sink, so a test that checks several bad
 * inputs has to clear that list between them.
 */
#include <string>
#include <vector>

#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/check_box.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/loading_bar.h"
#include "platform/engine/widgets/page_view.h"
#include "platform/engine/widgets/panel.h"
#include "platform/engine/widgets/scroll_view.h"
#include "platform/engine/widgets/slider.h"
#include "platform/engine/widgets/text.h"
#include "widgets_fixture.h"

namespace engine {
namespace {

using testing::StageTest;

class LayoutTest : public StageTest {};

// Every type, without pictures, so that nothing but the layout itself is read.
constexpr std::string_view Layout = R"({
  "size": [640, 960],
  "root": {"type": "Panel", "name": "root", "backgroundColor": [10, 20, 30, 200], "children": [
    {"type": "Button", "name": "ok", "tag": 5, "position": [320, 100], "size": [180, 70], "title": "确定",
     "titleSize": 30, "anchor": [0.5, 0.5], "z": 3},
    {"type": "Text", "name": "title", "text": "标题", "fontSize": 28, "textColor": [143, 110, 72],
     "position": [320, 900], "visible": false},
    {"type": "LoadingBar", "name": "bar", "size": [300, 20], "percent": 140, "direction": "right"},
    {"type": "CheckBox", "name": "check", "size": [40, 40], "selected": true},
    {"type": "Slider", "name": "slider", "size": [300, 20], "percent": 30},
    {"type": "EditBox", "name": "entry", "size": [300, 40], "placeholder": "名字", "maxLength": 6,
     "inputMode": "numeric", "password": true},
    {"type": "Image", "name": "image", "size": [10, 10], "opacity": 128, "scale": [2, -1], "rotation": 90},
    {"type": "ListView", "name": "list", "size": [200, 300], "direction": "horizontal", "margin": 4,
     "gravity": "top", "children": [
      {"type": "Panel", "name": "row0", "size": [50, 50]}, {"type": "Panel", "name": "row1", "size": [50, 50]}]},
    {"type": "PageView", "name": "pages", "size": [100, 100], "children": [{"type": "Panel", "name": "page0"}]},
    {"type": "ScrollView", "name": "scroll", "size": [100, 100], "innerSize": [100, 300], "touchEnabled": false,
     "children": [{"type": "Text", "name": "deep", "text": "深处"}]}
  ]}
})";

// One layout holds a widget of each type under test, and each block below looks one up by name and
// reads back the keys that belong to it. An ASSERT guards the first lookups, since a null result
// would be dereferenced on the next line.
TEST_F(LayoutTest, ALayoutFileBuildsTheTreeWithTheKeysOfEachType) {
  writeResource("layouts/zel_test.json", std::string(Layout));
  Widget* root = LayoutReader::load("layouts/zel_test.json");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(badResources.empty());
  EXPECT_EQ(root->getContentSize(), (Size{640, 960}));  // the layout's size, as the root has none
  // The cast is unchecked and relies on the layout giving its root the type Panel.
  EXPECT_EQ(static_cast<Panel*>(root)->getBackgroundColor(), (Color{10, 20, 30, 200}));

  auto* ok = root->findWidget<Button>("ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getTitleText(), "确定");
  EXPECT_EQ(ok->getTitleFontSize(), 30);
  EXPECT_EQ(ok->getTag(), 5);
  EXPECT_EQ(ok->getLocalZOrder(), 3);
  // Position is where the anchor lies, not the corner: with anchor 0.5 the box starts at 320 - 180
  // / 2 = 230 and 100 - 70 / 2 = 65.
  EXPECT_EQ(ok->getBoundingBox(), (Rect{{230, 65}, {180, 70}}));

  // The title is hidden by its layout, yet it must still be found by name.
  auto* title = root->findWidget<Text>("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "标题");
  EXPECT_EQ(title->getTextColor(), (Color{143, 110, 72}));
  EXPECT_FALSE(title->isVisible());

  auto* bar = root->findWidget<LoadingBar>("bar");
  // The layout asks for 140 percent; the bar holds it at 100.
  EXPECT_EQ(bar->getPercent(), 100);
  EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);
  EXPECT_TRUE(root->findWidget<CheckBox>("check")->isSelected());
  EXPECT_EQ(root->findWidget<Slider>("slider")->getPercent(), 30);

  auto* entry = root->findWidget<EditBox>("entry");
  EXPECT_EQ(entry->getPlaceholder(), "名字");
  EXPECT_EQ(entry->getMaxLength(), 6);
  EXPECT_EQ(entry->getInputMode(), EditBox::InputMode::Numeric);
  EXPECT_EQ(entry->getInputFlag(), EditBox::InputFlag::Password);

  // Without a type argument the lookup gives a plain Widget, which is enough for the keys that all
  // widgets share. The scale is a pair, so the vertical one can be negative by itself.
  Widget* image = root->findWidget("image");
  EXPECT_EQ(image->getOpacity(), 128);
  EXPECT_EQ(image->getScaleY(), -1);
  EXPECT_EQ(image->getRotation(), 90);

  auto* list = root->findWidget<ListView>("list");
  // The rows are children in the JSON but must arrive as list items: the second starts after one
  // row and one margin, 50 + 4 = 54, and gravity top puts its lower edge at 300 - 50 = 250.
  EXPECT_EQ(list->getDirection(), ScrollDirection::Horizontal);
  EXPECT_EQ(list->getItemCount(), 2);
  EXPECT_EQ(list->getItem(1)->getBoundingBox().origin, (Vec2{54, 250}));  // margin 4, at the top
  EXPECT_EQ(root->findWidget<PageView>("pages")->getPageCount(), 1);
  // The page has no size in the layout, so it takes that of its page view.
  EXPECT_EQ(root->findWidget("pages")->findWidget("page0")->getContentSize(), (Size{100, 100}));
  auto* scroll = root->findWidget<ScrollView>("scroll");
  EXPECT_FALSE(scroll->isTouchEnabled());
  EXPECT_EQ(scroll->getInnerContainerSize(), (Size{100, 300}));
  // Content 300 high in a view 100 high shows its top when it is shifted down by 100 - 300 = -200.
  EXPECT_EQ(scroll->getInnerContainerPosition(), (Vec2{0, -200}));  // its top in sight
  EXPECT_NE(root->findWidget("deep"), nullptr);                     // found inside a scroller's content
}

// Each case breaks one rule of the format. A fault deep in the tree, such as an unknown type on a
// child, refuses the whole layout instead of giving a partial tree.
TEST_F(LayoutTest, AMalformedLayoutGivesNullAndALineNamingTheFile) {
  const std::vector<std::pair<const char*, std::string>> cases{
      {"not JSON", "{\"root\": "},
      {"not an object", "[1, 2]"},
      {"no root", R"({"size": [1, 1]})"},
      {"root not an object", R"({"root": 3})"},
      {"unknown type", R"({"root": {"type": "Panel", "children": [{"type": "Gadget", "name": "x"}]}})"},
      {"no type", R"({"root": {"name": "x"}})"},
      {"children not a list", R"({"root": {"type": "Panel", "children": {"a": 1}}})"},
      {"child not an object", R"({"root": {"type": "Panel", "children": [7]}})"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // The count below must be exactly one for this case, so lines from the case before have to go
    // first.
    badResources.clear();
    writeResource("zel_bad.json", text);
    EXPECT_EQ(LayoutReader::load("zel_bad.json"), nullptr);
    ASSERT_EQ(badResources.size(), 1u);
    EXPECT_NE(badResources[0].find("zel_bad.json"), std::string::npos) << badResources[0];
  }
  // A file that does not exist is reported in the same way as a malformed one: null and a single
  // line with its name.
  badResources.clear();
  EXPECT_EQ(LayoutReader::load("zel_missing.json"), nullptr);
  ASSERT_EQ(badResources.size(), 1u);
  EXPECT_NE(badResources[0].find("zel_missing.json"), std::string::npos);
}

// The text is well formed, with 10000 panels opened and the same number closed, so depth is the
// only ground for refusing it. It goes straight to parse, and the name passed along needs no file
// behind it.
TEST_F(LayoutTest, DeeplyNestedLayoutsAreRefusedRatherThanOverflowTheStack) {
  std::string text = R"({"root": )";
  for (int i = 0; i < 10000; ++i) text += R"({"type": "Panel", "children": [)";
  for (int i = 0; i < 10000; ++i) text += "]}";
  text += "}";
  EXPECT_EQ(LayoutReader::parse(text, "zel_deep.json"), nullptr);
  EXPECT_EQ(badResources.size(), 1u);
}

}  // namespace
}  // namespace engine
