/*
 * Answers the mail requests for the role in `role_`, working straight on its `inbox`, where new
 * mails are appended at the end. Reading, deleting and taking look the mail up through `findMail`
 * and refuse with `kNoMail` when it finds none. `unreadMail` is a separate counter beside the
 * `read` flags, so code that marks or removes mails has to adjust it too. A handler writes its
 * reply into `data` and returns a status code.
 */
#include <json/json.h>

#include <algorithm>
#include <ctime>

#include "game_replies.h"

// The mail box: the role's inbox, ten mails a page with the newest first; a mail's attachments travel as JSON text in
// "contains" and are credited once (coins and gems here, equipment and cards as new package items).

namespace sandbox {

namespace {

constexpr int kPageSize = 10;
/// A page that is not a whole number from 1.
constexpr int kBadPage = 1210;
/// No mail of that id in the inbox (122, 123, 125).
constexpr int kNoMail = 1220;
/// The attachments were taken already / the mail carries none / the bag has no room for its cards or equipment.
constexpr int kTaken = 1250, kNothing = 1251, kBagFull = 1252;

// Formats in UTC, whatever the machine's time zone: 86400 gives "1970-01-02 00:00:00". A time that
// cannot be converted gives an empty text.
std::string sendTime(std::int64_t seconds) {
  const auto clock = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (gmtime_r(&clock, &utc) == nullptr) return "";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

// The result points into `role.inbox`, so it holds only until a mail is added or erased. Null
// stands for both an id that is not a whole number and one that matches no mail.
Mail* findMail(Role& role, const Json::Value& request) {
  if (!request["mailId"].isIntegral()) return nullptr;
  const std::uint64_t id = request["mailId"].asUInt64();
  const auto found = std::find_if(role.inbox.begin(), role.inbox.end(), [id](const Mail& m) { return m.id == id; });
  return found == role.inbox.end() ? nullptr : &*found;
}

bool hasAttachments(const Mail& mail) {
  return mail.coin > 0 || mail.gem > 0 || !mail.equips.empty() || !mail.cards.empty();
}

// An empty text means nothing is attached; otherwise all four keys are present, with empty arrays
// where a mail has no equipment or cards.
std::string contains(const Mail& mail) {
  if (!hasAttachments(mail)) return "";
  Json::Value attachments;
  attachments["coin"] = mail.coin;
  attachments["gem"] = mail.gem;
  attachments["equip"] = Json::arrayValue;
  for (const int equip : mail.equips) attachments["equip"].append(equip);
  attachments["card"] = Json::arrayValue;
  for (const int card : mail.cards) attachments["card"].append(card);
  return GameReplies::compact(attachments);
}

// Counts a mail down once only, on its first reading, and keeps the counter from going below zero.
void markRead(Role& role, Mail& mail) {
  if (mail.read) return;
  mail.read = true;
  role.unreadMail = std::max(0, role.unreadMail - 1);
}

}  // namespace

int GameReplies::mailCount(const Json::Value&, Login&, Json::Value& data) {
  data["count"] = static_cast<int>(role_->inbox.size());
  return World::kOk;
}

int GameReplies::mailList(const Json::Value& request, Login&, Json::Value& data) {
  if (!request["page"].isInt() || request["page"].asInt() < 1) return kBadPage;
  // With 25 mails, page 2 starts at 10 and walks indexes 14 down to 5. A page past the end yields
  // an empty array, not an error.
  const std::size_t first = static_cast<std::size_t>(request["page"].asInt() - 1) * kPageSize;
  data = Json::arrayValue;
  const std::vector<Mail>& inbox = role_->inbox;
  for (std::size_t n = first; n < inbox.size() && n < first + kPageSize; ++n) {
    const Mail& mail = inbox[inbox.size() - 1 - n];
    Json::Value entry;
    entry["id"] = Json::UInt64(mail.id);
    entry["title"] = mail.title;
    entry["senderName"] = mail.senderName;
    entry["sendTime"] = sendTime(mail.sentAt);
    entry["isReaded"] = mail.read ? 1 : 0;
    data.append(entry);
  }
  return World::kOk;
}

int GameReplies::mailRead(const Json::Value& request, Login&, Json::Value& data) {
  Mail* mail = findMail(*role_, request);
  if (!mail) return kNoMail;
  markRead(*role_, *mail);
  data["id"] = Json::UInt64(mail->id);
  data["senderId"] = Json::UInt64(mail->senderId);
  data["senderName"] = mail->senderName;
  data["title"] = mail->title;
  data["content"] = mail->content;
  data["contains"] = contains(*mail);
  data["containsReceived"] = mail->taken ? 1 : 0;
  return World::kOk;
}

int GameReplies::mailDelete(const Json::Value& request, Login&, Json::Value&) {
  Mail* mail = findMail(*role_, request);
  if (!mail) return kNoMail;
  // An unread mail has to leave the unread count before it disappears from the inbox.
  markRead(*role_, *mail);
  // The id is copied because erasing shifts the elements that `mail` points into.
  const std::uint64_t id = mail->id;
  std::erase_if(role_->inbox, [id](const Mail& m) { return m.id == id; });
  return World::kOk;
}

int GameReplies::mailTake(const Json::Value& request, Login&, Json::Value& data) {
  Role& role = *role_;
  Mail* mail = findMail(role, request);
  if (!mail) return kNoMail;
  if (mail->taken) return kTaken;
  if (!hasAttachments(*mail)) return kNothing;
  // The client's own rule: what the bag holds plus what comes stays below its size.
  const auto inPackage =
      std::count_if(role.equips.begin(), role.equips.end(), [](const OwnedEquip& e) { return !e.worn; });
  // Every refusal comes before the first change, so a refused take leaves role and mail as they
  // were. The sum must stay strictly below the size: with 50 cells, 48 cards plus 1 pass, 49 plus
  // 1 do not. Worn equipment takes no cell.
  if (role.cards.size() + mail->cards.size() >= static_cast<std::size_t>(role.cardPkgTotal) ||
      static_cast<std::size_t>(inPackage) + mail->equips.size() >= static_cast<std::size_t>(role.equipPkgTotal)) {
    return kBagFull;
  }
  data["equip"] = Json::arrayValue;
  for (const int equipId : mail->equips) {
    const std::uint64_t pkgId = world_.newId();
    role.equips.push_back({pkgId, equipId});
    Json::Value item;
    item["pkgId"] = Json::UInt64(pkgId);
    item["equipId"] = equipId;
    data["equip"].append(item);
  }
  data["card"] = Json::arrayValue;
  for (const int cardId : mail->cards) {
    const std::uint64_t pkgId = world_.newId();
    role.cards.push_back({pkgId, cardId});
    // The gallery lists a card id once, however many copies the role owns.
    if (std::find(role.gallery.begin(), role.gallery.end(), cardId) == role.gallery.end())
      role.gallery.push_back(cardId);
    Json::Value card;
    card["pkgId"] = Json::UInt64(pkgId);
    card["cardId"] = cardId;
    data["card"].append(card);
  }
  // Clamping comes before the cast, since a negative amount would wrap to a huge unsigned one.
  role.coin += static_cast<std::uint64_t>(std::max(0, mail->coin));
  role.gem += std::max(0, mail->gem);
  mail->taken = true;
  return World::kOk;
}

int GameReplies::mailDeleteAll(const Json::Value&, Login&, Json::Value&) {
  role_->inbox.clear();
  role_->unreadMail = 0;
  return World::kOk;
}

}  // namespace sandbox
