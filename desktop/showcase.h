#pragma once

#include "platform/engine/scene/layer.h"

/// The scene that shows every widget at work, an armature and particles; the host opens it until the game has a
/// first scene of its own. Null, with log lines, when its layout or armature cannot be loaded.
engine::Scene* makeShowcaseScene();
