/// `PolyMesh`: the polygon paint mesh (positions, normal slots, face corners, faces and the lists
/// of materials, sub-objects, UV sets, render targets, vertex maps and layers) with the indices
/// the paint engine uses to reach faces fast: corner rings, edge tables, spatial cells, dirty
/// faces and stroke history. `PMS` is the scene mesh; `CPMS` the mesh of the face passes.
/// All members change on the main thread only; the face passes read them from worker threads.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/cList.h"
#include "ClassEngine/containers/uni_hash.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/_str.h"
#include "framework/core/cStr.h"
#include "framework/render/DrawFrame.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/MeshMaterials.h"
#include "paint/mesh/MeshPick.h"
#include "paint/mesh/MeshRecords.h"
#include "paint/mesh/OneUVSet.h"
#include "paint/mesh/RenderTargets.h"
#include "paint/mesh/SubFaceList.h"
#include "paint/mesh/SurfacePoints.h"
#include "tools/geometry/OcScan.h"
#include "ui/tools/PaintUndoState.h"

#include <atomic>
#include <string>
#include <vector>

class StaticMesh;
namespace comms {
class cImage;
}
class MeshInCell;
class ModelPointsScope;
struct OneFaceBackup;
struct LayersSumm;

class PolyMesh {
public:
    PolyMesh();
    ~PolyMesh();
    PolyMesh(const PolyMesh&) = delete;
    PolyMesh& operator=(const PolyMesh&) = delete;

    // Members, in their fixed order.
    bool VDispLoaded = false;
    ClassArray<OneMaterial> Materials;
    ClassArray<RTUVSet> UVSets;
    ClassArray<OneSubObject> SubObjects;
    ClassArray<MRenderTarget> RenderTargets;
    /// Owned render meshes of the low-polygon display.
    DynArray<StaticMesh*, 15> LowPolyMeshes;
    ClassArray<SubFaceList> SubFaceLists;
    bool LowPolyDirty = false;
    bool KeepTransform = false;
    bool UVDialogOption = false;
    comms::cStr ExchangePath;
    comms::cStr ExchangeTexOutput;
    bool SkipImport = false;
    bool SkipExport = false;
    bool InExchangeImport = false;
    /// 0 shader by shading mode, 1 shadow shader, 2 render shader.
    int ShaderOverride = 0;
    _str MeshName;
    /// -2: all materials.
    int CurrMtl = 0;
    /// -2: all render targets.
    int CurrRT = 0;
    int TexWidth = 0, TexHeight = 0;
    int PreviewTexA = -1, PreviewTexB = -1;
    /// Texture id of the mesh's base texture, -1 none; a model import sets it.
    int BaseTexture = -1;
    int TotalPoints = 0;
    /// A point p of `Pos0` lies at (p - Shift) x Scale in the scene.
    comms::cVec3 Shift = comms::cVec3::Zero;
    DynArray<comms::cVec3, 15> Pos0;
    DynArray<VertexPos, 15> Verts;
    DynArray<comms::cVec3, 15> Normals;
    DynArray<VertexUV, 15> UVVerts;
    DynArray<OneFace, 15> Faces;
    DynArray<SubdRecord, 15> SubdRecords;
    uni_hash<VMapElm, unsigned int, 3517, 512> VMapHash;
    ClassArray<VMapType> VMapTypes;
    uni_hash<unsigned int, unsigned int, 3517, 512> VertToUV;
    DynArray<unsigned int, 15> ParentList;
    DynArray<int, 15> InvParentList;
    uni_hash<GEdgesInfo, DWORDS2, 1212347, 512> EdgesIndex;
    /// Face -> its corners in order, the first repeated at the end.
    uni_hash<unsigned int, unsigned int, 1470993, 512> FaceVerts;
    uni_hash<unsigned int, unsigned int, 1470993, 512> BaseFaceVerts;
    uni_hash<unsigned int, unsigned int, 3000, 512> DirtyFaces;
    /// (smaller vertex, larger vertex) -> a face with this edge; one entry per edge and face.
    uni_hash<unsigned int, DWORDS2, 1470993, 512> EdgeFaces;
    uni_hash<unsigned int, tri_DWORD, 1470993, 512> CellFaces;
    uni_hash<ValidAABB, tri_DWORD, 4093, 512> CellBounds;
    /// Reset with the other cell tables; nothing fills them.
    uni_hash<tri_DWORD, unsigned int, 1470993, 512> CellTableA;
    uni_hash<unsigned int, tri_DWORD, 1470993, 512> CellTableB;
    uni_hash<unsigned int, tri_DWORD, 1470993, 512> BlockFaces;
    uni_hash<unsigned int, tri_DWORD, 1470993, 512> Blocks;
    uni_hash<tri_DWORD, tri_DWORD, 1470993, 512> BlockCells;
    uni_hash<ValidAABB, tri_DWORD, 4093, 512> BlockBounds;
    /// Owned render meshes per block.
    uni_hash<MeshInCell*, tri_DWORD, 3517, 512> CellMeshes;
    uni_hash<unsigned int, bi_DWORD, 3517, 512> UVCellFaces;
    /// Box of the stored positions.
    AABoundBox Bounds;
    /// Edge of a spatial cell, stored units.
    float CellSize = 1.0f;
    /// World position = stored position x Scale.
    float Scale = 1.0f;
    MeshPick LastPick{};
    /// (face, layer id) -> the face's backup of the stroke in progress.
    uni_hash<OneFaceBackup*, bi_DWORD, 3000, 512> FaceBackup;
    /// The layers-info text taken just before an undoable change of the stack; the undo record
    /// that follows the change carries it and empties it.
    std::string LayersText;
    /// The layer stack: index 0 is the bottom layer.
    ClassArray<OneLayerInfo> Layers;
    /// Layer id -> 1 + the layer's index in `Layers`; ids without a layer hold 0 or -1.
    DynArray<int, 15> LayerOrder;
    int CurrLayer = 0;
    OcScan OcScanner;
    OneUVSet UVSetStore;

    static inline bool GeoChanged = false;
    static inline int LastStamp = 0;
    /// Exports and tangent frames read each corner's imported texture coordinates (`U0`, `V0`)
    /// instead of the current ones.
    static inline bool UseOriginalUVforExport = true;

    // Life cycle.
    /// Empties the mesh; `notScene` is true exactly when the mesh is not the scene mesh (and
    /// always in the destructor); false also resets the scene-wide state.
    void Clear(bool notScene);
    /// Deletes the materials, sub-objects, UV sets and render targets that no face uses and
    /// renumbers the rest, in the faces, the UV sets' lists and the texel sums.
    void DeleteUnused();
    /// The texel store of render target `rt`; null out of range or without one.
    ModelPointsScope* GetMPS(int rt);
    /// `TexWidth`, `TexHeight` for `CurrRT`: a target with a texel store gives its own size and
    /// nothing else changes; otherwise a UV set of that index gives its size, and the faces' UV
    /// sets are set up again (`SetupUVIds`) in every case but the first.
    void SelRTSize();
    void RemoveVertex(unsigned vertex);
    void CreateRenderTargets();
    /// Creates the colour and normal textures of the targets from `start` on that keep their
    /// own (replacing old ones); -1: only the targets without textures. A texture that cannot be
    /// made is reported and the target keeps -1 and its size.
    void CreateMultiRenderTargets(int start);
    /// Clears the own textures of every render target.
    void ClearRT();
    void WriteObj(const char* path);
    void Subdivide(PolyMesh* target);

    // Records of the lists.
    /// Visible and Editable of every face from its material and sub-object; render meshes rebuilt.
    void RefineObjectsVisibility();
    /// CurrMtl = first textured material (0 when none); CurrRT = -2.
    void SetDefaultCurrMtl();
    /// Texels keep a record's index in one byte: a list holds at most this many records.
    static constexpr int kMaxListRecords = 256;
    /// Appends a material (sub-object); its index, or -1 with a message (and the record
    /// deleted) when the list is full.
    int AddMaterial(OneMaterial* material);
    int AddSubObject(OneSubObject* object);
    /// `DeleteMtl` / `DeleteObj`: the deletion of one material or sub-object.
    void DeleteMtl(int index);
    void DeleteObj(int index);

    // Construction and topology.
    unsigned AddVertexPos(comms::cVec3 p);
    /// Appends n made unit (a zero vector stays zero).
    unsigned AddVertexN(comms::cVec3 n);
    unsigned AddVertexUV(VertexUV* corner);
    /// Appends the corner to the face's ring; `face` equal to the face count makes the face.
    /// Returns false, adding nothing, for a face past the face count.
    bool AddFaceVertex(unsigned face, unsigned corner);
    /// Adds the face's edges to `EdgeFaces`.
    void FinalizeFace(unsigned face);
    /// Removes the face's entries from `EdgeFaces` and `FaceVerts`; the face record stays.
    void RemoveFace(unsigned face);
    /// Appends the face's corners without the closing repeat; their count.
    unsigned GetFaceVerts(unsigned face, DynArray<unsigned int, 15>& out);
    void CreateEdgesIndex();
    void CreateTexPoints();
    /// Sets every face's UVSetIdx; true when some material is listed by more than one UV set.
    bool SetupUVIds();
    void CheckPList();
    /// -1 outside the list.
    unsigned GetParent(int face);
    unsigned GetInvParent(int base);
    /// Marks the face's cell and block of the scene mesh out of date (both flags ignored).
    void InvalidateFaceGeometry(unsigned face, bool, bool);
    void InvalidatePosVertex(unsigned vertex);
    /// Rotates the axes of positions, normals and Bounds by `comms::cMeshIO::m_SwapYZ`.
    void SwapYZ();
    void CreateVMap(DynArray<VMapElm, 15>& out, unsigned type);

    // Spatial cells.
    void PutFacesInCells();
    float GetBestCellSize(AABoundBox& box);

    // Surface points.
    /// The point at grid (x, y) of `face`, walking across edges into neighbours; safe on
    /// worker threads.
    PointInfo GetPoint(unsigned face, int x, int y, SurfPoint3D* def, bool strict);
    PointInfo GetPoint2(unsigned face, int x, int y);
    float GetCavity(unsigned face, int x, int y);
    /// FreezeState of a face of this mesh from its points' freeze amounts: 0 none frozen, 2 all,
    /// 1 some; a face without points keeps its state.
    void UpdateFreezeState(unsigned face);
    void DelLayerOnFace(int face, int layer);
    /// The layer record with `LayerID` id (-1 counts as 0); a missing one is appended as
    /// "Layer %d" and the faces' layer records of that id are bound to it. Never null.
    OneLayerInfo* GetLayer(int id);
    /// Recomposes a face from its visible layers.
    void CalcFaceAttributesWithLayers(int face);
    /// Recomputes the face's surface-point normals (into `BaseN` too with `setBaseN`), its
    /// `Curved`, `PeakX`, `PeakY`, applies its normal-map layers and re-derives its touched corner
    /// vertices. Nothing for a face without grid.
    void CreateFaceNormals(int face, bool setBaseN);
    /// The first part of `CreateFaceNormals`: everything but the touched corners. A face pass
    /// runs it on many faces at once and re-derives the corners after it.
    void CreateFaceTexelNormals(int face, bool setBaseN);
    /// The last part: the touched corner vertices of the face from the texels around them.
    void RederiveTouchedCorners(int face);
    /// Every normal slot from the face geometry, faces weighted by their area.
    void CalcNormals();
    /// The surface point's `N` from its four grid neighbours; nothing without a point.
    void CalcNormal(PointInfo& p);
    /// `CalcNormals`, then every quad's `BaseN` from its corner normals.
    void CreateN0byVN();
    /// The average displacement of the texels in a disc around (x, y); the average normal,
    /// colour and opacity beside it. Zeros when no texel is used.
    comms::cVec3 GetAveragePNC(unsigned face, int x, int y, int radius, comms::cVec3* normal, comms::cVec4* color,
                               float& opacity, bool fromHistory);
    /// The point of the edge between vertices a and b farthest from the straight edge, its
    /// parameter from a and the normal there; the zero vector (t, normal unchanged) without a face.
    comms::cVec3 FindInterpEdgePN(int a, int b, float& t, comms::cVec3& normal);
    /// Rebuilds normal slots, corners and rings by smoothing groups (`limitAngle` in degrees;
    /// 0 takes each material's limit); empties `SubdRecords`.
    void AutoCreateSmoothGroups(float limitAngle);
    /// Moves the free vertices along their normals in three passes, then `CalcNormals`.
    void ApplySoften();
    /// The surface position at face parameters (s, t), bilinear in the four surface points
    /// around it (across edges); from the corners when a point is missing.
    comms::cVec3 GetInterpPointPos(int face, float s, float t);
    /// The same with the blended (not normalised) normal.
    comms::cVec3 GetInterpPointPN(int face, float s, float t, comms::cVec3& normal);
    // The layer members of the face sampling (four texels around (u, v), across edges, each read
    // from the record of the face that owns it). Call them on faces with surface points.
    /// `Disp`, `Opacity`, `Color` of `out` from layer `layer`; a face the walk reaches that lacks
    /// the layer gets a fresh record of it.
    void GetInterpLayerPoint(int face, int layer, float u, float v, OneLayerPoint* out);
    /// The same from the current layer; a face without its record counts as a fresh point and is
    /// left without one.
    void GetInterpLayerPoint(int face, float u, float v, OneLayerPoint* out);
    /// The blended `Disp` of layer `layer` (for layer 0 the base position); faces without the
    /// record count 0.
    comms::cVec3 GetInterpLayerPointPos(int face, float u, float v, int layer);
    /// Of the current layer (records created where missing): `depth` writes `Disp`; `colour` or
    /// `specular` write `Opacity` and the colour bits they name (0-23, 24-31), keeping the
    /// others; `freeze`, when not null, receives the blended freeze of the surface points (0 where
    /// one is missing). False where one of the four texels has no surface point.
    bool GetInterpLayerPointDCS(int face, float u, float v, OneLayerPoint* out, bool depth, bool colour,
                                bool specular, float* freeze);
    /// Of the current layer (records created where missing): the depth (base normal . `Disp` per
    /// texel), the opacity and the colour as floats 0-255.
    void GetInterpLayerDC(int face, float u, float v, float& depth, float& opacity, comms::cVec4& color);
    /// The surface point and normal on the edge from vertex a to b at parameter t; the straight
    /// edge and a zero normal when no face has the edge.
    comms::cVec3 GetInterpEdgePN(int a, int b, float t, comms::cVec3& normal);
    /// The face's record of layer `id`; when absent, null, or with `create` a fresh one added in
    /// layer order under `GetSomeLayerMutex` (a record without values then gets fresh ones).
    OneFaceLayer* GetSomeLayer(int face, int id, bool create);
    OneFaceLayer* GetCurrentLayer(int face, bool create) { return GetSomeLayer(face, CurrLayer, create); }

    // The layer stack (layers are always named by their `LayerID`, never by their place).
    /// Creates a layer (id: the largest id + 1 for -1, else `id`) named "Layer %d", directly above
    /// the layer at index `position` (-1, or a position outside the stack: on top); returns its id.
    int AddLayer(bool makeCurrent, int position, int id);
    /// The id of the layer called exactly `name`; when there is none, a new top layer so named.
    int AddLayer(bool makeCurrent, const char* name);
    /// Rebuilds `LayerOrder` from the stack; ids naming no layer get `none` (0 or -1). The
    /// table covers the ids up to the largest (at most `kLargestLayerID`), and at least id 0
    /// when `none` is -1.
    void RebuildLayerOrder(int none);
    /// Layer ids of faces read from files are clamped to this; the position table ends here,
    /// so a hostile id costs no memory (ids above it sort after every other layer).
    static constexpr int kLargestLayerID = 8192;
    /// Makes `id` current here and in the texel store of every render target of the scene mesh.
    void SetActiveLayer(int id);
    void SetVisible(int id, bool visible);
    bool GetVisible(int id);
    /// Undoable changes of the layer's colour (depth) opacity.
    void SetColorTransparency(int id, float value);
    void SetGeometryTransparency(int id, float value);
    /// Recomposes every face and texel block holding paint of the layer, and the touched vertices.
    void InvalidateLayer(int id);
    void DeleteLayer(int id, bool undoable);
    /// A copy of the layer, settings and paint, directly above it; the copy's id.
    int DuplicateLayer(int id);
    void MoveLayerUp(int id);
    void MoveLayerDown(int id);
    /// Moves the layer directly above (`above`) or below the layer `target`; -1: to the bottom.
    void PlaceLayer(int id, int target, bool above);
    /// `CheckFaceOnEmptyness` on every face.
    void CheckLayerOnEmptyness(int id);
    /// Whole-layer edits, undoable; `opaqueOnly` fills only faces already holding the layer.
    void FillByColor(int id, bool opaqueOnly);
    void SetZeroSpecular(int id);
    void SetZeroColor(int id);
    void SetZeroHeight(int id);
    void InvertSpecular(int id);
    void InvertColor(int id);
    void CopyColorToSpecular(int id);
    /// The layers-info text: the decimal current layer, a newline, the stack's XML.
    void StoreLayersInfo(std::string& out);
    /// Puts back a stack stored by `StoreLayersInfo`; an empty or unchanged text does nothing,
    /// a text whose XML does not parse leaves the stack as it is.
    void RestoreLayersInfo(const std::string& in);
    /// Writes the "LR01" undo record of `LayersText` and empties it.
    void DropLayersInfoToUndo(int id);
    /// Backs up the whole layer (every face and texel block) before an edit of all of it, and
    /// makes it current.
    void DropLayerToUndo(int id);

    // Layer merging and masks
    /// Bakes the layer's blend settings into its paint in the texel blocks and the faces, then
    /// resets them; nothing for layer 0, a missing or hidden layer, or an unblended one without
    /// `force`.
    void ConvertLayerToSimpleBlending(int id, bool force);
    /// Merges the layer into the nearest visible layer below it and deletes it, undoably; the
    /// id of the layer merged into, or `id` when nothing was merged.
    int MergeDown(int id);
    /// After the user agrees (it cannot be undone): the look of every visible layer written into
    /// the first visible layer above the bottom one, the other visible ones above the bottom
    /// deleted; its id, -1 when there is none, the current layer when the user declines.
    int MergeVisibleLayers();
    /// Scales the layer by its linked layer's opacity and clears the link; every face and block
    /// it changes is backed up for the caller's undo step.
    void ApplyLayerMask(int id);
    /// Sets the freeze of every texel and surface point from the layer's opacity (inverted with
    /// `invert`), undoably; nothing for a missing layer.
    void FreezeByLayerMask(int id, bool invert);

    // The dirty cycle.
    /// Adds a face with surface points to `DirtyFaces` once.
    void AddDirtyFace(unsigned face);
    void SetAllDirty();
    /// Brings the textures of render target `renderTarget` (-1: every target, then the dirty
    /// faces are forgotten) up to date; `freezeOnly` when only freeze masks changed.
    void UpdateDirtyFaces(bool freezeOnly, int renderTarget);
    /// One target's part of `UpdateDirtyFaces`.
    void UpdateTargetFaces(bool freezeOnly, int renderTarget);

    // Render meshes of the spatial blocks.
    /// Drops the invalid render meshes and builds the missing ones.
    void CreateMeshes();
    /// Between frames: rebuilds changed meshes when allowed and refreshes invalid ones.
    void RefineMeshes();
    /// Builds the block's render mesh for target rt (-2: faces without target, -1: every one).
    void CreateMeshOfOneCell(tri_DWORD& block, int rt);
    /// Rewrites the vertices of a render mesh from their sources and uploads them.
    void RefineMeshOfOneCell(MeshInCell* cell);
    /// Deletes every render mesh of each block that has one for which `drop` holds.
    void DropCellMeshes(bool (*drop)(const MeshInCell&));
    /// Builds the render meshes of every block of `Blocks` that has none.
    void BuildMissingCellMeshes();

    // Drawing.
    /// Draws the render meshes back to front in their three passes, the wireframe and the
    /// tangent-frame overlay.
    void Render();
    /// Selects and sets the shader of drawing pass 0, 1 or 2 for the display mode; its id.
    int SetShader(int pass);
    /// Draws the base mesh (current positions with `current`, else the imported ones).
    void DrawLoPolyMesh(bool current);

    // Parallel face passes.
    /// Runs `op` once for every face of the kind's set (0 all, 1 dirty, 2 under the pen).
    void Apply_MT_Operation(int type, void (*op)(int), float start, float range);
    void Apply_MT_Attrib(int type, float start, float range);
    void Apply_MT_Normals(int type, float start, float range);

    // Picking and sub-surfaces
    /// One face against the ray, corners scaled by the `Scale` of `CPMS`: 1 for a hit leaving
    /// through the face's front, -1 for an entering hit (only with `acceptIncoming`), 0 for none.
    /// The optional outputs (face-local point, texture point, unnormalised normal) may be null.
    int PickPoly(comms::cVec3 origin, comms::cVec3 dir, comms::cVec3& pos, unsigned face, Vector2D* local,
                 Vector2D* tex, comms::cVec3* normal, bool acceptIncoming);
    /// The nearest hit (`farthest` false, no visibility test, closer than f1) or the farthest
    /// leaving surface in front of the first entering one (`farthest`, visible faces only, within
    /// -min(f1, f2) .. min(f1, f3) along the ray) among the listed faces; false when none.
    bool ScanRayInArray(comms::cVec3 origin, comms::cVec3 dir, comms::cVec3& pos, unsigned& face, Vector2D* local,
                        DynArray<int, 15>& faces, bool farthest, Vector2D* tex, comms::cVec3* normal, float f1,
                        float f2, float f3);
    /// The nearest hit of the line over every cell; the input point when nothing is hit.
    comms::cVec3 ScanRay(comms::cVec3 point, comms::cVec3 dir, unsigned& face, Vector2D* local);
    /// Drops the point onto the surface along `dir` (both ways), through the face grid when it
    /// exists, else the cell walk, and onto a nearer voxel surface when the active tool allows;
    /// writes the face (-1, or -2 for a caller's -3, for the voxel surface) and returns the
    /// point. Nothing hit: the point and face unchanged.
    comms::cVec3 PutPointOnSurface(comms::cVec3 point, comms::cVec3 dir, unsigned& face, Vector2D* local,
                                   bool farthest, bool skipGridScan, bool);
    /// Moves the point to the nearest point of the visible faces and volumes; the distance, or
    /// the largest finite float (point unchanged) when nothing lies within 100000.
    float FindClosestPointOnMesh(comms::cVec3& point);
    /// The face grid of the visible faces for `PutPointOnSurface`.
    void CreateOcScan();
    void ClearOcScan();
    /// Centre and radius of the first four corner entries: stored positions, or texture
    /// coordinates with z = 0.
    void GetFaceBoundSphere(int face, float& x, float& y, float& z, float& radius);
    void GetFaceBoundSphereUV(int face, float& x, float& y, float& z, float& radius);
    /// The pick under the cursor, once per frame on the scene mesh; a copy of `LastPick`.
    MeshPick Pick();
    /// The pick in the UV window at the screen point.
    MeshPick PickInUV(comms::cVec2 point);
    /// The position (stored units) at face parameters (s, t) as the surface was before the
    /// stroke in progress.
    comms::cVec3 GetInterpBackupPointPos(int face, float s, float t);
    /// Builds the surface-point grids of every face for about `points` points in all, the base
    /// layer from the positions and the model image, layer 1 from the material textures.
    void CreateSubSurfaces(int points, bool smooth);
    /// Open texture-space edges of every face with a grid, then `CreatePaddingInfo`.
    void CreateUVEdgesInfo();
    /// The outward texture padding direction of every corner.
    void CreatePaddingInfo();

    // Face undo, resolution and content commands
    /// The stroke history as the surface undo maker walks it. Lending it makes the view the
    /// history until the next use of the history here, which takes it back into `FaceBackup`
    /// (backups read from a record become face backups with fresh scratch areas then).
    std::vector<StrokeBackupEntry> HistoryView;
    std::atomic<bool> HistoryLent{false};
    std::vector<StrokeBackupEntry>* LendStrokeHistory();
    void TakeBackStrokeHistory();
    /// The stroke-start values of the face for `CurrLayer` (null without a backup or values);
    /// `*info`, when given and a backup is found, its scratch area. No lock: read after the
    /// step's `DropFaceToUndo` calls.
    OneLayerPoint* GetFaceHistory(unsigned face, struct TempBrushInfo** info);
    /// The same through the face's `History` cache.
    OneLayerPoint* GetFaceHistory2(unsigned face);
    /// Destroys every backup of the stroke history and empties it.
    void FreeUndoHistory();
    /// Backs the face up for the current layer once per step; safe on worker threads.
    void DropFaceToUndo(unsigned face);
    /// The same for `layer`, and with `withNeighbours` for each `Neib` that is not -1, in order.
    void DropFaceToUndo(int layer, unsigned face, bool withNeighbours, bool);
    /// Main thread: a face without values is recorded as having none.
    void DropEvenEmptyFaceToUndo(unsigned face);
    /// Ends the step: the history becomes one undo record.
    void DropFacesHistoryToUndo();
    /// The undo command.
    void Undo();
    /// Drops the layer's values from the face when every value is empty.
    void CheckFaceOnEmptyness(int face, int id);
    /// Changes the paint detail of render target `target` (-1: every one) towards `total`
    /// points (0: the present count; -1 or a target with a texel store: rebuild the store).
    void ResizeMesh(int total, int target);
    /// Channel and layer content commands (layers by `LayerID`; depths in scene units).
    void CopyChannel(int srcLayer, int srcChannel, int dstLayer, int dstChannel, int method, float factor);
    void ClampDepth(float minDepth, float maxDepth, int layer);
    void DeleteLayerContence(int layer);
    void UpdateVertsOnDirtyFaces();
    /// Writes the image as colour and opacity (`ApplySpecular`: the renderer texture's image as
    /// specular) into the current layer; `ownUVSet` uses the imported UVs of the faces whose UV
    /// set is the current render target. Undoable on surface-point grids.
    void ApplyTexture(comms::cImage& image, bool ownUVSet);
    void ApplySpecular(int texture, bool ownUVSet);

    // Subdivision, combining and welding
    /// Moves the other mesh's records into this (scene) mesh, renumbering every index and
    /// renaming clashing sub-objects and materials; the caller destroys the emptied other mesh.
    void CombineWith(PolyMesh* other);
    /// Removes the listed faces (with sub-face lists: every face of their base faces, the list
    /// rewritten) and compacts every array and index; an empty list does nothing.
    void DeleteFacesGroup(DynArray<int, 15>& faces);
    /// Deletes the faces of UV set `index`, then the materials it lists.
    void DeleteUV(int index);
    /// Merges vertices whose three coordinates are exactly equal (corners renumbered only).
    void WeldVertices();
    /// Pushes every surface point and the layer's depth along `BaseN` by `distance`
    /// (layer -1: the second layer; nothing for distance 0 or a missing layer).
    void ExtrudeMesh(float distance, int layer);
    /// Snaps every vertex of this imported mesh onto the scene mesh along its corner normals,
    /// when the surface lies within 200 times its longest edge.
    void BakeMeshVertices();
    /// The longest edge at each vertex, world units.
    void CreateLengthField(DynArray<float, 15>& lengths);
    /// Moves edge points and old vertices to their smoothed positions after one division of
    /// every face (`kinds`: 0 old vertex, 1 edge point, 2 face point, one per vertex);
    /// `fixBorders` keeps old vertices of open borders in place. The first argument is unused.
    void ApplyCatmullClark(unsigned, comms::cList<unsigned char>& kinds, bool fixBorders);
    /// The same rules on the texture coordinates (`mode` from "UV_SMOOTHING"; `U0`, `V0` too
    /// with `withImportUV`).
    void ApplyCatmullClarkToUV(unsigned, comms::cList<unsigned char>& kinds, int mode, bool withImportUV);
    /// Splits the edge between vertices a and b at its midpoint in every face using it.
    void DivideEdge(unsigned a, unsigned b, bool, comms::cList<unsigned char>& kinds);
    /// One division step of one face: its edges split, the face replaced by quads around its
    /// centre (the first keeps the index). A face that cannot be divided stays as it is.
    void DivideFace(unsigned face, bool, comms::cList<unsigned char>& kinds, bool inheritVisible);
    /// Every quad becomes a grid of quads whose counts follow its edge lengths against
    /// `targetLength` (world units), on a bicubic patch when `smooth`, else bilinear.
    void SubdivideQuadMesh(float targetLength, bool smooth);

    // Ptex patches and pages
    /// Shelf-packs the patches of `sizes` ((w, h) pairs, w first) onto new pages. `infos` must
    /// be empty; it gets one placement per patch, in input order, and every pair grows by 2 in
    /// both components (the bordered block). A block larger than a page gets a page of its own,
    /// its side doubled until the block fits.
    void AllocateTextureSpaceForMultiplePatches(comms::cList<comms::cVec<int, 2> >& sizes,
                                                comms::cList<PAllocInfo>& infos);
    /// First fit of one w x h patch into the Ptex render targets, a new one appended when none
    /// has room. Fills the UV rectangle, `RTIndex`, `Width` and `Height` (no material, UV set).
    PAllocInfo AllocateTextureSpaceForPatch(int w, int h);
    /// Clears the occupancy bits of the face's block; nothing for a face off a Ptex target or
    /// not a quad.
    void FreePatchSpace(int face);
    /// Appends one sub-face list per base face to `lists` (empty on entry).
    void CreateSubFaceList(ClassArray<SubFaceList>& lists);
    /// Maps every base face into a patch of its own sized towards `texels` texels in all; a
    /// non-empty `quads` gives each base face's resolution, clamped to what its grid can hold.
    /// A non-empty `quads` whose count is not the base face count is refused with a message,
    /// the mesh unchanged.
    void AssignPtexMapping(comms::cList<comms::PtexQuad>& quads, int texels, bool smooth);
    /// The same with every face its own base face.
    void AssignPtexMapping2(comms::cList<comms::PtexQuad>& quads, int texels, bool smooth);
    /// Deletes the Ptex pages that hold the listed faces and packs the patches of every base
    /// face on them anew, from the faces' present grid sizes; a quad of those pages outside
    /// every sub-face grid gets a patch of its own. Faces on other render targets are left as
    /// they are.
    void ReallocPTexPatches(DynArray<int, 15>& faces);
    /// The same with every face its own base face: only the quads whose page went are packed.
    void ReallocPTexPatches2(DynArray<int, 15>& faces);

private:
    template <class T>
    int AddListRecord(ClassArray<T>& list, T* record, const char* what);
};

/// The scene mesh.
extern PolyMesh PMS;
/// The mesh of the face passes; `&PMS` outside a pass over another mesh.
extern PolyMesh* CPMS;

/// Frees a face's point grid, its layer values and its layer list (the grid size stays).
void FreeFaceGrids(OneFace& face);
/// Inserts the entry at index `at` of the face's layer list (growing it); false, with nothing
/// changed, when no memory can be had.
bool InsertFaceLayer(OneFace& face, int at, const OneFaceLayer& entry);
/// Exchanges y and z of one vector.
void swap3(comms::cVec3& v);
void ProcessPressure();
void TryAcquire();
/// Division by 8 rounding towards minus infinity: the block of a cell coordinate.
int cdiv(int a);
/// Maps v along an edge of a intervals onto an edge of b intervals; a = 0 returns v.
int rescale(int v, int a, int b);
/// Orders pairs of 32-bit integers by their second integer.
int cmpf(const void* a, const void* b);
/// Fills the enumerator "MTLTYPE" with "#" + name of each material of the mesh.
void CreateMTLEnum(PolyMesh* mesh);
/// After a visibility change: every cached render mesh of the mesh marked for rebuilding,
/// `GeoChanged` set and the render meshes rebuilt.
void RebuildMeshes(PolyMesh& m);
/// Registers the paint mesh's reflected classes (first frame).
void InitClassList();

/// Channel access of a surface point's layer value (0 red .. 6 depth): (value, weight).
comms::cVec2 GetChannel(SurfPoint3D* sp, OneLayerPoint* lp, int channel);
/// Combines `value` into one channel by `method`, respecting the point's freeze; true when the
/// value changed (or would change without `write`).
bool SetChannel(SurfPoint3D* sp, OneLayerPoint* lp, int channel, int method, comms::cVec2 value, float factor,
                bool write);
/// Attribute and normal operations of the passes, on `CPMS`.
void ApplyAttr(int face);
/// `CreateFaceNormals(face, false)` / `(face, true)` on `CPMS` as face-pass operations; the pass
/// re-derives the touched corners after all faces.
void ApplyNrm(int face);
void CrFaceNS(int face);
