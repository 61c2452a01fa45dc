/*
 * Sets all the values of a notification in one `init`, shared by `create` and the facade; the
 * content is kept as a bare pointer.
 */
#include "framework/notification.h"

namespace KORVE {

Notification* Notification::create(const std::string& name, void* content, const std::string& type) {
  return engine::makeWith<Notification>(&Notification::init, name, content, type);
}

bool Notification::init(const std::string& name, void* content, const std::string& type) {
  setNotificationName(name);
  setType(type);
  setContent(content);
  return true;
}

}  // namespace KORVE
