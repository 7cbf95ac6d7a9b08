// The pixel storage's life cycle, projection, pixel access and sampling.
#include "paint/layers/PixStorage.h"

#include "framework/render/IRenderSystem.h"
#include "paint/brush/ColorConversions.h"
#include "paint/layers/PixStorageShared.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"

#include <cmath>

namespace pixstorage {
// GetPixMutex guards adding cells to the table, GetPixMutex1 the validation of a cell, and
// GetPix0Mutex1 the allocation of its planes.
comms::cSpinLock GetPixMutex, GetPixMutex1, GetPix0Mutex1;
comms::cMat4 LWVT;
bool LWVTSet = false;
DynArray<int, 15> LToRender[2];

// The tolerance grows with the entry: about 0.0001 for an entry of 100, but 0.000001 for 0.
// Because the test is negated, an entry that is not a number counts as a change.
bool ProjectionChanged(const comms::cMat4& a, const comms::cMat4& b) {
    for (int i = 0; i < 16; ++i) {
        const float d = std::fabs(a.m[i] - b.m[i]);
        if (!(d <= 1e-6f * (1 + std::fabs(a.m[i])))) return true;
    }
    return false;
}

// Without UseLayers the list is just the current layer, visible or not. Otherwise it follows the
// stack order from FirstLayer, which leaves out layer 0 when FirstLayer is 1.
void VisibleLayerList(const PixStorage& s, DynArray<int, 15>& out) {
    out.Clear();
    if (!s.UseLayers) {
        out.Add(PMS.CurrLayer);
        return;
    }
    for (int i = s.FirstLayer; i < PMS.Layers.NValues; ++i) {
        if (PMS.Layers[i]->Visible) out.Add(PMS.Layers[i]->LayerID);
    }
}
} // namespace pixstorage

using namespace pixstorage;

PixStorage::PixStorage() { AllowUsingLayer0(true); }

PixStorage::~PixStorage() { Clear(); }

// When the last pick was in the UV view, the given projection is ignored. Existing cells are not
// dropped here, so pixels of an earlier projection remain until one of the clearing methods runs.
void PixStorage::Create(const comms::cMat4& proj, float) {
    if (PMS.LastPick.InUV) {
        CreateOnUV();
        return;
    }
    Proj = proj;
    UVMode = false;
    Scale = 1;
    ScrW = int(InitVP.width);
    ScrH = int(InitVP.height);
    FirstLayer = AllowLayer0() ? 0 : 1;
}

void PixStorage::CreateOnUV() {
    UVMode = true;
    if (PixStorageHooks::GetTexViewState != nullptr)
        PixStorageHooks::GetTexViewState(SavedShiftU, SavedShiftV, SavedScaleUV);
    Scale = 1;
    RenderTarget = PaintMeshHooks::CurViewRT != nullptr ? *PaintMeshHooks::CurViewRT : 0;
    // The size stays 0 when the target's index is out of range; GetPixF tests for that before
    // dividing.
    TexW = TexH = 0;
    if (RenderTarget >= 0 && RenderTarget < PMS.RenderTargets.NValues) {
        TexW = float(PMS.RenderTargets[RenderTarget]->rtSizeX);
        TexH = float(PMS.RenderTargets[RenderTarget]->rtSizeY);
    }
}

// Layer 0 can be used as soon as one render target has a texel store.
bool PixStorage::AllowLayer0() {
    for (int i = 0; i < PMS.RenderTargets.NValues; ++i) {
        if (PMS.GetMPS(i) != nullptr) return true;
    }
    return false;
}

void PixStorage::AllowUsingLayer0(bool allow) { FirstLayer = allow && AllowLayer0() ? 0 : 1; }

void PixStorage::ToScreen(comms::cVec3& p) const {
    const comms::cMat4& M = Proj;
    const float w = p.x * M(0, 3) + p.y * M(1, 3) + p.z * M(2, 3) + M(3, 3);
    const float X = p.x * M(0, 0) + p.y * M(1, 0) + p.z * M(2, 0) + M(3, 0);
    const float Y = p.x * M(0, 1) + p.y * M(1, 1) + p.z * M(2, 1) + M(3, 1);
    const float Z = p.x * M(0, 2) + p.y * M(1, 2) + p.z * M(2, 2) + M(3, 2);
    if (w == 0) {
        // A point in the eye's plane has no screen position: it lands far outside, where the
        // clip rectangle and the rasteriser's bounds drop it, and its depth rejects it.
        p = comms::cVec3(-1e9f, -1e9f, 0);
        return;
    }
    // Y is flipped because screen rows run downwards: on an 800 by 600 screen, X / w = 0.5 and Y /
    // w = 0.5 land at (600, 150). The depth is Z as it is, not divided by w.
    p = comms::cVec3((X / w + 1) * float(ScrW) * 0.5f, (1 - Y / w) * float(ScrH) * 0.5f, Z);
}

comms::cVec3 PixStorage::GetToScreen(comms::cVec3 p) const {
    ToScreen(p);
    return p;
}

CellInfo* PixStorage::FindCell(bi_DWORD key) {
    CellInfo** c = Cells.get(key, 0, false);
    return c != nullptr ? *c : nullptr;
}

CellInfo* PixStorage::GetOrAddCell(bi_DWORD key) {
    if (CellInfo* c = FindCell(key)) return c;
    comms::cSpinLockGuard guard(GetPixMutex);
    // Another thread may have added the cell between the first lookup and the lock; without this
    // second lookup the same key could get two cells.
    if (CellInfo* c = FindCell(key)) return c;
    CellInfo* cell = new CellInfo;
    Cells.add(key, cell);
    return cell;
}

// Plane 0 always exists, followed by one plane per listed layer: three visible layers give four
// planes. Pixels is overwritten without being freed, so it must be null on entry.
void PixStorage::AllocatePlanes(CellInfo& cell) {
    cell.LayerIDs.Clear();
    if (UseLayers) VisibleLayerList(*this, cell.LayerIDs);
    cell.Pixels = new PixCell[size_t(cell.LayerIDs.NValues + 1) * CellInfo::kCellPixels];
}

// Without UseLayers the plane number is ignored and plane 0 is used. With it, a plane the cell
// does not hold gives plane 0 or null, as the caller chooses.
PixCell* PixStorage::PlanePixel(CellInfo& cell, int index, int plane, bool fallBackToPlane0) {
    if (cell.Pixels == nullptr) return nullptr;
    int at = 0;
    if (UseLayers) {
        if (plane >= 0 && plane <= cell.LayerIDs.NValues)
            at = plane;
        else if (!fallBackToPlane0)
            return nullptr;
    }
    return cell.Pixels + size_t(at) * CellInfo::kCellPixels + index;
}

// Allocates planes but does not validate the cell, unlike GetPix. With a side of 32, pixel (70, 3)
// lies in cell (2, 0) at index 3 * 32 + 6 = 102.
PixCell* PixStorage::PixelOfPlane(unsigned x, unsigned y, int plane) {
    CellInfo* cell = GetOrAddCell(bi_DWORD{x / CellInfo::kSide, y / CellInfo::kSide});
    if (cell->Pixels == nullptr) {
        comms::cSpinLockGuard guard(GetPix0Mutex1);
        if (cell->Pixels == nullptr) AllocatePlanes(*cell);
    }
    return PlanePixel(*cell, int((y % CellInfo::kSide) * CellInfo::kSide + x % CellInfo::kSide), plane, true);
}

PixCell* PixStorage::GetPix0(unsigned x, unsigned y) { return PixelOfPlane(x, y, CurPlane); }

PixCell* PixStorage::GetPix(unsigned ux, unsigned uy, bool orDefault) {
    const int x = int(ux), y = int(uy);
    // The shift by 5 ties this to a kSide of 32. Shifting the signed value rounds down, so x = -1
    // falls in cell -1 at column 31, whereas a division would put it in cell 0.
    const int kx = x >> 5, ky = y >> 5;
    bi_DWORD key{unsigned(kx), unsigned(ky)};
    CellInfo* cell = GetOrAddCell(key);
    if (!cell->Valid) {
        comms::cSpinLockGuard guard(GetPixMutex1);
        // Validity is tested again under the lock, so threads that waited for the same cell do not
        // fill it a second time.
        if (!cell->Valid) Validate2(key);
    }
    PixCell* p =
        PlanePixel(*cell, (y - CellInfo::kSide * ky) * CellInfo::kSide + (x - CellInfo::kSide * kx), CurPlane, false);
    if (p != nullptr) return p;
    // DefaultPix is shared by all failed lookups and must not be written through the returned
    // pointer. GetPixF dereferences the result directly and therefore asks for the default.
    return orDefault ? &DefaultPix : nullptr;
}

void PixStorage::GetPixF(float x, float y, PixCell& out) {
    if (UVMode) {
        comms::cVec2 uv(x / (TexW > 0 ? TexW : 1), y / (TexH > 0 ? TexH : 1));
        if (PixStorageHooks::SToUVWith != nullptr)
            uv = PixStorageHooks::SToUVWith(x, y, SavedShiftU, SavedShiftV, SavedScaleUV);
        // Keeps the fraction only, so the texture repeats: u = 1.25 reads at a quarter of the
        // width, and u = -0.25 at three quarters.
        x = (uv.x - std::floor(uv.x)) * TexW;
        y = (uv.y - std::floor(uv.y)) * TexH;
    } else {
        x *= Scale;
        y *= Scale;
    }
    const float fx0 = std::floor(x), fy0 = std::floor(y);
    const float fx = x - fx0, fy = y - fy0;
    // Far outside any storage the coordinates have no cell; they read as empty.
    if (!(std::fabs(fx0) < 1e9f && std::fabs(fy0) < 1e9f)) {
        out = DefaultPix;
        return;
    }
    const int x0 = int(fx0), y0 = int(fy0);
    const PixCell& p00 = *GetPix(unsigned(x0), unsigned(y0), true);
    const PixCell& p10 = *GetPix(unsigned(x0 + 1), unsigned(y0), true);
    const PixCell& p01 = *GetPix(unsigned(x0), unsigned(y0 + 1), true);
    const PixCell& p11 = *GetPix(unsigned(x0 + 1), unsigned(y0 + 1), true);
    auto lerp = [&](float f00, float f10, float f01, float f11) {
        return f00 + (f10 - f00) * fx + (f01 - f00) * fy + (f00 + f11 - f10 - f01) * fx * fy;
    };
    out.Opacity = lerp(p00.Opacity, p10.Opacity, p01.Opacity, p11.Opacity);
    out.Depth = lerp(p00.Depth, p10.Depth, p01.Depth, p11.Depth);
    out.Specular = lerp(p00.Specular, p10.Specular, p01.Specular, p11.Specular);
    out.ZDepth = lerp(p00.ZDepth, p10.ZDepth, p01.ZDepth, p11.ZDepth);
    comms::cVec3 c;
    for (int i = 0; i < 3; ++i) {
        // Colours are weighted by opacity so that empty pixels do not tint their neighbours.
        // Halfway between a red of 200 at opacity 1 and an empty pixel, the weighted sum is 100
        // and the opacity 0.5, which gives 200 again.
        c[i] = lerp(p00.Opacity * p00.Color[i], p10.Opacity * p10.Color[i], p01.Opacity * p01.Color[i],
                    p11.Opacity * p11.Color[i]);
        if (out.Opacity > 0) c[i] /= out.Opacity;
    }
    clamp3D(c);
    for (int i = 0; i < 3; ++i) out.Color[i] = c[i];
}

// The table holds plain pointers, so the cells are deleted before it is reset; afterwards nothing
// could reach them.
void PixStorage::DeleteCells() {
    hash_context ctx;
    Cells.start_scan(ctx);
    while (CellInfo** c = Cells.next(ctx)) delete *c;
    Cells.reset();
    Rendered.reset();
}

void PixStorage::Clear() {
    DeleteCells();
    FacesDone = 0;
    UseLayers = false;
}

// Keeps the cell objects, so pointers to them stay valid, while pointers to their pixels do not.
// The next GetPix finds each cell invalid and fills it again. UseLayers and FacesDone are left as
// they are, unlike in Clear.
void PixStorage::PartialClear() {
    hash_context ctx;
    Cells.start_scan(ctx);
    while (CellInfo** c = Cells.next(ctx)) {
        (*c)->Valid = false;
        delete[] (*c)->Pixels;
        (*c)->Pixels = nullptr;
    }
    Rendered.reset();
}
