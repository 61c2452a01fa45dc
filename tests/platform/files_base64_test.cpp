#include "platform/engine/files/base64.h"

#include <gtest/gtest.h>

#include <random>

namespace engine::base64 {
namespace {

TEST(Base64, StandardVectors) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff\xbf", "+/+/"},
  };
  for (const auto& [plain, text] : cases) {
    EXPECT_EQ(encode(plain), text);
    EXPECT_EQ(decode(text), plain);
  }
}

TEST(Base64, RoundTripsEveryByteAtEveryLength) {
  std::mt19937 random(11);
  for (std::size_t size = 0; size < 70; ++size) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = char(random());
    EXPECT_EQ(decode(encode(bytes)), bytes) << size;
  }
}

TEST(Base64, DecodingBadInputGivesWhatItCan) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Zm9v\r\nYmFy", "foobar"},  // line breaks are skipped
      {"Zm9vYmFy!!!!", "foobar"},  // stops at the first foreign character
      {"Zm9vYg", "foob"},          // padding may be missing
      {"Zm9", "fo"},
      {"Z", ""},  // no whole byte
      {"!Zm9v", ""},
      {"Zg==Zm9v", "f"},  // nothing after the padding
      {"Zm-_", "f"},      // the address-safe alphabet is not this one
  };
  for (const auto& [text, plain] : cases) EXPECT_EQ(decode(text), plain) << text;
}

}  // namespace
}  // namespace engine::base64
