#pragma once

#include <string_view>

/// The built-in story script (JSON) of a prologue story id (-1918, -1917, -1916); empty for any other id.
std::string_view prologueScript(int id);
