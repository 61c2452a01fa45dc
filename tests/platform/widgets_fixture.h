#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/log.h"
#include "platform/engine/files/cipher.h"
#include "platform/engine/files/files.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/stage.h"

namespace engine::testing {

/// A running scene on a stepped clock, a resource folder of its own, and the log lines of bad resources.
class StageTest : public ::testing::Test {
 protected:
  static constexpr float Frame = 1.0f / 60;

  void SetUp() override {
    stage().shutDown();
    stage().setFrameSize({640, 960});
    stage().setDesignSize({640, 960}, FitPolicy::FixedWidth);
    stage().startLoop();
    scene = Scene::create();
    stage().runScene(scene);
    root = std::filesystem::temp_directory_path() /
           ("korve-widgets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    files().setResourceRoot(root.string());
    setLogSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::BadResource) badResources.emplace_back(line);
    });
  }

  void TearDown() override {
    setLogSink({});
    stage().shutDown();
    std::filesystem::remove_all(root);
  }

  void step(int frames = 1, float seconds = Frame) {
    for (int i = 0; i < frames; ++i) stage().runFrame(seconds, renderer);
  }

  /// Steps frames until the condition holds or two seconds of real time have passed.
  bool stepUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step();
    }
    return true;
  }

  /// Writes a resource as the packer stores it: enciphered when its name calls for it.
  void writeResource(const std::string& name, std::string bytes) {
    if (cipher::isEnciphered(name)) {
      cipher::encipher({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()}, cipher::resourceKey());
    }
    std::filesystem::create_directories((root / name).parent_path());
    ASSERT_TRUE(writeFile((root / name).string(), bytes));
  }

  /// A whole tap or drag through the stage's touch path, a frame between moves.
  void drag(Vec2 from, Vec2 to, int moves = 6) {
    stage().touchDown(1, from);
    step();
    for (int i = 1; i <= moves; ++i) {
      stage().touchMove(1, from + (to - from) * (float(i) / float(moves)));
      step();
    }
    stage().touchUp(1, to);
    step();
  }
  void tap(Vec2 at) {
    stage().touchDown(1, at);
    stage().touchUp(1, at);
    step();
  }

  Scene* scene = nullptr;
  NullRenderer renderer;
  std::filesystem::path root;
  std::vector<std::string> badResources;
};

}  // namespace engine::testing
