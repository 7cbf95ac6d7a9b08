/// `PickedPool`: the surface vertices an edit touches, each once (keyed by the voxel edge it
/// lies on, or by its global id), with the triangles between them; callbacks run over the links
/// in parallel and `Upload` copies the results into every cell that holds the vertex.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "MC/sculpt/SurfaceCallbacks.h"

#include <vector>

class VolumeObject;
struct VolumeCell;
struct VolumeCellAttrib;

class PickedPool {
public:
    /// One vertex of one cell to write back: the cell, the vertex's index in its current
    /// vertices, the link that holds the result, and the cell's vertex count when listed.
    struct UploadRecord {
        VolumeCell* Cell;
        int Index;
        int Link;
        int Count;
    };

    /// `touchedBuckets`: bucket count of the touched-cell set (the volume's own pool: 33,461).
    explicit PickedPool(int touchedBuckets = 33461);
    ~PickedPool() = default;
    PickedPool(const PickedPool&) = delete;
    PickedPool& operator=(const PickedPool&) = delete;

    void SetContext(VolumeObject* volume, VolumeCell* cell, int x, int y, int z);
    /// Adds vertex `index` of the context cell's current vertices (shared vertices once) and
    /// returns its link index; `upload` lists it for `Upload`. -1 when the index is out of range.
    int AddVertex(int index, VLink& link, bool upload);
    /// As `AddVertex`, also keying the vertices that lie on no voxel edge.
    int AddVertex2(int index, VLink& link, bool upload);
    /// The link of vertex `index` of the context cell, or null.
    VLink* GetVertex(int index);
    VLink* GetVertex2(int index);

    /// Run the callback over every link in parallel and set the volume's pending-surface flag.
    void Apply(LinkCallback fn, VolumeObject* volume);
    void Apply(PosNormalCallback fn, VolumeObject* volume);
    void Apply(PosWeightCallback fn, VolumeObject* volume);
    void Apply(PosFreezeCallback fn, VolumeObject* volume);

    /// Appends the triangles of a cell mesh, each corner replaced by links[corner]; triangles
    /// with a corner outside `links` or without a link (-1) are left out.
    void AddCellTriangles(const VolumeCellAttrib& a, const std::vector<int>& links);
    /// Rebuilds the link normals from the pool's triangles.
    void CalcNormals();
    /// Relaxes the links under the sphere towards their neighbours and the brush plane.
    void Smooth(comms::cVec3 centre, float radius, float amount);
    /// Writes the links into the cells' current vertices and marks the touched cells.
    void Upload(VolumeObject* volume);
    /// Empties links, triangles, key map, touched cells and upload list; keeps the context.
    void ClearTemp();

    /// Smooths the selection weights held in the links (the volume's own pool).
    void SmoothSelection(comms::cVec3 centre, float radius, float strength, VolumeObject* volume);
    void SmoothSelectionSymm(comms::cVec3 centre, float radius, float strength, VolumeObject* volume);

    // Context.
    VolumeObject* Volume = nullptr;
    VolumeCell* Cell = nullptr;
    int x = 0, y = 0, z = 0;
    /// Vertex key -> link index.
    uni_hash<unsigned int, Vector3DH, 43261, 2048> KeyMap;
    DynArray<VLink, 15> Links;
    DynArray<int, 15> Triangles;  // three link indices per triangle
    uni_hash<int, tri_DWORD, 33461, 512> TouchedCells;
    DynArray<UploadRecord, 15> UploadList;

private:
    int Add(int index, VLink& link, bool upload, bool offEdge);
    VLink* Get(int index, bool offEdge);
    void RunPass(PosFreezeCallback f3, PosNormalCallback f2, PosWeightCallback fw, LinkCallback f4, VolumeObject* volume);
};

/// The key of vertex `index` of a cell at (cx, cy, cz): false when the vertex gets none (a
/// remap entry of the cell's own, or, unless `offEdge`, a vertex on no voxel edge).
bool PickKey(const VolumeCell* cell, int cx, int cy, int cz, int index, bool offEdge, Vector3DH& key);
