/// The blocks of a texel store: `MapQuad` (16 x 16 texels with their sums), `LayerQuad` (one
/// layer's values in a block), the copy links of padding texels, the per-texel frames
/// `WorldNormalsInQuad`, the lookup cursor `MapQuadRef` and the face texel lists.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cVec3.h"
#include "paint/texels/TexelRecords.h"

class OneLayerInfo;
class PolyMesh;

/// Texels per block side and per block.
constexpr int kQuadSide = 16;
constexpr int kQuadTexels = 256;

/// One layer's values in one block; its raw image (3088 bytes, layer id first) is what the
/// surface undo record stores.
struct LayerQuad {
    int LayerID;
    /// Not owned.
    OneLayerInfo* Layer;
    OneLayerPoint2D Points[kQuadTexels];

    /// Every point has depth 0 (a NaN depth counts as paint), alpha 0 and specular 0.
    bool IsEmpty() const;
};
// The image holds the layer pointer, so its layout is the writing build's own: undo steps are
// written and read back by one process (the undo folder is emptied at start-up).
static_assert(sizeof(LayerQuad) == (sizeof(void*) == 8 ? 3088 : 3080),
              "the undo record stores layer blocks as 3088-byte images (3080 bytes used in 32 bits)");

/// Destination texel <- source texel (texel coordinates, possibly one step outside the texture)
/// and the matrix between their surface frames.
struct PadLink {
    short DstX, DstY, SrcX, SrcY;
    float M[9];
};
static_assert(sizeof(PadLink) == 44, "links are 44-byte records");

/// The frame and world normal of one texel (a zero world normal: not computed); the last two
/// words tell the frame rasteriser which face and stamp filled it, and the top bit of the second
/// is the change mark of normal-map smoothing.
struct WorldNormalsInQuad {
    comms::cVec3 NormalRow, BinormalRow, TangentRow;
    comms::cVec3 WorldNormal;
    unsigned Face;
    unsigned Stamp;

    /// The stamp the frame step changes to make every record be filled again.
    static int SessionID;
    static constexpr unsigned kChangeMark = 0x80000000u;

    /// t.z N + t.x T - t.y B made unit.
    comms::cVec3 T2W(comms::cVec3 t) const;
    /// The tangent-space packing (bytes 0-2 minus 128) turned to a world vector.
    comms::cVec3 DW2V3(unsigned packed) const;
    /// The world vector packed in tangent space with byte 3 = 255: the inverse of `DW2V3`.
    unsigned V32DW(const comms::cVec3& w) const;
};
static_assert(sizeof(WorldNormalsInQuad) == 56, "frame records are 56 bytes");

/// A block of 16 x 16 texels, taken zero-filled from the block pool.
struct MapQuad {
    LayersSumm Summ[kQuadTexels];
    /// 256 zero-filled records of a layer value's size for the per-texel stroke pass; freed by
    /// the surface undo record.
    OneLayerPoint2D* StrokeBuffer;
    /// At most one per layer, sorted by the layers' positions in the mesh's layer order.
    DynArray<LayerQuad*, 15> Layers;
    /// Links kept in the source texel's block and in the destination texel's block.
    DynArray<PadLink, 15> CopyLinks;
    DynArray<PadLink, 15> PadLinks;
    LayerQuad* CurrentBlock;
    LayerQuad* StrokeBackup;
    LayerQuad* TempBackup;
    WorldNormalsInQuad* WorldNrm;
    WorldNormalsInQuad* WorldNrm2;
    DynArray<LayerQuad*, 15> LayerBackups;
    unsigned short* FreezeSnapshot;
    /// 0 clean, 1 content changed, 2 only the freeze changed.
    unsigned char Dirty;
    /// Changed since the last surface undo record.
    unsigned char Changed;

    /// The block of `layer` (pointer identity); created when missing and `create`, else null.
    LayerQuad* GetLayerRef(PolyMesh* mesh, OneLayerInfo* layer, bool create);
    /// The existing block of `layer`, or a new zero one inserted in layer order.
    LayerQuad* AddLayerRef(PolyMesh* mesh, OneLayerInfo* layer);
    /// The same for worker threads: one block per layer even when several add it at once.
    LayerQuad* GetLayerRefMT(PolyMesh* mesh, OneLayerInfo* layer, bool create);
    LayerQuad* AddLayerRefMT(PolyMesh* mesh, OneLayerInfo* layer);
    /// The first block of `Layers` with this id, or null.
    LayerQuad* FindLayer(int layerID) const;
    /// Frees the first empty block of the layer.
    void TryToDeleteLayer(int layerID);
    /// Frees every empty block.
    void Compact();
    /// Copies the layer's block into `LayerBackups` once; false when the block has none.
    bool DropLayerToLBackup(int layerID);
    /// Records that the layer had no block here: an empty backup once, so that restoring it
    /// leaves nothing of the layer in this block.
    void DropAbsentLayerToLBackup(int layerID);
    /// The temporary copy of `CurrentBlock` (zero points without one), made once.
    LayerQuad* GetTempBackup();
    /// Frees the layer blocks, the stroke backup, the freeze snapshot, the frame arrays and the
    /// storage of the lists.
    void Release();
    /// Removes block i of `Layers` and gives it back, clearing `CurrentBlock` when it was that.
    void FreeLayerAt(int i);
};

/// Cursor of the lookups; set `QX` = `QY` = -1, the pointers null and `LayerToFind` before use.
struct MapQuadRef {
    MapQuad* Quad = nullptr;
    LayerQuad* LayerBlock = nullptr;
    int QX = -1, QY = -1;
    int LX = 0, LY = 0;
    int Index = 0;
    int LayerToFind = -1;

    MapQuadRef() = default;
    explicit MapQuadRef(int layer) : LayerToFind(layer) {}
    LayersSumm& Summ() const { return Quad->Summ[Index]; }
};

/// One covered texel of a face.
struct ShortPoint {
    comms::cVec3 Pos;
    comms::cVec3 N;
    short X, Y;
};
static_assert(sizeof(ShortPoint) == 28, "texel list points are seven words");

/// The points of one face that lie in one block.
struct ShortRun {
    int First;
    int Count;
    short BX, BY;
    comms::cVec3 Center;
    float Radius;
};
static_assert(sizeof(ShortRun) == 28, "run records are seven words");

/// The run index of a face's texel list: one heap allocation, the count then the runs.
struct ShortPtIndex {
    int Count;
    ShortRun* Runs() { return reinterpret_cast<ShortRun*>(this + 1); }

    static ShortPtIndex* alloc(int n);
    void Free();
};

/// A face's texel list: one heap allocation, the count, the index (or null), then the points.
struct ShortPtArray {
    int Count;
    ShortPtIndex* Index;
    ShortPoint* Points() { return reinterpret_cast<ShortPoint*>(this + 1); }

    static ShortPtArray* alloc(int n);
    /// Frees the index when present, then the list.
    void Free();
};
static_assert(sizeof(ShortPtArray) % alignof(ShortPoint) == 0, "points follow the header");
