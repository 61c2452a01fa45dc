/*
 * Checks how KvRequest sorts a server reply into Ok, Silent or Shown. The text must parse to an
 * object whose code is an integer: 200 hands out the data, 452 ends quietly, and the other codes
 * tested raise a toast. check() does the same for a reply stored under a message id and also takes
 * down the loading overlay. A shown failure can end the guided tour as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "data/hub_tags.h"
#include "ui/controller/request.h"
#include "ui/layers/loading.h"

namespace korve::test {
namespace {

using RequestCheck = AppTest;

TEST_F(RequestCheck, ClassifiesEveryReplyShape) {
  struct Case {
    const char* reply;
    int result;
    const char* toast;
  };
  const Case cases[] = {
      {R"({"code":200,"data":{"gold":5}})", KvRequest::Ok, ""},
      {R"({"code":452,"data":{"gold":6}})", KvRequest::Silent, ""},
      {R"({"code":703})", KvRequest::Shown, "错误信息:未知,错误代码:703"},
      {R"({"data":1})", KvRequest::Shown, "错误信息:未知,错误代码:0"},  // no code is code 0
      {"not json", KvRequest::Shown, "错误信息:服务器回复无法读取,错误代码:1"},
      {"", KvRequest::Shown, "错误信息:服务器回复无法读取,错误代码:1"},
      // The envelope must be an object with an integral code; anything else reads as a reply that does not parse.
      {"[200]", KvRequest::Shown, "错误信息:服务器回复无法读取,错误代码:1"},
      {"200", KvRequest::Shown, "错误信息:服务器回复无法读取,错误代码:1"},
      {R"({"code":"200"})", KvRequest::Shown, "错误信息:服务器回复无法读取,错误代码:1"},
      {R"({"code":[200]})", KvRequest::Shown, "错误信息:服务器回复无法读取,错误代码:1"},
      {R"({"code":{"v":200}})", KvRequest::Shown, "错误信息:服务器回复无法读取,错误代码:1"},
      {R"({"code":200.5})", KvRequest::Shown, "错误信息:服务器回复无法读取,错误代码:1"},
      {R"({"code":99999999999})", KvRequest::Shown, "错误信息:服务器回复无法读取,错误代码:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // Ok and Silent expect no toast, so the one from the case before has to be gone.
    scene()->removeChildByTag(TAG_TOAST);
    engine::JsonView data;
    EXPECT_EQ(KvRequest::checkText(c.reply, &data), c.result);
    EXPECT_EQ(toastText(), c.toast);
    // An empty view reads as 0, so the 452 case, whose reply carries gold 6, proves that its data
    // is held back.
    EXPECT_EQ(data["gold"].asInt(), c.result == KvRequest::Ok ? 5 : 0) << "data only on success";
  }
}

TEST_F(RequestCheck, StoredReplyIsCheckedAndTheOverlayGoes) {
  KvLoading::create();
  ASSERT_NE(scene()->getChildByTag(tag::Loading), nullptr);
  KvDataMgr::getInstance()->setMessageDataByID(461, R"({"code":200,"data":[1,2]})");
  engine::JsonView data;
  EXPECT_EQ(KvRequest::check(461, &data), KvRequest::Ok);
  EXPECT_EQ(data.size(), 2);
  EXPECT_EQ(scene()->getChildByTag(tag::Loading), nullptr);
  // The data argument may be left out when the caller needs just the result.
  EXPECT_EQ(KvRequest::check(462), KvRequest::Shown) << "nothing stored: no reply to read";
}

TEST_F(RequestCheck, UsesTheServersTextForACodeWhenTheTextsHaveIt) {
  // "str_error_1" is in the sample texts; 500 is not, so it falls back to "未知".
  EXPECT_EQ(KvRequest::errorText(1), "错误信息:服务器回复无法读取,错误代码:1");
  EXPECT_EQ(KvRequest::errorText(500), "错误信息:未知,错误代码:500");
}

// Three failures meet the tour in different states. A 611 while a step shows leaves it running, a
// 452 behind the blocker does too, and a 611 behind the blocker ends it.
TEST_F(RequestCheck, AFailedReplyDuringTheTourEndsItAndFreesTheScreen) {
  KvRookieGuideHelper::getInstance()->startTour();
  for (int i = 0; i < 16; ++i) KvRookieGuideHelper::getInstance()->checkGroup();
  // An error while the step still shows, with nothing blocked, leaves the tour going.
  EXPECT_EQ(KvRequest::checkText(R"({"code":611})"), KvRequest::Shown);
  EXPECT_TRUE(gRookieGuideEnabled);
  EXPECT_NE(scene()->getChildByTag(tag::GuideStep), nullptr);

  KvRookieGuideHelper::getInstance()->clean();  // the hire confirmation's OK
  // With the step cleaned away, the blocker waits for an answer that moves the tour on. A failed
  // reply would leave it on the screen, which is why that failure has to end the tour.
  ASSERT_NE(scene()->getChildByTag(tag::GuideBlocker), nullptr);

  EXPECT_EQ(KvRequest::checkText(R"({"code":452})"), KvRequest::Silent);
  EXPECT_TRUE(gRookieGuideEnabled) << "a silent 452 is a state some features read, not a failure of the tour";

  EXPECT_EQ(KvRequest::checkText(R"({"code":611})"), KvRequest::Shown);
  EXPECT_FALSE(gRookieGuideEnabled);
  EXPECT_EQ(scene()->getChildByTag(tag::GuideBlocker), nullptr);
}

TEST_F(RequestCheck, BodiesWithoutMembersAreSentAsEmptyObjects) {
  // An object without members must be sent as {} and not as null.
  EXPECT_EQ(KvRequest::bodyText(engine::JsonObject{}), "{}");
  // Parsing and dumping again evens out the whitespace, so the test fixes the content of the body
  // and not its layout.
  EXPECT_EQ(engine::JsonView::parse(KvRequest::bodyText(engine::JsonObject{{"pkgId", 7}}))->dump(), R"({"pkgId":7})");
}

}  // namespace
}  // namespace korve::test
