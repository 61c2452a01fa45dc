#pragma once

#include <string>

class KvActivityInfo;
class KvBattleBody;
class KvCityInfo;
class KvStageInfo;

/// The lists of the campaign map: cities, a city's stages, activities and an activity's stages. A city, stage or
/// activity without its table row adds no item.
namespace campaign_lists {

/// Seconds between the fly-ins of two city or stage items, and of two activity items.
inline constexpr float kItemDelay = 0.13f;
inline constexpr float kActivityDelay = 0.1f;

/// The row of a city or stage, or null when the table is missing or does not hold it (the tables answer an id beyond
/// their end with a blank row). Like every table record, it lives for the frame only.
KvCityInfo* cityRow(int cityId, bool elite);
KvStageInfo* stageRow(int stageId);

/// The cities that the progress has reached, never more than MaxCity of the first city row.
int cityCount(bool elite);
/// Whether one of the activity's windows holds the weekday and time, both ends included; weekday 7 is 0.
bool isOpen(const KvActivityInfo& row, int weekday, int hour, int minute);
/// The days of the activity's windows, one per window, separated by ",".
std::string openDays(const KvActivityInfo& row);

void fillCities(KvBattleBody& body, bool elite);
void fillStages(KvBattleBody& body, int cityId, bool elite);
void fillActivityStages(KvBattleBody& body, int activityId);
void fillActivities(KvBattleBody& body);

}  // namespace campaign_lists
