#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/animation/armature_data.h"
#include "platform/engine/core/callback.h"

namespace engine {

/// The armatures loaded so far, by name: a file's name without its folders and ".ExportJson".
///
/// Every request, synchronous or not, ends in exactly one answer, also on failure; a failure also gives a log line
/// naming the file. A file that is already loaded answers at once; one that is being loaded answers with that load.
class ArmatureStore {
 public:
  using Done = std::function<void(bool loaded)>;

  ArmatureStore() = default;
  ArmatureStore(const ArmatureStore&) = delete;
  ArmatureStore& operator=(const ArmatureStore&) = delete;
  ~ArmatureStore();

  /// Loads the file and the sheets it lists; returns whether the armature is there.
  bool addArmatureFile(std::string_view file);
  /// Reads and parses the file on another thread and answers on the engine thread, in a later frame. `owner`
  /// keeps the answer from running once it has gone; without one the answer always runs.
  void addArmatureFileAsync(std::string_view file, const Object* owner, Done done);

  /// Null when no armature of that name is loaded.
  ArmatureData* getArmatureData(std::string_view name) const;
  void removeArmatureFile(std::string_view file);
  /// Forgets every armature. Loads still under way answer as usual.
  void clear();

  /// The armature name that a file gives.
  static std::string nameOf(std::string_view file);

 private:
  struct Parsed {
    std::optional<ArmatureDefinition> definition;
    std::string problem;
  };

  static Parsed read(const std::string& file);
  /// On the engine thread: loads the sheets and keeps the armature; false, with a log line, on failure.
  bool keep(const std::string& file, Parsed parsed);
  void finished(const std::string& file, Parsed parsed);

  std::map<std::string, Ref<ArmatureData>, std::less<>> armatures_;
  /// An answer tied to its owner's life, or, without an owner, one that always runs.
  struct Answer {
    Callback<bool> tied;
    Done free;
    void operator()(bool loaded) const;
  };

  std::map<std::string, std::vector<Answer>, std::less<>> pending_;
  std::mutex workersMutex_;
  std::vector<std::jthread> workers_;
};

ArmatureStore& armatureStore();

}  // namespace engine
