/// `TestClustersForSelfIntersection`: whether the UV islands of a UV set overlap or leave the
/// unit square.
#pragma once

class PolyMesh;

/// True when a face of UV set `uvSet` (-1: of any set) has a corner outside [0, 1] or more than
/// ten pixels of a 512 x 512 grid are covered twice or more; uses `UVSetIdx` as it stands.
bool TestClustersForSelfIntersection(PolyMesh* mesh, int uvSet);
