/*
 * Drives the audio object through playing, pausing, stopping, volumes and missing files, and
 * compares its recorded state with the requests made. Each test runs once without an opened device
 * and once on SDL's dummy driver, with the same expectations apart from isOpen(). The fixture
 * writes two small sounds into a temporary folder and collects bad-resource log lines, which show
 * whether a request found its file.
 */
#include "platform/engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files_test_folder.h"
#include "platform/engine/core/log.h"

namespace engine {
namespace {

using testing::TestFolder;

// A short mono 16-bit sine-ish wave in a WAV file.
std::string waveFile() {
  // 2205 samples at 22050 a second last 0.1 s.
  const std::uint32_t rate = 22050, samples = 2205;
  std::string data;
  for (std::uint32_t i = 0; i < samples; ++i) {
    // A ramp from -15000 up to 49 * 600 - 15000 = 14400, repeated every 50 samples, so 441 times a
    // second and within 16 bits.
    const std::int16_t sample = std::int16_t((i % 50) * 600 - 15000);
    data.append(reinterpret_cast<const char*>(&sample), 2);
  }
  auto word = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto half = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  // The first size counts what follows it: 36 bytes of headers plus 4410 of samples, 4446 in all.
  // Numbers are copied in the machine's byte order, which matches WAV on a little-endian one.
  return "RIFF" + word(36 + std::uint32_t(data.size())) + "WAVEfmt " + word(16) + half(1) + half(1) + word(rate) +
         word(rate * 2) + half(2) + half(16) + "data" + word(std::uint32_t(data.size())) + data;
}

// The same requests with no device opened and with the device that plays into nothing: both record them alike.
class AudioTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    folder_.write("sfx_button06.mp3", waveFile());
    folder_.write("bgm_open.mp3", waveFile());
    setLogSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::BadResource) badResources_.emplace_back(line);
    });
    // SDL reads the driver name when audio starts, so the variable must be set before open().
    if (GetParam()) {
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      EXPECT_TRUE(audio_.open());
    }
  }
  void TearDown() override {
    // Closed while the sink is still in place, so lines logged on closing are collected. The sink
    // holds this fixture and must be removed before it goes.
    audio_.close();
    setLogSink({});
  }

  TestFolder folder_;
  Audio audio_;
  std::vector<std::string> badResources_;
};

TEST_P(AudioTest, RecordsWhatIsPlayedAndKeepsItsState) {
  EXPECT_EQ(audio_.isOpen(), GetParam());
  const int first = audio_.playEffect("sfx_button06.mp3");
  const int second = audio_.playEffect("sfx_button06.mp3", true, 1.0f, -0.5f, 0.5f);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, first);
  audio_.playMusic("bgm_open.mp3", true);
  EXPECT_EQ(audio_.currentMusic(), "bgm_open.mp3");
  EXPECT_TRUE(audio_.isMusicLooping());
  // Effects and music share one list, in the order of the requests.
  EXPECT_EQ(audio_.playedSounds(), (std::vector<std::string>{"sfx_button06.mp3", "sfx_button06.mp3", "bgm_open.mp3"}));
  EXPECT_TRUE(audio_.isEffectLoaded("sfx_button06.mp3"));

  audio_.pauseAll();
  EXPECT_TRUE(audio_.isMusicPaused());
  EXPECT_TRUE(audio_.areEffectsPaused());
  audio_.resumeAll();
  EXPECT_FALSE(audio_.isMusicPaused());
  EXPECT_FALSE(audio_.areEffectsPaused());

  audio_.stopEffect(second);
  // An id that was not handed out here is ignored without a log line, as the last expectation
  // confirms.
  audio_.stopEffect(12345);
  audio_.unloadEffect("sfx_button06.mp3");
  EXPECT_FALSE(audio_.isEffectLoaded("sfx_button06.mp3"));
  audio_.preloadEffect("sfx_button06.mp3");
  EXPECT_TRUE(audio_.isEffectLoaded("sfx_button06.mp3"));

  audio_.stopAll();
  EXPECT_EQ(audio_.currentMusic(), "");
  // Stopped music that is asked for again starts again.
  audio_.playMusic("bgm_open.mp3", false);
  EXPECT_EQ(audio_.currentMusic(), "bgm_open.mp3");
  EXPECT_FALSE(audio_.isMusicLooping());
  EXPECT_TRUE(badResources_.empty());
}

TEST_P(AudioTest, VolumesStayWithinZeroAndOne) {
  // Pairs of the volume asked for and the volume kept: 1.7 is cut to 1 and -0.2 is raised to 0.
  const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}};
  for (const auto& [asked, kept] : cases) {
    audio_.setMusicVolume(asked);
    audio_.setEffectsVolume(asked);
    EXPECT_FLOAT_EQ(audio_.getMusicVolume(), kept);
    EXPECT_FLOAT_EQ(audio_.getEffectsVolume(), kept);
  }
}

TEST_P(AudioTest, AMissingSoundIsRecordedAndLogged) {
  // A missing file still gives a positive id, so callers need not treat it as a special case.
  EXPECT_GT(audio_.playEffect("sfx_absent.mp3"), 0);
  audio_.playMusic("bgm_absent.mp3");
  EXPECT_EQ(audio_.playedSounds(), (std::vector<std::string>{"sfx_absent.mp3", "bgm_absent.mp3"}));
  ASSERT_EQ(badResources_.size(), 2u);
  EXPECT_NE(badResources_[0].find("sfx_absent.mp3"), std::string::npos);
  EXPECT_NE(badResources_[1].find("bgm_absent.mp3"), std::string::npos);
}

// The parameter says whether SetUp() opens the device; the second function turns it into the
// suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Devices, AudioTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DummyDriver" : "NeverOpened"; });

}  // namespace
}  // namespace engine
