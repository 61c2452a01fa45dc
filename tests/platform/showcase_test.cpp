/*
 * Runs the showcase scene as a player would and checks what appears on screen. The driver shows
 * the scene, steps frames, and taps, drags and types; the test then looks for the texts that the
 * widgets put up in answer. At the end a screenshot goes through a file and back, to show that
 * something was really drawn.
 */
#include "desktop/showcase.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/engine/animation/armature.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/files/files.h"
#include "platform/engine/input/text_input.h"
#include "platform/engine/render/image_file.h"
#include "platform/engine/widgets/menu.h"
#include "platform/engine/widgets/table_view.h"
#include "support/driver.h"

namespace korve::test {
namespace {

/// Whether the scene holds a node of that kind anywhere.
template <class T>
bool holds(engine::Node& node) {
  // The cast also accepts classes derived from T. The search goes depth first through ordinary
  // children, so a node kept as a protected child is not found.
  if (dynamic_cast<T*>(&node)) return true;
  for (engine::Node* child : node.getChildren()) {
    if (holds<T>(*child)) return true;
  }
  return false;
}

/// How many colours a coarse sample of the picture has.
std::size_t coloursOf(const engine::Image& image) {
  // Every eighth pixel in both directions, which makes 80 * 120 = 9600 samples of a 640 x 960
  // picture. Alpha is left out, so two pixels that differ in it alone count as one colour.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.height; y += 8) {
    for (int x = 0; x < image.width; x += 8) {
      const engine::Color c = image.at(x, y);
      colours.insert(std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
    }
  }
  return colours.size();
}

TEST(Showcase, ShowsEveryWidgetAndAnswersTapsAndTyping) {
  Driver driver;
  driver.show(makeShowcaseScene());
  driver.step(30);

  for (const char* name : {"title", "status", "btn_start", "btn_locked", "btn_settings", "check_sound", "slider_volume",
                           "bar_loading", "entry_name", "list_rewards", "row_0", "pages_cards", "story"}) {
    EXPECT_NE(driver.findByName(name), nullptr) << name;
  }
  engine::Scene& scene = *driver.scene();
  EXPECT_TRUE(holds<engine::TableView>(scene));
  EXPECT_TRUE(holds<engine::Menu>(scene));
  EXPECT_TRUE(holds<engine::Armature>(scene));
  EXPECT_TRUE(holds<engine::ParticleSystem>(scene));

  driver.tap("开始战斗");
  EXPECT_NE(driver.findByText("按下了「开始战斗」"), nullptr);
  // The hero's attack calls out when its sword lands.
  driver.stepUntil([&] { return driver.findByText("勇者出剑！") != nullptr; }, 240);

  engine::Node* slider = driver.find("slider_volume");
  ASSERT_NE(slider, nullptr);
  const engine::Rect track = slider->getLocalBounds();
  // The drag ends 40 units beyond the right end of the track, so reaching exactly 100% also shows
  // that the value stops at its limit. The loading bar follows the slider.
  driver.drag(Driver::centreOf(*slider), slider->convertToWorldSpace({track.right() + 40, track.center().y}));
  EXPECT_NE(driver.findByText("音量 100%"), nullptr);
  EXPECT_NE(driver.findByText("加载中 100%"), nullptr);

  // The tap gives the entry the keyboard; the typed text has no other way of knowing where to go.
  driver.tap("entry_name");
  driver.type("阿岚");
  engine::textInput().pressReturn();
  driver.step();
  EXPECT_NE(driver.findByText("你好，阿岚！"), nullptr);

  const std::string path = driver.writablePath() + "showcase.png";
  ASSERT_TRUE(driver.screenshot(path));
  const engine::Image image = engine::decodeImage(engine::readFile(path).value_or(""));
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 960);
  EXPECT_GT(coloursOf(image), 20u) << "the screenshot is nearly blank";
}

}  // namespace
}  // namespace korve::test
