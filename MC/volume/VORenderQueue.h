/// `VORenderQueue`: one drawable copy of a volume (layer, volume, voxel-to-world matrix and its
/// inverse), and `VORenderQueue::LastVisTree`, the copies that the last walk of the layer tree
/// found visible; the samplers whose names end in `Through` read every entry of it.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cMat4.h"

class VolumeObject;
class VoxTreeBranch;

struct VORenderQueue {
    VoxTreeBranch* Layer;
    VolumeObject* Volume;
    comms::cMat4 M;    // voxel space to world space
    comms::cMat4 InvM; // world space to voxel space

    /// Voxel-space point to world space, divided by w when w differs from 1.
    void TransformPt(comms::cVec3& p) const { p.TransformCoordinate(M); }
    /// World point to this copy's voxel space, divided by w when w differs from 1.
    void TransformPtInv(comms::cVec3& p) const { p.TransformCoordinate(InvM); }
    /// Voxel-space normal to world space through the 3 x 3 part of M, normalised unless zero.
    void TransformNrm(comms::cVec3& n) const;
    /// World normal to voxel space through the 3 x 3 part of InvM, normalised unless zero.
    void TransformNrmInv(comms::cVec3& n) const;
    /// Length to world space: s times the sum (not the mean) of M's three diagonal elements.
    void TransformScalar(float& s) const { s *= M.m[0] + M.m[5] + M.m[10]; }
    /// Length to voxel space: s times the same sum taken from InvM.
    void TransformScalarInv(float& s) const { s *= InvM.m[0] + InvM.m[5] + InvM.m[10]; }

    /// Visible copies of the last tree walk; rebuilt on the main thread only.
    static DynArray<VORenderQueue, 15> LastVisTree;
};
