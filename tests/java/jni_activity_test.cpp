/*
 * Starts a real Java virtual machine inside the test process and drives the activity object across
 * JNI in both directions. Calls made from C++ are written down on the Java side and fetched back
 * as bytes, so a test can compare the exact text that arrived. Receipts travel the other way, from
 * a Java thread to a handler that runs when the test updates the scheduler. The machine, its
 * environment pointer and the class are static, and the tests use them from the thread that
 * created them, as JNI requires of an environment pointer.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/scene/node.h"
#include "platform/java/activity.h"
#include "platform/java/desktop_activity.h"

namespace {

/// A Java virtual machine with the test activity class, which loads the native library as the app's does.
class JniActivity : public ::testing::Test {
 protected:
  // JNI allows one machine per process, so it is created once for the suite rather than for each
  // test.
  static void SetUpTestSuite() {
    std::string classPath = std::string("-Djava.class.path=") + KORVE_JAVA_CLASSES;
    std::string libraryPath = std::string("-Djava.library.path=") + KORVE_JAVA_NATIVES;
    // The options point into the two strings above, which therefore have to outlive the creation
    // call. -Xrs makes the machine use fewer operating system signals.
    JavaVMOption options[] = {
        {classPath.data(), nullptr}, {libraryPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs init{JNI_VERSION_1_8, 3, options, JNI_FALSE};
    void* created = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm_, &created, &init), JNI_OK);
    env_ = static_cast<JNIEnv*>(created);
    activityClass_ = env_->FindClass("org/korve/game/KorveActivity");
    ASSERT_NE(activityClass_, nullptr);
    // Looking up a static method initialises the class, whose initialiser loads the library.
    ASSERT_NE(env_->GetStaticMethodID(activityClass_, "takeCalls", "()[B"), nullptr);
    ASSERT_FALSE(env_->ExceptionCheck());
  }

  /// The calls that the Java side has written down since the last look.
  static std::string takeCalls() {
    // The text comes back as a byte array, not as a Java string, so JNI's modified UTF-8 can't
    // alter what is being compared.
    const jmethodID take = env_->GetStaticMethodID(activityClass_, "takeCalls", "()[B");
    auto bytes = static_cast<jbyteArray>(env_->CallStaticObjectMethod(activityClass_, take));
    std::string calls(std::size_t(env_->GetArrayLength(bytes)), '\0');
    env_->GetByteArrayRegion(bytes, 0, jsize(calls.size()), reinterpret_cast<jbyte*>(calls.data()));
    // This thread never returns into Java, which would free local references, so the array is
    // released by hand.
    env_->DeleteLocalRef(bytes);
    return calls;
  }

  static JavaVM* vm_;
  static JNIEnv* env_;
  static jclass activityClass_;
};

JavaVM* JniActivity::vm_ = nullptr;
JNIEnv* JniActivity::env_ = nullptr;
jclass JniActivity::activityClass_ = nullptr;

TEST_F(JniActivity, UpdatesAndPaymentsReachTheActivityObjectWithTheirArguments) {
  const std::shared_ptr<engine::JavaActivity> activity = engine::getInstnce();
  EXPECT_FALSE(std::dynamic_pointer_cast<engine::DesktopActivity>(activity)) << "loading replaces the stand-in";
  EXPECT_TRUE(activity->payWanPu("1", 6, "t", "", "u"));
  // Empties the record of the call above, so that the next look holds only what follows.
  takeCalls();

  activity->updateAPK("http://h/new.apk", "http://h/share");
  // The lookup line before the call shows that the object is fetched from Java anew for this call.
  EXPECT_EQ(takeCalls(), "getInstnce()\nupdateAPK http://h/new.apk http://h/share\n");
  EXPECT_TRUE(activity->payWanPu("9007199254740993", 6.5f, "购买60宝石", "", "http://h/pay"));
  EXPECT_EQ(takeCalls(), "getInstnce()\npayWanPu 9007199254740993 6.5 购买60宝石 [] http://h/pay\n");
  // Text from the server may hold characters outside the first plane, or bytes of no character at all.
  activity->updateAPK("http://h/\xF0\x9F\x98\x80", "http://h/\xFF");
  // The four-byte character returns unchanged, while the lone FF, which can't begin a UTF-8
  // character, returns as EF BF BD, the replacement character U+FFFD.
  EXPECT_EQ(takeCalls(), "getInstnce()\nupdateAPK http://h/\xF0\x9F\x98\x80 http://h/\xEF\xBF\xBD\n");
}

TEST_F(JniActivity, AReceiptFromAJavaThreadArrivesOnTheEngineThreadAsItsChineseBytes) {
  const auto owner = engine::makeRef<engine::Node>();
  std::vector<std::string> seen;
  std::thread::id handledOn;
  engine::setReceiptHandler(owner, [&](const std::string& receipt) {
    seen.push_back(receipt);
    handledOn = std::this_thread::get_id();
  });

  const jmethodID deliver = env_->GetStaticMethodID(activityClass_, "deliverFromThread", "(Ljava/lang/String;)V");
  for (const char* receipt : {"购买 ok", ""}) {
    jstring text = env_->NewStringUTF(receipt);
    env_->CallStaticVoidMethod(activityClass_, deliver, text);
    ASSERT_FALSE(env_->ExceptionCheck());
    env_->DeleteLocalRef(text);
  }
  // Both deliveries are over, yet the handler has not run: receipts wait for the scheduler.
  EXPECT_TRUE(seen.empty());
  engine::scheduler().update(0);
  // In GBK the two characters are B9BA and C2F2, four bytes instead of the six of UTF-8. The empty
  // receipt still arrives as an entry of its own, in order.
  EXPECT_EQ(seen, (std::vector<std::string>{"\xb9\xba\xc2\xf2 ok", ""}));
  EXPECT_EQ(handledOn, std::this_thread::get_id());
  // The handler holds references to this test's local variables, so it is removed before they go
  // out of scope.
  engine::setReceiptHandler(nullptr, {});
}

}  // namespace
