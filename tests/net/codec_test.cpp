/*
 * Checks the body codec and the binary frame that carries it. Enciphering is Base64 followed by a
 * character-for-character substitution, and deciphering undoes the two in reverse; this is pinned
 * by round trips, by known texts for one pair of tables, and by random input compared with a plain
 * second implementation. The frame tests build messages with SocketClient::constructMessage and
 * feed buffers to scanFrame, which reports a frame as ready, incomplete or broken.
 */
#include "net/codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "keys.h"
#include "net/socket_client.h"
#include "net/wire.h"
#include "platform/engine/files/base64.h"

namespace {

constexpr std::string_view DevelopmentSubstitutes = "ZsBdl9j4DUyCS-KgRMN_QkH1nPYuJwFEqemoVvtOz3IA8bLh2T6GXca5rf0pxi7W";
// The known forms below hold for this pair of tables only, so a build with other keys skips them
// while the remaining codec tests still run.
bool developmentTables() {
  return keys::ND_KEY == "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/" &&
         keys::ND_DCT == DevelopmentSubstitutes;
}

TEST(BodyCodec, RoundTripsGiveTheTextBackExactly) {
  // Lengths 0, 1 and 2 cover the Base64 padding, and the long text ends in bytes that are not
  // valid UTF-8. None contains a zero byte, because deciphering would cut the text there.
  const std::string texts[] = {
      "{}", "{\"pkgId\":1,\"pkgIdLst\":[2,3]}\n", "{\"nickname\":\"安妮\"}", "", "a",
      "ab", std::string(65536, 'x') + "\xff\xfe",
  };
  for (const std::string& text : texts) {
    const std::string sent = nd_encipher(text);
    EXPECT_EQ(nd_decipher(sent), text) << text.substr(0, 40);
    // The inverse substitution alone undoes the forward one on Base64 text.
    EXPECT_EQ(nd_enobfuscation(nd_deobfuscation(sent)), sent);
  }
}

TEST(BodyCodec, KnownFormsOfTheDevelopmentTables) {
  if (!developmentTables()) GTEST_SKIP() << "built with other tables";
  struct Case {
    std::string plain, sent;
  };
  // Worked out by hand from the Base64 text ("e30=", "eyJhIjoxfQ==", ...) and the two tables; "=" is in neither.
  const Case cases[] = {
      {"{}", "F5X="},
      {"{\"a\":1}", "F6UeDozTER=="},
      {"{\"svrId\":7,\"taken\":\"t\"}", "F6UGwOUUPBD0-62mwj9APHrmKmUXDOX="},
  };
  // For example "{}" is "e30=" in Base64; the table turns e into F, 3 into 5 and 0 into X, and "="
  // stays, which gives "F5X=".
  for (const Case& c : cases) {
    EXPECT_EQ(nd_encipher(c.plain), c.sent);
    EXPECT_EQ(nd_decipher(c.sent), c.plain);
  }
  // Each position changes once: "A" becomes "Z", and that "Z" is not turned into "P" (the partner of "Z").
  EXPECT_EQ(nd_enobfuscation("AZ"), "ZP");
  EXPECT_EQ(nd_deobfuscation("ZP"), "AZ");
  // Characters outside the tables stay.
  EXPECT_EQ(nd_enobfuscation("=!中"), "=!中");
}

TEST(BodyCodec, DecodingStopsAtAZeroByteAndKeepsWhatIsNotBase64) {
  // The explicit length 5 keeps the zero byte and "cd" in the input; a plain literal would already
  // end at "ab".
  EXPECT_EQ(nd_decipher(nd_encipher(std::string("ab\0cd", 5))), "ab");
  // Not whole groups of four, or a character outside the alphabet: the substituted-back text itself.
  for (const std::string bad : {"abc", "ab!d", "a=bc", "{\"code\":200}"}) {
    // The text is substituted forward first, so the substitution back inside nd_decipher yields
    // exactly this text, which then fails as Base64. "abc" fails by its length, "a=bc" by a "="
    // that is not at the end, and the JSON text, twelve characters long, by its characters alone.
    EXPECT_EQ(nd_decipher(nd_enobfuscation(bad)), bad);
  }
}

/// The codec as two plain steps: Base64 of the engine, then the substitution; and back.
std::string referenceDecipher(const std::string& text) {
  std::string base64 = nd_deobfuscation(text);
  std::size_t end = base64.size();
  // Strips at most two "=". A third one stays in the checked range and makes the text invalid, as
  // in "A===".
  for (int pad = 0; pad < 2 && end > 0 && base64[end - 1] == '='; ++pad) --end;
  bool valid = base64.size() % 4 == 0;
  constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < end; ++i) valid = valid && Alphabet.find(base64[i]) != std::string_view::npos;
  if (!valid) return base64;
  std::string bytes = engine::base64::decode(base64);
  // Without a zero byte find() returns npos, and substr then keeps the whole text.
  return bytes.substr(0, bytes.find('\0'));
}

TEST(BodyCodec, AgreesWithBase64FollowedByTheSubstitution) {
  // The fixed seed repeats the same rounds on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  const std::string characters = std::string(keys::ND_DCT) + "==AZaz09+/!-_ ";
  for (int round = 0; round < 5000; ++round) {
    std::string bytes(random() % 20, '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 256);
    EXPECT_EQ(nd_encipher(bytes), nd_enobfuscation(engine::base64::encode(bytes)));

    // Three rounds in four use a length of 0, 4, 8 or 12, so that valid groups are common; the
    // rest take any length from 0 to 12 to reach the fallback for broken text.
    std::string text(random() % 4 == 0 ? random() % 13 : (random() % 4) * 4, '\0');
    for (char& c : text) c = characters[random() % characters.size()];
    EXPECT_EQ(nd_decipher(text), referenceDecipher(text)) << text;
  }
}

TEST(WireFrame, TheEmptyRequestIsTwentyOneBytes) {
  // The 21 bytes are a 17-byte header and the four characters of the enciphered "{}". The header
  // holds four magic bytes, five zero bytes, the length at offset 9 and the id at offset 13. The
  // length counts the id and the body but not what precedes them, here 4 + 4 = 8.
  const std::unique_ptr<Message> message = SocketClient::constructMessage("{}", 100);
  ASSERT_EQ(message->datalength(), 21u);
  const std::string frame(message->data.get(), message->datalength());
  EXPECT_EQ(frame.substr(0, 13), std::string("\x66\x75\x63\x6B\0\0\0\0\0\0\0\0\x08", 13));
  EXPECT_EQ(frame.substr(13, 4), std::string("\0\0\0\x64", 4));
  EXPECT_EQ(nd_decipher(frame.substr(17)), "{}");
  EXPECT_EQ(message->id(), 100);

  // Ids are signed 32-bit numbers, big-endian.
  EXPECT_EQ(SocketClient::constructMessage("{}", -2)->id(), -2);
  EXPECT_EQ(SocketClient::constructMessage("{}", 0x01020304)->id(), 0x01020304);
}

// Builds a header with id 7 and no body, 17 bytes in all, then writes the length under test over
// the zeros at offset 9. The length is free to disagree with the bytes that are really there.
std::string header(std::uint32_t length, std::string magic = "\x66\x75\x63\x6B") {
  std::string bytes = magic + std::string(5, '\0') + std::string(4, '\0') + std::string("\0\0\0\x07", 4);
  writeBigEndian32(length, bytes.data() + 9);
  return bytes;
}

TEST(WireFrame, ScanningTheFrontOfABuffer) {
  struct Case {
    const char* what;
    std::string bytes;
    FrameScan::Status status;
  };
  // A whole frame takes 13 bytes plus its length. Length 4 therefore needs 17 bytes and is ready,
  // while length 8 needs 21 and has to wait. With 0xFFFFFFFF a 32-bit sum would wrap to 12 and
  // look small, yet the frame must be broken.
  const Case cases[] = {
      {"twelve bytes say nothing yet", header(8).substr(0, 12), FrameScan::Incomplete},
      {"a bad magic is judged only with the length", header(8, "fucK").substr(0, 12), FrameScan::Incomplete},
      {"bad magic", header(8, "fucK"), FrameScan::Broken},
      {"bad magic, first byte", header(8, "\x67\x75\x63\x6B"), FrameScan::Broken},
      {"length below 4", header(3), FrameScan::Broken},
      {"length 4 is an empty body", header(4), FrameScan::Ready},
      {"header waiting for its body", header(8), FrameScan::Incomplete},
      {"a frame of exactly the buffer", header(FRAME_BUFFER_SIZE - 13), FrameScan::Incomplete},
      {"one byte more than the buffer", header(FRAME_BUFFER_SIZE - 12), FrameScan::Broken},
      {"a length that wraps", header(0xFFFFFFFFu), FrameScan::Broken},
  };
  for (const Case& c : cases) EXPECT_EQ(scanFrame(c.bytes).status, c.status) << c.what;

  // Two frames in one buffer: the first is taken and its size says where the next begins.
  const std::string two = std::string(SocketClient::constructMessage("{}", 5)->data.get(), 21) +
                          std::string(SocketClient::constructMessage("{\"a\":1}", 6)->data.get(), 29);
  const FrameScan first = scanFrame(two);
  ASSERT_EQ(first.status, FrameScan::Ready);
  EXPECT_EQ(first.id, 5);
  EXPECT_EQ(first.size, 21u);
  EXPECT_EQ(two.substr(first.bodyOffset, first.bodyLength), nd_encipher("{}"));
  // first.size covers the header too, so skipping it lands on the second frame's magic. Offsets in
  // the second scan count from there, which is why first.size is added again below.
  const FrameScan second = scanFrame(std::string_view(two).substr(first.size));
  ASSERT_EQ(second.status, FrameScan::Ready);
  EXPECT_EQ(second.id, 6);
  EXPECT_EQ(nd_decipher(two.substr(first.size + 17, second.bodyLength)), "{\"a\":1}");
}

}  // namespace
