/*
 * Forwards installing to the sandbox's share kit, and removes it by setting null.
 */
#include "share_kit_host.h"

#include "kits/share_kit.h"
#include "platform/share/share_kit.h"

namespace korve::desktop {

void installShareKit() { sandbox::installShareKitStandIn(); }

void removeShareKit() { engine::setShareKit(nullptr); }

}  // namespace korve::desktop
