/*
 * Drives the engine for a test frame by frame, without a display and on a clock that moves only
 * when `step` runs. The constructor installs the log sink, clock, file paths and offscreen
 * renderer, and the destructor takes the hooks down again. Input methods send touches or text to
 * the engine and step after them, so their effects are in place on return. The stage, the hooks
 * and the stepped time are shared by the whole process, so one driver should be alive at a time.
 */
#include "support/driver.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <iostream>

#include "platform/engine/audio/audio.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/log.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/files/files.h"
#include "platform/engine/input/text_input.h"
#include "platform/engine/render/image_file.h"
#include "platform/engine/scene/stage.h"

namespace korve::test {
namespace {

/// The stepped clock starts at a fixed moment, so that dates shown are the same on every run.
engine::WallTime steppedTime;

/// The children and the decorations of a node.
std::vector<engine::Node*> descendantsOf(engine::Node& node) {
  std::vector<engine::Node*> all = node.getProtectedChildren();
  const std::vector<engine::Node*> children = node.getChildren();
  all.insert(all.end(), children.begin(), children.end());
  return all;
}

// Depth first, and a hidden node hides its whole subtree from the search. The text must match a
// label's entire text, not a part of it.
engine::Node* firstShowing(engine::Node& node, std::string_view text) {
  if (!node.isVisible()) return nullptr;
  if (const auto* label = dynamic_cast<const engine::Label*>(&node); label && label->getText() == text) return &node;
  for (engine::Node* child : descendantsOf(node)) {
    if (engine::Node* found = firstShowing(*child, text)) return found;
  }
  return nullptr;
}

}  // namespace

Driver::Driver(engine::Size frame) {
  // A resource problem fails the test that is running and is also printed; debug lines are
  // dropped.
  engine::setLogSink([](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::BadResource) ADD_FAILURE() << "resource problem: " << line;
    if (level != engine::LogLevel::Debug) std::cerr << line << '\n';
  });

  std::string pattern = (std::filesystem::temp_directory_path() / "korve-test-XXXXXX").string();
  // mkdtemp writes the real name over the X's in `pattern`, so the string is the folder's path
  // afterwards. An empty `writable_` marks failure.
  writable_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
  EXPECT_FALSE(writable_.empty()) << "no temporary folder";
  engine::files().setResourceRoot(KORVE_RESOURCES_DIR);
  engine::files().setSearchPaths({""});
  engine::files().setWritablePath(writable_);

  steppedTime = engine::WallTime(std::chrono::seconds(1798761600));  // 2027-01-01 00:00 UTC
  engine::setWallClock([] { return steppedTime; });
  engine::audio().clearPlayedSounds();
  engine::textInput().setHost({});

  renderer_ = engine::SdlRenderer::offscreen(int(frame.width), int(frame.height));
  // This does not stop the test: without a renderer, `step` still runs frames through a null
  // renderer and `pixels` returns an empty image.
  EXPECT_NE(renderer_, nullptr) << "no offscreen renderer";
  engine::stage().setFrameSize(frame);
}

Driver::~Driver() {
  // The stage and the frame pool are emptied while renderer, clock and log sink still stand, so
  // nodes that use them while being destroyed still can.
  engine::stage().shutDown();
  engine::drainFramePool();
  engine::audio().stopAll();
  engine::setWallClock({});
  engine::setLogSink({});
  renderer_.reset();
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!writable_.empty()) std::filesystem::remove_all(writable_, ignored);
}

void Driver::show(engine::Scene* scene) {
  ASSERT_NE(scene, nullptr) << "no scene to show";
  engine::stage().runScene(scene);
  step();
}

engine::Scene* Driver::scene() const { return engine::stage().getRunningScene(); }

void Driver::step(int frames) {
  engine::Stage& stage = engine::stage();
  for (int i = 0; i < frames; ++i) {
    const float interval = stage.getFrameInterval();
    // The clock moves before the frame runs, so code in the frame reads the time at its end. The
    // interval is read anew for each frame, as a frame may change it.
    steppedTime += std::chrono::duration_cast<engine::WallTime::duration>(std::chrono::duration<float>(interval));
    if (renderer_ && drawing_) {
      stage.runFrame(interval, *renderer_);
    } else {
      engine::NullRenderer nothing;
      stage.runFrame(interval, nothing);
    }
  }
}

bool Driver::stepUntil(const std::function<bool()>& condition, int frameLimit) {
  // The condition is tested before the first step and after the last: a limit of 2 gives three
  // tests and two steps.
  for (int frame = 0; frame <= frameLimit; ++frame) {
    if (condition()) return true;
    if (frame < frameLimit) step();
  }
  ADD_FAILURE() << "the condition did not hold within " << frameLimit << " frames";
  return false;
}

engine::Node* Driver::find(std::string_view nameOrText) {
  // A name wins over a text, even when a label showing the same string is nearer the root.
  engine::Node* node = findByName(nameOrText);
  if (!node) node = findByText(nameOrText);
  if (!node) ADD_FAILURE() << "nothing on screen is named or shows \"" << nameOrText << "\"";
  return node;
}

engine::Node* Driver::findByName(std::string_view name) const {
  // Breadth first, and into the widgets' own parts, such as the inner container of a list.
  std::deque<engine::Node*> queue;
  if (engine::Scene* running = scene()) queue.push_back(running);
  while (!queue.empty()) {
    engine::Node* node = queue.front();
    queue.pop_front();
    // Visibility is not checked, unlike in the search by text, so a hidden node can be returned.
    if (node->getName() == name) return node;
    for (engine::Node* child : descendantsOf(*node)) queue.push_back(child);
  }
  return nullptr;
}

engine::Node* Driver::findByText(std::string_view text) const {
  engine::Scene* running = scene();
  return running ? firstShowing(*running, text) : nullptr;
}

engine::Vec2 Driver::centreOf(const engine::Node& node) {
  const engine::Rect bounds = node.getLocalBounds();
  return node.convertToWorldSpace(bounds.center());
}

void Driver::tap(engine::Vec2 world) {
  // Each gesture takes a fresh touch id, and the frame between press and release lets the engine
  // see the touch held down.
  const int id = nextTouch_++;
  engine::stage().touchDown(id, world);
  step();
  engine::stage().touchUp(id, world);
  step();
}

void Driver::tap(std::string_view nameOrText) {
  // `find` has already failed the test when it returns null, so nothing is tapped and nothing more
  // is reported.
  if (engine::Node* node = find(nameOrText)) tap(centreOf(*node));
}

void Driver::drag(engine::Vec2 from, engine::Vec2 to, int moves) {
  const int id = nextTouch_++;
  engine::stage().touchDown(id, from);
  step();
  for (int i = 1; i <= moves; ++i) {
    // From x = 0 to 80 in 8 moves the touch goes to 10, 20 and so on to 80, so the last move
    // already lands on `to` before the release.
    engine::stage().touchMove(id, from + (to - from) * (float(i) / float(moves)));
    step();
  }
  engine::stage().touchUp(id, to);
  step();
}

void Driver::type(std::string_view text) {
  engine::TextInput& input = engine::textInput();
  if (!input.isKeyboardShown()) {
    ADD_FAILURE() << "nothing has the keyboard to type \"" << text << "\" into";
    return;
  }
  input.insertText(text);
  step();
}

engine::Image Driver::pixels() { return renderer_ ? renderer_->readPixels() : engine::Image{}; }

bool Driver::screenshot(const std::string& path) {
  const engine::Image image = pixels();
  // Without a renderer the image is empty, and no file is written.
  return !image.empty() && engine::savePng(image, path);
}

const std::vector<std::string>& Driver::sounds() const { return engine::audio().playedSounds(); }

}  // namespace korve::test
