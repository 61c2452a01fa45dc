#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The server clock in a heartbeat reply: the decimal epoch seconds at the start of the text, after any blanks.
/// Nothing when the text does not start with a decimal number or the number does not fit: such a reply must leave
/// the clock alone, or the next good one would count as a new day.
std::optional<std::int64_t> heartbeatSeconds(std::string_view text);

/// The calendar date and time of the server clock in the device's time zone.
struct KvHeartbeatTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  /// 0 is Sunday.
  int weekday = 0;
};

/// Nothing when the seconds are beyond what the device's calendar can show.
std::optional<KvHeartbeatTime> heartbeatLocalTime(std::int64_t seconds);

/// True when (year, month, day) is a later date than (storedYear, storedMonth, storedDay).
bool isLaterDate(int storedYear, int storedMonth, int storedDay, int year, int month, int day);
