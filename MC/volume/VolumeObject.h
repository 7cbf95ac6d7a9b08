/// `VolumeObject`: a sparse voxel volume. Cells of 8^3 voxels live in a hash table keyed by cell
/// coordinates that grows with its cells and come from the volume's pools; this class gives their lookup and
/// creation, the voxel-to-world transform, sampling of the current and the pre-edit state,
/// exact reads and writes of single voxels, cell backups for undo, and the volume's lifecycle.
/// The main thread owns a volume; parallel passes read it without a lock and create cells only
/// through `GetCell` with `lock` set. A uniform, unmarked cell may keep only its table node (see
/// `TagUniformCells`): reads see a shared record, writes get the cell a record of its own.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/_str.h"
#include "ClassEngine/reflection/std_OnePoolType.h"
#include "MC/volume/VolumeCell.h"
#include "framework/core/Rct.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec4.h"

#include <atomic>
#include <cstdint>

class ABOcTree;
class StaticMesh;
class BinStream;
class VoxTreeBranch;
class PickedPool;
class VoxShaderParams;
struct QuadContext;
struct VORenderQueue;
struct MCMeshInCell;
struct TriangulationContext;
struct ClothSimStruct;
struct MergeQueueElement;
namespace comms {
class cMeshConatainer;
template <class T>
class cList;
}

// Shaders and colour estimation
/// One volume's share of a baked colour sample: the sums are weighted by `Weight`.
struct BakedLayerInfo {
    comms::cVec3 Normal;   // world space
    comms::cVec4 Color;
    float Specular;
    float Weight;
    int ID;                // the volume's identifier
};

/// One-cell cache of the exact-sample operations; start it with `Reset` so the first access misses.
/// A read may leave a volume's shared uniform record here; a write takes only `WriteCell`, which
/// writes fill with a record of the cell's own.
struct VOCellCash {
    int x = 100000, y = 100000, z = 100000;
    const VolumeCell* Cell = nullptr;
    VolumeCell* WriteCell = nullptr;
    bool Writing = false;  // `Cell` came from a write and is `WriteCell`

    void Reset() { *this = VOCellCash(); }
};

class VolumeObject : public BaseClass {
public:
    /// Buckets of an empty volume's cell table; the table grows with its cells.
    static constexpr int kCellBuckets = 1021;
    using CellTable = uni_hash<VolumeCell*, tri_DWORD, kCellBuckets, 512>;
    using CellSet = uni_hash<unsigned int, tri_DWORD, 62144, 1024>;
    /// A table element with its low bit set is a uniform cell without a record of its own: its
    /// density in bits 3-18 and its side bits (`VCF_OUTSIDE`, `VCF_INSIDE`) in bits 1-2.
    static bool IsUniformTag(const VolumeCell* element) { return (reinterpret_cast<std::uintptr_t>(element) & 1) != 0; }
    static VolumeCell* UniformTag(unsigned short density, unsigned char sides) {
        return reinterpret_cast<VolumeCell*>(std::uintptr_t(density) << 3 | std::uintptr_t(sides & 3) << 1 | 1);
    }
    static unsigned short TagDensity(const VolumeCell* tag) {
        return static_cast<unsigned short>(reinterpret_cast<std::uintptr_t>(tag) >> 3);
    }
    static unsigned char TagSides(const VolumeCell* tag) {
        return static_cast<unsigned char>((reinterpret_cast<std::uintptr_t>(tag) >> 1) & 3);
    }

    VolumeObject();
    ~VolumeObject() override;
    VolumeObject(const VolumeObject&) = delete;
    VolumeObject& operator=(const VolumeObject&) = delete;

    // Cells and the cell table.

    /// The cell at cell coordinates (x, y, z); with `create` a missing one is made (empty,
    /// flags 5), with `backup` the cell gets its backup, with `lock` all this runs under the
    /// cell lock. Null when the cell is missing (or cannot be had).
    /// The one way to a cell that will be written: every write through a cell pointer (flags,
    /// block, uniform density, attributes, backup, temporary block, stamp) goes to a cell from
    /// here, from `GetCells` or from `ForEachCell`; the other lookups give cells to read.
    /// A uniform cell without a record of its own gets one here first (under the cell lock), so
    /// the cell given is always the cell's own record.
    VolumeCell* GetCell(int x, int y, int z, bool create, bool backup, bool lock);
    /// Lookup to read: no lock, no creation; a cell to write comes from `GetCell`. A uniform cell
    /// without a record reads as the volume's shared record of its density and side bits.
    const VolumeCell* FindCell(int x, int y, int z) const;
    const VolumeCell* FindCell(const tri_DWORD& c) const { return FindCell(c.x, c.y, c.z); }
    /// `FindCell` of keys[0 .. count - 1] into out[0 .. count - 1]. The lookups of a batch
    /// overlap their memory reads (and start the read of each cell found), so they cost much
    /// less than the same lookups one after the other.
    void FindCells(const tri_DWORD* keys, int count, const VolumeCell** out) const;
    /// `GetCell` without creation, backup or lock of keys[0 .. count - 1] into out[0 .. count - 1],
    /// with the overlapped reads of `FindCells`: the batch lookup of cells that will be written.
    void GetCells(const tri_DWORD* keys, int count, VolumeCell** out);
    /// The cell of a table element (`*Cells.elem(n)`) to read: the record, the shared record of
    /// a record-less uniform cell, or null.
    const VolumeCell* ReadSlot(VolumeCell* const* slot) const;
    /// The cell of a table element to write: a record-less uniform cell gets its record first.
    /// Null for an empty element, or when memory is out.
    VolumeCell* WriteSlot(VolumeCell** slot);
    /// Gives up the record of every uniform cell that holds nothing else (no block, attributes,
    /// backup or temporary block, flags only its side bits, a block edge of 9): its table element
    /// then keeps its density and side bits, and the cell keeps its place in the table. Runs on
    /// the main thread while no pass reads or writes the volume, as it frees records that a
    /// pass may hold. Returns the number of records given up.
    int TagUniformCells();
    /// Gives the chunks of blocks, records and attributes that are all free back, and the C
    /// library's free pages back to the system, so that a tidied volume costs what it holds.
    void ReleaseFreeMemory();
    /// Frees the cell and removes every table entry with its key.
    void DeleteCell(int x, int y, int z);
    /// A zeroed cell record owned by this volume; null when memory is out.
    VolumeCell* AllocCell();
    void FreeCell(VolumeCell* cell);
    /// A block of 729 zero densities; null when memory is out.
    unsigned short* AllocVox();
    void FreeVox(unsigned short* block);
    /// A zeroed attribute record; null when memory is out.
    VolumeCellAttrib* AllocAttrib();
    void FreeAttrib(VolumeCellAttrib* attrib);
    /// Calls op(x, y, z) for every entry of the list on TBB workers; returns when all are done.
    /// Two runs must not overlap.
    void Perform_MT_Operation(DynArray<tri_DWORD, 15>& cells, VolumeCell* (VolumeObject::*op)(int, int, int), int);
    void UpdateFilling() {}
    /// Marks the cell for surface extraction (bounds only with `surface`) and records it as changed.
    void MarkDirtyCell(int x, int y, int z, bool surface);

    // Surface extraction (defined by the surface code, which links this library).

    /// Replaces the cell's vertices and indices by a fresh triangulation of its block; the cell,
    /// or null when it does not exist. Runs on many cells at once.
    VolumeCell* AddIndexedCellTriangulation(int x, int y, int z);
    /// Re-triangulates the marked cells and rebuilds the render meshes of their mesh cells;
    /// `noCuda` keeps the device path out of this call.
    void UpdateMesh(bool noCuda);
    /// The render mesh of mesh cell (mx, my, mz), its rectangle in `rect`, `box` widened; null
    /// when its cells hold no triangles.
    StaticMesh* CreateMesh(int mx, int my, int mz, Rct& rect, AABoundBox& box);
    void UpdateMeshRect(int mx, int my, int mz, MCMeshInCell* entry);
    void CreateWholeMesh();
    void CalcCellsAABB();
    /// World box of the centres of the cells holding triangles (min 1e30, max -1e30 without any).
    AABoundBox CalcCellsAABBTransformed();
    /// The triangle count when the volume holds triangles but no voxel data, else 0.
    int DetectPureGeometry();
    int GetPolycount();
    // Whole-surface triangulation, adjacency and the write-back of surface edits (defined by the
    // surface code; the write-back by the picking code, which owns the voxelizer).
    /// Fills `ctx` from empty with the cell meshes of every cell, in the volume's transform.
    void PerformGlobalTriangulation(TriangulationContext* ctx);
    /// Appends the cell mesh of cell (x, y, z), sharing vertices on lattice edges, positions
    /// through m; `out` (may be null) receives the global index of every cell vertex.
    void AddGlobalCellTriangulation2(int x, int y, int z, const VolumeCell* cell, TriangulationContext* ctx,
                                     const comms::cMat4& m, DynArray<int, 15>* out);
    /// Marching cubes on the cell's block into `ctx`, with the face-plane bits.
    void AddGlobalCellTriangulation3(int x, int y, int z, const VolumeCell* cell, TriangulationContext* ctx,
                                     const comms::cMat4& m);
    /// As `AddGlobalCellTriangulation3` without the face-plane bits.
    void AddGlobalCellTriangulation(int x, int y, int z, const VolumeCell* cell, TriangulationContext* ctx,
                                    const comms::cMat4& m);
    /// Gives every cell its adjacency record (global vertex indices, triangle neighbours across
    /// cells) unless one is built already (`IndexedTop` not 0).
    void CreateIndexedStructure();
    /// Writes the moved surface-mode vertices back into the densities; `all` treats every cell
    /// with pre-edit vertices as moved. A cached volume is left alone.
    void ApplyMeshChange(bool all);
    /// Once per frame: takes a finished background meshing job over, or discards it when the
    /// surface changed again meanwhile.
    void ProcessMeshChange();
    /// Appends one quad object per visible volume to `mesh`: the faces between inside and outside
    /// voxels, welded, relaxed and snapped onto the surface, in the paint mesh's units.
    void ExportGlobalQuads(comms::cMeshConatainer* mesh);
    /// Adds the quads of the faces of cell (a, b, c) toward its +x, +y and +z neighbours (through
    /// the block's overlap layer); nothing for a cell without both side bits or without a block.
    void AddGlobalCellQuads(int a, int b, int c, const VolumeCell* cell, QuadContext* ctx);
    /// Starts writing the moved surface-mode vertices back on a worker thread, on a copy of the
    /// cells concerned (simplified in the tool's rapid mode); nothing while a job runs.
    void ApplyMeshChangeOnTheFly();
    // Surface export and cavity filling (defined by the surface code; `CloseInnerHoles` by the
    // picking code, which owns the voxelizer).
    /// Appends the welded surface of this volume (`onlyThis`) or of every visible copy, through
    /// each one's matrix and then m, one object per layer; `decimate` reduces it first (by the
    /// fraction `percent`, or asking when it is 0). False when there is nothing to export.
    bool ToRawMesh(bool flag, bool onlyThis, comms::cMeshConatainer* mesh, comms::cMat4 m, bool decimate, float percent);
    /// Binary STL of this volume (`onlyThis`, in its own transform) or of every volume of the
    /// current list, through m. Always true; write failures are the stream's to report.
    bool ToSTL(bool onlyThis, BinStream& out, comms::cMat4 m);
    /// The selection split off (`SplitInTwo` without a layer, erasing it here with `eraseOld`),
    /// meshed and extracted in this volume's transform; with `centreOut` centred on its box
    /// centre, which is written there (null then when nothing was extracted). Null when no
    /// visible layer shows this volume. This volume stays current.
    comms::cMeshConatainer* CreateClone(comms::cVec3* centreOut, bool eraseOld);
    /// Appends a surface of about `targetTriangles` triangles, re-voxelized at a coarser scale
    /// in a temporary volume. Always true.
    bool ToReducedRawMesh(bool flag, int targetTriangles, bool, comms::cMeshConatainer* mesh, comms::cMat4);
    /// Fills every closed cavity inside the material (the skins enclosing negative volume).
    void CloseInnerHoles();
    /// 0 while no adjacency structure is built, else the highest global vertex index.
    int IndexedTop = 0;
    int CellBounds[6] = {0, 0, 0, 0, 0, 0};  // lowest x, y, z, highest x, y, z of cells with triangles
    static inline bool WholeDirty = false;   // repaint everything
    static inline bool Incremental = false;  // this frame repaints only DirtRect
    /// Render target and depth target of the incremental redraw's back buffer, -1 when none.
    static inline int BackBufferTextureID = -1, BackBufferDepthID = -1;
    /// Colour of the scene light (components 0 to 1), shared by every shader that lights.
    static inline comms::cVec4 LightColor = comms::cVec4(1, 1, 1, 1);

    // Drawing (defined by the render room, which links this library).

    /// Draws every visible layer of the tree for one frame (depth pre-pass, shadow map, each
    /// layer with its own shader, the room's overlays); `withPaintMesh` also draws the paint
    /// mesh, `withRetopoMesh` the retopology mesh afterwards. This volume receives the world box
    /// of what was drawn.
    void Render(bool withPaintMesh, bool withRetopoMesh);
    /// The voxel tool's pick plane at the scene pick point, when the mode draws on it and Shift is
    /// up; with `onlyDirtyRect` only the dirty rectangle grows.
    void DrawPickPlane(bool onlyDirtyRect);
    /// World box of the chunk centres drawn by the last `Render` on this volume, widened by half a
    /// chunk; all zero after a frame that drew nothing.
    AABoundBox RenderBox{comms::cVec3::Zero, comms::cVec3::Zero};

    // Transform.

    void SetTransform(const comms::cMat4& m);
    void TransformPt(comms::cVec3& p) const { p.TransformCoordinate(Transform); }
    void TransformPtInv(comms::cVec3& p) const { p.TransformCoordinate(InvTransform); }
    void TransformVec(comms::cVec3& v) const { v.TransformNormal(Transform); }
    void TransformVecInv(comms::cVec3& v) const { v.TransformNormal(InvTransform); }
    void TransformNrm(comms::cVec3& n) const;
    void TransformNrmInv(comms::cVec3& n) const;
    void TransformScalar(float& s) const { s *= Scale; }
    void TransformScalarInv(float& s) const { s /= Scale; }
    /// The pen's tangent, normal and binormal mapped into voxel space.
    void GetVoTNB(comms::cVec3& t, comms::cVec3& n, comms::cVec3& b, bool flag);

    // Sampling (voxel space, densities 0..65535 as floats).

    float GetInterpValue(comms::cVec3 p, bool preEdit);
    float GetCInterpValue(comms::cVec3 p, bool preEdit, VOCellCash* cache);
    /// Normalised pre-edit gradient (towards the solid) with unit steps; zero in constant regions.
    comms::cVec3 GetInterpNormal(comms::cVec3 p, bool flag = false);
    comms::cVec3 GetInterpPreciseNormal(comms::cVec3 p, float step);
    /// Linear density along the grid edge through p; 0 off the edges.
    float GetInterpEdgeValue(comms::cVec3 p, VOCellCash* cache);
    /// The cell that edge sampling reads at cell coordinates (x, y, z): this volume's, else the
    /// fallback's; null when neither has one.
    const VolumeCell* FindEdgeCell(int x, int y, int z) const {
        const VolumeCell* own = FindCell(x, y, z);
        return own == nullptr && Fallback != nullptr ? Fallback->FindCell(x, y, z) : own;
    }
    comms::cVec3 GetInterpEdgeNormal(comms::cVec3 p, bool flag = false);
    /// The largest density of all visible volumes at world point w (0 without any).
    float GetInterpValueThrough(comms::cVec3 w, bool preEdit);
    float GetInterpValueSmThrough(comms::cVec3 w);
    comms::cVec3 GetInterpNormalThrough(comms::cVec3 w, float unused = 0);
    comms::cVec3 GetInterpNormalSmThrough(comms::cVec3 w, float step);

    // Ray scans and octree picks (defined by the picking code, which links this library).

    /// Walks the cell grid from p (voxel space) along dir through the pre-edit densities; on a
    /// hit p is the surface point. A start outside the cell box is first moved to the box entry
    /// (false when that is farther than maxDist). False for a zero or non-finite direction.
    bool ScanRay(comms::cVec3& p, comms::cVec3 dir, float maxDist);
    /// Fixed-step marches from the world point p through the largest density of all visible
    /// volumes to the first change of side; p is the crossing on success, unchanged otherwise.
    bool ScanCellsGrad(comms::cVec3& p, comms::cVec3 dir, float maxDist);
    bool ScanCellsGradSm(comms::cVec3& p, comms::cVec3 dir, float maxDist);
    /// Marches along the smoothed gradient towards the surface, or as `ScanCellsGrad` when dir
    /// points into the solid.
    bool ScanCells(comms::cVec3& p, comms::cVec3 dir, float maxDist);
    /// The nearest surface hit over all visible volumes (world space) through their octrees;
    /// with `pointOnly` false also the pen frame. `hitVolume` may be null.
    static bool OcScanRayAll(comms::cVec3& p, comms::cVec3 dir, float, bool pointOnly, float maxDist,
                             VolumeObject** hitVolume, bool twoSided);
    /// The nearest hit in this volume (p and dir in voxel space); p is the world hit when the
    /// pen frame is computed, the voxel-space best point otherwise ((0, 0, 0) after a miss).
    bool OcScanRay(comms::cVec3& p, comms::cVec3 dir, float, bool pointOnly);
    /// The nearest front-facing hit within maxDist with its interpolated normal (voxel space).
    bool ScanCellsPoly(comms::cVec3& p, comms::cVec3& normal, comms::cVec3 dir, float maxDist);
    /// The mouse pick: p holds the window position (x, y) and receives the picked world point.
    /// True only when the voxel tool takes the pick from its support surface; a voxel hit alone
    /// is reported through p and the paint mesh's pick state.
    static bool Pick(comms::cVec3& p);
    /// Plane offsets written by the picks: deepest, shallowest and mean depth of the pen's
    /// footprint and the hit plane, each as d of the world plane n . x + d = 0.
    float PlaneOffsets[4] = {0, 0, 0, 0};

    /// Density of voxel (x, y, z): 0 without a cell. `cache` may be null.
    unsigned short GetPreciseValue(int x, int y, int z, VOCellCash* cache, bool preEdit = false);
    /// Writable sample of voxel (x, y, z), creating and filling its cell; overlap copies are not
    /// kept. Without memory for the cell it refers to a scratch value.
    unsigned short& GetPreciseValueRef(int x, int y, int z, VOCellCash* cache);
    /// Writes v into voxel (x, y, z) and every overlap copy of it, backing the cells up.
    void SetPreciseValue(int x, int y, int z, unsigned short v, VOCellCash* cache);

    // Backups.

    VolumeCell* CreateBackup(int x, int y, int z);
    /// The pre-edit state of the cell: its backup, else the cell, else null.
    const VolumeCell* GetBackup(int x, int y, int z) const;
    const VolumeCell* GetBackup(const tri_DWORD& c) const { return GetBackup(c.x, c.y, c.z); }
    /// Makes the cell its own backup and puts an empty cell in its place; returns the backup.
    VolumeCell* MoveToBackup(int x, int y, int z);
    void RestoreFromBackup();

    // Lifecycle.

    void Clear();
    void SetEmplty();
    void DelUnused();
    void PrintMemUsageReport();

    /// Number of cells in the table.
    int GetCellCount() const { return Cells.Blocks.NValues * 512 - Cells.FreeNodes.NValues; }

    unsigned int ID;
    _str Name;
    _str CacheFileName;
    DynArray<tri_DWORD, 15> ChangedList;   // cells backed up since the last undo record
    std_OnePoolType VoxPool, CellPool, AttrPool;
    ABOcTree* OcTree = nullptr;            // dirty-cell octree, kept by the picking code
    PickedPool* PickPool = nullptr;        // surface pick pool, kept by the sculpt code
    int MinX = 10000, MinY = 10000, MinZ = 10000;  // bounds of every cell created
    int MaxX = -10000, MaxY = -10000, MaxZ = -10000;
    comms::cMat4 Transform = comms::cMat4::Identity;
    comms::cMat4 InvTransform = comms::cMat4::Identity;
    float Scale = 1;
    VolumeObject* Fallback = nullptr;      // edge sampling source during simplified meshing
    VolumeObject* Companion = nullptr;     // holds the voxels hidden from this volume
    VolumeObject* Estimate = nullptr;      // colour-estimation stand-in in surface mode
    unsigned int Color = 0;
    VoxShaderParams* ShaderParams = nullptr;  // kept by the render room
    int MeshCellSide = 6;
    int CellSize = 8, CellShift = 3;
    int BackupCount = 0;
    bool OcTreeRebuild = false;
    bool SurfMode = false;
    CellSet DirtyCells, DirtyMeshCells, ChangedCells;
    uni_hash<MCMeshInCell*, tri_DWORD, 3517, 512> MeshCells;
    CellTable Cells;
    /// Position of the cell table's bucket count in its sequence of sizes.
    int CellTableStep = 0;
    /// Odd while the cell table moves its nodes to a larger bucket array; counts the moves.
    unsigned int CellTableMoves = 0;

    static inline std::atomic<bool> AllowProgress{false};
    static inline std::atomic<bool> AllowBB{true};
    /// Screen area that incremental redraw repaints.
    static inline Rct DirtRect{0, 0, 0, 0};

    /// Entries of the list of changed cells beyond this count are not listed (only counted).
    static constexpr int kChangedListLimit = 18192;

    // Layer tree and scene file.

    bool Visible = true;                   // hiding edits clear it, layer edits set it again
    bool InCache = false;                  // the cells are parked in the cache file
    int NextLinkNumber = 0;                // one more than the largest mesh-in-cell link number
    bool PendingSurfChanges = false;       // surface-mode edits wait to be applied to the voxels
    comms::cVec3 LastPickPoint = comms::cVec3::Zero;  // world pick point of the last stroke frame
    int FillSign = 0;                      // side of the surface fill plane, read by the fill

    /// Advanced (with wrap-around) whenever what is drawn changes.
    static inline unsigned short RenderStamp = 0;
    /// Cleared by every volume undo record and by `Volume_Undo::NoDrop`.
    static inline bool IgnoreDropUndo = false;

    /// Makes b's volume current, handing the master role to b when it is an instance.
    static void SetCur(VoxTreeBranch* b);
    /// Writes one volume record (version 5) of `list` (of the current volume list when null)
    /// followed by the layer tree.
    void Store(BinStream& stream, DynArray<VolumeObject*, 15>* list, bool withMeshes);
    /// Reads a volume record into the current volume list and the layer tree. With
    /// `intoExisting` each entry goes into the volume with `cacheName`, else with its identifier,
    /// else `self` or the first volume of its name (a new layer without a match), and a layer tree
    /// that follows is left unread. A damaged record is reported with `source` and changes
    /// nothing; false then.
    static bool Restore(BinStream& stream, const char* source, bool intoExisting = false, const char* cacheName = nullptr,
                        VolumeObject* self = nullptr);
    /// Builds the volume's colour estimator (render room); nothing while the render room is absent.
    void CreateEstimateStructures();
    /// Releases the colour estimator of every volume of a visible layer.
    static void ClearAllEstimateStructures();

    // Shaders and colour estimation

    unsigned int EstimatedColor = 0;  // packed colour of the last `EstimateObjectColor`
    int EstimatedSpecular = 0;        // 0..128, from the shader parameter "SpecularPower"
    /// `EstimateObjectColor` of every volume of a visible layer, then the visibility refinement.
    static void EstimateAllObjectsColor();
    /// The estimated colour and specular, the estimator and, in surface mode, the voxel proxy
    /// (`Estimate`) that the colour queries read densities from.
    void EstimateObjectColor();
    /// Releases the estimator and the proxy; a volume without them is unchanged.
    void ClearEstimateStructures();
    /// Cavity measure 0..1 at a voxel-space point: 0.5 on a flat surface, below in hollows.
    float GetCavity(comms::cVec3 p, float r);
    /// Colour (components 0..255) at voxel-space point p; writes the specular value and, in the
    /// normal-map modes, the perturbed normal. Both outputs may be null, except that a surface-mode
    /// volume reads the surface normal from `normal`.
    comms::cVec4 GetObjectColor(comms::cVec3 p, int* specular, comms::cVec3* normal);
    /// Packed colour at world point p blended over all visible volumes; 0xFF000000 outside all of
    /// them, leaving `specular` and `normal` untouched then.
    static unsigned int GetInterpColorThrough(comms::cVec3 p, int* specular, comms::cVec3* normal);
    /// Like `GetInterpColorThrough`, appending each contributing volume's share to `list`;
    /// `normal` (given) is the surface normal in, the weighted mean normal out.
    static void GetInterpColorThroughLayered(comms::cVec3 p, DynArray<BakedLayerInfo, 15>& list, comms::cVec3& normal);
    /// Mirrors the whole volume about its voxel-space origin on the chosen axes (cell keys by
    /// complement, block samples by E - 1 - i) and records the flip.
    void Flip(bool x, bool y, bool z);

    // The disk cache of idle layers.

    /// Writes the volume (and its hidden-space volume) to a new cache file, then empties it or
    /// reduces it to a proxy by `AppOptionsFrameState::CachingMethod` and deletes the undo
    /// history. Nothing when cached already; a file that cannot be written completely leaves
    /// the volume and the history as they were and is reported. False then.
    bool ToCache();
    /// Restores a cached volume from its cache file and deletes the file and the undo history.
    /// Nothing when resident. A missing, refused or damaged file is reported by name and changes
    /// nothing (the volume stays cached, the file stays); false then.
    bool FromCache();
    /// `FromCache`, carrying the surface edits of a proxy in surface mode over onto the restored
    /// surface.
    bool FromCacheEx();

    // Whole-volume copies and mirrors.

    /// Copies the half holding `LastPenPoint` onto the other half, mirrored about the pen's
    /// symmetry centre on every axis of its mask; nothing while the mask is 0. Backs cells up.
    void Symmetry();
    /// Copies every cell into `dest` (an empty volume) with transform, shader parameters and
    /// surface mode; `backup` backs up the destination cells.
    void CopyTo(VolumeObject* dest, bool backup);
    /// As `CopyTo`, mirrored on every axis of the pen's symmetry mask; nothing while it is 0.
    void CopyWithSymmetryTo(VolumeObject* dest, bool backup);

    /// Moves (`eraseOld`) or copies the voxels inside the current rectangle selection into a
    /// second volume: the volume of a new space-copy layer with `newLayer`, else a detached
    /// volume with this transform that the caller owns. Null when no listed layer shows this
    /// volume.
    VolumeObject* SplitInTwo(bool newLayer, bool eraseOld);

    // Merging through the extracted surface (the voxelizer is reached through WholeVolumeHooks).

    /// Voxelizes this volume's surface into `target` with the voxelizer operation.
    void MergeToOtherVO(VolumeObject* target, int operation);
    /// Re-voxelizes this volume's own surface moved by m; `clearNoUndo` empties it without undo.
    void MergeToThisVO(const comms::cMat4& m, bool clearNoUndo, bool unused);
    /// Voxelizes the surfaces of all queued volumes into this volume.
    void MergeVOSset(DynArray<VORenderQueue, 15>& queue, bool clearFirst, bool clearNoUndo);
    /// Gives the volume a uniform scale (the smallest axis scale), keeping its world shape.
    void MakeUniform();
    /// Re-voxelizes the surface into `target` at a scale for about `polycount` triangles;
    /// returns that scale, 1 (and nothing done) without surface.
    float MergeWithGivenPolycount(int polycount, VolumeObject* target, bool undo);
    /// Voxelizes a shell from `inward` inside to `outward` outside the surface into `target`.
    void MergeHullToOtherVO(VolumeObject* target, float outward, float inward, bool unused);
    /// Backs up every cell, frees its block, makes it empty and marks it dirty.
    void ClearWithUndo();

    // Merging polygon models (defined by the model-merge code, which links the voxelizer). The
    // container's positions (and object transforms) are as before when each returns; a null
    // container merges nothing. Modes: 0 add, 1 subtract, 2 intersect, 3 add twice.

    /// Positions in this volume's voxel space. `object` -1 merges the whole model: with objects,
    /// `negatives` 0 ignores the objects named "_negative", 1 subtracts them first, 2 applies
    /// every object in order; `separate` puts each object into a child layer named after it.
    void MergeModel(comms::cMeshConatainer* mesh, int mode, bool pass, bool invert, bool separate, int negatives,
                    int object);
    /// Positions in another space: taken through the inverse transform, then m.
    void MergeModel(comms::cMeshConatainer* mesh, const comms::cMat4& m, bool subtract, bool pass, bool separate,
                    int negatives, int object);
    /// Once per symmetry copy, placed by m, the inverse transform and the copy's mirror.
    void MergeModelSymm(comms::cMeshConatainer* mesh, const comms::cMat4& m, int mode, bool pass, bool separate,
                        int negatives, int object);
    /// Every listed model with every symmetry copy in one merge (run even for an empty list).
    void MergeModelsSymm(comms::cList<MergeQueueElement>& list, int mode, bool, bool, int, int);
    /// A band from `inner` inside to `outer` outside the model's surface, placed by m.
    void MergeModelShell(comms::cMeshConatainer* mesh, const comms::cMat4& m, int mode, float inner, float outer,
                         bool separate, int negatives, int object);
    void MergeModelShellSymm(comms::cMeshConatainer* mesh, const comms::cMat4& m, bool subtract, float inner,
                             float outer, bool separate, int negatives, int object);
    /// Stores the model as surface meshes without voxels: `object` -1 spreads the objects over
    /// this volume and new child layers, an object index replaces the volume's content.
    void MergeRegularMesh(comms::cMeshConatainer* mesh, const comms::cMat4& m, int object);
    /// Set while merges store models as surface meshes instead of voxelizing them.
    static inline bool NoVoxMerge = false;

    // Doubling the resolution and moving material.

    /// Doubles the voxel resolution in place (eight interpolated cells per cell), scales the
    /// volume's layers by one half and records one volume undo step.
    void GrowDencity();
    /// Fills the eight children of cell (x, y, z) from its backup block; null when it had none.
    VolumeCell* GrowDensityInCell2(int x, int y, int z);
    /// The same by midpoint interpolation (the doubling itself runs the weighted form).
    VolumeCell* GrowDensityInCell(int x, int y, int z);
    /// Per-cell step of the capsule material transfer between `votr_Src` and `votr_Dst`.
    VolumeCell* TransferCells(int x, int y, int z);

    // Sculpt engine (defined by the sculpt code, which links this library).

    /// Writes a shape into the densities: the cells it reaches from the cell of `box` are
    /// backed up, combined with the shape in parallel (subtract 0 union, 1 subtract, 2 intersect;
    /// `add` the additive variant) and marked dirty. With `checkOld` cells the shape does not
    /// raise are left alone; with `useTemp` the shape reads the densities from before the call.
    void CreateFuncShape(float (*fn)(comms::cVec3), comms::cVec3 pos, const AABoundBox& box, int subtract, bool add,
                         bool checkOld, bool useTemp);
    /// As above, searching from every cell of `cells`.
    void CreateFuncShape(float (*fn)(comms::cVec3), comms::cList<tri_DWORD>& cells, int subtract, bool add,
                         bool checkOld, bool useTemp);
    /// Blends a weighted shape into the cells of `box`; refuses a box of 100 cells or more on an axis.
    void CreateFuncShapeWeighted(comms::cVec2 (*fn)(comms::cVec3), comms::cVec3 pos, const AABoundBox& box,
                                 bool subtract, bool add);
    VolumeCell* CreateFuncShapeInCell(int x, int y, int z);
    VolumeCell* CreateFuncShapeInCellUsingTemp(int x, int y, int z);
    VolumeCell* CreateFuncShapeInCellW(int x, int y, int z);
    /// The device twins of the box-form shape edit (type 0 the shape itself; 1 extrusion, 2 pinch,
    /// 3 shift along the segment globals) and of the smoothing dab, built only into the device
    /// program. False when the device could not do the whole edit: then nothing was written and
    /// the caller takes its processor path.
    bool CreateFuncShapeCUDA(float (*fn)(comms::cVec3), comms::cVec3 pos, const AABoundBox& box, int subtract, bool add,
                             bool checkOld, bool useTemp, int type);
    bool PerformSmoothingCUDA(comms::cVec3 pos, float radius, float extra, int mode);
    /// One smoothing dab (mode 0 plain, +1 raise only, -1 lower only), and one per symmetry copy.
    void PerformSmoothing(comms::cVec3 center, float radius, float bias, int mode);
    void PerformSmoothingSymm(comms::cVec3 center, float radius, float bias, int mode);
    /// One pinch dab drawing the field towards P1 and shifting it by `move`, and one per copy.
    void PerformPinchVox(comms::cVec3 p1, float r1, comms::cVec3 n1, comms::cVec3 p2, float r2, comms::cVec3 n2,
                         float amount, comms::cVec3 move);
    void PerformPinchVoxSymm(comms::cVec3 p1, float r1, comms::cVec3 n1, comms::cVec3 p2, float r2, comms::cVec3 n2,
                             float amount, comms::cVec3 move);
    /// Smooths the whole volume `passes` times; nothing changes for 0 passes or fewer.
    void TotalSmooth(int passes);
    /// Hollows the volume, keeping a shell about `thickness` voxels thick.
    void MakeHull(int thickness);
    VolumeCell* MakeSmoothingInCell(int x, int y, int z);
    VolumeCell* MakeSmoothingInCell2(int x, int y, int z);
    VolumeCell* MakePinchInCell(int x, int y, int z);
    VolumeCell* CutHullInCell(int x, int y, int z);

    // Stroke edits (defined by the sculpt code). Points, normals and radii in voxel space; each
    // `...Symm` form runs the edit once plainly and once per mirror copy of the pen's symmetry.

    /// Pushes (or with `subtract` pulls) the surface along the segment p1..p2.
    void GrowSurface(comms::cVec3 p1, comms::cVec3 ns, float a1, comms::cVec3 p2, comms::cVec3 ne, float a2, float r1,
                     float r2, bool subtract, bool usePen, bool useTemp);
    void GrowSurfaceSymm(comms::cVec3 p1, comms::cVec3 ns, float a1, comms::cVec3 p2, comms::cVec3 ne, float a2,
                         float r1, float r2, bool subtract, bool usePen, bool useTemp);
    /// Draws (or carves) the pen footprint along the segment; `extra` is read by the double-sided form.
    void CreateSegment(comms::cVec3 p1, comms::cVec3 ns, float a1, comms::cVec3 p2, comms::cVec3 ne, float a2, float r1,
                       float r2, float extra, bool subtract);
    void CreateSegmentSymm(comms::cVec3 p1, comms::cVec3 ns, float a1, comms::cVec3 p2, comms::cVec3 ne, float a2,
                           float r1, float r2, float extra, bool subtract, bool doubleSided, bool planeLimit);
    /// A capsule with radii r1 and r2 (subtract 0 union, 1 subtract, 2 intersect).
    void CreateSphereSegment(comms::cVec3 p1, comms::cVec3 p2, float r1, float r2, int subtract, bool add);
    void CreateSphereSegmentSymm(comms::cVec3 p1, comms::cVec3 p2, float r1, float r2, int subtract, bool add);
    /// Copies the other visible volumes into this one inside a capsule (`vo_Sub` removes instead).
    void CopySphereSegment(comms::cVec3 p1, comms::cVec3 p2, float r1, float r2);
    void CopySphereSegmentSymm(comms::cVec3 p1, comms::cVec3 p2, float r1, float r2, bool subtract);
    /// Cuts the material behind the plane through centre inside the sphere; the last value is unused.
    void ApplyPlane(comms::cVec3 centre, comms::cVec3 normal, float radius, float unused);
    void ApplyPlaneSymm(comms::cVec3 centre, comms::cVec3 normal, float radius, float unused);
    /// Extrudes the pen's screen selection as a slab from the background surface; m is the copy's matrix.
    void ApplyFilledRect(comms::cVec3 p, comms::cVec3 n, const comms::cMat4& m);
    void ApplyFilledRectSymm(comms::cVec3 p, comms::cVec3 n);
    /// A ball (union, or subtract).
    void CreateSphere(comms::cVec3 centre, float radius, bool subtract, bool add);
    /// Whether a dab of this radius (voxels) goes to the device in the current tool mode.
    bool CheckIfUseCUDA(float radius);

    // Surface mode (defined by the sculpt code): edits that move the extracted vertices instead
    // of the densities; positions and radii in voxel space. `...Symm` forms run once per copy.

    /// Fills the volume's pick pool with the vertices near the sphere; returns the normalised
    /// sum of the picked normals facing the last pen normal (zero when none).
    comms::cVec3 CreatePickPool(comms::cVec3 centre, float radius);
    void ApplySurfChange(void (*fn)(const comms::cVec3&, comms::cVec3&, unsigned short), comms::cVec3 centre,
                         const AABoundBox& box, void (*pre)(const comms::cVec3&, comms::cVec3&, comms::cVec3&),
                         float smooth);
    void ApplySurfChange(void (*fn)(struct VLink&, unsigned short), comms::cVec3 centre, const AABoundBox& box,
                         void (*pre)(struct VLink&, unsigned short), float smooth);
    void ApplyToPickPool(comms::cVec3 centre, float radius, void (*fn)(struct VLink&, unsigned short));
    void ApplyToPickPool(comms::cVec3 centre, float radius, void (*fn)(MCVertex*, MCVertex*, MCVertex*));
    void ApplyToPickPool(comms::cVec3 centre, float radius, void (*fn)(const comms::cVec3&, comms::cVec3&, unsigned short));
    void ApplyToPickPoolTM(void (*fn)(struct VLink&, unsigned short));
    void SetSurfClay(comms::cVec3 centre, float radius, float displacement);
    void SetSurfPlane2(comms::cVec3 centre, float radius, comms::cVec3 normal, float degree);
    void SetSurfPlaneSymm(comms::cVec3 centre, float radius, float displacement, comms::cVec3 direction, float smoothing);
    void ShrinkSurface(comms::cVec3 centre, float radius, comms::cVec3, float, float);
    void ShrinkSurfaceSymm(comms::cVec3 p1, float r1, comms::cVec3 p2, float r2, float);
    void ApplySurfaceDistortion(comms::cVec3 centre, float radius, float, int method);
    void ApplySurfaceDistortionSymm(comms::cVec3 centre, float radius, float, int method);
    void MoveSurfaceSymm(comms::cVec3 centre, float radius, comms::cVec3 move, bool additive);
    void MarkFreezeInSurfMode(comms::cVec3 centre, float radius, bool unfreeze, float degree, bool add);
    void MarkFreezeInSurfModeSymm(comms::cVec3 centre, float radius, bool unfreeze, float degree, bool add);
    void SmoothFreezeInSurfMode(comms::cVec3 centre, float radius, float strength);
    void SmoothFreezeInSurfModeSymm(comms::cVec3 centre, float radius, float strength);
    /// Clears every freeze of the volume; cells without frozen vertices are left alone.
    void UnfreezeSurf();
    void InvertSurfFreeze();

    // Surface selections (defined by the picking code's selection library): soft masks of the
    // extracted surface held in a pick pool, shown by lengthening the selected vertices' normals.
    // Each returns the selection centre in voxel space and fills the pivot frame.

    /// Floods from the seed cell over connected surface, weighing each vertex by `mode` (0 ramp,
    /// 1 band, 2 ball around p1, 3 pen footprint along p1..p2, 4 all) and combining it with the
    /// pool's value by `subMode` (0 add, 1 remove, 2 raise, 3 lower). Voxel space.
    comms::cVec3 CreateSegSelection(comms::cVec3 p1, comms::cVec3 p2, comms::cVec3 n, PickedPool& pool,
                                    comms::cMat4& frame, int mode, int subMode);
    /// Weighs every vertex by the screen selection shape (subMode 0 add, 1 remove, 2 intersect);
    /// `dir` and `mode` are not read. With `setFreeze` the values become freeze weights.
    comms::cVec3 CreateRectSelection(comms::cVec3 dir, PickedPool& pool, comms::cMat4& frame, int mode, int subMode,
                                     bool setFreeze);
    /// The same once plainly and once per mirror copy; points and directions in world space.
    comms::cVec3 CreateSegSelectionSymm(comms::cVec3 p1, comms::cVec3 p2, comms::cVec3 n, PickedPool& pool,
                                        comms::cMat4& frame, int mode, int subMode);
    comms::cVec3 CreateRectSelectionSymm(comms::cVec3 dir, PickedPool& pool, comms::cMat4& frame, int mode,
                                         int subMode, bool setFreeze);
    /// Gives the pool's cells unit normals again, marks them dirty (surface only unless `flag`)
    /// and empties the pool's temporary part.
    void ClearSegSelection(PickedPool& pool, bool flag);
    /// Set by the voxel tool while its hide mode is active: the rectangle selection then takes
    /// cells only with the inverted action.
    bool HideMode = false;

    /// Shape edits collapse their search box to its centre while set; true between operations.
    bool SimplePen = true;
    /// Margin in voxels that the weighted shape edit adds around its box.
    int BorderWidth = 4;

    // Whole-volume operations (defined by the sculpt code): hiding, moving density to and from
    // the hidden-space volume, extrusion, sketch, bas-relief, overlap refresh, rectangle cuts,
    // volume commands and cloth. Points are in voxel space unless said otherwise.

    /// Sets (`hide`) or clears the hidden bit of the existing cells near the centre; creates none.
    void HideInRadius(comms::cVec3 centre, float radius, bool hide);
    void HideInRadiusSymm(comms::cVec3 centre, float radius, bool hide);
    /// Moves the density inside the screen selection into (`hide`) or out of the hidden volume.
    void HideVoxRect(bool hide);
    /// Moves the density inside the capsule into (`toHidden`) or out of the hidden volume, once
    /// per symmetry copy.
    void TransferSphereSegmentSymm(bool toHidden, comms::cVec3 start, comms::cVec3 end, float r1, float r2);
    /// Moves the density inside the capsule from this volume into `dst`.
    void TransferSphereSegment(VolumeObject* dst, comms::cVec3 start, comms::cVec3 end, float r1, float r2);
    /// Adds all hidden density back with one undo step; nothing without a hidden volume.
    void UnhideAllVoxels();
    /// Voxelizes the surface moved by `distance` against its normals: mode 0 keeps the larger
    /// density, 1 subtracts the offset solid; `clear` empties the volume first.
    void ExtrudeVO(float distance, int mode, bool clear);
    /// Moves the surface vertices inside the screen selection by `amount` (direction in world
    /// space), once per symmetry copy.
    void ExtrudeSurfInRectSymm(comms::cVec3 dir, float amount);
    /// One copy of it; the direction comes from `mode` (0 average normal, 1 view, 2-4 -X, -Y, -Z,
    /// 5 each normal, 6 each stroke-start normal; other values move nothing).
    void ExtrudeSurfInRect(comms::cVec3 dir, float amount, int mode);
    /// Adds the intersection of the silhouettes of the visible reference images; nothing without one.
    void CreateSketch(int passes, float softness);
    VolumeCell* ApplySketchToCell(int x, int y, int z);
    /// Flattens the surface beyond the plane (point p, unit direction d) onto it, keeping the
    /// fraction c of the height, and writes it back into the densities.
    void Barelief(comms::cVec3 p, comms::cVec3 d, float c);
    /// Makes the cell's overlap layers agree with its high-side neighbours (from `other` where
    /// this volume has none); nothing for a missing cell.
    void WrapCell2(int x, int y, int z, VolumeObject* other);
    /// The reverse: the cell's layers 0 into the overlap layers of its low-side neighbours.
    void WrapCell(int x, int y, int z);
    /// Cuts the density inside the screen selection out of this volume (`erase`), moving
    /// (`additive`) or copying it into `dst` when given; in cell-hide mode sets hidden bits.
    void ApplyHoleRect(VolumeObject* dst, float splitBorder, bool erase, bool additive);
    /// Switches the volume and the voxel tool to surface mode; nothing when already there.
    void ToSurfMode();
    /// Asks whether surface-mode volumes become voxels again; true for "stay in surface mode".
    bool WarnIfSurface(bool offerCancel);
    /// Smooths the whole extracted surface (surface mode) by two passes.
    void SurfSmoothAll();
    /// Occlusion estimate 0..1 at world point p from the densities of the visible volumes.
    float GetOcclusionThrough(comms::cVec3 p, float radius);
    /// Cloth set-up from the mesh and one simulation step.
    void InitClothSimoulation(ClothSimStruct* sim, comms::cMeshConatainer* mesh);
    void ApplyGravityToMesh(ClothSimStruct* sim);
    /// The rectangle cut sets hidden bits of whole cells instead of cutting density.
    bool CellHide = false;

    // Raw voxel files.

    /// Writes the box of inside cells as a dense block at 8, 16 or 32 bits; no file without
    /// inside cells. False when nothing could be written.
    bool ExportRawVoxels(const char* path, int bits, bool header);
    /// Adds (larger wins) the voxels of a raw file to this volume, centred on the origin; false
    /// when the file cannot be read or the layout is refused (nothing changed then).
    bool ImportRawVoxels(const char* path, int headerSize, int bits, int sizeX, int sizeY, int sizeZ, float scale);
    /// Reads (header) or guesses (slice stacks of 256 x 256) the layout; true only for a header.
    /// `bits` receives the bit count from a header, the "BITNESS" index from a guess.
    static bool EstimateInitialParameters(const char* path, int& headerSize, int& bits, int& sizeX, int& sizeY,
                                          int& sizeZ);
    static void ExportRawVoxelsWithDialog();
    static void ImportRawVoxelsWithDialog();
    /// Writes the density slice at voxel height y (1024 x 1024 around the origin) as a grey image.
    bool StoreLayerToFile(float y, const char* path);

    /// The last pen point (world space) that the voxel tool stored while working on the volume.
    comms::cVec3 LastPenPoint = comms::cVec3::Zero;

private:
    CellTable::temp_s** Heads() const;
    CellTable::temp_s** EnsureHeads();
    /// Bucket arrays the table has outgrown; readers may still be walking them.
    DynArray<CellTable::temp_s**, 15> m_OldHeads;
    /// Empties the cell table, nodes and chain heads, without freeing the cells.
    void ResetCells();
    VolumeCell* InsertCell(int x, int y, int z);
    /// Moves the nodes to the next larger bucket array once the cells outnumber the buckets by
    /// half; the caller holds the cell lock or is the only user. Readers on other threads keep
    /// working: the old array stays until the table is emptied, and a lookup that missed while
    /// nodes moved looks again.
    void GrowCellTable();
    /// True when no move of the nodes began or ran since `moves` was read: a miss is final.
    bool CellTableSettled(unsigned int moves) const;
    void FreeAllCells();
    /// The node with this key, null when there is none.
    CellTable::temp_s* FindNode(int x, int y, int z) const;
    /// `FindNode` of a batch, with overlapped reads.
    void FindNodes(const tri_DWORD* keys, int count, CellTable::temp_s** out) const;
    /// The shared record of a uniform cell's table element (`IsUniformTag`); made by
    /// `TagUniformCells` before any element refers to it.
    const VolumeCell* SharedCell(const VolumeCell* tag) const;
    VolumeCell* EnsureSharedCell(unsigned short density, unsigned char sides);
    void FreeSharedCells();
    /// Shared records by density x 4 + side bits, in pages of 1024 made as they are needed.
    static constexpr int kSharedPage = 1024;
    VolumeCell** m_Shared[65536 * 4 / kSharedPage] = {};
    // Cell for a sampling read: the backup with `preEdit` when there is one.
    const VolumeCell* SampleCell(int x, int y, int z, bool preEdit) const {
        return preEdit ? GetBackup(x, y, z) : FindCell(x, y, z);
    }
    float InterpInCell(const VolumeCell* cell, const comms::cVec3& p, int cx, int cy, int cz) const;
    VolumeCell* PrepareWriteCell(int cx, int cy, int cz, bool backup);
};

/// Exchanges the contents of cell a of va and cell b of vb, creating and backing both up.
void SwapCells(VolumeObject* va, const tri_DWORD& a, VolumeObject* vb, const tri_DWORD& b);
/// (x, z, y) and (z, y, x) of an integer three-vector: rasterizing along other axes.
inline tri_DWORD swyz(const tri_DWORD& v) { return tri_DWORD{v.x, v.z, v.y}; }
inline tri_DWORD swxz(const tri_DWORD& v) { return tri_DWORD{v.z, v.y, v.x}; }
/// True when the upper-left 3 x 3 part of m has a negative determinant (m mirrors).
bool CheckInv(const comms::cMat4& m);

/// The volume that received the latest backup; the volume undo record starts from it.
extern std::atomic<VolumeObject*> LastUsedVO;

/// 1 / sqrt(s) by one Newton step from the classic bit-pattern estimate.
float FastInvSqrt(float s);
/// Bilinear value of a w x h float grid at normalised u, v; 0 outside [0, 1).
float GetIFloat(float* grid, int w, int h, float u, float v);
