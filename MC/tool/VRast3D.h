/// `VRast3D`: the 3D rasterizer that copies voxels of a volume along a deformed shape: every
/// voxel the shape covers takes the density found back at its shape parameters' offset.
#pragma once

#include "MC/volume/VolumeObject.h"
#include "tools/geometry/Raster3D.h"

class VRast3D : public Rasterizator3D {
public:
    /// The volume read and written; nothing happens without one.
    VolumeObject* Volume = nullptr;
    /// The offset of a voxel with shape parameters (u, v) from where its density is read:
    /// `Origin` + u `AxisU` + v `AxisV`.
    comms::cVec3 Origin = comms::cVec3::Zero;
    comms::cVec3 AxisU = comms::cVec3::Zero;
    comms::cVec3 AxisV = comms::cVec3::Zero;
    /// Cell caches of the interpolated reads and of the writes.
    VOCellCash ReadCache;
    VOCellCash WriteCache;

    using Rasterizator3D::OnPoint;
    /// Voxel (x, y, z) takes the density interpolated at (x, y, z) minus the offset of (u, v),
    /// truncated; the third parameter is not used.
    void OnPoint(int x, int y, int z, float u, float v, float t) override;
};
