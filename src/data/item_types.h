#pragma once

#include <cstdint>

/// What an item record stands for; it picks the tables and pictures that describe it.
enum class ItemType : std::int32_t {
  Card = 100,
  Equipment = 101,
  /// The player's own hero (package id 0).
  OwnHero = 102,
  HiredHero = 103,
  /// A new record before a reply has filled it.
  Blank = 104,
};

/// What an item is busy with. A formation slot is an item record too, so the open and the locked slot are states.
enum class ItemState : std::int32_t {
  Idle = 0,
  Evolving = 1,
  Compounding = 2,
  InFormation = 3,
  OpenSlot = 4,
  LockedSlot = 5,
};
