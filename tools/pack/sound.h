#pragma once

#include <cstdint>
#include <vector>

#include "pack/recipe.h"

namespace pack {

/// Synthesises the tune of a `sound` or `music` recipe and encodes it as MP3.
///
/// Options: tempo= beats per minute; voice=wave:volume:notes, once per voice, where wave is sine, triangle, square,
/// bell, pluck or noise and notes is a comma list of pitch/beats (C5/1, F#4/0.5, C4+E4+G4/2 for a chord, r/1 for a
/// rest); echo= 0 to 1; slide= semitones that every note glides by over its length.
std::vector<std::uint8_t> makeTune(Recipe& recipe);

}  // namespace pack
