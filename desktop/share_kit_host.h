#pragma once

namespace korve::desktop {

/// Installs the stand-in share kit: on the desktop a share goes out at once, with no social network behind it.
void installShareKit();
/// Removes it once the game has stopped, after waiting for the results it is still reporting.
void removeShareKit();

}  // namespace korve::desktop
