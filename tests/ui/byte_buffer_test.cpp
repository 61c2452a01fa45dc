/*
 * Pins down the byte layout and the limits of the buffer that carries binary messages. Values are
 * written at a moving position, flip() turns the written part into the readable part, and reads
 * then move from the start to the limit. Much of the suite feeds in short, negative or oversized
 * values. It expects a refused operation to leave the position where it was and a failed read to
 * give zero or an empty text.
 */
#include "ui/byte_buffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

/// A buffer holding the given bytes, readable from the start.
ByteBuffer holding(const std::vector<std::uint8_t>& bytes, int capacity = 0) {
  // A capacity of 0 means exactly as many bytes as given; a larger one leaves storage behind the
  // limit, where a read that goes too far can be noticed.
  ByteBuffer buffer(capacity ? capacity : int(bytes.size()));
  buffer.put(reinterpret_cast<const char*>(bytes.data()), 0, int(bytes.size()));
  buffer.flip();
  return buffer;
}

std::vector<std::uint8_t> written(const ByteBuffer& buffer) {
  const std::vector<char> bytes = buffer.toByteArray();
  return {bytes.begin(), bytes.end()};
}

TEST(ByteBuffer, WritesBigEndianAndRoundTripsEveryKind) {
  ByteBuffer buffer(64);
  buffer.putByte(-2);
  buffer.putBoolean(true);
  buffer.putShort(-2);
  buffer.putInt(0x01020304);
  buffer.putLong(INT64_MIN);
  buffer.putFloat(1.5f);
  buffer.putUTF(std::string("关卡"));
  // The text is preceded by a two-byte count of its UTF-8 bytes, not its characters: two
  // characters of three bytes each give 6.
  EXPECT_EQ(written(buffer),
            (std::vector<std::uint8_t>{0xfe, 1, 0xff, 0xfe, 1, 2, 3, 4, 0x80, 0,    0,    0,    0,    0,
                                       0,    0, 0x3f, 0xc0, 0, 0, 0, 6, 0xe5, 0x85, 0xb3, 0xe5, 0x8d, 0xa1}));
  buffer.flip();
  EXPECT_EQ(buffer.getByte(), -2);
  EXPECT_TRUE(buffer.getBoolean());
  EXPECT_EQ(buffer.getShort(), -2);
  EXPECT_EQ(buffer.getInt(), 0x01020304);
  EXPECT_EQ(buffer.getLong(), INT64_MIN);
  EXPECT_EQ(buffer.getFloat(), 1.5f);
  EXPECT_EQ(buffer.getUTF(), "关卡");
  EXPECT_EQ(buffer.getPosition(), buffer.getLimit());
}

TEST(ByteBuffer, AValueThatDoesNotFitIsNotWrittenAtAll) {
  const struct {
    const char* what;
    int size;
    std::function<void(ByteBuffer&)> write;
  } cases[] = {
      {"byte", 1, [](ByteBuffer& b) { b.putByte(7); }},      {"short", 2, [](ByteBuffer& b) { b.putShort(7); }},
      {"int", 4, [](ByteBuffer& b) { b.putInt(7); }},        {"float", 4, [](ByteBuffer& b) { b.putFloat(7); }},
      {"long", 8, [](ByteBuffer& b) { b.putLong(7); }},      {"utf", 5, [](ByteBuffer& b) { b.putUTF("abc"); }},
      {"raw", 3, [](ByteBuffer& b) { b.put("abc", 0, 3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ByteBuffer exact(10);
    // Leaves exactly the bytes the value needs. The text needs 5, two for its count and three for
    // "abc".
    exact.setPosition(10 - c.size);
    c.write(exact);
    EXPECT_EQ(exact.getPosition(), 10);

    ByteBuffer tight(10);
    // Leaves one byte too few. The position must stay and the last byte must still be 0, so a
    // value cut off halfway would be caught.
    tight.setPosition(11 - c.size);
    c.write(tight);
    EXPECT_EQ(tight.getPosition(), 11 - c.size);
    EXPECT_EQ(tight.getBuffer()[9], 0);
  }
}

TEST(ByteBuffer, AShortReadGivesZeroAndLeavesThePosition) {
  const struct {
    const char* what;
    int size;
    std::function<bool(ByteBuffer&)> readsZero;
  } cases[] = {
      {"byte", 1, [](ByteBuffer& b) { return b.getByte() == 0; }},
      {"boolean", 1, [](ByteBuffer& b) { return !b.getBoolean(); }},
      {"short", 2, [](ByteBuffer& b) { return b.getShort() == 0; }},
      {"int", 4, [](ByteBuffer& b) { return b.getInt() == 0; }},
      {"float", 4, [](ByteBuffer& b) { return b.getFloat() == 0; }},
      {"long", 8, [](ByteBuffer& b) { return b.getLong() == 0; }},
      {"length", 4, [](ByteBuffer& b) { return b.getLength(0) == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One byte short of the value, in a storage that holds more bytes behind the limit.
    ByteBuffer buffer = holding(std::vector<std::uint8_t>(std::size_t(c.size - 1), 0x7f), 16);
    // Puts a nonzero byte right behind the limit. A read checked against the capacity instead of
    // the limit would pick it up and not return zero.
    buffer.getBuffer()[c.size - 1] = 0x7f;
    EXPECT_TRUE(c.readsZero(buffer));
    EXPECT_EQ(buffer.getPosition(), 0);
  }
}

TEST(ByteBuffer, TextsAndCopiesNeverReadPastTheLimit) {
  // A count of 5 with only 3 bytes behind it.
  ByteBuffer text = holding({0, 5, 'a', 'b', 'c'}, 32);
  EXPECT_EQ(text.getUTF(), "");
  EXPECT_EQ(text.getPosition(), 0);

  // The count 0xfffe is -2 as a signed 16-bit number.
  ByteBuffer negative = holding({0xff, 0xfe, 'a'});
  EXPECT_EQ(negative.getUTF(), "");

  ByteBuffer copy = holding({1, 2, 3});
  char out[6] = {9, 9, 9, 9, 9, 9};
  // Four bytes are asked for and three are there. The target range, out[1] to out[4], is cleared,
  // its neighbours keep their 9, and nothing is consumed.
  copy.get(out, 1, 4);
  EXPECT_EQ(std::string(out, 6), std::string("\x09\0\0\0\0\x09", 6));
  EXPECT_EQ(copy.getPosition(), 0);
  copy.get(out, -1, 2);
  copy.get(out, 0, -2);
  EXPECT_EQ(copy.getPosition(), 0);
  copy.get(out, 2, 3);
  EXPECT_EQ(std::string(out + 2, 3), "\x01\x02\x03");

  signed char four[4] = {1, 1, 1, 1};
  ByteBuffer three = holding({5, 6, 7});
  three.getAsBytes(four);
  // With one byte missing the whole array is zeroed; the three bytes at hand are not copied.
  EXPECT_EQ(std::vector<signed char>(four, four + 4), (std::vector<signed char>{0, 0, 0, 0}));

  ByteBuffer frame = holding({0, 0, 0, 9, 0, 0, 1, 2});
  // The argument is an offset into the data: bytes 4 to 7 are 0, 0, 1, 2, which make 0x102. From
  // offset 5 only three bytes are left, so the result is 0.
  EXPECT_EQ(frame.getLength(4), 0x102);
  EXPECT_EQ(frame.getLength(5), 0);
  EXPECT_EQ(frame.getLength(-1), 0);
}

TEST(ByteBuffer, NegativeLengthsAndOffsetsDoNothing) {
  ByteBuffer buffer(8);
  buffer.put("abcd", -1, 2);
  buffer.put("abcd", 0, -2);
  buffer.setIntAt(7, -1);
  // An int at offset 5 would need bytes 5 to 8, one more than the capacity of 8. Offset 4, used
  // further down, is the last that fits.
  buffer.setIntAt(7, 5);
  buffer.setPosition(-3);
  EXPECT_EQ(buffer.getPosition(), 0);
  EXPECT_EQ(std::string(buffer.getBuffer(), 8), std::string(8, '\0'));
  buffer.setIntAt(0x0a0b0c0d, 4);
  EXPECT_EQ(std::string(buffer.getBuffer() + 4, 4), "\x0a\x0b\x0c\x0d");

  EXPECT_EQ(ByteBuffer(-5).getCapacity(), 0);
  EXPECT_EQ(ByteBuffer("abc", -1, 2).getCapacity(), 0);
}

TEST(ByteBuffer, ArraysRoundTripAndACountFromTheDataIsBoundedByTheBytesLeft) {
  ByteBuffer buffer(128);
  // Arrays must be read back in the order they were written, since the reader picks the element
  // type by the vector it passes.
  buffer.putArray(std::vector<std::int32_t>{1, -2, INT32_MAX});
  buffer.putArray(std::vector<std::string>{"a", "", "bc"});
  buffer.putArray(std::vector<bool>{true, false});
  buffer.putArray(std::vector<std::int64_t>{INT64_MAX});
  buffer.flip();
  std::vector<std::int32_t> ints;
  std::vector<std::string> texts;
  std::vector<bool> flags;
  std::vector<std::int64_t> longs;
  buffer.getArray(ints);
  buffer.getArray(texts);
  buffer.getArray(flags);
  buffer.getArray(longs);
  EXPECT_EQ(ints, (std::vector<std::int32_t>{1, -2, INT32_MAX}));
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "", "bc"}));
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(longs, (std::vector<std::int64_t>{INT64_MAX}));

  // A count of two thousand million with six bytes behind it.
  ByteBuffer damaged = holding({0x7f, 0xff, 0xff, 0xff, 0, 1, 0, 2, 0, 3});
  std::vector<std::int16_t> shorts;
  damaged.getArray(shorts);
  // The count is cut to the six bytes left, which gives six elements. Three shorts use up those
  // bytes and the other three come from short reads, so they are 0.
  EXPECT_EQ(shorts, (std::vector<std::int16_t>{1, 2, 3, 0, 0, 0}));

  ByteBuffer negative = holding({0xff, 0xff, 0xff, 0xff, 1});
  std::vector<signed char> bytes{9};
  negative.getArray(bytes);
  // A negative count leaves the vector as it was, with its old element.
  EXPECT_EQ(bytes, std::vector<signed char>{9});
  negative.getArray(bytes, -1);
  EXPECT_EQ(bytes, std::vector<signed char>{9});
}

TEST(ByteBuffer, ReceivingAndCompactingFollowTheSocketClientsUse) {
  ByteBuffer buffer(100);
  // Ten bytes arrive behind the limit.
  for (int i = 0; i < 10; ++i) buffer.getBuffer()[buffer.getLimit() + i] = char(i);
  // The bytes went straight into the storage, so the position has to be moved past them by hand
  // before flip() can make it the limit.
  buffer.setPosition(buffer.getLimit() + 10);
  buffer.flip();
  EXPECT_EQ(buffer.getLimit(), 10);
  EXPECT_EQ(buffer.remaining(), 90);
  buffer.getInt();
  // remaining() is the free space behind the limit, 100 - 10 = 90, not the number of unread bytes;
  // reading an int does not change it.
  EXPECT_EQ(buffer.remaining(), 90);

  // A frame of four bytes was taken: the six others move to the front.
  buffer.compact();
  // Of ten bytes four were read, so the limit becomes 6 and the next byte is the one with value 4.
  EXPECT_EQ(buffer.getPosition(), 0);
  EXPECT_EQ(buffer.getLimit(), 6);
  EXPECT_EQ(buffer.getByte(), 4);

  ByteBuffer untouched = holding({1, 2, 3}, 8);
  untouched.compact();
  EXPECT_EQ(untouched.getLimit(), 3);
  EXPECT_EQ(untouched.getByte(), 1);

  // A position past the data leaves an empty buffer, never a negative limit.
  ByteBuffer past = holding({1, 2}, 8);
  past.setPosition(6);
  past.compact();
  EXPECT_EQ(past.getLimit(), 0);
}

TEST(ByteBuffer, LinesAreSearchedUpToTheCapacity) {
  ByteBuffer buffer = holding({'a', 'b', '\n', 'c'});
  EXPECT_EQ(buffer.getLine(), "ab");
  EXPECT_EQ(buffer.getPosition(), 3);
  EXPECT_EQ(buffer.getLine(), "c");
  // With no newline left, the line ends at the capacity of 4, and the position still steps one
  // further, as if over a newline.
  EXPECT_EQ(buffer.getPosition(), 5);
  EXPECT_EQ(buffer.getLine(), "");
  // The position past the capacity is never read from or flipped into the limit.
  EXPECT_EQ(buffer.getByte(), 0);
  buffer.flip();
  // The position was 5, so flip() has to cut the limit to the capacity.
  EXPECT_EQ(buffer.getLimit(), 4);
}

TEST(ByteBuffer, LongTextsKeepTheirWrappedSixteenBitCount) {
  ByteBuffer buffer(40010);
  buffer.putUTF(std::string(40000, 'x'));
  // 40000 is −25536 as a 16-bit signed count, which is written alone.
  EXPECT_EQ(buffer.getPosition(), 2);
  buffer.putUTF("");
  EXPECT_EQ(buffer.getPosition(), 4);
  buffer.flip();
  EXPECT_EQ(buffer.getUTF(), "");
  EXPECT_EQ(buffer.getUTF(), "");
}

TEST(ByteBuffer, ReadsTheBigEndianIntOfPlainBytes) {
  const signed char bytes[] = {0, -1, -2, -3, -4};
  // Reading starts at index 1, at the bytes 0xff, 0xfe, 0xfd and 0xfc. They are negative as signed
  // chars and must be widened without their sign, or the upper bits of one would overwrite the
  // others.
  EXPECT_EQ(readIntFromBuffer(bytes, 1), std::int32_t(0xfffefdfc));
}

}  // namespace
