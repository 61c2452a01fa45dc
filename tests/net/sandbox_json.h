#pragma once

#include <json/json.h>

#include <sstream>
#include <string>

namespace korve::test {

/// The JSON value of a reply text; null when it does not parse.
inline Json::Value parsed(const std::string& text) {
  Json::Value value;
  Json::CharReaderBuilder reader;
  std::istringstream in(text);
  std::string errors;
  if (!Json::parseFromStream(reader, in, &value, &errors)) return Json::nullValue;
  return value;
}

}  // namespace korve::test
