// The colour weight of both expansions and the growth over the surface points of the faces.
#include "paint/tools/SurfaceExpansion.h"

#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelRecords.h"
#include "paint/tools/CutFace.h"
#include "paint/tools/FillTool.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using E = ExpandSurface;

// Grows a fill region in waves: Start tests the four neighbours of each point in the current wave,
// and the accepted ones form the next, until a wave accepts none or the count passes its limit.
// Stack1 and Stack2 swap roles between waves, while Result collects the accepted points with their
// weights. Visited points are marked in the mesh itself by raising their Freeze, so an exit after
// marking must run Unmark while Result still lists them. The lists and SrcColor are static, so two
// growths cannot overlap.
constexpr unsigned kNone = 0xFFFFFFFFu;
/// Added to a point's freeze while the walk has taken it; no real freeze reaches 1.
constexpr float kVisit = 4;

// The weight falls linearly with colour distance and is capped at 1. With Diff 32, freeze 0 and
// FillWithFreeze off, h is 0.7: distance 16 gives 1.4, capped to 1, and distance 24 gives 0.7.
// More freeze lowers h and so the weight. A Diff of 0 fails the test before the division.
float Weight(const comms::cVec4& colour, double freeze) {
    const comms::cVec4 d = colour - E::SrcColor;
    const float c = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
    const double h = (FillTool::FillWithFreeze ? 0.9 : 0.7) - freeze;
    if (!(c < E::Diff && h > 0)) return 0;
    return float(std::min(1.0, 2 * h * (2 - 2 * double(c) / double(E::Diff))));
}

bool InMesh(const PolyMesh& m, unsigned face) { return face < unsigned(m.Faces.NValues); }

// The faces joined to the seed face across texture-space edges.
void CollectIsland(PolyMesh& m, unsigned seed, std::vector<char>& island) {
    island.assign(size_t(m.Faces.NValues), 0);
    island[seed] = 1;
    std::vector<unsigned> front{seed}, next;
    while (!front.empty()) {
        next.clear();
        for (unsigned f : front)
            for (int edge : {2, 0, 3, 1}) {
                const unsigned n = m.Faces[int(f)].Neib[edge];
                if (n == kNone || !InMesh(m, n) || island[n] != 0) continue;
                if (!CutFace::CheckFacesUVConn(int(f), int(n))) continue;
                island[n] = 1;
                next.push_back(n);
            }
        front.swap(next);
    }
}

void Forget() {
    E::Stack1.Clear();
    E::Stack2.Clear();
    E::UsedInsFaces.clear();
    E::UsedFaces.clear();
}

void Unmark(PolyMesh& m) {
    for (int i = 0; i < E::Result.NValues; ++i) {
        const ExpandResult& r = E::Result[i];
        SurfPoint3D* p = m.GetPoint(r.Face, r.X, r.Y, nullptr, true).Point;
        // The test leaves a point without a mark alone: 4.25 goes back to 0.25, while 0.25 would
        // stay.
        if (p != nullptr && p->Freeze > 3) p->Freeze -= kVisit;
    }
}

// Marks in `UsedFaces` the two rings of neighbours of every reached face.
void WidenUsedFaces(PolyMesh& m) {
    // Reads UsedInsFaces but writes only UsedFaces, so the added faces are not widened in turn.
    // Bit 5 of word 2 is face 69.
    for (int w = 0; w < E::UsedInsFaces.GetWordCount(); ++w) {
        const unsigned word = E::UsedInsFaces.GetWord(w);
        for (int b = 0; b < 32; ++b) {
            if ((word >> b & 1u) == 0) continue;
            const unsigned f = unsigned(w * 32 + b);
            if (!InMesh(m, f)) continue;
            for (unsigned n : m.Faces[int(f)].Neib) {
                if (n == kNone || !InMesh(m, n)) continue;
                E::UsedFaces.set(int(n), true);
                for (unsigned nn : m.Faces[int(n)].Neib) {
                    if (nn != kNone && InMesh(m, nn)) E::UsedFaces.set(int(nn), true);
                }
            }
        }
    }
}

bool GoOnWithLongFill() {
    return ShowModalMessageBox(TextManager::GetText("QUEST_LONG_FILL"), TextManager::GetText("FILL_WARNING"), YesNo, 0,
                               nullptr, nullptr, nullptr) == 1;
}

} // namespace

float ExpandSurface::GetDiff(SurfPoint3D*, SurfPoint3D* p) { return Weight(DW2V4D(p->Color), double(p->Freeze)); }

float ExpandSurface::GetDiffPL(LayersSumm*, LayersSumm* p) { return Weight(DW2V4D(p->Color), p->Freeze / 65535.0); }

bool ExpandSurface::Start(PolyMesh* mesh, unsigned int face, int x, int y) {
    if (mesh == nullptr || !InMesh(*mesh, face)) return false;
    PolyMesh& m = *mesh;
    const bool uv = m.LastPick.InUV;
    std::vector<char> island;
    if (uv) CollectIsland(m, face, island);
    // A refusal up to this point leaves the last call's Result and face sets as they were; later
    // ones leave them empty.
    if (!m.Faces[int(face)].Editable) return false;
    Forget();
    Result.Clear();
    SurfPoint3D* seed = m.GetPoint(face, x, y, nullptr, true).Point;
    if (seed == nullptr) return false;
    // The seed skips the weight test, so it belongs to the region even when its own freeze would
    // give weight 0.
    Result.Add(ExpandResult{face, (unsigned short)x, (unsigned short)y, 1.0f}, 1);
    Stack1.Add(ExpandItem{face, (unsigned short)x, (unsigned short)y}, 1);
    seed->Freeze += kVisit;
    SrcColor = DW2V4D(seed->Color);

    int count = 0;
    bool asked = false;
    BigDynArray<ExpandItem, 0, 1024>*wave = &Stack1, *next = &Stack2;
    for (;;) {
        next->NValues = 0;
        int accepted = 0;
        for (int i = 0; i < wave->NValues; ++i) {
            const ExpandItem at = (*wave)[i];
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& s : steps) {
                // A step can leave the face's grid, for example from X 0 to -1, so the code below
                // uses the face and coordinates returned here, not the requested ones.
                const PointInfo r = m.GetPoint(at.Face, at.X + s[0], at.Y + s[1], nullptr, true);
                if (!InMesh(m, r.Face)) continue;
                const OneFace& f = m.Faces[int(r.Face)];
                if (!f.Visible || !f.Editable || (uv && island[r.Face] == 0)) continue;
                // Marked points fail this test too, since their freeze is at least 4, so no point
                // is taken twice.
                if (r.Point == nullptr || !(r.Point->Freeze < 1)) continue;
                const float w = GetDiff(seed, r.Point);
                if (w > 0.01f) {
                    r.Point->Freeze += kVisit;
                    next->Add(ExpandItem{r.Face, (unsigned short)r.X, (unsigned short)r.Y}, 1);
                    Result.Add(ExpandResult{r.Face, (unsigned short)r.X, (unsigned short)r.Y, w}, 1);
                    ++accepted;
                }
                // Set for rejected points as well, so the face sets can hold faces that gave
                // nothing to Result.
                UsedInsFaces.set(int(r.Face), true);
                UsedFaces.set(int(r.Face), true);
            }
        }
        count += accepted;
        // Checked only between waves, so count can overshoot by part of a wave before the question
        // appears; the seed is not counted.
        if (count > kAskAbove && !asked) {
            asked = true;
            if (!GoOnWithLongFill()) {
                Forget();
                Unmark(m);
                Result.Clear();
                return false;
            }
        }
        if (accepted == 0 || count > kMostPoints) break;
        std::swap(wave, next);
    }
    Unmark(m);
    WidenUsedFaces(m);
    Stack1.Clear();
    Stack2.Clear();
    return true;
}
