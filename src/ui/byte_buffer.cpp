/*
 * Packs numbers, texts and arrays into a block of bytes and reads them back, numbers with the
 * highest byte first. Puts and gets share one position, so a writer calls `flip` before reading:
 * it turns the written length into the limit and goes back to the start. The storage does not
 * grow. A single value that does not fit is skipped whole, and one that cannot be read comes back
 * as 0 or an empty text, with the position left where it was.
 */
#include "ui/byte_buffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

// A negative capacity is taken as 0; converted directly to an unsigned size it would become
// enormous.
ByteBuffer::ByteBuffer(int capacity) : storage_(std::size_t(std::max(capacity, 0))) {}

// Copies the bytes, so the source may go afterwards. Offset 2 and length 3 take bytes 2, 3 and 4;
// unusable arguments leave the storage empty.
ByteBuffer::ByteBuffer(const char* source, int offset, int length) {
  if (!source || offset < 0 || length <= 0) return;
  storage_.assign(source + offset, source + offset + length);
}

// A position beyond the end is accepted, which is why `flip`, `compact` and `toByteArray` cap it
// at the capacity.
void ByteBuffer::setPosition(int position) {
  if (position >= 0) position_ = position;
}

// Resets only the marks; the old bytes stay in the storage until they are overwritten.
void ByteBuffer::clear() {
  position_ = 0;
  limit_ = capacity();
}

void ByteBuffer::flip() {
  // Must come before the position is reset: after 6 written bytes the limit becomes 6 and reading
  // starts at 0.
  limit_ = std::min(position_, capacity());
  position_ = 0;
}

// Drops what has been read and moves the rest to the front: position 3 and limit 8 become position
// 0 and limit 5. The kept bytes are then ready for reading, and a put would overwrite them unless
// the position is moved first. The ranges may overlap, hence `memmove`.
void ByteBuffer::compact() {
  if (position_ > 0) {
    const int from = std::min(position_, capacity());
    std::memmove(storage_.data(), storage_.data() + from, std::size_t(capacity() - from));
  }
  limit_ = std::max(limit_ - position_, 0);
  position_ = 0;
}

// Returns the bytes before the position, so it has to be called before `flip`; right after it the
// result is empty.
std::vector<char> ByteBuffer::toByteArray() const {
  const int length = std::min(position_, capacity());
  return {storage_.begin(), storage_.begin() + length};
}

// Fills from the last byte backwards, so 0x01020304 is stored as 01 02 03 04. The range is not
// checked here; callers do that first.
void ByteBuffer::writeBigEndian(std::uint64_t value, int bytes, int at) {
  char* const start = storage_.data() + at;
  for (int i = bytes - 1; i >= 0; --i, value >>= 8) start[i] = static_cast<char>(value & 0xff);
}

std::uint64_t ByteBuffer::readBigEndian(int bytes, int at) const {
  const char* const start = storage_.data() + at;
  std::uint64_t value = 0;
  // The cast to unsigned keeps a high byte from spreading its sign: 01 FF gives 511, while a
  // negative `char` would set all the upper bits.
  for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<std::uint8_t>(start[i]);
  return value;
}

void ByteBuffer::put(const char* source, int offset, int length) {
  if (!source || offset < 0 || !canWrite(length)) return;
  if (length > 0) std::memcpy(storage_.data() + position_, source + offset, std::size_t(length));
  position_ += length;
}

void ByteBuffer::putByte(signed char value) {
  if (!canWrite(1)) return;
  storage_[std::size_t(position_++)] = static_cast<char>(value);
}

void ByteBuffer::putShort(std::int16_t value) {
  if (!canWrite(2)) return;
  writeBigEndian(static_cast<std::uint16_t>(value), 2, position_);
  position_ += 2;
}

void ByteBuffer::putInt(std::int32_t value) {
  if (!canWrite(4)) return;
  writeBigEndian(static_cast<std::uint32_t>(value), 4, position_);
  position_ += 4;
}

// Sends the bit pattern, not a rounded number: 1.0 is stored as 3F 80 00 00.
void ByteBuffer::putFloat(float value) { putInt(std::bit_cast<std::int32_t>(value)); }

void ByteBuffer::putLong(std::int64_t value) {
  if (!canWrite(8)) return;
  writeBigEndian(static_cast<std::uint64_t>(value), 8, position_);
  position_ += 8;
}

// Leaves the position alone and checks against the capacity, not the limit. This suits a length
// field that is reserved first and filled in once the body is written.
void ByteBuffer::setIntAt(std::int32_t value, int index) {
  if (fits(index, 4, capacity())) writeBigEndian(static_cast<std::uint32_t>(value), 4, index);
}

// Writes the length in bytes, not characters, and then the text without its closing zero: "abc"
// becomes 00 03 61 62 63. A null text is written like an empty one, as a count of 0.
void ByteBuffer::putUTF(const char* text) {
  const std::size_t length = text ? std::strlen(text) : 0;
  // The count is a 16-bit signed number on the wire; longer texts wrap as they always have.
  const auto count = static_cast<std::int16_t>(length);
  if (count < 1) {
    putShort(count);
    return;
  }
  // Room for the count and the text is checked together, so a count is not written without its
  // text.
  if (!canWrite(count + 2)) return;
  putShort(count);
  put(text, 0, count);
}

// Like the other overloads, writes a 4-byte count and then the elements. Each element checks its
// room separately, so the caller must provide enough for the whole array beforehand.
void ByteBuffer::putArray(const std::vector<signed char>& values) {
  putInt(static_cast<std::int32_t>(values.size()));
  for (const signed char value : values) putByte(value);
}

void ByteBuffer::putArray(const std::vector<std::int16_t>& values) {
  putInt(static_cast<std::int32_t>(values.size()));
  for (const std::int16_t value : values) putShort(value);
}

void ByteBuffer::putArray(const std::vector<std::int32_t>& values) {
  putInt(static_cast<std::int32_t>(values.size()));
  for (const std::int32_t value : values) putInt(value);
}

void ByteBuffer::putArray(const std::vector<std::int64_t>& values) {
  putInt(static_cast<std::int32_t>(values.size()));
  for (const std::int64_t value : values) putLong(value);
}

void ByteBuffer::putArray(const std::vector<std::string>& values) {
  putInt(static_cast<std::int32_t>(values.size()));
  for (const std::string& value : values) putUTF(value);
}

void ByteBuffer::putArray(const std::vector<bool>& values) {
  putInt(static_cast<std::int32_t>(values.size()));
  for (const bool value : values) putBoolean(value);
}

signed char ByteBuffer::get() {
  if (!canRead(1)) return 0;
  return static_cast<signed char>(storage_[std::size_t(position_++)]);
}

std::int16_t ByteBuffer::getShort() {
  if (!canRead(2)) return 0;
  const auto value = static_cast<std::int16_t>(readBigEndian(2, position_));
  position_ += 2;
  return value;
}

std::int32_t ByteBuffer::getInt() {
  if (!canRead(4)) return 0;
  const auto value = static_cast<std::int32_t>(readBigEndian(4, position_));
  position_ += 4;
  return value;
}

// A failed read gives the bit pattern 0, which is 0.0.
float ByteBuffer::getFloat() { return std::bit_cast<float>(getInt()); }

std::int64_t ByteBuffer::getLong() {
  if (!canRead(8)) return 0;
  const auto value = static_cast<std::int64_t>(readBigEndian(8, position_));
  position_ += 8;
  return value;
}

std::string ByteBuffer::getUTF() {
  const int start = position_;
  const std::int16_t count = getShort();
  if (count <= 0) return "";
  if (!canRead(count)) {
    // Steps back over the count as well, so the whole text can be read again later. A count of 0
    // or less, in contrast, stays consumed.
    position_ = start;
    return "";
  }
  std::string text(storage_.data() + position_, std::size_t(count));
  position_ += count;
  return text;
}

// All or nothing: with too few bytes the destination range is zeroed and the position stays. The
// destination must hold `offset` + `length` bytes.
void ByteBuffer::get(char* destination, int offset, int length) {
  if (!destination || offset < 0 || length <= 0) return;
  if (!canRead(length)) {
    std::memset(destination + offset, 0, std::size_t(length));
    return;
  }
  std::memcpy(destination + offset, storage_.data() + position_, std::size_t(length));
  position_ += length;
}

// Hands over four bytes in stored order; `readIntFromBuffer` turns such bytes into the number.
void ByteBuffer::getAsBytes(signed char* destination) {
  if (!destination) return;
  if (!canRead(4)) {
    std::memset(destination, 0, 4);
    return;
  }
  std::memcpy(destination, storage_.data() + position_, 4);
  position_ += 4;
}

std::int32_t ByteBuffer::getLength(int offset) const {
  // Only looks ahead, without moving the position. The sum is made in 64 bits so that a large
  // offset cannot overflow the check.
  if (offset < 0 || !fits(std::int64_t(position_) + offset, 4, limit_)) return 0;
  return static_cast<std::int32_t>(readBigEndian(4, position_ + offset));
}

// Searches up to the capacity, not the limit, and leaves the feed out of the line. With "ab\ncd"
// in 5 bytes, the first call returns "ab" and moves to 3, the second returns "cd" and moves to 6,
// and later calls return "". An empty line also returns "", but it advances the position.
std::string ByteBuffer::getLine() {
  if (position_ >= capacity()) return "";
  const auto begin = storage_.begin() + position_;
  const auto feed = std::find(begin, storage_.end(), '\n');
  std::string line(begin, feed);
  position_ = feed == storage_.end() ? capacity() + 1 : int(feed - storage_.begin()) + 1;
  return line;
}

template <class T, class Read>
void ByteBuffer::readElements(std::vector<T>& values, int count, Read read) {
  if (count < 0) return;
  // Every element takes at least one byte, so a count from damaged data cannot make a huge vector.
  const int available = std::max(limit_ - position_, 0);
  // The result can be shorter than `count`: with 12 bytes left, a count of 1000 gives 12 elements,
  // and those whose bytes are missing read as 0 or "". A negative count leaves the vector
  // untouched.
  values.resize(std::size_t(std::min(count, available)));
  // Assigns by index because `std::vector<bool>` has no real `bool&` to loop over.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = read();
}

// Does not read the count that `putArray` wrote; the caller gets it with `getInt` first and passes
// it in. The same holds for the other overloads.
void ByteBuffer::getArray(std::vector<signed char>& values, int count) {
  readElements(values, count, [this] { return get(); });
}

void ByteBuffer::getArray(std::vector<std::int16_t>& values, int count) {
  readElements(values, count, [this] { return getShort(); });
}

void ByteBuffer::getArray(std::vector<std::int32_t>& values, int count) {
  readElements(values, count, [this] { return getInt(); });
}

void ByteBuffer::getArray(std::vector<std::int64_t>& values, int count) {
  readElements(values, count, [this] { return getLong(); });
}

void ByteBuffer::getArray(std::vector<std::string>& values, int count) {
  readElements(values, count, [this] { return getUTF(); });
}

void ByteBuffer::getArray(std::vector<bool>& values, int count) {
  readElements(values, count, [this] { return getBoolean(); });
}

// Works on a plain array with no length check, so four bytes from `offset` on must exist. FF FF FF
// FE gives -2; the shifting is done unsigned and converted at the end.
std::int32_t readIntFromBuffer(const signed char* bytes, int offset) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  return static_cast<std::int32_t>(value);
}
