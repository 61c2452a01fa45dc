/*
 * Loads a table in two steps, text and then JSON, and stops with one log line at the first that
 * fails, so a caller gets the whole array or nothing.
 */
#include "data/tables/held_table.h"

#include "platform/engine/core/log.h"
#include "platform/engine/files/files.h"

std::optional<TableRows> TableRows::read(std::string_view file) {
  const std::optional<std::string> text = engine::files().read(file);
  if (!text) {
    engine::logBadResource(file, "the table is missing");
    return std::nullopt;
  }
  const std::optional<engine::JsonView> document = engine::JsonView::parse(*text);
  // Text of another shape counts as text that does not parse.
  if (!document || !document->isArray()) {
    engine::logBadResource(file, "the table is not a JSON array of rows");
    return std::nullopt;
  }
  TableRows table;
  // An empty array still gives a table, of size 0, which differs from nothing.
  table.rows_ = document->elements();
  return table;
}
