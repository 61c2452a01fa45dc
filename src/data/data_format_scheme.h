/*
 * Names the entries of the request cache in one place, so that the code that stores a value and
 * the code that reads it agree on the text. The texts must stay distinct, since two constants with
 * equal text would address the same cache entry.
 */
#pragma once

#include <string>

/// The keys of the request cache. Each key's text is its own name; notifications that carry a bundle use the same
/// keys for its entries.
struct KvDataFormatScheme {
  // Inline static members give the whole program one string per key, with no definition in a
  // source file. They are std::string objects, so they bind to the cache's string parameters
  // without a temporary. They are built during start-up, so the initialiser of a global in another
  // source file must not rely on them being ready.
  inline static const std::string CacheKey_LotteryCoinTime = "CacheKey_LotteryCoinTime";
  inline static const std::string CacheKey_LotteryCoinGet = "CacheKey_LotteryCoinGet";
  inline static const std::string CacheKey_ArmyInfo = "CacheKey_ArmyInfo";
  inline static const std::string CacheKey_ArmyMyMemberInfo = "CacheKey_ArmyMyMemberInfo";
  inline static const std::string CacheKey_ArmyList = "CacheKey_ArmyList";
  inline static const std::string CacheKey_ApplyingMemberList = "CacheKey_ApplyingMemberList";
  inline static const std::string CacheKey_MemberList = "CacheKey_MemberList";
  inline static const std::string CacheKey_Hall_Logs = "CacheKey_Hall_Logs";
  inline static const std::string CacheKey_Hall_BuildItems = "CacheKey_Hall_BuildItems";
  inline static const std::string CacheKey_Temple_Main = "CacheKey_Temple_Main";
  inline static const std::string CacheKey_Temple_RewardItems = "CacheKey_Temple_RewardItems";
  inline static const std::string CacheKey_ArmyLogList = "CacheKey_ArmyLogList";
  inline static const std::string CacheKey_ArmyStoreList = "CacheKey_ArmyStoreList";
  inline static const std::string CacheKey_ServerTime = "CacheKey_ServerTime";
  inline static const std::string CacheKey_SoulStar = "CacheKey_SoulStar";
  inline static const std::string CacheKey_FBMain = "CacheKey_FBMain";
  inline static const std::string CacheKey_FBListInfo = "CacheKey_FBListInfo";
  inline static const std::string CacheKey_FBMemberListInfo = "CacheKey_FBMemberListInfo";
  inline static const std::string CacheKey_FBInvited = "CacheKey_FBInvited";
  inline static const std::string CacheKey_FromPos = "CacheKey_FromPos";
  inline static const std::string CacheKey_ToPos = "CacheKey_ToPos";
  inline static const std::string CacheKey_FBLeftTimes = "CacheKey_FBLeftTimes";
};
