/*
 * A passive record of one donation: a contribution, a name and a colour number, stored as given
 * and read back unchanged. The numbers start at 0 and the name empty, so a record that was not
 * filled reads as a zero donation without a name.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/scene/node.h"

/// A line of the hall's donation log.
class KvArmyHallLogObject : public engine::Node {
 public:
  static KvArmyHallLogObject* create() { return engine::make<KvArmyHallLogObject>(); }

  virtual std::uint64_t getLogContri() const { return LogContri_; }
  virtual void setLogContri(std::uint64_t value) { LogContri_ = value; }
  virtual std::string getLogName() const { return LogName_; }
  virtual void setLogName(std::string value) { LogName_ = std::move(value); }
  virtual std::uint32_t getLogColor() const { return LogColor_; }
  virtual void setLogColor(std::uint32_t value) { LogColor_ = value; }

 private:
  std::uint64_t LogContri_ = 0;
  std::string LogName_;
  std::uint32_t LogColor_ = 0;
};
