/// `ModelPointsScope`: the paint of one render target kept per texel, sparsely in 16 x 16 blocks
/// with one layer block per painted layer; its cursor lookups, building from the mesh, sampling,
/// frames, whole-store channel operations, import, export and resampling.
/// Texel coordinates wrap modulo the store's size everywhere; row 0 is the bottom of the texture.
#pragma once

#include "ClassEngine/containers/uni_hash.h"
#include "ClassEngine/reflection/std_OnePoolType.h"
#include "framework/core/cSpinLock.h"
#include "framework/core/cVec2.h"
#include "paint/texels/TexelBlocks.h"

class PolyMesh;
class TexturePattern;
class tiff_io;
class ModelPointsScope;

/// One triangle's old UVs and the store that held its paint (the reverse UV table).
struct ReUVRecord {
    float U[3], V[3];
    ModelPointsScope* Store;
};

class ModelPointsScope {
public:
    int Width = 0;
    int Height = 0;
    int CurrLayerID = -1;
    PolyMesh* Mesh = nullptr;
    uni_hash<MapQuad*, bi_DWORD, 31457, 512> Quads;
    uni_hash<unsigned int, bi_DWORD, 57983, 1024> DirtySet;
    int ColorRT = -1;
    int NormalRT = -1;
    /// Some write access found a current layer block since the last surface undo record.
    bool BackupMade = false;
    /// The geometry or the UVs behind the store changed.
    bool RefreshAllFlag = false;

    ModelPointsScope();
    ~ModelPointsScope();
    ModelPointsScope(const ModelPointsScope&) = delete;
    ModelPointsScope& operator=(const ModelPointsScope&) = delete;

    // Blocks and the cursor.
    /// Sets the size and makes the colour and normal render targets, cleared.
    void CreateTextures(int w, int h);
    /// True when the texel's block exists after the call; see the flags' meanings in the source.
    bool GetQuadRef(MapQuadRef& ref, int x, int y, bool create, bool markDirty, bool forWrite);
    /// The same for worker threads, under the store's spin locks.
    bool GetQuadRefMT(MapQuadRef& ref, int x, int y, bool create, bool markDirty, bool forWrite);
    static MapQuad* AllocMQ();
    static LayerQuad* AllocLQ();
    static void FreeMQ(MapQuad* q);
    static void FreeLQ(LayerQuad* q);
    /// A zero-filled block under `key`, in `Quads` (the caller holds `gqr1` when it must).
    MapQuad* CreateQuad(bi_DWORD key);
    /// The block under a key, or null.
    MapQuad* FindQuad(int qx, int qy);
    /// Adds the key to `DirtySet` and sets the block's `Dirty` to 1.
    void MarkQuad(bi_DWORD key, MapQuad* q);

    // Per-face marking.
    /// Every block under the face exists, is dirty, has a current layer block with its stroke
    /// backup and its freeze snapshot.
    void MarkDirtyFace(int face);
    /// Creates the blocks and base-layer blocks under a face; `clear` resets the base layer.
    void InitFace(int face, bool clear);
    void SetCurrentLayerToDirtyFaces(int layerID, bool backup);
    /// Drops layer blocks of layers that no longer exist and sorts the rest by layer order.
    void RefineLayersOrder();
    /// Every block dirty.
    void RefreshAll();
    /// Every block holding a block of the layer dirty.
    void MarkDirtyLayer(int layerID);
    /// Brings the two textures up to date from the dirty blocks and empties the dirty set.
    void UpdateDirtyQuads();
    /// Copies every block of layer `fromID` onto layer `toID` in every store of the mesh
    /// (values cleared with `clearValues`); nothing when either id is -1.
    static void CopyLayer(PolyMesh* mesh, int fromID, int toID, bool clearValues);
    /// Makes `layerID` the current layer block of every block.
    void SetCurrentLayer(int layerID);
    static void CompactFaces(int layerID);
    static void CompactAll();
    static void UpdateLayersValidation();
    static void GlobalSetCurrentLayer(int layerID);

    // Building from the mesh.
    void CreateFromMesh(PolyMesh* mesh, int target, bool clearBase);
    void CreateForFace(PolyMesh* mesh, int face, unsigned int* owner);

    // Sampling (u, v in 0..1; texel (i, j) centred at ((i + 0.5) / Width, (j + 0.5) / Height)).
    bool GetInterpLayer(float u, float v, int layerID, OneLayerPoint2D* out, bool fromBackup);
    bool CheckLayerPresence(float u, float v, int layerID, bool fromBackup);
    void GetInterpLayersSumm(float u, float v, LayersSumm* out);
    float GetInterpDv(float u, float v);
    unsigned short GetInterpFreeze(float u, float v);
    comms::cVec2 GetInterpNXNY(float u, float v);
    /// The texel's sum record, null when its block is absent.
    LayersSumm* GetAbsoluteLS(int x, int y);
    float GetCavity(int x, int y);

    // Frames and world normals.
    /// The face's interpolated frame at (u, v); all zero when it cannot be found.
    void GetTBN(int face, float u, float v, comms::cVec3& T, comms::cVec3& B, comms::cVec3& N);
    unsigned GetLocalNColor(int face, float u, float v, comms::cVec3 w);
    void ExportWorldNormarls(unsigned int* out, bool);
    void AddFaceToWorldNrm(int face, int mode);

    // Whole-layer edits.
    void SetZeroColor(int layerID);
    void SetZeroHeight(int layerID);
    void SetZeroSpecular(int layerID);
    void InvertSpecular(int layerID);
    void InvertColor(int layerID);
    void CopyColorToSpecular(int layerID);
    void DeleteUnfrozen(int layerID, bool depth, bool color, bool specular);
    void FillByColor(int layerID, bool keepAlpha);
    void SmoothFreeze(float amount);

    // Export into Width x Height images (colour images top row first, float images bottom first).
    void ExportColor(unsigned* img);
    void ExportSpecular(unsigned* img);
    void ExportDisplacement(float* img);
    void ExportNormarls(unsigned* img, bool flipY);
    void ExportLayerColor(unsigned* img, int layerID);
    void ExportLayerSpecular(unsigned* img, int layerID, bool asAlpha);
    void ExportLayerDisplacement(float* img, int layerID);

    // Import of one layer.
    void ImportLayerColor(unsigned* img, int layerID, bool all);
    void ImportLayerSpecular(unsigned* img, int layerID);
    void ImportLayerDisplacement(TexturePattern* p, int layerID, float scale, float offset);
    void ImportLayerDisplacement(tiff_io* t, int layerID, float scale, float offset);
    /// A w x h float image (bottom row first); nothing for w or h below 1.
    void ImportLayerDisplacement(float* values, int w, int h, int layerID, float scale, float offset);

    // Layer merging and masks
    /// Rewrites the layer's blocks so that they look the same with plain settings (nothing for
    /// layer 0, a hidden layer, or an unblended one without `force`); the settings stay.
    void ConvertLayerToSimpleBlending(int id, bool force);
    /// Lays the layer's blocks over those of the nearest visible layer below; the id of that
    /// layer, or `id` when nothing was merged (an id at most 0, a hidden or bottom layer).
    int MergeDown(int id);
    /// The look of every block written into the first visible layer above the bottom one; its
    /// id, or -1 without one.
    int MergeVisible();
    /// Scales the layer's blocks by its linked layer's opacity; nothing without a link.
    void ApplyLayerMask(int id);

    // Resampling.
    static void CreateRUvHash(PolyMesh* mesh);
    void ResizeTo(ModelPointsScope* dest);

    /// x modulo Width / y modulo Height into range (0 for a store without size).
    int WrapX(int x) const;
    int WrapY(int y) const;
    /// The store of the face's render target, or null.
    static ModelPointsScope* StoreOfFace(PolyMesh* mesh, int face);

    static std_OnePoolType MapQuadAllocator;
    static std_OnePoolType LayerQuadAllocator;
    static comms::cSpinLock _allocmq_mtx, _alloclq_mtx, gqr1, gqr2, gqr3, mut1;
    /// The owner buffer's locks while a store is built: texel i is claimed and its creation
    /// record written under `spm[i % kOwnerLocks]`, so that faces rarely wait for each other.
    static constexpr int kOwnerLocks = 1024;
    static comms::cSpinLock spm[kOwnerLocks];
    /// The fewest buckets of `ReUVHash`; `CreateRUvHash` sizes it from the mesh's corners.
    static constexpr int kReUVMinBuckets = 3517;
    static uni_hash<ReUVRecord, tri_DWORD, kReUVMinBuckets, 512> ReUVHash;

private:
    template <bool MT>
    bool Lookup(MapQuadRef& ref, int x, int y, bool create, bool markDirty, bool forWrite);
    /// The layer record of an id (created when missing).
    OneLayerInfo* LayerOf(int layerID);
};

/// a modulo b into 0..b-1; 0 when b is not positive.
int lim(int a, int b);
/// Pulls (p, q) back into the circle of radius 126 around (128, 128).
void clampnm(int& p, int& q);
void clampnm(float& p, float& q);
/// (s, t, outside) with p - a = s (b - a) + t (c - a); outside is 0 inside or on an edge.
comms::cVec3 getuv(comms::cVec2 p, comms::cVec2 a, comms::cVec2 b, comms::cVec2 c);
/// Removes v's component along the unit vector n.
void GrammShmidt(comms::cVec3& v, comms::cVec3 n);
/// Bilinear sample of a w x h float image that wraps at both edges; 0 without an image.
float GetInterpFloat(const float* values, int w, int h, float u, float v);
