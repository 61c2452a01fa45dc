/*
 * Carries a call's arguments of mixed types as a list of `std::any`. `push` reduces each argument
 * to a few stored forms, and `at` looks for those same forms when reading, so the two must change
 * together: a form that `at` does not look for reads as missing.
 */
#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/core/object.h"

/// The extra arguments of a feature event, held with their types. Reading an argument that is missing or of another
/// kind gives nothing (or the fallback); it never reads what is not there. Numbers convert between numeric types,
/// records are read through any base they derive from and are kept alive while the event is held.
class KvEventArgs {
 public:
  KvEventArgs() = default;
  template <class... Args>
  explicit KvEventArgs(Args&&... args) {
    // The fold pushes from left to right, so an argument's index is its place in the call.
    values_.reserve(sizeof...(Args));
    (push(std::forward<Args>(args)), ...);
  }

  std::size_t size() const { return values_.size(); }

  template <class T>
  std::optional<T> at(std::size_t index) const {
    if (index >= values_.size()) return std::nullopt;
    const std::any& value = values_[index];
    if constexpr (std::is_pointer_v<T> &&
                  std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, engine::Object>) {
      // Records are stored as references to the base `Object`, so the wanted type is recovered by
      // a dynamic cast. A record of another type falls through to nothing, while a null one counts
      // as present.
      if (const auto* object = std::any_cast<engine::Ref<engine::Object>>(&value)) {
        if (object->get() == nullptr) return T{nullptr};
        if (auto* typed = dynamic_cast<T>(object->get())) return typed;
      }
      // A literal `nullptr` has no record type and is stored as its own kind; it still reads as a
      // null pointer of any record type.
      if (const auto* null = std::any_cast<std::nullptr_t>(&value)) return T{nullptr};
      return std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
      if (const auto* number = std::any_cast<std::int64_t>(&value)) return static_cast<T>(*number);
      return std::nullopt;
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      // Just one of the three forms can match. The cast then follows the language rules: a stored
      // 2.9 read as `int` gives 2.
      if (const auto* number = std::any_cast<std::int64_t>(&value)) return static_cast<T>(*number);
      if (const auto* number = std::any_cast<std::uint64_t>(&value)) return static_cast<T>(*number);
      if (const auto* number = std::any_cast<double>(&value)) return static_cast<T>(*number);
      return std::nullopt;
    } else {
      // No conversion here: the type must be exactly the stored one. Text passed as `const char*`
      // has to be read as `std::string`.
      if (const auto* typed = std::any_cast<T>(&value)) return *typed;
      return std::nullopt;
    }
  }

  template <class T>
  T get(std::size_t index, T fallback = T{}) const {
    // A null record that was passed is a present value, so it is returned instead of the fallback.
    return at<T>(index).value_or(std::move(fallback));
  }

 private:
  template <class A>
  void push(A&& arg) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::nullptr_t>) {
      values_.emplace_back(nullptr);
    } else if constexpr (std::is_pointer_v<D> &&
                         std::derived_from<std::remove_cv_t<std::remove_pointer_t<D>>, engine::Object>) {
      values_.emplace_back(engine::Ref<engine::Object>(const_cast<std::remove_cv_t<std::remove_pointer_t<D>>*>(arg)));
    } else if constexpr (std::is_same_v<D, bool>) {
      // Tested before the integral branches, since `bool` is an integral type too and would end up
      // as an unsigned number, which reading as `bool` does not find.
      values_.emplace_back(arg);
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
      values_.emplace_back(static_cast<std::int64_t>(arg));
    } else if constexpr (std::is_integral_v<D>) {
      values_.emplace_back(static_cast<std::uint64_t>(arg));
    } else if constexpr (std::is_floating_point_v<D>) {
      values_.emplace_back(static_cast<double>(arg));
    } else if constexpr (std::is_array_v<std::remove_reference_t<A>>) {
      values_.emplace_back(std::string(arg));
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
      // Copying the characters frees the event from the caller's buffer; a null pointer becomes an
      // empty text, as `std::string` cannot be built from null.
      values_.emplace_back(std::string(arg != nullptr ? arg : ""));
    } else if constexpr (std::is_enum_v<D>) {
      values_.emplace_back(static_cast<std::int64_t>(arg));
    } else {
      values_.emplace_back(D(std::forward<A>(arg)));
    }
  }

  std::vector<std::any> values_;
};
