#pragma once

#include "platform/engine/scene/node.h"

namespace KORVE {

/// Root of the framework's objects: an engine node, so they are counted and handed out by `create()` like any other.
class IBase : public engine::Node {};

}  // namespace KORVE
