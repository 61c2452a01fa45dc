/*
 * Checks how broadcast JSON becomes coloured pieces of text and how the strip scrolls them across
 * the screen. The parser cases turn a message into text and colour level pairs and compare these
 * with a table. The strip cases put raw JSON into the data manager's queue and call showMessage()
 * as a regular tick would; a call takes one text from the queue when nothing is scrolling. Both
 * halves rely on the sample tables for card and skill names, and on stepped frames for time.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/records/base_item.h"
#include "data/records/item_detail_info.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "social/broadcast/broad_cast_pop.h"
#include "social/broadcast/broad_message_parser.h"
#include "ui/colors.h"

namespace korve::test {
namespace {

/// What a piece shows: its text and quality colour level.
using Shown = std::pair<std::string, long>;

// Turns the parser's pieces into comparable pairs and checks on the way what is the same for them
// all: tags counting up from 0, font size 26 and full opacity.
std::vector<Shown> shown(const std::string& json) {
  std::vector<Shown> result;
  const std::vector<KvBroadPiece> pieces = KvBroadMessageParser::getInstance()->parseContent(json);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const KvBroadPiece& piece = pieces[i];
    EXPECT_EQ(piece.tag, static_cast<int>(i));
    EXPECT_EQ(piece.fontSize, 26);
    EXPECT_EQ(piece.opacity, 255);
    long level = 0;
    // Finds the level by trying the colours of levels 1 to 6 and taking the first match. A colour
    // outside them stays at 0, which no expected piece uses, so it shows up as a mismatch.
    for (long c = 1; c <= 6; ++c) {
      if (getColorById(c) == piece.color) {
        level = c;
        break;
      }
    }
    result.emplace_back(piece.text, level);
  }
  return result;
}

/// Card and skill names come from the sample tables, which a fresh data manager loads.
class BroadcastParser : public AppTest {
 protected:
  // Looks the name up through a throwaway record holding just the type and the local id, so the
  // expected texts follow the tables instead of repeating them.
  static std::string cardName(int id) {
    const engine::Ref<KvServerBaseItemInfo> card = KvServerBaseItemInfo::create();
    card->setItemServerType(ItemType::Card);
    card->setItemLocalID(id);
    const KvItemDetailInfo* detail = KvDataMgr::getInstance()->getItemDetailInfoByID(card);
    return detail != nullptr ? detail->getItemLocalName() : "<none>";
  }
};

// Colour levels as getColorById() counts them. Level 6 has no name here: it occurs only as the
// sender's colour of a type 9 message, which ignores it.
constexpr long kWhite = 1, kGreen = 2, kBlue = 3, kPurple = 4, kOrange = 5;
// Closes the messages of types 2 to 6 and 10; types 1, 7, 8 and 9 end without it.
constexpr const char* kHint1 = "称霸天下指日可待!";
// Card 10 is purple, card 4 green; skill 3 is the blue step of its line.
constexpr int kPurpleCard = 10, kGreenCard = 4;

TEST_F(BroadcastParser, EachTypeGivesItsPiecesInOrderAndColour) {
  const std::string purple = cardName(kPurpleCard);
  const std::string green = cardName(kGreenCard);
  ASSERT_NE(purple, "<none>");
  // Some rows derive a colour. In type 5 the card is purple, level 4, and the text names the next
  // level, 5, orange. Type 7 gives either name its own colour. Type 9 replaces name and colour
  // with a white system label. Type 10 adds one piece per card, each with a trailing space, and an
  // empty list simply adds none.
  const struct {
    std::string json;
    std::vector<Shown> pieces;
  } cases[] = {
      {R"({"type":1,"name":"阿甲","color":2,"level":5})", {{"阿甲 : ", kGreen}, {"成功升级到VIP5", kWhite}}},
      {R"({"type":2,"name":"A","color":3,"goods":803,"cardId":10})",
       {{"A : ", kBlue}, {"使用[万里挑一]获得", kWhite}, {purple, kPurple}, {kHint1, kWhite}}},
      // A goods id without a text of its own reads the built-in one.
      {R"({"type":2,"name":"A","color":3,"goods":7,"cardId":10})",
       {{"A : ", kBlue}, {"使用[千里挑一]获得", kWhite}, {purple, kPurple}, {kHint1, kWhite}}},
      {R"({"type":3,"name":"A","color":1,"cardId":4})",
       {{"A : ", kWhite}, {"成功合成卡牌", kWhite}, {green, kGreen}, {kHint1, kWhite}}},
      // The hero's new colour is "color": the name keeps the one before.
      {R"({"type":4,"name":"A","color":3})",
       {{"A : ", kGreen}, {"成功进化到", kWhite}, {"蓝色", kBlue}, {kHint1, kWhite}}},
      {R"({"type":5,"name":"A","color":2,"cardId":10})",
       {{"A : ", kGreen},
        {"成功将卡牌", kWhite},
        {purple, kPurple},
        {"进化到", kWhite},
        {"橙色", kOrange},
        {kHint1, kWhite}}},
      {R"({"type":6,"name":"A","color":2,"skillId":3})",
       {{"A : ", kGreen}, {"成功抽取技能", kWhite}, {"烈焰斩·3", kBlue}, {kHint1, kWhite}}},
      {R"({"type":7,"name":"A","color":4,"rival":"B","rivalColor":5,"rankOld":9,"rankNew":3})",
       {{"[A]", kPurple}, {"战胜", kWhite}, {"[B]", kOrange}, {"排名从9上升到3", kWhite}}},
      {R"({"type":8,"name":"A","color":3,"content":"大家好"})", {{"A : ", kBlue}, {"大家好", kWhite}}},
      {R"({"type":9,"name":"A","color":6,"content":"维护"})", {{"系统 : ", kWhite}, {"维护", kWhite}}},
      {R"({"type":10,"name":"A","color":2,"goods":803,"cardList":[10,4]})",
       {{"A : ", kGreen},
        {"使用[万里挑一.十连抽]获得", kWhite},
        {purple + " ", kPurple},
        {green + " ", kGreen},
        {kHint1, kWhite}}},
      {R"({"type":10,"name":"A","color":2,"goods":803,"cardList":[]})",
       {{"A : ", kGreen}, {"使用[万里挑一.十连抽]获得", kWhite}, {kHint1, kWhite}}},
  };
  // The comparison covers the number and the order of the pieces as well as their texts; the JSON
  // is printed to tell the rows apart.
  for (const auto& c : cases) EXPECT_EQ(shown(c.json), c.pieces) << c.json;
}

TEST_F(BroadcastParser, UnknownCardsAndSkillsAreLeftOutAndWrongTypesReadAsMissing) {
  const std::string purple = cardName(kPurpleCard);
  // Two degrees of failure: without a usable type the whole message gives nothing, while a bad key
  // inside a known type costs no more than its own part. In the type 5 row the string "10" is no
  // card id, so both the card and the colour it would reach are missing, yet the fixed texts
  // around them stay. A fraction still counts as a number: rankNew 3.7 reads as 3, whereas the
  // string "9" reads as 0.
  const struct {
    std::string json;
    std::vector<Shown> pieces;
  } cases[] = {
      // Nothing: not an object, or no type from 1 to 10.
      {"not json", {}},
      {"[1,2]", {}},
      {R"("{\"type\":8}")", {}},
      {"", {}},
      {R"({"type":0,"name":"A"})", {}},
      {R"({"type":11,"name":"A"})", {}},
      {R"({"type":"8","name":"A","content":"x"})", {}},
      {R"({"type":true,"name":"A","level":1})", {}},
      // The pieces of a card or skill that the tables lack are left out.
      {R"({"type":2,"name":"A","color":3,"goods":803,"cardId":99999})",
       {{"A : ", kBlue}, {"使用[万里挑一]获得", kWhite}, {kHint1, kWhite}}},
      {R"({"type":3,"name":"A","color":3})", {{"A : ", kBlue}, {"成功合成卡牌", kWhite}, {kHint1, kWhite}}},
      {R"({"type":5,"name":"A","color":3,"cardId":"10"})",
       {{"A : ", kBlue}, {"成功将卡牌", kWhite}, {"进化到", kWhite}, {kHint1, kWhite}}},
      {R"({"type":6,"name":"A","color":3,"skillId":9999})",
       {{"A : ", kBlue}, {"成功抽取技能", kWhite}, {kHint1, kWhite}}},
      {R"({"type":10,"name":"A","color":3,"goods":803,"cardList":[99999,"10",null,10]})",
       {{"A : ", kBlue}, {"使用[万里挑一.十连抽]获得", kWhite}, {purple + " ", kPurple}, {kHint1, kWhite}}},
      {R"({"type":10,"name":"A","color":3,"goods":803,"cardList":{"a":10}})",
       {{"A : ", kBlue}, {"使用[万里挑一.十连抽]获得", kWhite}, {kHint1, kWhite}}},
      // Keys of another type read as missing: no name, white, level 0.
      {R"({"type":1,"name":5,"color":true,"level":"5"})", {{" : ", kWhite}, {"成功升级到VIP0", kWhite}}},
      {R"({"type":8,"name":["A"],"color":"3","content":{"t":"x"}})", {{" : ", kWhite}, {"", kWhite}}},
      {R"({"type":7,"name":"A","color":4,"rival":7,"rivalColor":"5","rankOld":"9","rankNew":3.7})",
       {{"[A]", kPurple}, {"战胜", kWhite}, {"[]", kWhite}, {"排名从0上升到3", kWhite}}},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.json), c.pieces) << c.json;
}

TEST_F(BroadcastParser, PlayerTextIsShownAsWrittenNeverAsAFormat) {
  // Far over the limit of 120 characters: the name is cut to 120 letters and "...", and the
  // separator is added after the cut.
  const std::string longName(500, 'n');
  // Player text with percent signs has to arrive unchanged, since it would be read as placeholders
  // if it were ever used as a format. In the row with broken bytes, 0xC3 opens a two-byte
  // character but 0x28 cannot continue it: the first is dropped and the second stays as "(",
  // giving "a(z". A newline and a zero character each become one space.
  const struct {
    std::string json;
    std::vector<Shown> pieces;
  } cases[] = {
      {R"({"type":8,"name":"%s%n","color":3,"content":"100%s %d %n %%"})",
       {{"%s%n : ", kBlue}, {"100%s %d %n %%", kWhite}}},
      {R"({"type":9,"content":"%s"})", {{"系统 : ", kWhite}, {"%s", kWhite}}},
      {R"({"type":7,"name":"%d","color":1,"rival":"%s","rivalColor":1,"rankOld":2,"rankNew":1})",
       {{"[%d]", kWhite}, {"战胜", kWhite}, {"[%s]", kWhite}, {"排名从2上升到1", kWhite}}},
      // Bytes that are no text are dropped, and control characters keep the strip on one line.
      {"{\"type\":8,\"name\":\"A\xff\xfe\",\"color\":1,\"content\":\"a\xc3\x28z\"}",
       {{"A : ", kWhite}, {"a(z", kWhite}}},
      {R"({"type":8,"name":"A","color":1,"content":"one\ntwo\u0000three"})",
       {{"A : ", kWhite}, {"one two three", kWhite}}},
      // A great length is cut at whole characters.
      {R"({"type":8,"name":")" + longName + R"(","color":1,"content":")" + std::string(200, 'x') + R"("})",
       {{std::string(120, 'n') + "... : ", kWhite}, {std::string(120, 'x') + "...", kWhite}}},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.json), c.pieces) << c.json;
  const std::string chinese = R"({"type":8,"name":"A","color":1,"content":")" + [] {
    std::string text;
    // 130 characters of three bytes each are 390 bytes, so a limit counted in bytes would give
    // another result than one counted in characters.
    for (int i = 0; i < 130; ++i) text += "字";
    return text;
  }() + R"("})";
  const std::vector<Shown> pieces = shown(chinese);
  ASSERT_EQ(pieces.size(), 2u);
  // 120 whole characters make 360 bytes, and the three dots bring 363. A cut after 120 bytes would
  // have left just 40 characters.
  EXPECT_EQ(pieces[1].first.size(), 120 * 3 + 3);
}

/// The marquee alone on a scene, fed through the data manager's queue.
class BroadcastStrip : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    engine::spriteFrames().addSheet("ui_popup.plist");
    strip_ = KvBroadCastPop::create();
    // A fatal failure in SetUp keeps gtest from running the test body, so the cases may use strip_
    // unchecked.
    ASSERT_TRUE(strip_);
    scene()->addChild(strip_);
    strip_->setPosition({320, 850});
  }
  // Despite its name the setter appends: texts set one after another are shown in that order.
  static void queue(const std::string& text) { KvDataMgr::getInstance()->setPopMessage(text); }
  // Joins the pieces, because one broadcast is split wherever the colour changes.
  std::string shownText() const {
    std::string all;
    for (const KvBroadPiece& piece : strip_->getPieces()) all += piece.text;
    return all;
  }

  engine::Ref<KvBroadCastPop> strip_;
};

TEST_F(BroadcastStrip, ABroadcastCrossesFromTheRightEdgeAtFiftyPointsASecondAndTheNextWaits) {
  queue(R"({"type":8,"name":"A","color":3,"content":"第一条"})");
  queue(R"({"type":8,"name":"B","color":3,"content":"第二条"})");
  strip_->showMessage();
  engine::RichText* text = strip_->getRichText();
  EXPECT_EQ(shownText(), "A : 第一条");
  // showMessage() itself puts the text at the right edge, before any frame has run.
  EXPECT_EQ(text->getPosition().x, 640);
  const float width = text->getContentSize().width;
  ASSERT_GT(width, 0);
  driver_.step();
  EXPECT_TRUE(text->isVisible());
  EXPECT_LT(text->getPosition().x, 640);

  // A second call while it scrolls changes nothing, and the second text stays queued.
  strip_->showMessage();
  EXPECT_EQ(shownText(), "A : 第一条");
  // The text travels from x = 640 to x = -width, that is width + 640 points at 0.02 seconds each.
  // A text 110 points wide needs 750 * 0.02 = 15 seconds, about 900 frames at 60 a second.
  const float seconds = (width + 640) * 0.02f;
  const int frames = static_cast<int>(seconds * 60);
  // Even a narrow text takes more than 760 frames, and none of them needs to be drawn for these
  // checks.
  driver_.setDrawing(false);
  // Stops shortly before the end and then goes past it, which leaves a margin of some frames for
  // rounding in the frame count.
  driver_.step(frames - 10);
  EXPECT_TRUE(strip_->isScrolling());
  driver_.step(20);
  EXPECT_FALSE(strip_->isScrolling());
  EXPECT_FALSE(text->isVisible());
  // The text ends exactly its own width left of the edge, so its last character has left the
  // screen too.
  EXPECT_FLOAT_EQ(text->getPosition().x, -width);

  // The strip does not go on to the queue by itself; the second text appears with the next call.
  strip_->showMessage();
  EXPECT_EQ(shownText(), "B : 第二条");
  EXPECT_TRUE(strip_->isScrolling());
}

TEST_F(BroadcastStrip, ABroadcastThatShowsNothingIsUsedUpWithoutStoppingTheNext) {
  for (const char* dropped : {"garbage", R"({"type":0})", R"({"type":11,"name":"A"})"}) queue(dropped);
  queue(R"({"type":9,"content":"维护"})");
  // One call uses up one text, even when that text gives no pieces. Three unusable texts therefore
  // cost three calls, and the fourth shows the good one.
  for (int tick = 0; tick < 3; ++tick) {
    strip_->showMessage();
    EXPECT_FALSE(strip_->isScrolling());
  }
  strip_->showMessage();
  EXPECT_EQ(shownText(), "系统 : 维护");
  // An empty string is what an empty queue returns, so nothing was left behind or queued again.
  EXPECT_EQ(KvDataMgr::getInstance()->getPopMessage(), "");
}

}  // namespace
}  // namespace korve::test
