/*
 * Pins down the rules the rest of the engine builds on: how long objects live, when scheduled
 * work, callbacks and notifications run, and how transforms and UTF-8 text behave at their edges.
 * Most of the tests use a small object that records its own death, owned through strong references
 * and watched through weak ones. Scheduler tests move time by hand in frames of 0.1 s, so each
 * expected run can be counted. A common thread is what happens when an owner goes away or a
 * handler changes the list being walked.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/callback.h"
#include "platform/engine/core/geometry.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/core/utf8.h"

namespace engine {
namespace {

/// Notes when it dies, and what a weak reference to it read at that moment.
class Probe : public Object {
 public:
  // The weak reference to itself is taken during construction, so the destructor can tell whether
  // weak references were already cut when its body began. Without a log the object dies silently.
  explicit Probe(std::vector<std::string>* log = nullptr) : log_(log), self_(this) {}
  ~Probe() override {
    if (log_) log_->push_back(self_ ? "self still seen" : "died");
  }

 private:
  std::vector<std::string>* log_;
  WeakRef<Probe> self_;
};

TEST(References, WeakRefsReadNullFromTheStartOfDestruction) {
  std::vector<std::string> log;
  // Other objects may be alive in the process, so counts are compared with this starting value,
  // not with zero.
  const std::size_t before = Object::liveCount();
  WeakRef<Probe> weak;
  {
    Ref<Probe> strong = makeRef<Probe>(&log);
    weak = strong;
    Ref<Probe> second = strong;
    // The second strong reference keeps the object, so the weak one must still find it; it dies at
    // the end of the block.
    strong = nullptr;
    EXPECT_EQ(weak.get(), second.get());
    EXPECT_EQ(Object::liveCount(), before + 1);
  }
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_FALSE(weak.lock());
  EXPECT_EQ(log, std::vector<std::string>{"died"});
  EXPECT_EQ(Object::liveCount(), before);
}

TEST(References, FramePoolKeepsObjectsToTheEndOfTheFrameEvenThoseKeptWhileDraining) {
  std::vector<std::string> log;

  /// Hands another object to the pool as it dies.
  class Chain : public Object {
   public:
    explicit Chain(std::vector<std::string>* log) : log_(log) {}
    // Runs while the pool is being drained, so the new object enters the pool during the walk.
    ~Chain() override { make<Probe>(log_); }

   private:
    std::vector<std::string>* log_;
  };

  WeakRef<Probe> probe = make<Probe>(&log);
  make<Chain>(&log);
  EXPECT_TRUE(probe);
  // One call must also release what was added meanwhile: the first "died" is the probe made above,
  // the second the one made by the dying Chain.
  drainFramePool();
  EXPECT_FALSE(probe);
  EXPECT_EQ(log, (std::vector<std::string>{"died", "died"}));

  // An object that something keeps outlives the frame.
  Ref<Probe> kept = make<Probe>();
  drainFramePool();
  EXPECT_TRUE(WeakRef<Probe>(kept));
}

TEST(Geometry, InverseUndoesTheTransformAndAFlatOneSendsPointsOutOfBounds) {
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  // The parts are the image of the x axis, the image of the y axis and the shift. Lengths 2 and 3
  // with a mirrored axis give a determinant of -6, so an inverse exists.
  const Transform t{{2 * c, -2 * s}, {-s * 3, -c * 3}, {10, -4}};
  const Vec2 p{7, 11};
  const Vec2 back = t.inverse().apply(t.apply(p));
  EXPECT_NEAR(back.x, p.x, 1e-4);
  EXPECT_NEAR(back.y, p.y, 1e-4);

  // The y axis collapses to nothing, so no inverse exists. The result must then lie outside even a
  // rectangle reaching a million units each way, so that a flattened shape contains no point.
  const Transform flat{{1, 0}, {0, 0}, {}};
  EXPECT_FALSE((Rect{{-1e6f, -1e6f}, {2e6f, 2e6f}}).contains(flat.inverse().apply(Vec2{0, 0})));
}

TEST(Geometry, MappedRectangleIsTheUprightBoxAroundItsCorners) {
  // A quarter turn clockwise about the origin, then a shift.
  const Transform quarter{{0, -1}, {1, 0}, {100, 0}};
  // The corner (20, 10) goes to (110, -20) and the origin to (100, 0); the box around all four
  // corners starts at (100, -20), with width and height exchanged.
  EXPECT_EQ(quarter.apply(Rect{{0, 0}, {20, 10}}), (Rect{{100, -20}, {10, 20}}));
}

/// The scheduler's behaviour over stepped frames of 0.1 s.
class SchedulerTest : public ::testing::Test {
 protected:
  // The scheduler is shared by all tests, and callbacks hold references to locals of the test that
  // is ending.
  void TearDown() override { scheduler().clear(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) scheduler().update(0.1f);
  }
  Ref<Probe> owner = makeRef<Probe>();
};

TEST_F(SchedulerTest, TimingsRunOnTheExpectedFrames) {
  struct Case {
    const char* name;
    Timing timing;
    std::vector<int> frames;  // on which of ten frames (1-based) it runs
  };
  // The timing gives interval, number of runs and delay. With a delay of 0.5 and an interval of
  // 0.2 the first run is on frame 5, then 7 and 9: the delay replaces the first interval instead
  // of adding to it.
  const Case cases[] = {
      {"every frame", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"interval", {0.3f}, {3, 6, 9}},
      {"repeat", {0.2f, 2}, {2, 4}},
      {"delay then interval", {0.2f, Timing::Forever, 0.5f}, {5, 7, 9}},
      {"once after a delay", {0, 1, 0.4f}, {4}},
  };
  for (const Case& c : cases) {
    std::vector<int> ran;
    int frame = 0;
    scheduler().schedule(owner, c.name, c.timing, [&](float) { ran.push_back(frame); });
    // Counts in the outer variable, which the callback reads by reference to note the frame it
    // runs on.
    for (frame = 1; frame <= 10; ++frame) scheduler().update(0.1f);
    EXPECT_EQ(ran, c.frames) << c.name;
    // The callback refers to ran, which ends with this pass of the loop.
    scheduler().unscheduleAll(owner);
  }
}

TEST_F(SchedulerTest, SchedulingAgainKeepsOneCallbackAndItsProgress) {
  int first = 0, second = 0;
  scheduler().schedule(owner, "tick", {0.3f}, [&](float) { ++first; });
  frames(2);
  // Same owner and name, so the new function is dropped and the 0.2 s already waited stay. The
  // third frame completes 0.3 s for the first function; a restart would have left both counters at
  // zero.
  scheduler().schedule(owner, "tick", {0.3f}, [&](float) { ++second; });
  frames(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, ElapsedIsTheTimeSinceTheLastRunAndTheRhythmHolds) {
  std::vector<float> elapsed;
  scheduler().schedule(owner, "tick", {0.25f}, [&](float seconds) { elapsed.push_back(seconds); });
  frames(6);
  // Due at 0.25 and 0.5: the second run comes sooner, so the rhythm holds.
  ASSERT_EQ(elapsed.size(), 2u);
  EXPECT_NEAR(elapsed[0], 0.3f, 1e-5);
  // Counting from the actual run at 0.3 would make the next one due at 0.55, so it would come on
  // frame 6 with 0.3 elapsed instead.
  EXPECT_NEAR(elapsed[1], 0.2f, 1e-5);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthersWhileRunning) {
  int self = 0, other = 0;
  scheduler().schedule(owner, "self", {}, [&](float) {
    ++self;
    scheduler().unschedule(owner, "self");
    // "other" was scheduled later and its turn in this same update has not come yet, so it must
    // not run at all.
    scheduler().unschedule(owner, "other");
  });
  scheduler().schedule(owner, "other", {}, [&](float) { ++other; });
  frames(3);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(other, 0);
  EXPECT_FALSE(scheduler().isScheduled(owner, "self"));
}

TEST_F(SchedulerTest, NothingRunsAfterTheOwnerHasGoneOrWhilePaused) {
  int runs = 0;
  Ref<Probe> shortLived = makeRef<Probe>();
  scheduler().schedule(shortLived, "tick", {}, [&](float) { ++runs; });
  // Adds 100 where the other adds 1, so the one total tells which callback ran.
  scheduler().schedule(owner, "paused", {}, [&](float) { runs += 100; });
  scheduler().setPaused(owner, true);
  frames(1);
  shortLived = nullptr;
  frames(2);
  EXPECT_EQ(runs, 1);
  scheduler().setPaused(owner, false);
  frames(1);
  // One run after the pause, not four: the frames missed are not made up for.
  EXPECT_EQ(runs, 101);
}

TEST_F(SchedulerTest, PostedWorkRunsInOrderOnTheNextUpdateFromAnyThread) {
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) scheduler().post([&order, i] { order.push_back(i); });
  });
  worker.join();
  // Work posted from inside posted work waits for the next update. Running it at once would let
  // work that posts itself again hold up the frame forever.
  scheduler().post([&] { scheduler().post([&] { order.push_back(-1); }); });
  frames(1);
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
  frames(1);
  EXPECT_EQ(order.back(), -1);
}

TEST(Callbacks, AnOwnedOneStopsWithItsOwnerAndAnUnownedOneRunsWhileKept) {
  int calls = 0;
  Ref<Probe> owner = makeRef<Probe>();
  const Callback<int> owned(owner, [&](int n) { calls += n; });
  const Callback<int> unowned([&](int n) { calls += 10 * n; });
  // An owner given as null counts as one that has gone, unlike giving no owner at all.
  const Callback<int> nullOwner(nullptr, [&](int n) { calls += 100 * n; });
  const Callback<int> empty;
  EXPECT_TRUE(owned);
  EXPECT_TRUE(unowned);
  EXPECT_FALSE(nullOwner);
  EXPECT_FALSE(empty);
  // Calling one that cannot run does nothing: 1 + 10 are counted and the 100 stays out. Later the
  // unowned one alone adds 20, which gives 31.
  for (const Callback<int>* callback : {&owned, &unowned, &nullOwner, &empty}) (*callback)(1);
  EXPECT_EQ(calls, 11);

  owner = nullptr;
  EXPECT_FALSE(owned);
  EXPECT_TRUE(unowned);
  EXPECT_EQ(unowned.owner(), nullptr);
  owned(1);
  unowned(2);
  EXPECT_EQ(calls, 31);
}

TEST(Notifications, DeliveryIsSynchronousReentrantAndSkipsWithdrawnObservers) {
  NotificationCenter center;
  std::vector<std::string> heard;
  Ref<Probe> a = makeRef<Probe>(), b = makeRef<Probe>(), c = makeRef<Probe>();
  center.addObserver(a, "open", [&](Object*) {
    heard.push_back("a");
    center.removeObserver(b, "open");  // b is later in this delivery
    // An observer added during a delivery hears the next post, not the one under way.
    center.addObserver(c, "open", [&](Object*) { heard.push_back("c"); });
    // Delivered before this call returns. b has lost "open" but still listens to "nested", so it
    // is heard here.
    center.post("nested");
  });
  // One owner has one observer for a name; the first stays and this one is ignored.
  center.addObserver(a, "open", [&](Object*) { heard.push_back("duplicate"); });
  center.addObserver(b, "open", [&](Object*) { heard.push_back("b"); });
  center.addObserver(b, "nested", [&](Object*) { heard.push_back("nested"); });
  center.post("open");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "nested"}));

  heard.clear();
  a = nullptr;
  center.post("open");
  EXPECT_EQ(heard, std::vector<std::string>{"c"});
}

TEST(Notifications, AnObserverMayEndItsOwnOwner) {
  NotificationCenter center;
  Ref<Probe> owner = makeRef<Probe>();
  const WeakRef<Probe> weak = owner;
  Probe* seen = nullptr;
  bool aliveAfterDropping = false;
  center.addObserver(owner, "close", [&](Object* payload) {
    // Drops the last strong reference held by the test while the owner's own function is running.
    owner = nullptr;
    aliveAfterDropping = bool(weak);  // the delivery keeps it until the call returns
    seen = static_cast<Probe*>(payload);
  });
  Ref<Probe> payload = makeRef<Probe>();
  center.post("close", payload);
  EXPECT_EQ(seen, payload.get());
  EXPECT_TRUE(aliveAfterDropping);
  EXPECT_FALSE(weak);
}

TEST(Utf8, DecodesCountsAndCutsOnCharacterBoundaries) {
  // The characters take 1, 3 and 4 bytes, 8 in all.
  const std::string text = "a\xE4\xB8\xAD\xF0\x9F\x98\x80";  // a, 中, an emoji
  EXPECT_EQ(utf8::length(text), 3u);
  EXPECT_EQ(utf8::firstCharacters(text, 2), "a\xE4\xB8\xAD");
  // Three bytes would cut the second character, which ends at byte 4, so the result falls back to
  // the boundary before it.
  EXPECT_EQ(utf8::firstBytes(text, 3), "a");
  EXPECT_EQ(utf8::firstBytes(text, 4), "a\xE4\xB8\xAD");
  EXPECT_EQ(utf8::firstCharacters(text, 10), text);
  std::string_view rest = text;
  EXPECT_EQ(utf8::takeFront(rest), U'a');
  EXPECT_EQ(utf8::takeFront(rest), U'中');
  EXPECT_EQ(utf8::takeFront(rest), U'\U0001F600');
  EXPECT_TRUE(rest.empty());
  // These take 1, 2, 3 and 4 bytes, one for each length UTF-8 has.
  for (char32_t c : {U'a', U'\u00E9', U'中', U'\U0001F600'}) {
    const std::string encoded = utf8::encode(c);
    std::string_view view = encoded;
    EXPECT_EQ(utf8::takeFront(view), c);
    EXPECT_TRUE(view.empty());
  }
}

TEST(Utf8, InvalidBytesGiveReplacementsAndAreDropped) {
  struct Case {
    std::string bytes;
    std::string valid;
  };
  const Case cases[] = {
      {"\xFF"
       "a",
       "a"},             // no character starts with 0xFF
      {"\xC0\xAF", ""},  // overlong slash
      {"\xED\xA0\x80"
       "b",
       "b"},                                   // surrogate
      {"\xE4\xB8", ""},                        // cut short
      {"x\xE4\xB8\xAD\x80", "x\xE4\xB8\xAD"},  // stray continuation
  };
  for (const Case& c : cases) EXPECT_EQ(utf8::validOnly(c.bytes), c.valid) << c.bytes;
  // Written as two literals because a hex escape takes in all hex digits that follow, and "a" is
  // one.
  std::string_view stray =
      "\xFF"
      "a";
  EXPECT_EQ(utf8::takeFront(stray), utf8::Replacement);
  EXPECT_EQ(stray, "a");
  std::string_view cut = "\xE4\xB8";
  EXPECT_EQ(utf8::takeFront(cut), utf8::Replacement);
  // An invalid start uses up a single byte, so decoding goes on at the next one and a reader
  // always moves forward.
  EXPECT_EQ(cut.size(), 1u);
}

}  // namespace
}  // namespace engine
