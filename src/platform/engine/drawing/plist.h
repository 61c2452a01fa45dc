#pragma once

// Reading XML property lists. Only the drawing sources include this, since it shows the XML library's types.

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::plist {

/// The top dict of `<plist><dict>…</dict></plist>`, or an empty node when the text is no such list.
pugi::xml_node parse(pugi::xml_document& document, std::string_view text);

/// The value that follows `<key>key</key>` in a dict, or an empty node.
pugi::xml_node value(pugi::xml_node dict, std::string_view key);

/// Every key of a dict with its value, in order.
std::vector<std::pair<std::string, pugi::xml_node>> entries(pugi::xml_node dict);

/// The text of a `<string>`; empty for anything else.
std::string text(pugi::xml_node value);

/// A `<real>` or `<integer>`; `fallback` for anything else.
float number(pugi::xml_node value, float fallback = 0);

/// `<true/>`, `<false/>`, or a number other than 0.
bool boolean(pugi::xml_node value);

}  // namespace engine::plist
