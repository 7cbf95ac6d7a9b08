/// The high-polygon surface transfer: the surface points of the paint mesh moved onto a model
/// that shares its UV layout, through position maps rendered in texture space per UV set.
#pragma once

class PolyMesh;

/// The render target a model UV set named `uvSet` goes to: the first whose name begins with it,
/// else the first whose whole name begins it (an empty name does), else the last; -1 without
/// render targets.
int HighPolyTargetFor(const PolyMesh& mesh, const char* uvSet);
