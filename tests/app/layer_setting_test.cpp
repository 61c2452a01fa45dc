/*
 * Opens the settings popup at chosen volumes, taps its bars, button and surroundings, and reads
 * the result from the sound singleton and the settings file. A volume becomes a number of lit
 * cells, one for each full tenth, and the bar writes its own value back, so merely opening the
 * popup can change a stored volume. Popups belong to the scene, so a pointer from open() is good
 * only until the popup closes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_fixture.h"
#include "app/hub/layer_setting.h"
#include "data/safe_configure.h"
#include "ui/sound.h"

namespace korve::test {
namespace {

/// The settings popup over an empty scene, with the volumes it opens with.
class Settings : public AppTest {
 protected:
  // A failed path check here skips the test body, so no volumes are written when the settings file
  // lies outside this test's directory.
  void SetUp() override {
    AppTest::SetUp();
    // The volumes go to this test's own settings file.
    ASSERT_EQ(std::filesystem::path(settingsPath()).parent_path(),
              std::filesystem::path(driver_.writablePath()).parent_path());
  }
  static std::string settingsPath() { return KvSafeConfigure::defaultConfigure()->getPath(); }
  // The volumes are set before show() because the popup reads them as it opens. The popup is then
  // found among the scene's children by type, and null means that none appeared.
  KvLayerSetting* open(float sfx, float bgm) {
    KvSound::getInstance()->setSfxVolume(sfx);
    KvSound::getInstance()->setBgmVolume(bgm);
    KvLayerSetting::show();
    driver_.step();
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* popup = dynamic_cast<KvLayerSetting*>(child)) return popup;
    }
    return nullptr;
  }
  bool isOpen() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (dynamic_cast<KvLayerSetting*>(child) != nullptr) return true;
    }
    return false;
  }
  /// The middle of a bar's cell, counted from 1.
  static engine::Vec2 cell(const KvSeekbar& bar, int number) {
    const engine::Size size = bar.getContentSize();
    const float width = size.width / float(bar.getProcCount());
    // Half a cell is taken off to hit the middle: with 10 cells, number 3 lies 2.5 cell widths
    // from the left edge. The result is in world space, as taps are.
    return bar.convertToWorldSpace({width * (float(number) - 0.5f), size.height / 2});
  }
};

TEST_F(Settings, OpeningShowsWholeTenthsAndWritesThemBack) {
  struct Case {
    float sfx, bgm;
    unsigned sfxCells, bgmCells;
    float sfxStored, bgmStored;
  };
  // 0.55 lights 5 cells and comes back as 0.5, while 1.7 fills all 10 and comes back as 1.0. The
  // exception is 0.05: it lights no cell and stays stored as it was.
  for (const Case c : {Case{1.0f, 0.8f, 10, 8, 1.0f, 0.8f}, Case{0.55f, 0.0f, 5, 0, 0.5f, 0.0f},
                       Case{0.05f, 1.7f, 0, 10, 0.05f, 1.0f}}) {
    SCOPED_TRACE(c.sfx);
    KvLayerSetting* popup = open(c.sfx, c.bgm);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSfxBar()->getProcCurrent(), c.sfxCells);
    EXPECT_EQ(popup->getBgmBar()->getProcCurrent(), c.bgmCells);
    EXPECT_FLOAT_EQ(KvSound::getInstance()->getSfxVolume(), c.sfxStored);
    EXPECT_FLOAT_EQ(KvSound::getInstance()->getBgmVolume(), c.bgmStored);
    // The old popup has to be gone before the next case, since open() returns the first one it
    // finds.
    popup->removeFromParent();
    driver_.step();
  }
}

TEST_F(Settings, CellsSetTheVolumesAndOkCloses) {
  KvLayerSetting* popup = open(1.0f, 0.0f);
  ASSERT_NE(popup, nullptr);
  driver_.tap(cell(*popup->getBgmBar(), 1));
  EXPECT_FLOAT_EQ(KvSound::getInstance()->getBgmVolume(), 0.1f);
  driver_.tap(cell(*popup->getBgmBar(), 3));
  EXPECT_FLOAT_EQ(KvSound::getInstance()->getBgmVolume(), 0.3f);
  driver_.tap(cell(*popup->getSfxBar(), 4));
  EXPECT_FLOAT_EQ(KvSound::getInstance()->getSfxVolume(), 0.4f);
  driver_.step();
  driver_.tap(Driver::centreOf(*popup->getOkButton()));
  driver_.step();
  EXPECT_FALSE(isOpen());
  // What the next run reads.
  KvSafeConfigure relaunched(settingsPath().c_str());
  // A second configuration object on the same path reads what has reached the file, not what the
  // first one holds in memory.
  EXPECT_FLOAT_EQ(relaunched.getFloatForKey("bgm_volume"), 0.3f);
  EXPECT_FLOAT_EQ(relaunched.getFloatForKey("sfx_volume"), 0.4f);
}

TEST_F(Settings, ATouchOutsideTheBackgroundClosesWithAClickAndOneOnItDoesNot) {
  KvLayerSetting* popup = open(1.0f, 0.8f);
  ASSERT_NE(popup, nullptr);
  const engine::Sprite& background = *popup->getBackground();
  // The point is given in the background's own coordinates, just inside its corner, and must not
  // close the popup or touch a volume.
  driver_.tap(background.convertToWorldSpace({20, 20}));
  driver_.step();
  EXPECT_TRUE(isOpen());
  EXPECT_FLOAT_EQ(KvSound::getInstance()->getBgmVolume(), 0.8f);
  // Counted after the harmless tap, so the one extra sound belongs to the tap that closes the
  // popup.
  const std::size_t sounds = driver_.sounds().size();
  driver_.tap({320, 40});
  driver_.step();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(driver_.sounds().size(), sounds + 1);
}

TEST_F(Settings, ShowsItsTextsInChinese) {
  ASSERT_NE(open(1.0f, 0.8f), nullptr);
  EXPECT_NE(driver_.findByText("设置"), nullptr);
  EXPECT_NE(driver_.findByText("音效音量:"), nullptr);
  EXPECT_NE(driver_.findByText("音乐音量:"), nullptr);
}

}  // namespace
}  // namespace korve::test
