/*
 * Checks lenient reading through JsonView and the building of JSON with JsonObject and JsonValue.
 * Several reading tests share Document, which is parsed once before they run. A read of the wrong
 * type or along a missing path is expected to give zero, empty text or a null view and not an
 * error, so the tests compare values. The later tests cover how long views live, what the parser
 * refuses and how values are dumped.
 */
#include "platform/engine/files/json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace engine {
namespace {

// Text that does not parse is recorded as a failure and gives a null view, so the caller can go on
// reading from it.
JsonView parsed(std::string_view text) {
  const std::optional<JsonView> view = JsonView::parse(text);
  EXPECT_TRUE(view.has_value()) << text;
  return view.value_or(JsonView());
}

// The numbers sit at the edges of the types: id is 2^53 + 1, which a double cannot hold, and big
// is the largest unsigned 64-bit value. inner and broken are strings whose text is itself meant to
// be JSON.
const JsonView Document = parsed(R"({
  "id": 9007199254740993, "gold": 5000000000, "big": 18446744073709551615, "neg": -3, "real": 2.9,
  "minus_real": -2.9, "huge": 1e300, "flag": true, "name": "阿尔法", "digits": "12", "nothing": null,
  "list": [1, "two", {"three": 3}], "inner": "{\"code\": 200, \"list\": [7]}", "broken": "{oops",
  "int_max": 2147483647, "int_over": 2147483648, "int_min": -2147483648, "int_under": -2147483649
})");

TEST(Json, NumbersReadExactlyOrAsZero) {
  struct Case {
    std::string_view key;
    std::int32_t asInt;
    std::uint32_t asUInt;
    std::int64_t asInt64;
    std::uint64_t asUInt64;
  };
  // A number that does not fit the asked type reads as 0 and is not wrapped: gold, 5000000000,
  // gives 0 as 32 bits, not 705032704. Fractions are cut towards zero, so -2.9 gives -2 when
  // signed, and 0 when unsigned because it is negative.
  const Case cases[] = {
      {"id", 0, 0, 9007199254740993, 9007199254740993u},
      {"gold", 0, 0, 5000000000, 5000000000u},
      {"big", 0, 0, 0, std::numeric_limits<std::uint64_t>::max()},
      {"neg", -3, 0, -3, 0},
      {"real", 2, 2, 2, 2},
      {"minus_real", -2, 0, -2, 0},
      {"huge", 0, 0, 0, 0},
      {"flag", 1, 1, 1, 1},
      {"int_max", 2147483647, 2147483647u, 2147483647, 2147483647u},
      {"int_over", 0, 2147483648u, 2147483648, 2147483648u},
      {"int_min", std::numeric_limits<std::int32_t>::min(), 0, -2147483648LL, 0},
      {"int_under", 0, 0, -2147483649LL, 0},
      // Wrongly typed or absent: 0.
      {"digits", 0, 0, 0, 0},
      {"name", 0, 0, 0, 0},
      {"list", 0, 0, 0, 0},
      {"nothing", 0, 0, 0, 0},
      {"absent", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const JsonView value = Document[c.key];
    EXPECT_EQ(value.asInt(), c.asInt);
    EXPECT_EQ(value.asUInt(), c.asUInt);
    EXPECT_EQ(value.asInt64(), c.asInt64);
    EXPECT_EQ(value.asUInt64(), c.asUInt64);
  }
  EXPECT_DOUBLE_EQ(Document["real"].asDouble(), 2.9);
  EXPECT_FLOAT_EQ(Document["real"].asFloat(), 2.9f);
  // 1e300 is a valid double but lies beyond the float range; it reads as 0, not as infinity.
  EXPECT_EQ(Document["huge"].asFloat(), 0.0f);
  EXPECT_EQ(Document["name"].asDouble(), 0.0);
}

TEST(Json, WrongTypesAndMissingPathsReadAsEmpty) {
  EXPECT_EQ(Document["name"].asString(), "阿尔法");
  EXPECT_EQ(Document["id"].asString(), "");
  // A miss gives a null view that can be indexed again, so a long path needs no check at each
  // step.
  EXPECT_EQ(Document["absent"]["deeper"][3].asString(), "");
  EXPECT_TRUE(Document["absent"]["deeper"].isNull());
  EXPECT_TRUE(Document["name"]["key"].isNull());
  EXPECT_TRUE(Document["list"][-1].isNull());
  // The list has three elements, so 3 is the first index past its end.
  EXPECT_TRUE(Document["list"][3].isNull());
  EXPECT_EQ(Document["list"][2]["three"].asInt(), 3);
  EXPECT_EQ(Document["list"][1].asString(), "two");
  EXPECT_EQ(Document["list"].size(), 3);
  EXPECT_EQ(Document["name"].size(), 0);
  EXPECT_TRUE(Document["name"].elements().empty());
  EXPECT_TRUE(Document["list"].members().empty());
  // has tells a key that holds null from one that is absent; isNull cannot, since it is true for
  // both.
  EXPECT_TRUE(Document.has("nothing"));
  EXPECT_FALSE(Document.has("absent"));
  EXPECT_FALSE(Document["list"].has("0"));
  EXPECT_TRUE(Document["flag"].asBool());
  EXPECT_TRUE(Document["neg"].asBool());
  EXPECT_FALSE(Document["name"].asBool());
  // A bool reads as 1 through asInt, yet does not count as a number.
  EXPECT_FALSE(Document["flag"].isNumber());
  EXPECT_TRUE(Document["real"].isNumber());
}

TEST(Json, EmbeddedTextIsParsedOnDemand) {
  const JsonView inner = Document["inner"].embedded();
  EXPECT_EQ(inner["code"].asInt(), 200);
  EXPECT_EQ(inner["list"][0].asInt(), 7);
  EXPECT_TRUE(Document["broken"].embedded().isNull());
  // A value that is not a string has no text to parse and gives null, just like broken text.
  EXPECT_TRUE(Document["gold"].embedded().isNull());
}

TEST(Json, ViewsOutliveTheirDocument) {
  JsonView kept;
  {
    const JsonView document = parsed(R"({"a": {"b": [5]}})");
    // Every other view of this tree is gone after the block, so kept has to keep the data alive by
    // itself.
    kept = document["a"]["b"];
  }
  EXPECT_EQ(kept[0].asInt(), 5);
}

TEST(Json, ParsingRejectsWhatIsNotJson) {
  for (const std::string_view text : {"", "{", "{\"a\": 1} trailing", "[1,]x", "nul"}) {
    EXPECT_FALSE(JsonView::parse(text).has_value()) << text;
  }
  // Nesting too deep for the reader fails without throwing.
  EXPECT_FALSE(JsonView::parse(std::string(100000, '[')).has_value());
  EXPECT_EQ(parsed("42").asInt(), 42);
  // White space after the value is accepted, while other trailing text, as in the list above, is
  // refused.
  EXPECT_EQ(parsed("{\"a\":1}\n").size(), 1);
}

TEST(Json, BuildsAndDumpsCompactlyWithSortedKeys) {
  const std::vector<std::int64_t> ids = {5000000000, -1};
  JsonObject body{{"zeta", 1}, {"pkgIdLst", ids}, {"alpha", "文字"}, {"flag", false}, {"ratio", 0.5}};
  body.set("nested", JsonObject{{"b", 2u}, {"a", JsonValue()}});
  EXPECT_EQ(
      body.dump(),
      R"({"alpha":"文字","flag":false,"nested":{"a":null,"b":2},"pkgIdLst":[5000000000,-1],"ratio":0.5,"zeta":1})");
  EXPECT_EQ(JsonObject().dump(), "{}");

  // This view is taken before the removal and must still show zeta afterwards: changing the object
  // may not reach views handed out earlier.
  const JsonView view = body.view();
  body.remove("zeta");
  EXPECT_EQ(view["zeta"].asInt(), 1);
  EXPECT_FALSE(body.view().has("zeta"));
  EXPECT_EQ(view["pkgIdLst"][0].asInt64(), 5000000000);

  const std::vector<std::pair<std::string, JsonView>> members = parsed(R"({"b":1,"a":2,"c":3})").members();
  ASSERT_EQ(members.size(), 3u);
  // Members come in key order, not in the b, a, c order of the text.
  EXPECT_EQ(members[0].first + members[1].first + members[2].first, "abc");

  // A value of another kind becomes an array or object first.
  JsonValue scalar(3);
  // The 3 is dropped for an empty array before "x" goes in; the set further down drops that array
  // for an object in the same way.
  scalar.append("x");
  EXPECT_EQ(scalar.dump(), R"(["x"])");
  scalar.set("k", JsonView());
  EXPECT_EQ(scalar.dump(), R"({"k":null})");
  EXPECT_EQ(JsonValue(parsed(R"({"x":[1,2]})")["x"]).dump(), "[1,2]");
  EXPECT_EQ(JsonValue::array({1, "a"}).dump(), R"([1,"a"])");
  EXPECT_EQ(JsonView().dump(), "null");
}

}  // namespace
}  // namespace engine
