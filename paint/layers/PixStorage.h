/// `PixStorage`: a lazily captured picture of the painted model through one fixed projection
/// (or of one render target's texels), kept in cells of 32 x 32 pixels with one plane per layer,
/// for tools that copy paint from one place of the surface to another.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/Rct.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "retopo/quad/raster/RasterOp.h"

class BinStream;
class ModelPointsScope;
class PolyMesh;

/// One captured pixel; also its layout in the stored stream (seven floats).
struct PixCell {
    float Depth = 0;
    /// Screen depth of the depth test; `kEmptyZ` means empty.
    float ZDepth = kEmptyZ;
    /// Blue, green, red 0..255.
    float Color[3] = {0, 0, 0};
    float Specular = 0;
    float Opacity = 0;

    static constexpr float kEmptyZ = 1000000.0f;
};
static_assert(sizeof(PixCell) == 28, "pixels are stored as seven floats");

/// One 32 x 32 cell: the faces registered in it, the layers of its planes and its pixels.
struct CellInfo {
    DynArray<int, 15> Faces;
    /// Plane i + 1 holds layer `LayerIDs[i]`; plane 0 the composite (or the only plane).
    DynArray<int, 15> LayerIDs;
    bool Valid = false;
    /// `LayerIDs.NValues + 1` planes of `kCellPixels`; null until allocated.
    PixCell* Pixels = nullptr;

    CellInfo() = default;
    ~CellInfo() { delete[] Pixels; }
    CellInfo(const CellInfo&) = delete;
    CellInfo& operator=(const CellInfo&) = delete;

    static constexpr int kSide = 32;
    static constexpr int kCellPixels = kSide * kSide;
};

class PixStorage : public RasterOp {
public:
    PixStorage();
    ~PixStorage() override;
    PixStorage(const PixStorage&) = delete;
    PixStorage& operator=(const PixStorage&) = delete;

    /// Screen mode for `proj` (or UV mode while the pen is in the texture view); `scale` has no
    /// effect. Keeps the cells: `UpdateValidation` clears them when the matrix changed.
    void Create(const comms::cMat4& proj, float scale);
    /// UV mode for the render target shown in the texture view.
    void CreateOnUV();
    /// True when some render target of the scene mesh keeps a per-texel store.
    static bool AllowLayer0();
    void AllowUsingLayer0(bool allow);

    /// Model point to pixel position (x, y) and screen depth z, in place.
    void ToScreen(comms::cVec3& p) const;
    comms::cVec3 GetToScreen(comms::cVec3 p) const;

    /// Registers further faces (500 at most unless `all`) in the cells they cover; how many
    /// faces this call handled (0 or less when none were left).
    int UpdateValidation(bool all);
    /// Captures every existing cell under `r` (viewport pixels).
    void Validate(Rct r);
    /// Captures one existing cell.
    void Validate2(bi_DWORD& key);
    void RenderFace(PolyMesh* mesh, int face);
    void RenderFace2(PolyMesh* mesh, int face);
    void OnPoint(int x, int y, float z, float a, float b) override;

    /// The pixel of the current plane, creating its cell and planes; never captures.
    PixCell* GetPix0(unsigned x, unsigned y);
    /// The pixel of the current plane, capturing its cell on demand; `&DefaultPix` (orDefault)
    /// or null when the pixel has no storage. Safe on worker threads.
    PixCell* GetPix(unsigned x, unsigned y, bool orDefault);
    /// Bilinear sample at a viewport position (screen mode) or texture-view position (UV mode).
    void GetPixF(float x, float y, PixCell& out);

    void Clear();
    /// Forgets the captured pixels, keeping the cells and their face lists.
    void PartialClear();

    void Store(BinStream* stream);
    /// Clears, then reads what `Store` wrote. A damaged stream (counts beyond what remains, a
    /// cut record) is logged once and leaves the storage empty; false then.
    bool Restore(BinStream* stream);

    /// Writes the rectangle as a PSD file with the layers "Specular", "HeightMap" and "Color";
    /// false (reported) when the file cannot be written.
    bool SaveToPSD(const char* path, Rct r);
    /// Reads such a file into the rectangle; r with the file's width and height, or r unchanged
    /// when the file is refused.
    Rct ReadFromPSD(const char* path, Rct r);

    comms::cMat4 Proj;
    int ScrW = 0, ScrH = 0;
    float Scale = 1;
    float HeightRange = 2;
    bool UseLayers = false;
    int FirstLayer = 1;
    int CurPlane = 0;
    int ClipX0 = 0, ClipY0 = 0, ClipX1 = 0, ClipY1 = 0;
    ModelPointsScope* CurMPS = nullptr;
    int CaptureLayer = 0;
    /// Origin (u, v), first edge, second edge of the triangle being rasterized.
    float TexMap[6] = {0, 0, 0, 0, 0, 0};
    bool UVMode = false;
    int RenderTarget = 0;
    float TexW = 0, TexH = 0;
    comms::cVec4 VertColor[3];
    float VertOpacity[3] = {0, 0, 0};
    float VertDepth[3] = {0, 0, 0};
    float SavedShiftU = 0, SavedShiftV = 0, SavedScaleUV = 1;
    PixCell DefaultPix;
    uni_hash<CellInfo*, bi_DWORD, 32773, 256> Cells;
    uni_hash<unsigned int, unsigned int, 33791, 512> Rendered;
    int FacesDone = 0;

    /// The most layer planes a stored cell may bring (its record count is bounded by the
    /// stream's size).
    static constexpr int kMaxStoredLayers = 1024;

private:
    CellInfo* FindCell(bi_DWORD key);
    /// The cell under `key`, created (uncaptured, no planes) and inserted under the lock.
    CellInfo* GetOrAddCell(bi_DWORD key);
    void AllocatePlanes(CellInfo& cell);
    void ComposePlane0(CellInfo& cell, int face);
    void CaptureScreenCell(CellInfo& cell);
    void CaptureUVCell(CellInfo& cell, bi_DWORD key);
    void DeleteCells();
    /// The pixel of plane `plane` (with layer planes on; else plane 0) of a cell, its cell and
    /// planes created; plane 0 for a plane out of range.
    PixCell* PixelOfPlane(unsigned x, unsigned y, int plane);
    PixCell* PlanePixel(CellInfo& cell, int index, int plane, bool fallBackToPlane0);

    /// The plane a capture is drawing: kept apart from `CurPlane`, which the owner sets and
    /// readers on other threads use while a capture runs.
    int CapturePlane = 0;
};

/// The texture view's state that the UV mode needs; the main interface installs the entries at
/// start-up. Null entries: pan 0 and zoom 1, and texture coordinates equal to view positions
/// divided by the render target's size.
struct PixStorageHooks {
    /// The texture view's current pan and zoom (`ShiftU`, `ShiftV`, `ScaleUV`).
    static inline void (*GetTexViewState)(float& shiftU, float& shiftV, float& scaleUV) = nullptr;
    /// `SToUV` of a texture-view position evaluated with the given pan and zoom.
    static inline comms::cVec2 (*SToUVWith)(float x, float y, float shiftU, float shiftV, float scaleUV) = nullptr;
};
