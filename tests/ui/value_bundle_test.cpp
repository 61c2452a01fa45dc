/*
 * Exercises a keyed store of values through its put and get calls: values are read back through
 * the right getter and the wrong one, and texts, objects and raw pointers are checked for who
 * keeps them alive. Lifetime is observed through a counter that a small object raises in its
 * destructor, so an expected count pins down the moment of release. Each test builds its own
 * bundle, so the tests share no state and can run in any order.
 */
#include "ui/value_bundle.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

/// Counts its deaths.
class Probe : public engine::Object {
 public:
  explicit Probe(int* deaths) : deaths_(deaths) {}
  ~Probe() override { ++*deaths_; }

 private:
  // Points at an int in the test body, which must outlive the probe because the destructor writes
  // to it.
  int* deaths_;
};

TEST(ValueBundle, AValueReadsOnlyThroughTheGetterOfItsKind) {
  const engine::Ref<ValueBundle> bundle = ValueBundle::create();
  bundle->putShort("short", SHRT_MIN);
  bundle->putUShort("ushort", USHRT_MAX);
  bundle->putInt("int", 5);
  bundle->putUInt("uint", UINT_MAX);
  bundle->putInt64("int64", INT64_MIN);
  bundle->putUInt64("uint64", UINT64_MAX);
  bundle->putFloat("float", 1.5f);
  bundle->putDouble("double", 2.25);
  bundle->putString("text", "公会");

  EXPECT_EQ(bundle->getShort("short"), SHRT_MIN);
  EXPECT_EQ(bundle->getUShort("ushort"), USHRT_MAX);
  EXPECT_EQ(bundle->getInt("int"), 5);
  EXPECT_EQ(bundle->getUInt("uint"), UINT_MAX);
  EXPECT_EQ(bundle->getInt64("int64"), INT64_MIN);
  EXPECT_EQ(bundle->getUInt64("uint64"), UINT64_MAX);
  EXPECT_EQ(bundle->getFloat("float"), 1.5f);
  EXPECT_EQ(bundle->getDouble("double"), 2.25);
  EXPECT_STREQ(bundle->getString("text"), "公会");

  // No getter converts, even where the value would fit: the int 5 reads as 0 through getUInt and
  // getInt64. Number getters fall back to 0, pointer getters to nullptr.
  EXPECT_EQ(bundle->getUInt("int"), 0u);
  EXPECT_EQ(bundle->getInt64("int"), 0);
  EXPECT_EQ(bundle->getInt("float"), 0);
  EXPECT_EQ(bundle->getDouble("float"), 0);
  EXPECT_EQ(bundle->getInt("uint"), 0);
  EXPECT_EQ(bundle->getString("int"), nullptr);
  EXPECT_EQ(bundle->getBundle("text"), nullptr);
  EXPECT_EQ(bundle->getObject("text"), nullptr);
  EXPECT_EQ(bundle->getParam("int64"), nullptr);

  // A key takes one value at a time.
  bundle->putFloat("int", 3);
  EXPECT_EQ(bundle->getInt("int"), 0);
  EXPECT_EQ(bundle->getFloat("int"), 3);
}

TEST(ValueBundle, KeepsItsOwnCopyOfATextUntilTheKeyChanges) {
  const engine::Ref<ValueBundle> bundle = ValueBundle::create();
  char text[] = "abc";
  bundle->putString("t", text);
  // Changing the caller's buffer would show in the bundle if it had kept only the pointer.
  std::strcpy(text, "xyz");
  EXPECT_STREQ(bundle->getString("t"), "abc");
  bundle->putString("null", nullptr);
  EXPECT_STREQ(bundle->getString("null"), "");
}

TEST(ValueBundle, HoldsObjectsAndBundlesUntilTheirKeyIsReplacedRemovedOrCleaned) {
  int deaths = 0;
  const engine::Ref<ValueBundle> bundle = ValueBundle::create();
  {
    // The temporary reference ends with this statement, so from here the bundle alone keeps the
    // probe alive.
    bundle->putObject("o", engine::makeRef<Probe>(&deaths));
    const engine::Ref<ValueBundle> inner = engine::makeRef<ValueBundle>();
    inner->putObject("deep", engine::makeRef<Probe>(&deaths));
    bundle->putBundle("b", inner);
  }
  EXPECT_EQ(deaths, 0);
  ASSERT_NE(bundle->getBundle("b"), nullptr);
  EXPECT_NE(bundle->getBundle("b")->getObject("deep"), nullptr);

  bundle->putObject("o", engine::makeRef<Probe>(&deaths));
  EXPECT_EQ(deaths, 1);  // the first object, once
  bundle->removeValueByKey("b");
  EXPECT_EQ(deaths, 2);  // the inner bundle took its object with it
  EXPECT_FALSE(bundle->hasKey("b"));
  bundle->clean();
  EXPECT_EQ(deaths, 3);
  EXPECT_FALSE(bundle->hasKey("o"));
}

TEST(ValueBundle, AbsentKeysReadAsNothingAndRemovingThemDoesNothing) {
  const engine::Ref<ValueBundle> bundle = ValueBundle::create();
  bundle->putInt("kept", 1);
  EXPECT_FALSE(bundle->hasKey("absent"));
  EXPECT_EQ(bundle->getBundle("absent"), nullptr);
  EXPECT_EQ(bundle->getInt("absent"), 0);
  bundle->removeValueByKey("absent");
  EXPECT_EQ(bundle->getInt("kept"), 1);
}

TEST(ValueBundle, ParametersAreNotOwned) {
  int deaths = 0;
  const engine::Ref<Probe> probe = engine::makeRef<Probe>(&deaths);
  {
    const engine::Ref<ValueBundle> bundle = engine::makeRef<ValueBundle>();
    bundle->putParam("p", probe.get());
    EXPECT_EQ(bundle->getParam("p"), probe.get());
    // A raw pointer is a kind of its own, so getObject misses it although Probe is an Object.
    EXPECT_EQ(bundle->getObject("p"), nullptr);
    bundle->clean();
  }
  EXPECT_EQ(deaths, 0);
}

}  // namespace
