// The JNI half of the Java activity. It is compiled where the JDK's header is found (KORVE_WITH_JNI); the desktop
// build has the stand-in only.
#ifdef KORVE_WITH_JNI

#include <jni.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/core/log.h"
#include "platform/engine/core/utf8.h"
#include "platform/java/activity.h"

namespace engine {
namespace {

/// The app's activity class, which hosts the engine.
constexpr const char* kActivityClass = "org/korve/game/KorveActivity";

JavaVM* javaVm = nullptr;
/// A global reference, found while the class loader of the app is at hand (in `JNI_OnLoad`).
jclass activityClass = nullptr;

/// The calling thread's environment; threads of our own are attached as daemons.
JNIEnv* environment() {
  if (!javaVm) return nullptr;
  void* env = nullptr;
  if (javaVm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
  JNIEnv* attached = nullptr;
  if (javaVm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
  return attached;
}

/// False after clearing it, when the last call threw.
bool clean(JNIEnv* env) {
  if (!env->ExceptionCheck()) return true;
  env->ExceptionClear();
  return false;
}

/// Local references made in one call, released when it ends.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(16) == JNI_OK) {}
  ~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  explicit operator bool() const { return pushed_; }

 private:
  JNIEnv* env_;
  bool pushed_;
};

/// A Java string of UTF-8 text. It goes through UTF-16, since the JNI's own UTF-8 form differs for characters
/// outside the first plane and a text from the server may hold any bytes; a byte of no character becomes U+FFFD.
jstring javaText(JNIEnv* env, const std::string& text) {
  std::u16string units;
  units.reserve(text.size());
  for (std::string_view rest = text; !rest.empty();) {
    const char32_t character = utf8::takeFront(rest);
    if (character < 0x10000) {
      units.push_back(char16_t(character));
    } else {
      units.push_back(char16_t(0xD800 + ((character - 0x10000) >> 10)));
      units.push_back(char16_t(0xDC00 + ((character - 0x10000) & 0x3FF)));
    }
  }
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

/// The activity object from the static `getInstnce(String)`, or null.
jobject activityObject(JNIEnv* env) {
  if (!activityClass) return nullptr;
  const jmethodID getter =
      env->GetStaticMethodID(activityClass, "getInstnce", "(Ljava/lang/String;)Ljava/lang/Object;");
  if (!clean(env) || !getter) return nullptr;
  const jobject activity = env->CallStaticObjectMethod(activityClass, getter, javaText(env, ""));
  return clean(env) ? activity : nullptr;
}

/// The instance method of the activity, or null when the Java side lacks it.
jmethodID activityMethod(JNIEnv* env, jobject activity, const char* name, const char* signature) {
  const jclass type = env->GetObjectClass(activity);
  const jmethodID method = env->GetMethodID(type, name, signature);
  return clean(env) ? method : nullptr;
}

class JniActivity : public JavaActivity {
 public:
  void updateAPK(const std::string& downloadUrl, const std::string& shareUrl) override {
    JNIEnv* env = environment();
    if (!env) return;
    const LocalFrame frame(env);
    if (!frame) return;
    const jobject activity = activityObject(env);
    if (!activity) return;
    const jmethodID method = activityMethod(env, activity, "updateAPK", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!method) return;
    env->CallVoidMethod(activity, method, javaText(env, downloadUrl), javaText(env, shareUrl));
    clean(env);
  }

  bool payWanPu(const std::string& roleId, float price, const std::string& title, const std::string& extra,
                const std::string& payUrl) override {
    JNIEnv* env = environment();
    if (!env) return false;
    const LocalFrame frame(env);
    if (!frame) return false;
    const jobject activity = activityObject(env);
    if (!activity) return false;
    const jmethodID method = activityMethod(
        env, activity, "payWanPu", "(Ljava/lang/String;FLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!method) return false;
    env->CallVoidMethod(activity, method, javaText(env, roleId), jfloat(price), javaText(env, title),
                        javaText(env, extra), javaText(env, payUrl));
    // A payment page that throws has still been asked; whether money moved is for the receipt to tell.
    clean(env);
    return true;
  }
};

/// The receipt's bytes as `String.getBytes("GB2312")` gives them; empty for a null receipt or a failed conversion.
std::string receiptBytes(JNIEnv* env, jstring receipt) {
  if (!receipt) return {};
  const LocalFrame frame(env);
  if (!frame) return {};
  const jclass stringClass = env->GetObjectClass(receipt);
  const jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
  if (!clean(env) || !getBytes) return {};
  const auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(receipt, getBytes, javaText(env, "GB2312")));
  if (!clean(env) || !bytes) return {};
  const jsize length = env->GetArrayLength(bytes);
  std::string text(std::size_t(length), '\0');
  env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(text.data()));
  return clean(env) ? text : std::string();
}

void JNICALL nativeVerify(JNIEnv* env, jobject, jstring receipt) { verify(receiptBytes(env, receipt)); }

}  // namespace
}  // namespace engine

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  using namespace engine;
  javaVm = vm;
  setJavaVM(vm);
  JNIEnv* env = environment();
  if (!env) return JNI_VERSION_1_6;
  const jclass found = env->FindClass(kActivityClass);
  if (!clean(env) || !found) {
    logWarning("The activity class is missing; payments and updates are not available.");
    return JNI_VERSION_1_6;
  }
  activityClass = static_cast<jclass>(env->NewGlobalRef(found));
  env->DeleteLocalRef(found);
  static const JNINativeMethod natives[] = {
      {const_cast<char*>("verify"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(nativeVerify)}};
  if (env->RegisterNatives(activityClass, natives, 1) != JNI_OK) clean(env);
  setJavaActivity(std::make_shared<JniActivity>());
  return JNI_VERSION_1_6;
}

#endif  // KORVE_WITH_JNI
