/*
 * Loads armature files and keeps their definitions under the bare file name. Both ways of loading
 * share `read`, which parses without touching the store's state, and `keep`, which loads the
 * sheets and stores the result. An asynchronous request runs `read` on a worker thread and posts
 * the outcome to the scheduler, which calls `finished`. The worker itself uses neither `pending_`
 * nor `armatures_`, for which no lock is taken here.
 */
#include "platform/engine/animation/armature_store.h"

#include "platform/engine/core/log.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/files/files.h"

namespace engine {

ArmatureStore& armatureStore() {
  static ArmatureStore store;
  return store;
}

ArmatureStore::~ArmatureStore() {
  // Destroying a `std::jthread` joins it, so workers that still use this store end before its
  // other members go.
  const std::lock_guard lock(workersMutex_);
  workers_.clear();
}

// "ui/hero.ExportJson" becomes "hero". Folders do not count, so files of the same name in two
// folders share one entry.
std::string ArmatureStore::nameOf(std::string_view file) {
  const std::size_t slash = file.find_last_of('/');
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  constexpr std::string_view Extension = ".ExportJson";
  if (file.ends_with(Extension)) file.remove_suffix(Extension.size());
  return std::string(file);
}

ArmatureStore::Parsed ArmatureStore::read(const std::string& file) {
  Parsed parsed;
  const std::optional<std::string> text = files().read(file);
  if (!text) {
    parsed.problem = "the armature is missing";
    return parsed;
  }
  parsed.definition = ArmatureDefinition::parse(*text, &parsed.problem);
  return parsed;
}

bool ArmatureStore::keep(const std::string& file, Parsed parsed) {
  if (!parsed.definition) {
    logBadResource(file, parsed.problem);
    return false;
  }
  // Sheets come first: if one fails the armature is not stored, though the sheets added before it
  // stay.
  for (const std::string& sheet : parsed.definition->sheets) {
    if (!spriteFrames().addSheet(sheet)) {
      logBadResource(file, fmt::format("its sheet \"{}\" cannot be loaded", sheet));
      return false;
    }
  }
  const std::string name = nameOf(file);
  if (parsed.definition->name.empty()) parsed.definition->name = name;
  // The key is the file's name even when the definition carries a name of its own.
  armatures_[name] = makeRef<ArmatureData>(std::move(*parsed.definition));
  return true;
}

bool ArmatureStore::addArmatureFile(std::string_view file) {
  if (getArmatureData(nameOf(file))) return true;
  const std::string path(file);
  return keep(path, read(path));
}

void ArmatureStore::addArmatureFileAsync(std::string_view file, const Object* owner, Done done) {
  Answer answer;
  if (owner) {
    answer.tied = Callback<bool>(owner, std::move(done));
  } else {
    answer.free = std::move(done);
  }
  if (getArmatureData(nameOf(file))) {
    answer(true);
    return;
  }
  const std::string path(file);
  auto [entry, first] = pending_.try_emplace(path);
  entry->second.push_back(std::move(answer));
  // Only the first request for a path starts a worker. Three requests made while it runs share one
  // read and get an answer each.
  if (!first) return;
  const std::lock_guard lock(workersMutex_);
  std::erase_if(workers_, [](const std::jthread& worker) { return !worker.joinable(); });
  workers_.emplace_back([this, path] {
    Parsed parsed = read(path);
    scheduler().post([this, path, parsed = std::move(parsed)]() mutable { finished(path, std::move(parsed)); });
  });
}

void ArmatureStore::finished(const std::string& file, Parsed parsed) {
  // The armature may have been added directly while the worker was reading; that entry is then
  // kept.
  const bool loaded = getArmatureData(nameOf(file)) || keep(file, std::move(parsed));
  const auto entry = pending_.find(file);
  if (entry == pending_.end()) return;
  const std::vector<Answer> answers = std::move(entry->second);
  // The entry goes before the answers are given, so a callback that asks for the same file again
  // cannot change the list being walked.
  pending_.erase(entry);
  for (const Answer& answer : answers) answer(loaded);
}

void ArmatureStore::Answer::operator()(bool loaded) const {
  if (free) {
    callCopy(free, loaded);
  } else {
    tied(loaded);
  }
}

ArmatureData* ArmatureStore::getArmatureData(std::string_view name) const {
  const auto found = armatures_.find(name);
  return found == armatures_.end() ? nullptr : found->second.get();
}

// Takes a path or a bare name, as both give the same key. Existing armatures hold their own
// reference to the data and keep working.
void ArmatureStore::removeArmatureFile(std::string_view file) {
  const auto found = armatures_.find(nameOf(file));
  if (found != armatures_.end()) armatures_.erase(found);
}

void ArmatureStore::clear() { armatures_.clear(); }

}  // namespace engine
