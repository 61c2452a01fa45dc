#include "net/wire.h"

#include <algorithm>
#include <cstring>

std::uint32_t readBigEndian32(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | std::uint32_t(b[3]);
}

void writeBigEndian32(std::uint32_t value, char* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (24 - 8 * i));
}

std::uint32_t Message::datalength() const { return readBigEndian32(length.data()) + FRAME_SIZED_PREFIX; }

std::int32_t Message::id() const { return static_cast<std::int32_t>(readBigEndian32(messageId.data())); }

std::unique_ptr<Message> buildMessage(std::string_view encodedBody, int messageId) {
  auto message = std::make_unique<Message>();
  std::copy(FRAME_MAGIC.begin(), FRAME_MAGIC.end(), message->head.begin());
  writeBigEndian32(static_cast<std::uint32_t>(encodedBody.size() + 4), message->length.data());
  writeBigEndian32(static_cast<std::uint32_t>(messageId), message->messageId.data());

  const std::size_t size = message->datalength();
  message->data = std::make_unique_for_overwrite<char[]>(size);
  char* out = message->data.get();
  out = std::copy(message->head.begin(), message->head.end(), out);
  *out++ = message->reservedByte;
  out = std::copy(message->reservedWord.begin(), message->reservedWord.end(), out);
  out = std::copy(message->length.begin(), message->length.end(), out);
  out = std::copy(message->messageId.begin(), message->messageId.end(), out);
  std::memcpy(out, encodedBody.data(), encodedBody.size());
  return message;
}

FrameScan scanFrame(std::string_view bytes, std::size_t capacity) {
  FrameScan scan;
  // The length field ends at byte 13: nothing can be judged before the buffer holds more than 12 bytes.
  if (bytes.size() < FRAME_SIZED_PREFIX) return scan;
  if (!std::equal(FRAME_MAGIC.begin(), FRAME_MAGIC.end(), reinterpret_cast<const unsigned char*>(bytes.data()))) {
    scan.status = FrameScan::Broken;
    return scan;
  }
  const std::uint64_t length = readBigEndian32(bytes.data() + 9);
  if (length < 4 || length + FRAME_SIZED_PREFIX > capacity) {
    scan.status = FrameScan::Broken;
    return scan;
  }
  scan.size = static_cast<std::size_t>(length + FRAME_SIZED_PREFIX);
  if (bytes.size() < scan.size) return scan;
  scan.status = FrameScan::Ready;
  scan.id = static_cast<std::int32_t>(readBigEndian32(bytes.data() + 13));
  scan.bodyLength = static_cast<std::size_t>(length - 4);
  return scan;
}
