/*
 * Looks the facade up at each send, so a notifier may be built before the facade is.
 */
#include "framework/notifier.h"

#include "framework/facade.h"

namespace KORVE {

void Notifier::sendNotification(const std::string& name, void* content, const std::string& type) {
  if (IFacade* facade = getFacde()) facade->sendNotification(name, content, type);
}

IFacade* Notifier::getFacde() { return Facade::getInstance(); }

}  // namespace KORVE
