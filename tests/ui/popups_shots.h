#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "support/driver.h"

namespace korve::test {

/// Saves the last frame as `name`.png to be looked at: into the folder named by KORVE_SCREENSHOTS when it is set,
/// else into the driver's writable folder, which goes with the driver.
inline void saveShot(Driver& driver, const std::string& name) {
  const char* folder = getenv("KORVE_SCREENSHOTS");
  const std::string path = (folder && *folder ? std::string(folder) + "/" : driver.writablePath()) + name + ".png";
  EXPECT_TRUE(driver.screenshot(path)) << path;
}

}  // namespace korve::test
