/// The paint mesh as the paint-side undo records see it: views of its face, vertex and corner
/// records, and the hooks through which the paint mesh, its layers, the curve tool, the sculpt
/// pool and the local resolution tool are reached. A view points into the mesh's own records and
/// is filled afresh by every call of the hook that hands it out; a null hook does nothing.
#pragma once

#include "framework/core/UnlimitedBitset.h"
#include "framework/core/cVec3.h"
#include "ui/tools/StrokeStateBlock.h"

#include <string>
#include <vector>

/// One per-layer grid of a face, laid out as the face's own layer entry: w x h cells of 24
/// bytes, the layer id and the layer object.
struct UndoLayerGrid {
    unsigned char* Data = nullptr;
    int LayerId = 0;
    void* Layer = nullptr;
};

/// One texel of a face's texel list (the fields the undo records use).
struct UndoTexel {
    unsigned short x = 0, y = 0;
};

/// A face: pointers into its record and grids.
struct UndoFaceState {
    /// The face record's first byte.
    unsigned char* Mode = nullptr;
    /// 0 nothing frozen, 1 partly, 2 all.
    unsigned char* FreezeState = nullptr;
    /// False: hidden.
    bool* Visible = nullptr;
    unsigned short Width = 0, Height = 0;
    unsigned short RenderTarget = 0;
    /// w x h points of `kPointFloats` floats, or null when the face has no point grid.
    float* Points = nullptr;
    UndoLayerGrid* LayerGrids = nullptr;
    int LayerCount = 0;
    /// Null when the face has no texel list.
    const UndoTexel* Texels = nullptr;
    int TexelCount = 0;
    /// The vertex indices of the face's corners.
    std::vector<int> Corners;
    /// The face's stroke backup slot (the pointer it holds is null when none).
    void** Backup = nullptr;

    static constexpr int kPointFloats = 12;
    /// Index of the freeze value inside a point.
    static constexpr int kFreezeFloat = 7;
};

/// A vertex: its stored position and its touched flag.
struct UndoVertexState {
    comms::cVec3* Pos = nullptr;
    bool* Touched = nullptr;
};

/// One corner record's texture coordinates and their second copy.
struct UndoCornerState {
    float* u = nullptr;
    float* v = nullptr;
    float* u2 = nullptr;
    float* v2 = nullptr;
};

/// A face backup of the per-stroke table as the face records of "MESH" store it.
struct UndoFaceBackup {
    virtual ~UndoFaceBackup() = default;
    /// w x h cells of 24 bytes (the array of record bytes 0-7).
    std::vector<unsigned char> Grid;
    /// Record bytes 8-15.
    unsigned char Head[8] = {};
    /// w x h cells of 12 bytes (record bytes 16-23).
    std::vector<unsigned char> Cells12;
    /// w x h cells of 4 bytes (record bytes 24-31).
    std::vector<unsigned char> Cells4;
    int Layer = 0;
    /// Record bytes 36-131: the backup's remaining members.
    unsigned char Members[96] = {};
    int Face = 0;
    /// Set once the backup went into a record of an accumulated stroke.
    bool Recorded = false;
    unsigned char Flag2 = 0;
};

/// One entry of the per-stroke face-backup table (key face and layer).
struct StrokeBackupEntry {
    int Face = 0;
    int Layer = 0;
    /// Null for a face that was visited without a backup.
    UndoFaceBackup* Backup = nullptr;
};

/// A loaded "MESH" record.
struct FaceBackupItem {
    bool Flag = false;
    /// The stroke state the record carries, copied back once the record is replayed.
    StrokeStateBlock State;
    int Layer = 0;
    std::string LayersText;
    /// Owned by the item until the per-stroke table takes them.
    std::vector<UndoFaceBackup*> Backups;
};

/// One changed layer block of a per-texel storage as "SUPL" stores it.
struct SuplBlockEntry {
    static constexpr int kImageSize = 3088;
    /// Render target index + 1.
    unsigned Target = 0;
    unsigned KeyX = 0, KeyY = 0;
    /// The 16 x 16 layer block image; its first word is the layer id.
    std::vector<unsigned char> Image = std::vector<unsigned char>(kImageSize, 0);
    bool HasWords = false;
    unsigned short Words[256] = {};
    unsigned LayerId() const {
        return Image.size() < 4 ? 0u
                                : unsigned(Image[0]) | (unsigned(Image[1]) << 8) | (unsigned(Image[2]) << 16) |
                                      (unsigned(Image[3]) << 24);
    }
};

/// The scene paint mesh.
struct PaintMeshUndoHooks {
    static inline int (*FaceCount)() = nullptr;
    /// Face `index` (null when out of range).
    static inline UndoFaceState* (*Face)(int index) = nullptr;
    static inline UndoVertexState* (*Vertex)(int index) = nullptr;
    static inline UndoCornerState* (*Corner)(int index) = nullptr;
    /// Gives face `index` a w x h point grid and `layers` layer grids (contents unset, the old
    /// ones freed) and returns its fresh view; null when the face is out of range or the grids
    /// cannot be had.
    static inline UndoFaceState* (*ResizeFace)(int index, int width, int height, int layers) = nullptr;
    /// The corner indices of a face in the face-to-corner table, in table order.
    static inline std::vector<int> (*FaceCorners)(int face) = nullptr;
    /// The 16-bit freeze word of texel (x, y) of a render target's per-texel storage; null when
    /// the target has no storage or the storage has no block for the texel.
    static inline unsigned short* (*TexelFreezeWord)(int target, int x, int y) = nullptr;
    /// Marks the block holding texel (x, y) dirty.
    static inline void (*MarkTexelBlockDirty)(int target, int x, int y) = nullptr;
    /// The texel-use bit set of a render target (null when none; bit y x width + x) and its
    /// width and height.
    static inline UnlimitedBitset* (*TexelUseBits)(int target, int& width, int& height) = nullptr;
    /// The count of texels not taken that goes with those bits (null when the target has none);
    /// whoever sets or clears bits keeps it.
    static inline int* (*FreeTexelCount)(int target) = nullptr;
    /// `PolyMesh::InvalidateFaceGeometry(face, true, true)`.
    static inline void (*InvalidateFaceGeometry)(int face) = nullptr;
    static inline void (*SetAllDirty)() = nullptr;
    static inline void (*UpdateDirtyFaces)(bool all, int layer) = nullptr;
    static inline void (*CalcNormals)() = nullptr;
    /// `ReallocPTexPatches`, then per face `AddDirtyFace` and `CalcFaceAttributesWithLayers`,
    /// then per face `CreateFaceNormals` and `InvalidateFaceGeometry`.
    static inline void (*RefreshFaces)(const std::vector<int>& faces) = nullptr;
    /// `PolyMesh::GetLayer(id)`: the layer object (a missing layer is created).
    static inline void* (*GetLayer)(int id) = nullptr;
    /// The per-stroke face-backup table, in table order (null: none).
    static inline std::vector<StrokeBackupEntry>* (*StrokeBackups)() = nullptr;
    /// `OneBackupItem::Undo` (records the faces' present state as the redo step), `Apply` and
    /// `Erase` of a loaded record; the backups stay in the item.
    static inline void (*ReplayBackupItem)(FaceBackupItem& item) = nullptr;
};

/// The per-texel storages of the scene paint mesh's render targets.
struct TexelStorageUndoHooks {
    /// Some storage has its changed-layer-blocks flag set.
    static inline bool (*Detect)() = nullptr;
    /// The changed layer blocks of every flagged storage, walked as a record needs them: with
    /// `keep` every current-layer backup is handed out and kept, and each block's current data
    /// becomes its new backup; without, only dirty backups are handed out (flags cleared) and
    /// all backups are freed, the blocks compacted and the storages' flags cleared.
    static inline void (*CollectBlocks)(bool keep, std::vector<SuplBlockEntry>& out) = nullptr;
    /// Writes a recorded block back (its present data kept as the layer backup, the storage
    /// flagged, the faces of its UV cell invalidated under displacement display); false when the
    /// target's storage or the block is gone.
    static inline bool (*RestoreBlock)(const SuplBlockEntry& entry) = nullptr;
};

/// The paint layers of the scene paint mesh.
struct PaintLayersUndoHooks {
    static inline int (*CurrentLayer)() = nullptr;
    /// `PolyMesh::StoreLayersInfo`: the layer list as text.
    static inline std::string (*StoreLayersInfo)() = nullptr;
    static inline void (*RestoreLayersInfo)(const char* text) = nullptr;
    static inline void (*InvalidateLayer)(int layer) = nullptr;
    /// The paint mesh's saved layer-list text (null: none kept).
    static inline std::string* (*SavedLayersText)() = nullptr;
};

/// The five parallel per-point arrays of the curve tool.
struct CurvePointArrays {
    std::vector<comms::cVec3> Positions;
    std::vector<comms::cVec3> Second;
    std::vector<unsigned> PickRadius;
    std::vector<unsigned> Second32;
    std::vector<unsigned char> Bytes;
};

/// The curve tool, the sculpt pool, the local resolution tool and the UV tool.
struct ToolUndoHooks {
    /// The curve tool instance when it is the active tool, else null.
    static inline void* (*ActiveCurveTool)() = nullptr;
    /// The curve tool's per-point arrays.
    static inline CurvePointArrays (*GetCurvePoints)(void* tool) = nullptr;
    /// `CurveTool::ClearAllPoints`, the arrays taken over, `CurveTool::CreateSpline`.
    static inline void (*SetCurvePoints)(void* tool, const CurvePointArrays& points) = nullptr;
    /// Empties `SurfaceModificator::Backup`.
    static inline void (*ClearVertexBackup)() = nullptr;
    /// The selection value of a vertex in `SculptTool::scp` (null when none).
    static inline float* (*VertexSelection)(int vertex) = nullptr;
    /// `SculptPool::CreateSelLists`.
    static inline void (*CreateSelLists)() = nullptr;
    /// `LocalResTool::SelFaces` (null: no such tool).
    static inline std::vector<int>* (*SelFaces)() = nullptr;
    /// Sets the refresh flag of `uvtool()`.
    static inline void (*RefreshUVTool)() = nullptr;
};
