// The least form of the region growing until the paint tools' region services land: texels
// grow across their render target's texel grid (seam copies followed to their texels) while
// the combined colour, or the freeze with a freeze fill, stays within `Diff` of the start's;
// every texel weighs 1. Surface points grow the same way across their faces' grids.
#include "paint/tools/ExpandSurface.h"

#include "framework/core/cVec4.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelBlocks.h"
#include "paint/texels/TexelRecords.h"
#include "paint/tools/FillTool.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

// Packs y into the upper 32 bits and x into the lower: (3, 2) gives 2 * 2^32 + 3. The casts
// through unsigned keep a negative x from spreading its sign bits over y.
long long Key(int x, int y) { return (long long)(unsigned)y << 32 | (unsigned)x; }

// Colours by their summed channel distance; freeze (0..1) on the same 0..255 scale.
float Difference(unsigned colourA, unsigned colourB, float freezeA, float freezeB) {
    // Freezes of 0.5 and 0.25 differ by 63.75, which is beyond the default `Diff` of 32.
    if (FillTool::FillWithFreeze) return std::fabs(freezeA - freezeB) * 255;
    const comms::cVec4 ca = DW2V4D(colourA), cb = DW2V4D(colourB);
    // The channels add up, so differences of 20, 10 and 5 make 35 and exceed a `Diff` of 32 though
    // none does so alone. The fourth component is not compared.
    return std::fabs(ca.x - cb.x) + std::fabs(ca.y - cb.y) + std::fabs(ca.z - cb.z);
}

// Texels store the freeze as 0..65535; it is brought to the 0..1 range that surface points use.
float Difference(const LayersSumm& a, const LayersSumm& b) {
    return Difference(a.Color, b.Color, a.Freeze / 65535.f, b.Freeze / 65535.f);
}

struct PointKey {
    unsigned Face;
    int X, Y;
    bool operator==(const PointKey& o) const { return Face == o.Face && X == o.X && Y == o.Y; }
};
struct PointHash {
    // Two points may share a hash, which costs time only, because the equality test compares the
    // face, column and row.
    size_t operator()(const PointKey& k) const { return (size_t(k.Face) * 1000003u) ^ (size_t(k.X) << 16) ^ size_t(k.Y); }
};

} // namespace

void ExpandSurface::Clear() {
    ResultPL.clear();
    Result.clear();
    UsedFaces.clear();
    UsedVertFaces.clear();
}

// The coordinates are those of the render target, not an index into the face's list. The old
// results are cleared first, so a failed start leaves the lists empty.
bool ExpandSurface::StartPL(PolyMesh& mesh, int face, int x, int y) {
    Clear();
    if (face < 0 || face >= mesh.Faces.NValues) return false;
    const int rt = mesh.Faces[face].RTIdx;
    ModelPointsScope* scope = mesh.GetMPS(rt);
    if (scope == nullptr) return false;
    // Where each texel of the target lives: its face and its place in the face's list.
    std::unordered_map<long long, std::pair<int, int>> owner;
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        ShortPtArray* list = mesh.Faces[f].PtArray;
        if (list == nullptr || mesh.Faces[f].RTIdx != rt) continue;
        // `emplace` keeps the first entry, so a texel listed by two faces belongs to the one with
        // the lower index.
        for (int i = 0; i < list->Count; ++i) owner.emplace(Key(list->Points()[i].X, list->Points()[i].Y), std::make_pair(f, i));
    }
    const LayersSumm* start = scope->GetAbsoluteLS(x, y);
    if (start == nullptr || owner.count(Key(x, y)) == 0) return false;
    // Candidates are compared with this copy of the start, not with the neighbour they were
    // reached from, so a gradual ramp cannot carry the region along. With `Diff` 32 and steps of
    // 20, the first step is taken and the second, at 40, is refused.
    const LayersSumm first = *start;
    UsedFaces.assign(size_t(mesh.Faces.NValues), false);
    std::unordered_map<long long, bool> seen;
    std::vector<std::pair<int, int>> queue{{x, y}};
    // Texels are marked when queued, not when taken out, so two neighbours cannot queue the same
    // one twice.
    seen[Key(x, y)] = true;
    while (!queue.empty()) {
        // Taking from the back makes this a depth-first walk. The order affects only the order of
        // the results, since the test against the start does not depend on the path.
        const auto [cx, cy] = queue.back();
        queue.pop_back();
        const auto at = owner.find(Key(cx, cy));
        // A texel that no face lists gives no result and passes the growth no further.
        if (at == owner.end()) continue;
        ResultPL.push_back({at->second.first, at->second.second, 1.f});
        UsedFaces[size_t(at->second.first)] = true;
        static const int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& s : kSteps) {
            int nx = scope->WrapX(cx + s[0]), ny = scope->WrapY(cy + s[1]);
            const LayersSumm* n = scope->GetAbsoluteLS(nx, ny);
            if (n == nullptr || n->Kind() == LayersSumm::kNoFace) continue;
            // A padding texel is a seam copy, so the walk moves to its source and tests that one.
            // This carries the region across a seam.
            if (n->Kind() == LayersSumm::kPadding) {
                nx = n->SrcX();
                ny = n->SrcY();
                n = scope->GetAbsoluteLS(nx, ny);
                if (n == nullptr) continue;
            }
            // The limit itself is excluded: a difference of exactly `Diff` stops the growth.
            if (seen.count(Key(nx, ny)) != 0 || Difference(*n, first) >= Diff) continue;
            seen[Key(nx, ny)] = true;
            queue.emplace_back(nx, ny);
        }
    }
    return !ResultPL.empty();
}

bool ExpandSurface::Start(PolyMesh& mesh, int face, int x, int y) {
    Clear();
    if (face < 0 || face >= mesh.Faces.NValues) return false;
    const PointInfo first = mesh.GetPoint(unsigned(face), x, y, nullptr, true);
    if (first.Point == nullptr) return false;
    // A copy, so the reference value does not depend on the mesh's storage during the walk.
    const SurfPoint3D start = *first.Point;
    UsedFaces.assign(size_t(mesh.Faces.NValues), false);
    std::unordered_set<PointKey, PointHash> seen{{first.Face, first.X, first.Y}};
    std::vector<PointKey> queue{{first.Face, first.X, first.Y}};
    while (!queue.empty()) {
        const PointKey k = queue.back();
        queue.pop_back();
        Result.push_back({int(k.Face), short(k.X), short(k.Y), 1.f});
        UsedFaces[k.Face] = true;
        static const int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& s : kSteps) {
            // A step may leave the grid, for instance to column -1. The face, column and row of
            // the answer are used from here on, not the ones asked for.
            const PointInfo n = mesh.GetPoint(k.Face, k.X + s[0], k.Y + s[1], nullptr, true);
            if (n.Point == nullptr || n.Face >= unsigned(mesh.Faces.NValues)) continue;
            const PointKey nk{n.Face, n.X, n.Y};
            if (seen.count(nk) != 0 || Difference(n.Point->Color, start.Color, n.Point->Freeze, start.Freeze) >= Diff)
                continue;
            seen.insert(nk);
            queue.push_back(nk);
        }
    }
    // Both sets are the same here; no ring of neighbouring faces is added.
    UsedVertFaces = UsedFaces;
    return !Result.empty();
}
