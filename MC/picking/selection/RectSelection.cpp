// The rectangle selection: every vertex weighed by the screen selection shape it projects into,
// with the shape's soft border; cells whose projected box misses the rectangle are passed over.
#include "MC/picking/selection/SelectionDisplay.h"
#include "MC/picking/selection/SurfaceSelections.h"

#include "MC/picking/ScreenRects.h"
#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/PickPoolHooks.h"
#include "MC/sculpt/RectangleCut.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/surface/MCVertexFields.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/ToolHooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

using comms::cVec3;

namespace {

// Screen position and depth of a voxel-space point under the current projection; false when the
// point is not in front of the viewer (or nothing projects).
bool Project(cVec3& p) {
    if (ToolSelectionHooks::WorldToScreenSpaceZ == nullptr) return false;
    ToolSelectionHooks::WorldToScreenSpaceZ(p);
    return p.z > 0;
}

// The share of full selection of a vertex at p: its signed weight over the border width, held
// to 0 .. 1. Without a border the shape's edge is hard.
double Cover(cVec3 p, float border) {
    const float scale = border > 0 ? border : 1.f;
    const float w = Project(p) ? SelWeightSignedZ(p.x, p.y, p.z, scale) : -1000.f;
    if (!(border > 0)) return w > 0 ? 1 : 0;
    const double s = static_cast<double>(w) / border;
    return s > 1 ? 1 : (s > 0 ? s : 0);
}

// Whether any vertex of the cell projects in front of the viewer inside the shape.
bool AnyInside(const DynArray<MCVertex, 15>& vertices, float border) {
    const float scale = border > 0 ? border : 1.f;
    for (int i = 0; i < vertices.NValues; ++i) {
        cVec3 p = vertices[i].Pos;
        if (Project(p) && SelWeightSignedZ(p.x, p.y, p.z, scale) > 0) return true;
    }
    return false;
}

// 1 / the screen length of one world unit across the view at the paint mesh's pick point.
void UpdateBorderScale() {
    cVec3 pick = cVec3::Zero;
    if (ToolSelectionHooks::PickPoint != nullptr) ToolSelectionHooks::PickPoint(pick);
    cVec3 a = pick, b = pick + (GetViewer() != nullptr ? GetViewer()->Right : cVec3(1, 0, 0));
    if (ToolSelectionHooks::WorldToScreenSpace != nullptr) {
        ToolSelectionHooks::WorldToScreenSpace(a);
        ToolSelectionHooks::WorldToScreenSpace(b);
    }
    const float dx = b.x - a.x, dy = b.y - a.y, d2 = dx * dx + dy * dy;
    // Points that land on one pixel give no scale; the last one stays.
    if (d2 > 0 && std::isfinite(d2)) vo_BordScale = FastInvSqrt(d2);
}

bool InvertedAction() {
    const int mode = VoxelSculptToolState::CurrentMode;
    const bool entry = mode >= 0 && mode < VoxelSculptToolState::kNumInvertibleModes && VoxelSculptToolState::InvertAtoolAction[mode];
    return _CTRL() == entry;
}

} // namespace

cVec3 VolumeObject::CreateRectSelection(cVec3, PickedPool& pool, comms::cMat4& frame, int, int subMode, bool setFreeze) {
    if (!setFreeze && pool.KeyMap.Heads == nullptr) pool.KeyMap.NBuckets = 0x100000;
    UpdateBorderScale();
    const Rct& s = PenSelectionState::RectSelection;
    const Rct rect{s.x - 10, s.y - 10, s.width + 20, s.height + 20};
    const bool invert = InvertedAction();
    const float border = SelBorderWidth();

    const comms::cMat4 wvp = *IRS->GetWorldViewProjTM();
    IRS->SetWorldViewProjTM(Transform * wvp);
    PickedPool* own = GetPickPool(*this);
    std::vector<int> links;
    ForEachCell(*this, [&](const tri_DWORD& k, VolumeCell* cell) {
        if (cell->HasFlags(VCF_HIDDEN) || cell->Attrib == nullptr) return;
        if (own != nullptr) own->SetContext(this, cell, k.x, k.y, k.z);
        pool.SetContext(this, cell, k.x, k.y, k.z);
        if (HideMode && !invert) return;
        DynArray<MCVertex, 15>& vertices = cell->Attrib->Vertices;
        if (subMode != 2 && (!ABInRct(rect, cell->Attrib->Box, 1) || !AnyInside(vertices, border))) return;

        MarkDirtyCell(k.x, k.y, k.z, true);
        CreateBackup(k.x, k.y, k.z);
        if (!setFreeze) pool.TouchedCells.add(k, 1);
        links.assign(static_cast<std::size_t>(vertices.NValues), -1);
        for (int i = 0; i < vertices.NValues; ++i) {
            MCVertex& m = vertices[i];
            const long long a = static_cast<long long>(Cover(m.Pos, border) * 65536);
            const double u = std::trunc(static_cast<double>(a) * GetScreenModulator2(m.Pos, nullptr, false));
            const long long du = std::isfinite(u) ? static_cast<long long>(std::clamp(u, -65536.0, 65536.0)) : 0;
            if (setFreeze) {
                const unsigned int V = CombineSelection(GetFreezeWeight(m), du, subMode);
                SetFreezeWeight(m, static_cast<unsigned short>(std::min(V, 65535u)));
                SetNormalLength(m.N, 1 + GetFreezeWeight(m) / 65535.0);
                continue;
            }
            VLink l = SelectionLink(m);
            const int li = pool.AddVertex2(i, l, true);
            if (li < 0) continue;
            unsigned int& V = pool.Links[li].Weight;
            V = CombineSelection(V, du, subMode);
            links[static_cast<std::size_t>(i)] = li;
            SetNormalLength(m.N, 1 + V / 65535.0);
        }
        if (!setFreeze) pool.AddCellTriangles(*cell->Attrib, links);
    });

    const SelectionSums sums = ShowSelection(pool);
    const cVec3 plain = sums.PlainCentre();
    frame = comms::cMat4::Identity;
    frame.SetRow(3, comms::cVec4(plain.x, plain.y, plain.z, 1));
    IRS->SetWorldViewProjTM(wvp);
    return sums.PeakedCentre();
}
