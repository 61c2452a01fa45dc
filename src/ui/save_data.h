#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/byte_buffer.h"

// Small helpers for plain files in a relative path, texts and numbers, kept beside the byte buffer.

/// The path without one leading "/".
const char* fullpathFromRelatePath(const char* path);
std::string getWriteableFullPath(const char* path);

/// Writes the bytes whole, through a temporary file; false when they could not all be written.
bool writeSaveData(const char* name, const char* data, int length);
/// The whole file in a buffer whose capacity is its size; null when it cannot be read or is empty.
std::unique_ptr<ByteBuffer> readSaveData(const char* name);
void deleteSaveData(const char* name);

/// Kept for their callers: these read nothing.
const unsigned char* getFileData(const char* name, bool text);
const unsigned char* getFileData(const char* name, bool text, unsigned int* size);

/// Two upper-case hexadecimal digits per byte, high digit first.
std::string byteToHexStr(const unsigned char* data, int length);
double distance(double x1, double y1, double x2, double y2);
/// Creates every folder along the path; folders that exist and failures are passed over.
void makeDirectory(const std::string& path);
/// The smallest power of two at least n, for n ≥ 1; 0 for 0.
std::uint64_t msNextPOT(std::uint32_t n);
/// The pieces that end in a comma, without the commas; text after the last comma is dropped.
std::vector<std::string> splitStr(const std::string& text);
