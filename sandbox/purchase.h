#pragma once

#include <string>

#include "world.h"

namespace sandbox {

/// The pay page at the login reply's "pay_url": takes the payment of `price` yuan for the role "chrId" `roleId` and
/// answers the receipt of a new payment, or "" with `status` 400 for a role it does not know or a price that is no row
/// of the recharge table. The caller holds the world's mutex.
std::string payPage(World& world, const std::string& roleId, const std::string& price, int& status);

}  // namespace sandbox
