#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// One frame on the game server's connection, the same in both directions: a 17-byte header of the magic, five
// reserved zero bytes, the big-endian length (body bytes + 4) and the big-endian message id, then the encoded body.
// There is no checksum and no end mark; frames follow each other directly.

inline constexpr std::array<unsigned char, 4> FRAME_MAGIC = {0x66, 0x75, 0x63, 0x6B};
inline constexpr int FRAME_HEADER_SIZE = 17;
/// Bytes of the header up to and including the length field: what a reader needs before it can size a frame.
inline constexpr int FRAME_SIZED_PREFIX = 13;
/// The largest whole frame either side buffers; a larger one breaks the link.
inline constexpr int FRAME_BUFFER_SIZE = 102400;

/// One outgoing frame, built by `SocketClient::constructMessage` and handed to the send queue.
struct Message {
  std::array<char, 4> head{};
  char reservedByte = 0;
  std::array<char, 4> reservedWord{};
  std::array<char, 4> length{};
  std::array<char, 4> messageId{};
  /// The whole frame, header and body: `datalength()` bytes. Null until built.
  std::unique_ptr<char[]> data;

  /// The length field read back, plus 13: the number of bytes of `data`.
  std::uint32_t datalength() const;
  /// The message id read back from the header.
  std::int32_t id() const;
};

/// The frame that carries an already encoded body.
std::unique_ptr<Message> buildMessage(std::string_view encodedBody, int messageId);

/// What the bytes at the front of a receive buffer hold.
struct FrameScan {
  enum Status {
    /// More bytes are needed first.
    Incomplete,
    /// A whole frame: `id`, its body at `bodyOffset` of `bodyLength` bytes, and `size` bytes in all.
    Ready,
    /// Not a frame (bad magic, a length below 4, or a frame larger than the buffer): the link is given up.
    Broken,
  };
  Status status = Incomplete;
  std::int32_t id = 0;
  std::size_t bodyOffset = FRAME_HEADER_SIZE;
  std::size_t bodyLength = 0;
  std::size_t size = 0;
};

/// Looks at the front of `bytes`; `capacity` is the receiver's buffer size, which no frame may exceed.
FrameScan scanFrame(std::string_view bytes, std::size_t capacity = FRAME_BUFFER_SIZE);

/// The big-endian 32-bit number at `bytes`.
std::uint32_t readBigEndian32(const char* bytes);
void writeBigEndian32(std::uint32_t value, char* bytes);
