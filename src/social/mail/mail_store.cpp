/*
 * Changes to the list go one way: the setting's text is parsed afresh, a changed copy is built and
 * the whole array is written back through `store`. Nothing is cached between calls, so two calls
 * in a row see each other's result. The mails themselves lie outside the list, in files that
 * `KvCipherUtil` reads and writes, and the mail id alone ties the two together. Only
 * `deleteAllMails` touches both; removing one entry leaves its file in place.
 */
#include "social/mail/mail_store.h"

#include "data/local_files.h"
#include "data/safe_configure.h"

namespace {

constexpr const char* kListSuffix = "mailList";
constexpr const char* kEmptyList = "[]";

std::uint64_t idOf(const engine::JsonView& entry) { return entry["id"].asUInt64(); }

}  // namespace

std::string KvMailStore::key() { return KvSafeConfigure::defaultConfigure()->makeUserKey(kListSuffix); }

void KvMailStore::store(const engine::JsonValue& list) {
  KvSafeConfigure::defaultConfigure()->setStringForKey(key().c_str(), list.dump());
}

std::optional<engine::JsonView> KvMailStore::list() {
  return engine::JsonView::parse(KvSafeConfigure::defaultConfigure()->getStringForKey(key().c_str(), kEmptyList));
}

int KvMailStore::count() {
  const std::optional<engine::JsonView> stored = list();
  return stored && stored->isArray() ? stored->size() : 0;
}

bool KvMailStore::contains(std::uint64_t mailId) {
  const std::optional<engine::JsonView> stored = list();
  if (!stored) return false;
  for (const engine::JsonView& entry : stored->elements()) {
    if (idOf(entry) == mailId) return true;
  }
  return false;
}

void KvMailStore::append(const engine::JsonView& entry) {
  const std::optional<engine::JsonView> stored = list();
  // A stored JSON null, which `deleteMailListFromFile` leaves for an unreadable list, parses but
  // is no array, so the list starts again here too.
  if (!stored || !stored->isArray()) {
    store(engine::JsonValue::array({entry}));
    return;
  }
  // For a known id the older entry stays, with its read mark.
  if (contains(idOf(entry))) return;
  engine::JsonValue grown(*stored);
  grown.append(entry);
  store(grown);
}

bool KvMailStore::markRead(std::uint64_t mailId) {
  const std::optional<engine::JsonView> stored = list();
  if (!stored) return false;
  engine::JsonValue changed = engine::JsonValue::array();
  bool marked = false;
  for (const engine::JsonView& entry : stored->elements()) {
    engine::JsonValue copy(entry);
    // An entry already at 1 does not count as marked, so a second call for the same mail returns
    // false and writes nothing.
    if (idOf(entry) == mailId && entry["isReaded"].asInt() != 1) {
      copy.set("isReaded", 1);
      marked = true;
    }
    changed.append(copy);
  }
  if (marked) store(changed);
  return marked;
}

void KvMailStore::deleteMailListFromFile(std::uint64_t mailId) {
  const std::optional<engine::JsonView> stored = list();
  if (!stored) {
    store(engine::JsonValue());
    return;
  }
  engine::JsonValue kept = engine::JsonValue::array();
  for (const engine::JsonView& entry : stored->elements()) {
    if (idOf(entry) != mailId) kept.append(entry);
  }
  store(kept);
}

void KvMailStore::deleteAllMails() {
  const std::optional<engine::JsonView> stored = list();
  if (!stored) return;
  // The ids come from the list, so the files must go before the list is emptied.
  for (const engine::JsonView& entry : stored->elements()) KvCipherUtil::deleteMailFiles(idOf(entry));
  store(engine::JsonValue::array());
}

std::optional<engine::JsonView> KvMailStore::mail(std::uint64_t mailId) {
  const std::string text = KvCipherUtil::decodeMailFiles(mailId);
  if (text.empty()) return std::nullopt;
  std::optional<engine::JsonView> parsed = engine::JsonView::parse(text);
  if (!parsed || !parsed->isObject()) return std::nullopt;
  return parsed;
}

void KvMailStore::changeItemRewardState(std::uint64_t mailId) {
  const std::optional<engine::JsonView> kept = mail(mailId);
  if (!kept) return;
  engine::JsonValue changed(*kept);
  changed.set("containsReceived", 1);
  KvCipherUtil::encodeMailFiles(mailId, changed.view());
}
