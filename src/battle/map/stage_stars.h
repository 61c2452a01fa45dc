#pragma once

/// The stars of each stage, kept per account in the settings file under "stageStar<id>".
namespace stage_stars {

/// 0 when none were saved.
int saved(int stageId);
/// Without `write` the value waits for the next flush of the settings file.
void save(int stageId, int stars, bool write);

}  // namespace stage_stars
