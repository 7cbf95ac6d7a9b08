/// `VolRastr`: the voxelizer's first stage. Each triangle, projected onto a scan's plane, leaves
/// one crossing (depth and direction) on every integer scan line it covers; `CreateVRArray` then
/// cleans each line's crossings into strictly alternating enter / leave runs of a `VRArray`.
#pragma once

#include "MC/picking/VRArray.h"
#include "retopo/quad/raster/RasterOpGeo.h"

class VolRastr : public RasterOpGeo {
public:
    VolRastr() = default;
    VolRastr(const VolRastr&) = delete;
    VolRastr& operator=(const VolRastr&) = delete;

    /// x, y of the corners are the scan plane position, z the depth: adds the triangle's
    /// crossings to `CurLines`. Without `FixedDir` the direction comes from the winding; a
    /// triangle with an edge longer than 16 voxels is cut into n x n similar pieces.
    void RastTri(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c);
    /// Pieces per edge of the triangle's split: 1 while no edge is longer than 16 voxels, else
    /// truncate(longest edge / 16 + 1).
    static int SplitCount(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c);
    /// Records one crossing in `CurLines`; 255 and other codes above 254 are stored as 2, 256 as 3.
    void OnPoint(int u, int v, float depth, float, float) override;
    /// Builds `array` from the crossings of `hash` and empties the hash with its storage.
    /// False when memory ran out (the lines stored so far stay).
    static bool CreateVRArray(VRArray& array, VRLines& hash);

    VRLines LinesZ, LinesX, LinesY;
    VRArray ArrayZ, ArrayX, ArrayY;
    VRLines* CurLines = nullptr;
    bool FixedDir = false;
    int DirCode = 0;
    bool InvertDir = true;
};

/// Cleans one line's crossings in place (sorting, cancelling coincident faces, fixing the
/// orientation, keeping the union of nested shells); returns the count left, 0 when the line
/// is to be dropped.
int CleanVRLine(VRCrossing* c, int n);
