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

/// A held table whose rows are also read once into structs of numbers. While the table is not held, each use reads
/// the file again and converts only the row asked for.
template <class Row>
class TypedRows {
 public:
  void build(const HeldTable& table) {
    rows_.clear();
    held_ = table.isHeld();
    if (!held_) return;
    std::optional<TableRows> unused;
    for (const engine::JsonView& row : table.rows(unused)->rows()) rows_.push_back(Row::from(row));
  }

  /// Row `index`; null outside the table or while its file cannot be read.
  const Row* row(const HeldTable& table, int index, std::optional<Row>& scratch) const {
    if (held_) return index >= 0 && index < static_cast<int>(rows_.size()) ? &rows_[index] : nullptr;
    std::optional<TableRows> reread;
    const TableRows* rows = table.rows(reread);
    if (!rows || index < 0 || index >= rows->size()) return nullptr;
    scratch = Row::from(rows->row(index));
    return &*scratch;
  }

  bool isHeld() const { return held_; }
  const std::vector<Row>& rows() const { return rows_; }

 private:
  std::vector<Row> rows_;
  bool held_ = false;
};
