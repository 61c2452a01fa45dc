#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A fixed-capacity big-endian byte buffer with a position and a limit, through which frames are assembled and
/// collected. A value that does not fit before the capacity is not written at all; a read that the data before the
/// limit cannot satisfy gives 0, false or an empty text and leaves the position. Nothing reaches outside the storage,
/// whatever the lengths, offsets or counts.
class ByteBuffer {
 public:
  explicit ByteBuffer(int capacity);
  /// A copy of `length` bytes from `source + offset`; capacity `length`, nothing readable yet.
  ByteBuffer(const char* source, int offset, int length);

  int getPosition() const { return position_; }
  /// A negative position is refused.
  void setPosition(int position);
  int getLimit() const { return limit_; }
  int getCapacity() const { return capacity(); }
  /// The storage itself, for filling directly; `getCapacity()` bytes.
  char* getBuffer() { return storage_.data(); }
  /// The free room behind the data: capacity − limit.
  int remaining() const { return capacity() - limit_; }

  void clear();
  void flip();
  void rewind() { position_ = 0; }
  /// Moves the bytes from the position on to the front.
  void compact();
  /// The first `position` bytes.
  std::vector<char> toByteArray() const;

  void put(const char* source, int offset, int length);
  void put(int value) { putByte(static_cast<signed char>(value)); }
  void putByte(signed char value);
  void putBoolean(bool value) { putByte(value ? 1 : 0); }
  void putShort(std::int16_t value);
  void putInt(std::int32_t value);
  void putFloat(float value);
  void putLong(std::int64_t value);
  /// Four bytes at `index`; the position stays.
  void setIntAt(std::int32_t value, int index);
  /// A 16-bit signed byte count, then the bytes. A count below 1 is written alone.
  void putUTF(const char* text);
  void putUTF(const std::string& text) { putUTF(text.c_str()); }

  void putArray(const std::vector<signed char>& values);
  void putArray(const std::vector<std::int16_t>& values);
  void putArray(const std::vector<std::int32_t>& values);
  void putArray(const std::vector<std::int64_t>& values);
  void putArray(const std::vector<std::string>& values);
  void putArray(const std::vector<bool>& values);

  signed char get();
  signed char getByte() { return get(); }
  bool getBoolean() { return get() != 0; }
  std::int16_t getShort();
  std::int32_t getInt();
  float getFloat();
  std::int64_t getLong();
  std::string getUTF();
  void getUTF(std::string& text) { text = getUTF(); }
  /// Copies `length` bytes to `destination + offset`; when they are not all there, the range is zero-filled.
  void get(char* destination, int offset, int length);
  void get(char* destination, int length) { get(destination, 0, length); }
  /// The next four bytes, or zeros when they are not all there.
  void getAsBytes(signed char* destination);
  /// The 32-bit value at `position + offset`, position unchanged; 0 when it is not wholly before the limit.
  std::int32_t getLength(int offset) const;
  /// The text up to the next line feed, searched up to the capacity.
  std::string getLine();

  /// Each reads an element count, then at most as many elements as bytes remain before the limit.
  void getArray(std::vector<signed char>& values) { getArray(values, getInt()); }
  void getArray(std::vector<std::int16_t>& values) { getArray(values, getInt()); }
  void getArray(std::vector<std::int32_t>& values) { getArray(values, getInt()); }
  void getArray(std::vector<std::int64_t>& values) { getArray(values, getInt()); }
  void getArray(std::vector<std::string>& values) { getArray(values, getInt()); }
  void getArray(std::vector<bool>& values) { getArray(values, getInt()); }
  void getArray(std::vector<signed char>& values, int count);
  void getArray(std::vector<std::int16_t>& values, int count);
  void getArray(std::vector<std::int32_t>& values, int count);
  void getArray(std::vector<std::int64_t>& values, int count);
  void getArray(std::vector<std::string>& values, int count);
  void getArray(std::vector<bool>& values, int count);

 private:
  int capacity() const { return static_cast<int>(storage_.size()); }
  /// Whether `length` bytes from `at` lie before `end`; false for anything negative.
  static bool fits(std::int64_t at, std::int64_t length, std::int64_t end) {
    return at >= 0 && length >= 0 && at + length <= end;
  }
  bool canWrite(int length) const { return fits(position_, length, capacity()); }
  bool canRead(int length) const { return fits(position_, length, limit_); }
  void writeBigEndian(std::uint64_t value, int bytes, int at);
  std::uint64_t readBigEndian(int bytes, int at) const;
  template <class T, class Read>
  void readElements(std::vector<T>& values, int count, Read read);

  std::vector<char> storage_;
  int position_ = 0;
  int limit_ = 0;
};

/// The big-endian 32-bit value at `bytes + offset`; the caller ensures the four bytes are there.
std::int32_t readIntFromBuffer(const signed char* bytes, int offset);
