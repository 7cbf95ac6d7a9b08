// The freeze commands that read each point's neighbours: blur and sharpen, expand and contract.
// They read a snapshot of the values taken before they write, so no face sees another's new
// values, and skip every face inside a uniformly frozen or free region.
#include "paint/tools/FreezeFaces.h"
#include "paint/tools/FreezeTool.h"

#include "ui/tools/FaceUndoRecords.h"

#include <algorithm>
#include <vector>

using namespace freezefaces;

namespace {

constexpr int kEdge[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// The faces with surface points that the neighbour operations visit, found before any changes.
std::vector<int> BoundaryFaces(bool shownOnly) {
    std::vector<int> faces;
    for (int i = 0; i < PMS.Faces.NValues; ++i) {
        const OneFace& f = PMS.Faces[i];
        if (PointCount(f) > 0 && (!shownOnly || Shown(f)) && FreezeTool::CheckFreezeNeib(i)) faces.push_back(i);
    }
    return faces;
}

// fn(value) for the snapshot value of each edge neighbour of (x, y) that exists.
template <class F>
void ForEachNeighbour(const TempFStorage& snap, int face, int x, int y, F&& fn) {
    for (const auto& d : kEdge) {
        const PointInfo q = PMS.GetPoint(unsigned(face), x + d[0], y + d[1], nullptr, true);
        if (q.Point != nullptr) fn(snap.GetF(int(q.Face), q.X, q.Y));
    }
}

// Runs `point(face, x, y, value)` -> new value over the listed faces; the changed faces are
// marked and counted again once all are done.
template <class F>
bool RewriteFaces(const std::vector<int>& faces, F&& point) {
    std::vector<int> changed;
    for (int i : faces) {
        OneFace& f = PMS.Faces[i];
        bool any = false;
        for (int y = 0; y < f.TexH; ++y)
            for (int x = 0; x < f.TexW; ++x) {
                float& v = f.Points[y * f.TexW + x].Freeze;
                const float n = point(i, x, y, v);
                any |= n != v;
                v = n;
            }
        if (any) changed.push_back(i);
    }
    for (int i : changed) FaceChanged(i);
    return !changed.empty();
}

// A texel's freeze as the per-texel expand records it.
struct TexelEntry {
    unsigned short X, Y, Value;
};

void ExpandTexels(bool expand) {
    std::vector<std::vector<TexelEntry>> lists(size_t(std::max(PMS.RenderTargets.NValues, 0)));
    for (int i = 0; i < PMS.Faces.NValues; ++i) {
        const int rt = PMS.Faces[i].RTIdx;
        ForEachTexel(i, -1, [&](ModelPointsScope&, MapQuadRef& ref, const ShortPoint& t) {
            const unsigned short v = ref.Summ().Freeze;
            if (!expand || v != 0) lists[size_t(rt)].push_back({(unsigned short)t.X, (unsigned short)t.Y, v});
        });
    }
    for (size_t rt = 0; rt < lists.size(); ++rt) {
        ModelPointsScope* s = PMS.GetMPS(int(rt));
        for (const TexelEntry& e : lists[rt]) {
            for (const auto& d : kEdge) {
                MapQuadRef ref;
                if (!s->GetQuadRef(ref, int(e.X) + d[0], int(e.Y) + d[1], false, false, false)) continue;
                unsigned short& freeze = ref.Summ().Freeze;
                const unsigned short n = expand ? std::max(freeze, e.Value) : std::min(freeze, e.Value);
                if (n == freeze) continue;
                freeze = n;
                FreezeChanged(*s, ref);
            }
        }
    }
}

} // namespace

void TempFStorage::Create() {
    Clear();
    for (int i = 0; i < PMS.Faces.NValues; ++i) {
        const OneFace& f = PMS.Faces[i];
        const int n = PointCount(f);
        if (n == 0 || f.FreezeState == 0) {
            Start.Add(-1);
        } else if (f.FreezeState == 2) {
            Start.Add(-2);
        } else {
            Start.Add(Values.NValues);
            for (int p = 0; p < n; ++p) Values.Add(f.Points[p].Freeze);
        }
    }
}

float TempFStorage::GetF(int face, int x, int y) const {
    if (face < 0 || face >= Start.NValues) return 0;
    const int start = Start[face];
    if (start == -1) return 0;
    if (start == -2) return 1;
    const int at = start + y * PMS.Faces[face].TexW + x;
    return at >= 0 && at < Values.NValues ? Values[at] : 0;
}

void TempFStorage::Clear() {
    Values.Clear();
    Start.Clear();
}

bool FreezeTool::CheckFreezeNeib(int face) {
    const OneFace& f = PMS.Faces[face];
    if (f.FreezeState == 1) return true;
    for (unsigned n : f.Neib) {
        if (n != 0xFFFFFFFFu && n < unsigned(PMS.Faces.NValues) && PMS.Faces[int(n)].FreezeState != f.FreezeState)
            return true;
    }
    return false;
}

void FreezeTool::opAverageFreeze(float a) {
    TempFStorage snap;
    snap.Create();
    FreezeUndo::DropFreezeUndo();
    RewriteFaces(BoundaryFaces(true), [&](int face, int x, int y, float v) {
        float sum = 0;
        int n = 0;
        ForEachNeighbour(snap, face, x, y, [&](float value) {
            sum += value;
            ++n;
        });
        return n > 0 ? std::clamp(v + (sum / float(n) - v) * a, 0.0f, 1.0f) : v;
    });
    for (int rt = 0; rt < PMS.RenderTargets.NValues; ++rt) {
        if (ModelPointsScope* s = PMS.GetMPS(rt)) s->SmoothFreeze(a);
    }
    BasicTool::ActiveTool()->OnChangeFreezeState();
    snap.Clear();
}

void FreezeTool::opExpandFreeze(bool expand) {
    FreezeUndo::DropFreezeUndo();
    TempFStorage snap;
    snap.Create();
    const bool changed = RewriteFaces(BoundaryFaces(false), [&](int face, int x, int y, float) {
        float d = expand ? std::max(0.0f, snap.GetF(face, x, y)) : std::min(1.0f, snap.GetF(face, x, y));
        ForEachNeighbour(snap, face, x, y, [&](float value) { d = expand ? std::max(d, value) : std::min(d, value); });
        return d;
    });
    if (changed) BasicTool::ActiveTool()->OnChangeFreezeState();
    ExpandTexels(expand);
    snap.Clear();
}
