/// `SubdCell`: the face identifiers of a square grid of quads after one division of every quad
/// of the mesh (the first child keeps the index, the other three are appended per face).
#pragma once

#include "ClassEngine/containers/cList.h"

/// Replaces the n x n grid `ids` by the 2n x 2n grid of their children, `base` being the face
/// count before the division; the second argument is unused. A list whose count is not a square is left as it is.
void SubdCell(comms::cList<int>& ids, int, int& base);
