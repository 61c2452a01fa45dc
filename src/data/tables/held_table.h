#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/files/json.h"

/// A configuration table as read from its file: a JSON array of rows, each reached in constant time.
class TableRows {
 public:
  /// Nothing, with a log line, when the file is missing or is not a JSON array.
  static std::optional<TableRows> read(std::string_view file);

  int size() const { return static_cast<int>(rows_.size()); }
  /// The null value outside the table.
  engine::JsonView row(int index) const { return index >= 0 && index < size() ? rows_[index] : engine::JsonView(); }
  const std::vector<engine::JsonView>& rows() const { return rows_; }

 private:
  std::vector<engine::JsonView> rows_;
};

/// A table parsed once and kept. While its file cannot be read it is read again at each use, and that reading is
/// not kept.
class HeldTable {
 public:
  explicit HeldTable(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  void load() { held_ = TableRows::read(file_); }
  bool isHeld() const { return held_.has_value(); }

  /// The held rows, or those of the file read again into `scratch`; null while the file cannot be read.
  const TableRows* rows(std::optional<TableRows>& scratch) const {
    if (held_) return &*held_;
    scratch = TableRows::read(file_);
    return scratch ? &*scratch : nullptr;
  }

 private:
  std::string file_;
  std::optional<TableRows> held_;
};
