#pragma once

class KvIllustrationItem;

/// Opens the card detail popup for a gallery entry: a fresh card record of that type, whose buttons only close it.
class KvLayerIllustrationDetail {
 public:
  /// `number` changes nothing; callers leave it out.
  static void show(KvIllustrationItem* entry, int number = 45);
};
