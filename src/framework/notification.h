#pragma once

#include <string>

#include "framework/base.h"

namespace KORVE {

/// A posted message: its name, an untyped content whose kind is fixed per name, and a type text.
class INotification : public IBase {
 public:
  virtual std::string getType() const { return type_; }
  virtual void setType(std::string type) { type_ = std::move(type); }
  virtual std::string getNotificationName() const { return name_; }
  virtual void setNotificationName(std::string name) { name_ = std::move(name); }
  virtual void* getContent() const { return content_; }
  virtual void setContent(void* content) { content_ = content; }

 private:
  std::string type_;
  std::string name_;
  /// Not owned.
  void* content_ = nullptr;
};

/// The notification that the facade builds for each post.
class Notification : public INotification {
 public:
  static Notification* create(const std::string& name, void* content, const std::string& type = "");
  bool init(const std::string& name, void* content, const std::string& type);
};

}  // namespace KORVE
