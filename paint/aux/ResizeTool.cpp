// The texture resize dialog: rows built from the render targets, sizes applied target by target.
#include "paint/aux/ResizeTool.h"

#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <vector>

// Turns the render targets of the scene mesh into dialog rows, then writes the confirmed sizes
// into each target and its UV sets and resizes its paint. `Activate` drives the chain:
// enumerators, `BuildRows`, the modal box, `ApplyRows`. Rows carry no target index, so the two row
// methods match them by position: both walk `PMS.RenderTargets` in order, skip null entries and
// split on `Store`. The target list must therefore stay the same between the two calls.
ResizeTool m_ResizeTool;

namespace {

// The smallest i >= 0 with base x 2^i not below size.
int IndexFor(int base, int size) {
    // With base 512, size 1500 gives 2 (2048): a side between two steps takes the larger one. The
    // 64-bit shift cannot overflow within the limit of 30.
    int i = 0;
    while ((long long)base << i < size && i < 30) ++i;
    return i;
}

// Every face of the target takes the size into its UV set.
void SetUVSetSizes(int target, int w, int h) {
    // UV sets are reached through the faces, so a set that no face of this target uses keeps its
    // size. A set shared by many faces just receives the same values again.
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        const OneFace& face = PMS.Faces[f];
        if (face.RTIdx != target || face.UVSetIdx < 0 || face.UVSetIdx >= PMS.UVSets.NValues) continue;
        RTUVSet* set = PMS.UVSets[face.UVSetIdx];
        if (set == nullptr) continue;
        set->uvTexSizeX = w;
        set->uvTexSizeY = h;
    }
}

} // namespace

int DPTexSide(unsigned index, int custom) {
    // Index 3 gives 256; index 10 gives 32768, cut to 16384. A custom size of zero or less becomes
    // 1.
    const long long side = index == 0 ? custom : 32LL << std::min(index, 30u);
    return int(std::clamp<long long>(side, 1, 16384));
}

void ResizeTool::FillSizeEnums() {
    Enumerator* sizes = ENUM.Get("TEXTURE_SIZE_ENUM");
    if (sizes != nullptr && sizes->GetAmount() == 0)
        for (const char* s : {"512", "1024", "2048", "4096"}) sizes->Add(s);
    Enumerator* dp = ENUM.Get("DPTEXTURE_SIZE_ENUM");
    if (dp == nullptr) return;
    dp->Clear();
    // The position in this list is the exponent `DPTexSide` uses: "64" stands at 1, and 32 x 2^1 =
    // 64. Reordering the entries would change the sizes applied.
    for (const char* s : {"CustomSize", "64", "128", "256", "512", "1024", "2048", "4096", "8192"}) dp->Add(s);
}

void ResizeTool::BuildRows(TempResize& rows) {
    std::vector<long long> texels(size_t(PMS.RenderTargets.NValues), 0);
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        const OneFace& face = PMS.Faces[f];
        if (face.RTIdx >= 0 && face.RTIdx < PMS.RenderTargets.NValues)
            texels[size_t(face.RTIdx)] += (long long)face.TexW * face.TexH;
    }
    for (int t = 0; t < PMS.RenderTargets.NValues; ++t) {
        const MRenderTarget* rt = PMS.RenderTargets[t];
        if (rt == nullptr || rt->Store != nullptr) continue;
        auto* row = new ImpUVSet2;
        row->UVSetName.Assign(rt->Name.GetText());
        // 2,500,000 face texels show as 2.5; `ApplyRows` multiplies by a million again.
        row->MeshResolution = float(double(texels[size_t(t)]) / 1e6);
        row->TextureSizeX = IndexFor(512, rt->rtSizeX);
        row->TextureSizeY = IndexFor(512, rt->rtSizeY);
        rows.TexSize.Add(row);
    }
    for (int t = 0; t < PMS.RenderTargets.NValues; ++t) {
        const MRenderTarget* rt = PMS.RenderTargets[t];
        if (rt == nullptr || rt->Store == nullptr) continue;
        auto* row = new ImpUV2;
        row->UVSetName.Assign(rt->Name.GetText());
        row->TextureSizeX = unsigned(IndexFor(32, rt->rtSizeX));
        row->TextureSizeY = unsigned(IndexFor(32, rt->rtSizeY));
        row->CustomSizeX = row->CustomSizeY = 256;
        rows.DPTexSize.Add(row);
    }
}

bool ResizeTool::ApplyRows(TempResize& rows) {
    PMS.SetupUVIds();
    bool changed = false;
    int plain = 0, stored = 0;
    for (int t = 0; t < PMS.RenderTargets.NValues; ++t) {
        MRenderTarget* rt = PMS.RenderTargets[t];
        if (rt == nullptr) continue;
        if (rt->Store != nullptr) {
            if (stored >= rows.DPTexSize.NValues) continue;
            // The row is consumed before the size test, so an unchanged target does not shift the
            // rows of the targets after it.
            const ImpUV2& row = *rows.DPTexSize[stored++];
            const int w = DPTexSide(row.TextureSizeX, row.CustomSizeX), h = DPTexSide(row.TextureSizeY, row.CustomSizeY);
            if (w == rt->rtSizeX && h == rt->rtSizeY) continue;
            rt->rtSizeX = w;
            rt->rtSizeY = h;
            SetUVSetSizes(t, w, h);
            // A per-texel row holds no face texel count, hence the 0.
            PMS.ResizeMesh(0, t);
            rt->Store->UpdateDirtyQuads();
        } else {
            if (plain >= rows.TexSize.NValues) continue;
            const ImpUVSet2& row = *rows.TexSize[plain++];
            // The clamp keeps the side within 512 and 4096 (512 x 2^3), whatever index the row
            // holds.
            const int w = 512 << std::clamp(row.TextureSizeX, 0, 3), h = 512 << std::clamp(row.TextureSizeY, 0, 3);
            // A changed face texel count alone resizes nothing.
            if (w == rt->rtSizeX && h == rt->rtSizeY) continue;
            rt->rtSizeX = w;
            rt->rtSizeY = h;
            SetUVSetSizes(t, w, h);
            PMS.ResizeMesh(int(row.MeshResolution * 1e6f), t);
        }
        changed = true;
    }
    // Done once after the last target; when no size changed, the meshes are left as they are.
    if (changed) {
        PMS.CreateMultiRenderTargets(0);
        RebuildMeshes(PMS);
    }
    return changed;
}

void ResizeTool::Activate() {
    if (PenInterface::DetectPtex()) {
        BasicTool::ActivateTool("PTEX_RES");
        return;
    }
    if (PMS.Faces.NValues == 0) return;
    FillSizeEnums();
    TempResize rows;
    BuildRows(rows);
    ClassArray<_str> buttons;
    buttons.Add(new _str("OK"));
    buttons.Add(new _str("Cancel"));
    // Result 1 is the OK button; any other result drops the local rows and leaves the mesh
    // untouched.
    if (ShowModalMessageBox(TextManager::GetText("RESIZE_HINT"), TextManager::GetText("RESIZE_CAPTION"), buttons, 0,
                            &rows, nullptr, nullptr) != 1)
        return;
    ApplyRows(rows);
}

IconInfo ResizeTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 60;
    return icon;
}

void ResizeTool::CreateToolset() { PenInterface::instance()->AddToolsetPenControls(true, true); }
