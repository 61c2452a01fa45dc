#include "platform/engine/files/json.h"

#include <json/json.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

namespace engine {
namespace {

// Whole numbers of a JSON text as the reader gives them, with reals cut towards zero; nothing for non-numbers and
// for reals that no 64-bit type holds.
struct Whole {
  bool negative = false;
  std::uint64_t magnitude = 0;
};

std::optional<Whole> wholeOf(const Json::Value& value) {
  switch (value.type()) {
    case Json::intValue: {
      const std::int64_t v = value.asInt64();
      return Whole{v < 0, v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v)};
    }
    case Json::uintValue:
      return Whole{false, value.asUInt64()};
    case Json::realValue: {
      const double v = std::trunc(value.asDouble());
      if (!(v > -18446744073709551616.0 && v < 18446744073709551616.0)) return std::nullopt;
      return Whole{v < 0, std::uint64_t(std::fabs(v))};
    }
    case Json::booleanValue:
      return Whole{false, value.asBool() ? 1u : 0u};
    default:
      return std::nullopt;
  }
}

template <class T>
T wholeAs(const Json::Value& value) {
  const std::optional<Whole> whole = wholeOf(value);
  if (!whole) return 0;
  if (whole->negative) {
    if constexpr (std::is_unsigned_v<T>) {
      return whole->magnitude == 0 ? 0 : T(0);
    } else {
      const std::uint64_t limit = std::uint64_t(std::numeric_limits<T>::max()) + 1;
      if (whole->magnitude > limit) return 0;
      return T(std::int64_t(0 - whole->magnitude));
    }
  }
  if (whole->magnitude > std::uint64_t(std::numeric_limits<T>::max())) return 0;
  return T(whole->magnitude);
}

double doubleOf(const Json::Value& value) {
  switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
      return value.asDouble();
    case Json::booleanValue:
      return value.asBool() ? 1 : 0;
    default:
      return 0;
  }
}

std::string write(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

}  // namespace

std::optional<JsonView> JsonView::parse(std::string_view text) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["failIfExtra"] = true;
  builder["rejectDupKeys"] = false;
  auto value = std::make_shared<Json::Value>();
  try {
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), value.get(), nullptr)) return std::nullopt;
  } catch (const std::exception&) {
    // Nesting deeper than the reader's limit.
    return std::nullopt;
  }
  return JsonView(std::move(value));
}

const Json::Value& JsonView::value() const { return value_ ? *value_ : Json::Value::nullSingleton(); }

JsonView JsonView::child(const Json::Value* value) const {
  if (!value) return {};
  return JsonView(std::shared_ptr<const Json::Value>(value_, value));
}

JsonView JsonView::operator[](std::string_view key) const {
  if (!value().isObject()) return {};
  return child(value().find(key.data(), key.data() + key.size()));
}

JsonView JsonView::element(std::int64_t index) const {
  const Json::Value& array = value();
  if (!array.isArray() || index < 0 || index >= std::int64_t(array.size())) return {};
  return child(&array[Json::ArrayIndex(index)]);
}

bool JsonView::has(std::string_view key) const {
  return value().isObject() && value().find(key.data(), key.data() + key.size()) != nullptr;
}

bool JsonView::isNull() const { return value().isNull(); }
bool JsonView::isObject() const { return value().isObject(); }
bool JsonView::isArray() const { return value().isArray(); }
bool JsonView::isString() const { return value().isString(); }

bool JsonView::isNumber() const {
  const Json::ValueType type = value().type();
  return type == Json::intValue || type == Json::uintValue || type == Json::realValue;
}

int JsonView::size() const {
  const Json::Value& v = value();
  return v.isArray() || v.isObject() ? int(v.size()) : 0;
}

std::int32_t JsonView::asInt() const { return wholeAs<std::int32_t>(value()); }
std::uint32_t JsonView::asUInt() const { return wholeAs<std::uint32_t>(value()); }
std::int64_t JsonView::asInt64() const { return wholeAs<std::int64_t>(value()); }
std::uint64_t JsonView::asUInt64() const { return wholeAs<std::uint64_t>(value()); }

float JsonView::asFloat() const {
  const double v = doubleOf(value());
  return std::fabs(v) > double(std::numeric_limits<float>::max()) ? 0.0f : float(v);
}

double JsonView::asDouble() const { return doubleOf(value()); }

bool JsonView::asBool() const {
  const Json::Value& v = value();
  if (v.isBool()) return v.asBool();
  return isNumber() && v.asDouble() != 0;
}

std::string JsonView::asString() const { return value().isString() ? value().asString() : std::string(); }

std::vector<JsonView> JsonView::elements() const {
  std::vector<JsonView> result;
  const Json::Value& array = value();
  if (!array.isArray()) return result;
  result.reserve(array.size());
  for (Json::ArrayIndex i = 0; i < array.size(); ++i) result.push_back(child(&array[i]));
  return result;
}

std::vector<std::pair<std::string, JsonView>> JsonView::members() const {
  std::vector<std::pair<std::string, JsonView>> result;
  const Json::Value& object = value();
  if (!object.isObject()) return result;
  // The reader keeps members ordered by key.
  for (auto it = object.begin(); it != object.end(); ++it) result.emplace_back(it.name(), child(&*it));
  return result;
}

JsonView JsonView::embedded() const {
  if (!isString()) return {};
  return parse(value().asString()).value_or(JsonView());
}

std::string JsonView::dump() const { return write(value()); }

JsonValue::JsonValue() : value_(std::make_unique<Json::Value>()) {}
JsonValue::JsonValue(bool value) : value_(std::make_unique<Json::Value>(value)) {}
JsonValue::JsonValue(double value) : value_(std::make_unique<Json::Value>(std::isfinite(value) ? value : 0.0)) {}
JsonValue::JsonValue(const char* value) : value_(std::make_unique<Json::Value>(value ? value : "")) {}
JsonValue::JsonValue(std::string_view value)
    : value_(std::make_unique<Json::Value>(value.data(), value.data() + value.size())) {}
JsonValue::JsonValue(const std::string& value) : value_(std::make_unique<Json::Value>(value)) {}
JsonValue::JsonValue(const JsonView& value) : value_(std::make_unique<Json::Value>(value.value())) {}
JsonValue::JsonValue(const JsonValue& other) : value_(std::make_unique<Json::Value>(*other.value_)) {}

JsonValue& JsonValue::operator=(const JsonValue& other) {
  if (this != &other) *value_ = *other.value_;
  return *this;
}

JsonValue::~JsonValue() = default;

JsonValue JsonValue::fromSigned(std::int64_t value) {
  JsonValue result;
  *result.value_ = Json::Value(Json::Int64(value));
  return result;
}

JsonValue JsonValue::fromUnsigned(std::uint64_t value) {
  JsonValue result;
  *result.value_ = Json::Value(Json::UInt64(value));
  return result;
}

JsonValue JsonValue::array(std::initializer_list<JsonValue> elements) {
  JsonValue result;
  *result.value_ = Json::Value(Json::arrayValue);
  for (const JsonValue& element : elements) result.append(element);
  return result;
}

JsonValue& JsonValue::append(const JsonValue& element) {
  if (!value_->isArray()) *value_ = Json::Value(Json::arrayValue);
  value_->append(*element.value_);
  return *this;
}

JsonValue& JsonValue::set(std::string_view key, const JsonValue& member) {
  if (!value_->isObject()) makeObject();
  (*value_)[std::string(key)] = *member.value_;
  return *this;
}

void JsonValue::remove(std::string_view key) {
  if (value_->isObject()) value_->removeMember(std::string(key));
}

JsonView JsonValue::view() const { return JsonView(std::make_shared<const Json::Value>(*value_)); }

std::string JsonValue::dump() const { return write(*value_); }

void JsonValue::makeObject() { *value_ = Json::Value(Json::objectValue); }

JsonObject::JsonObject(std::initializer_list<std::pair<std::string_view, JsonValue>> members) {
  makeObject();
  for (const auto& [key, member] : members) set(key, member);
}

}  // namespace engine
