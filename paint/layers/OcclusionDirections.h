/// The light directions of the occlusion baking: spread over the upper half of the sphere, the
/// whole sphere, or the upper half and a little below, as far from each other as 25 random tries
/// of each find.
#pragma once

#include "framework/core/cVec3.h"

#include <vector>

/// `count` rounded down to a multiple of 4 unit directions (none for a count below 4), drawn from
/// the program's generator; `spread` 0 "HEMISPHERE" (y >= 0), 1 "SPHERE", 2 "MIDDLE" (y from a
/// little below 0); any other spread counts as "MIDDLE".
std::vector<comms::cVec3> ChooseOcclusionDirections(int count, int spread);
