/// `Rasterizator3D`: lists the voxels a triangle sweeps while its corners move from a start to an
/// end position, with barycentric weights and the time (0 at the start, 1 at the end). Used by
/// derivation: a subclass overrides the voxel callback `OnPoint(x, y, z, u, v, t)`.
#pragma once

#include "framework/core/cVec3.h"
#include "retopo/quad/raster/RasterOpGeoUV.h"

class Rasterizator3D : public RasterOpGeoUV {
public:
    float SliceT[3] = {0, 0, 0};   // time of each corner in the current slice
    comms::cVec3 SliceTri[3];      // the current slice triangle (`Rasterize2`)
    int MainAxis = 2;              // 0 x, 1 y, 2 z: the slicing axis
    int SliceIndex = 0;            // integer coordinate of the current slice (`Rasterize2`)

    /// Slices the motion one voxel apart along the dominant axis of the start triangle's normal,
    /// starting at the start position. Nothing when a corner does not move along that axis; the
    /// sweep ends once no corner's time lies within 0 .. 1.
    void Rasterize(const comms::cVec3 (&from)[3], const comms::cVec3 (&to)[3]);
    /// Slices the bounding box of both positions at the integer coordinates of the axis along
    /// which every corner moves most; nothing when no corner moves 0.01 or more.
    void Rasterize2(const comms::cVec3 (&from)[3], const comms::cVec3 (&to)[3]);

    /// Planar sample of the current slice: turned into a voxel with its time; samples whose time
    /// is outside 0 .. 1 or not a number are dropped.
    void OnPoint(int x, int y, float depth, float u, float v) override;
    /// The voxel callback: voxel (x, y, z), weights u, v of the second and third corner, time t.
    virtual void OnPoint(int x, int y, int z, float u, float v, float t);

private:
    // Moves the slicing axis's coordinate into the third place (its own inverse).
    comms::cVec3 SwapAxis(const comms::cVec3& p) const;
};

/// Does nothing.
void TestRast3D();
