/// `VolProc`: the carrying over of a proxy's surface edits onto the full volume that uncaching
/// restores. Before the restore every proxy vertex is recorded before and after the edits; after
/// it, workers move each restored vertex near an edit by a locally fitted blend of the proxy's
/// displacements. All state is static, filled and cleared by `VolumeObject::FromCacheEx`.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "MC/volume/VolumeBitSet.h"
#include "framework/core/UnlimitedBitset.h"
#include "framework/core/cMat4.h"

class VolumeObject;
struct VolumeCell;

/// One corrected cell of a worker.
struct VolProcCell {
    VolumeCell* Cell;
    int x, y, z;
};

class VolProc {
public:
    /// Worker tables hold this many workers; the transfer never starts more.
    static constexpr int kMaxWorkers = 32;
    /// Search radius in proxy voxels.
    static constexpr float kRadius = 2.5f;

    static inline VolumeObject* Obj = nullptr;
    /// Pre-edit and current positions and normals of every recorded proxy vertex (proxy space).
    static inline DynArray<comms::cVec3, 15> pts0, ns0, pts1, ns1;
    /// Points on a cell face: stored once in each cell sharing that face.
    static inline UnlimitedBitset eps;
    /// Point indices by trunc(pre-edit position / 3).
    static inline uni_hash<int, tri_DWORD, 1234579, 1024> hash;
    /// Proxy cells with an edited vertex, and the same grown by one cell all round.
    static inline VolumeBitSet presence2{42589}, presence{42589};
    /// Restored voxel space to proxy voxel space, and back.
    static inline comms::cMat4 T0 = comms::cMat4::Identity, M1 = comms::cMat4::Identity;
    static inline DynArray<VolProcCell, 15> Used[kMaxWorkers];
    static inline int Verts[kMaxWorkers] = {};
    static inline int NumProc = 1;

    /// Worker body: the argument is the worker index 0 .. `NumProc` - 1 as a pointer-sized
    /// integer; the worker corrects the restored cells whose number in hash order is its index
    /// modulo `NumProc`.
    static void ProcessVolumeCorrection(void* workerIndex);
    /// Empties every table.
    static void Clear();
    /// Starts a transfer from the proxy v: empties the tables, records the vertices of every cell
    /// whose vertex and pre-edit lists have the same non-zero length and builds the cell sets;
    /// false when no cell has both lists non-empty.
    static bool Record(VolumeObject& v);
    /// `T0` and `M1` from the proxy's transform and the restored volume's.
    static void SetSpaces(const comms::cMat4& proxy, const comms::cMat4& restored);
    /// Runs the workers over the restored volume (`T0` and `M1` set) and hands the corrected
    /// cells to the normal recompute and the box refresh.
    static void Correct();
};
