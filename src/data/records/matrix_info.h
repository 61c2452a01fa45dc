#pragma once

#include <cstdint>
#include <vector>

#include "data/records/masked.h"

/// One bond of a card kind: which value it raises, by how much, whether the formation completes it, and the card kinds
/// that make it up. A value: copies have their own member list.
class MatrixInfo {
 public:
  std::int32_t getMatrixEffectType() const { return effectType_.get(); }
  void setMatrixEffectType(std::int32_t value) { effectType_.set(value); }
  float getMatrixEffectValue() const { return effectValue_; }
  void setMatrixEffectValue(float value) { effectValue_ = value; }
  bool getMatrixJiBanExist() const { return complete_; }
  void setMatrixJiBanExist(bool value) { complete_ = value; }

  /// The card kinds (the card table's "typeId") of the bond.
  std::vector<int> memberKinds;

 private:
  Masked<std::int32_t> effectType_;
  float effectValue_ = 0;
  bool complete_ = false;
};
