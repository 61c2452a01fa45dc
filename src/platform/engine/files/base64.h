#pragma once

#include <string>
#include <string_view>

/// Base64 with the standard alphabet and '=' padding.
namespace engine::base64 {

std::string encode(std::string_view bytes);

/// Tolerant: white space is skipped, and decoding stops at the first character outside the alphabet or at the
/// padding, giving the whole bytes read so far (empty when there are none).
std::string decode(std::string_view text);

}  // namespace engine::base64
