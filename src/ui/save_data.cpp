/*
 * Saves, loads and deletes whole files by name, beside stateless helpers for hex text, distances,
 * folders, powers of two and comma lists. The three save functions turn the name into a path in
 * the same way, so a name written by one is found by the others. Bad arguments end in a false,
 * null or empty result, or in no action.
 */
#include "ui/save_data.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/engine/files/files.h"

// The result points into `path` itself, so it lives no longer than the caller's string: "/a/b"
// yields the address of its "a".
const char* fullpathFromRelatePath(const char* path) {
  if (!path) return "";
  return path[0] == '/' ? path + 1 : path;
}

std::string getWriteableFullPath(const char* path) { return fullpathFromRelatePath(path); }

bool writeSaveData(const char* name, const char* data, int length) {
  // A negative length must stop here, since the cast to an unsigned size would make it huge. Null
  // data is accepted with length 0 and writes an empty file, which `readSaveData` then reports as
  // null.
  if (!name || length < 0 || (!data && length > 0)) return false;
  return engine::writeFile(getWriteableFullPath(name), std::string_view(data ? data : "", std::size_t(length)));
}

std::unique_ptr<ByteBuffer> readSaveData(const char* name) {
  if (!name) return nullptr;
  const std::optional<std::string> bytes = engine::readFile(getWriteableFullPath(name));
  // The buffer takes its size as an int, so a larger file is refused before the cast.
  if (!bytes || bytes->empty() || bytes->size() > std::size_t(INT32_MAX)) return nullptr;
  return std::make_unique<ByteBuffer>(bytes->data(), 0, static_cast<int>(bytes->size()));
}

void deleteSaveData(const char* name) {
  if (name) std::remove(getWriteableFullPath(name).c_str());
}

const unsigned char* getFileData(const char* /*name*/, bool /*text*/) { return nullptr; }

const unsigned char* getFileData(const char* /*name*/, bool /*text*/, unsigned int* size) {
  if (size) *size = 0;
  return nullptr;
}

std::string byteToHexStr(const unsigned char* data, int length) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string text;
  if (!data || length <= 0) return text;
  text.reserve(std::size_t(length) * 2);
  for (int i = 0; i < length; ++i) {
    // The byte 0x3A gives "3" from its high half and "A" from its low half. Unsigned bytes keep
    // both indexes within 0 to 15.
    text += Digits[data[i] >> 4];
    text += Digits[data[i] & 0x0f];
  }
  return text;
}

double distance(double x1, double y1, double x2, double y2) {
  // Points that share a coordinate need no root. Otherwise (0, 0) to (3, 4) gives the root of 25,
  // which is 5.
  if (x1 == x2) return std::fabs(y1 - y2);
  if (y1 == y2) return std::fabs(x1 - x2);
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

void makeDirectory(const std::string& path) {
  // Parents must exist before their children: "a/b/c" makes "a", then "a/b", and the last call
  // makes the whole path. The search starts at 1 so that a leading slash does not yield an empty
  // folder name.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0777);
  }
  if (!path.empty()) ::mkdir(path.c_str(), 0777);
}

std::uint64_t msNextPOT(std::uint32_t n) {
  if (n == 0) return 0;
  // Needs 64 bits: for n above 2^31 the answer is 2^32, which a 32-bit value would wrap to 0, and
  // the loop would never end. For 5 it runs 1, 2, 4, 8.
  std::uint64_t power = 1;
  while (power < n) power <<= 1;
  return power;
}

std::vector<std::string> splitStr(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // "a,,b," gives "a", "" and "b": neighbouring commas produce an empty piece.
  for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    pieces.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return pieces;
}
