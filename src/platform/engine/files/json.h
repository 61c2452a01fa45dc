#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Json {
class Value;
}

namespace engine {

/// Reads JSON tolerantly: a missing or wrongly typed value reads as 0 or empty, and nothing throws.
/// A view shares its document, so it is cheap to copy and may be kept.
class JsonView {
 public:
  /// The null value.
  JsonView() = default;
  /// Nothing when the text is not JSON.
  static std::optional<JsonView> parse(std::string_view text);

  JsonView operator[](std::string_view key) const;
  JsonView operator[](std::integral auto index) const { return element(static_cast<std::int64_t>(index)); }
  bool has(std::string_view key) const;

  bool isNull() const;
  bool isObject() const;
  bool isArray() const;
  bool isString() const;
  bool isNumber() const;
  /// The number of elements or members.
  int size() const;
  bool empty() const { return size() == 0; }

  /// Fractions are cut off, true is 1, and a number outside the type's range reads as 0.
  std::int32_t asInt() const;
  std::uint32_t asUInt() const;
  std::int64_t asInt64() const;
  std::uint64_t asUInt64() const;
  float asFloat() const;
  double asDouble() const;
  bool asBool() const;
  std::string asString() const;

  /// The elements of an array.
  std::vector<JsonView> elements() const;
  /// The members of an object, by ascending key.
  std::vector<std::pair<std::string, JsonView>> members() const;
  /// The JSON that this string holds; null when it holds none.
  JsonView embedded() const;

  /// Compact text with sorted keys.
  std::string dump() const;

 private:
  friend class JsonValue;
  explicit JsonView(std::shared_ptr<const Json::Value> value) : value_(std::move(value)) {}

  const Json::Value& value() const;
  JsonView child(const Json::Value* value) const;
  JsonView element(std::int64_t index) const;

  std::shared_ptr<const Json::Value> value_;
};

class JsonObject;

/// A JSON value under construction.
class JsonValue {
 public:
  JsonValue();
  JsonValue(bool value);
  JsonValue(std::signed_integral auto value) : JsonValue(fromSigned(value)) {}
  JsonValue(std::unsigned_integral auto value) : JsonValue(fromUnsigned(value)) {}
  JsonValue(double value);
  JsonValue(const char* value);
  JsonValue(std::string_view value);
  JsonValue(const std::string& value);
  JsonValue(const JsonView& value);
  template <class T>
  JsonValue(const std::vector<T>& elements) : JsonValue(array()) {
    for (const T& element : elements) append(element);
  }
  JsonValue(const JsonValue& other);
  JsonValue& operator=(const JsonValue& other);
  ~JsonValue();

  static JsonValue array(std::initializer_list<JsonValue> elements = {});

  /// Each turns a value of another kind into an empty array or object first.
  JsonValue& append(const JsonValue& element);
  JsonValue& set(std::string_view key, const JsonValue& member);
  void remove(std::string_view key);

  /// A snapshot to read from.
  JsonView view() const;
  std::string dump() const;

 protected:
  void makeObject();

 private:
  static JsonValue fromSigned(std::int64_t value);
  static JsonValue fromUnsigned(std::uint64_t value);

  std::unique_ptr<Json::Value> value_;
};

/// `JsonObject{{"pkgId", id}, {"pkgIdLst", ids}}`; without members it is "{}".
class JsonObject : public JsonValue {
 public:
  JsonObject() { makeObject(); }
  JsonObject(std::initializer_list<std::pair<std::string_view, JsonValue>> members);
};

}  // namespace engine
