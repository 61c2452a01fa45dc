/*
 * Finds values in an XML property list by stepping through the `<key>` elements of a dict, and
 * converts them with fallbacks instead of errors.
 */
#include "platform/engine/drawing/plist.h"

#include <cstdlib>

namespace engine::plist {

// The returned node points into `document`, which must outlive it and the nodes reached from it.
pugi::xml_node parse(pugi::xml_document& document, std::string_view text) {
  if (!document.load_buffer(text.data(), text.size())) return {};
  const pugi::xml_node dict = document.child("plist").child("dict");
  return dict;
}

pugi::xml_node value(pugi::xml_node dict, std::string_view key) {
  for (pugi::xml_node node = dict.child("key"); node; node = node.next_sibling("key")) {
    // The first of duplicate keys wins, and the value is whatever element comes next.
    if (key == node.text().get()) return node.next_sibling();
  }
  return {};
}

std::vector<std::pair<std::string, pugi::xml_node>> entries(pugi::xml_node dict) {
  std::vector<std::pair<std::string, pugi::xml_node>> result;
  for (pugi::xml_node node = dict.child("key"); node; node = node.next_sibling("key")) {
    result.emplace_back(node.text().get(), node.next_sibling());
  }
  return result;
}

std::string text(pugi::xml_node value) { return std::string_view(value.name()) == "string" ? value.text().get() : ""; }

float number(pugi::xml_node value, float fallback) {
  const std::string_view name = value.name();
  if (name != "real" && name != "integer") return fallback;
  const char* text = value.text().get();
  char* end = nullptr;
  const float parsed = std::strtof(text, &end);
  // Trailing text is ignored, so "12px" gives 12, while "px" gives the fallback. A huge number
  // gives infinity, which callers have to check for.
  return end == text ? fallback : parsed;
}

bool boolean(pugi::xml_node value) {
  const std::string_view name = value.name();
  if (name == "true") return true;
  if (name == "false") return false;
  return number(value) != 0;
}

}  // namespace engine::plist
