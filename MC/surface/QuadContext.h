/// `QuadContext`: the blocky quad surface of one volume while it is exported as quads: one quad
/// per face between an inside and an outside voxel, corners welded across the volume, moved onto
/// the smooth surface by averaging and snapping, then written into a mesh container.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class VolumeObject;
namespace comms {
class cMeshConatainer;
}

struct QuadContext {
    QuadContext() = default;
    QuadContext(const QuadContext&) = delete;
    QuadContext& operator=(const QuadContext&) = delete;

    /// Each pass moves every vertex to (its position + the corners of its quads, itself included
    /// in each) / (1 + 4 x its quad count).
    void Relax(int passes);
    /// Every vertex one Newton step onto the volume's iso level (in index order).
    void Snap(VolumeObject* volume);
    /// p moved along the density gradient by one Newton step toward 32768; a point where the
    /// gradient is zero stays where it is.
    static comms::cVec3 SnapVertex(comms::cVec3 p, VolumeObject* volume);
    /// Appends the quads as one object `objectName` (surface `surfaceName`, reused when the
    /// container has one of that exact name), positions transformed by m; a mirroring m reverses
    /// the corner order.
    void ToMesh(comms::cMeshConatainer* mesh, const char* objectName, const char* surfaceName, comms::cMat4 m);

    DynArray<int, 15> Quads;                               // four vertex indices per quad
    DynArray<comms::cVec3, 15> Points;                     // voxel space
    uni_hash<bi_DWORD, tri_DWORD, 3517, 512> QuadVerts;    // lattice point -> (vertex, unused)
};
