// The growth over the texels of a render target's texel store: texel waves by colour, then a
// walk over the faces that hands out the accepted texels by their places in the faces' lists.
#include "paint/tools/SurfaceExpansion.h"

#include "ClassEngine/containers/uni_hash.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelBlocks.h"

#include <vector>

namespace {

constexpr unsigned kNone = 0xFFFFFFFFu;
/// The top bit of a texel's state: taken by the walk in progress.
constexpr unsigned kVisited = 0x80000000u;

unsigned KindOf(const LayersSumm& t) { return (t.SrcKind >> 28) & 7u; }
bool Visited(const LayersSumm& t) { return (t.SrcKind & kVisited) != 0; }

// The blocks whose texels carry visit marks, by block coordinates.
using Blocks = uni_hash<MapQuad*, bi_DWORD, 31231, 512>;

struct TexelWalk {
    ModelPointsScope& Store;
    Blocks Touched;

    // The texel's sum record, or null.
    LayersSumm* Fetch(int x, int y, MapQuadRef& ref) {
        if (x < 0 || y < 0 || !Store.GetQuadRef(ref, x, y, false, false, false)) return nullptr;
        return &ref.Summ();
    }
    void Mark(LayersSumm& t, const MapQuadRef& ref) {
        t.SrcKind |= kVisited;
        Touched.add_once(bi_DWORD{unsigned(ref.QX), unsigned(ref.QY)}, ref.Quad);
    }
    void ClearMarks() {
        hash_context ctx;
        Touched.start_scan(ctx);
        while (MapQuad** q = Touched.next(ctx)) {
            for (LayersSumm& t : (*q)->Summ) t.SrcKind &= ~kVisited;
        }
    }
};

} // namespace

bool ExpandSurface::StartPL(PolyMesh* mesh, unsigned int face, int x, int y) {
    if (mesh == nullptr || face >= unsigned(mesh->Faces.NValues)) return false;
    PolyMesh& m = *mesh;
    const int target = m.Faces[int(face)].RTIdx;
    ModelPointsScope* store = m.GetMPS(target);
    if (store == nullptr) return false;
    TexelWalk walk{*store, {}};
    MapQuadRef ref;
    LayersSumm* first = walk.Fetch(x, y, ref);
    if (first == nullptr || KindOf(*first) != LayersSumm::kFace) return false;
    // The seed's block is recorded too, so that its mark goes whatever the face walk finds.
    walk.Mark(*first, ref);
    LayersSumm seed = *first;
    SrcColor = DW2V4D(seed.Color);
    const bool uv = m.LastPick.InUV;

    struct Texel {
        unsigned short X, Y;
    };
    std::vector<Texel> wave{{(unsigned short)x, (unsigned short)y}}, next;
    while (!wave.empty()) {
        next.clear();
        for (const Texel& at : wave) {
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& s : steps) {
                int tx = at.X + s[0], ty = at.Y + s[1];
                LayersSumm* t = walk.Fetch(tx, ty, ref);
                if (t == nullptr || Visited(*t)) continue;
                const unsigned kind = KindOf(*t);
                if (kind != LayersSumm::kFace && uv) continue;
                if (kind == LayersSumm::kPadding) {
                    // A border texel stands for a face texel elsewhere: that one is tested.
                    walk.Mark(*t, ref);
                    tx = t->SrcX();
                    ty = t->SrcY();
                    t = walk.Fetch(tx, ty, ref);
                    if (t == nullptr) continue;
                }
                if (!(GetDiffPL(&seed, t) > 0.01f)) continue;
                walk.Mark(*t, ref);
                next.push_back(Texel{(unsigned short)tx, (unsigned short)ty});
            }
        }
        wave.swap(next);
    }

    UnlimitedBitset walked;
    walked.set(int(face), true);
    std::vector<unsigned> frontier{face}, following;
    while (!frontier.empty()) {
        following.clear();
        for (unsigned f : frontier) {
            const OneFace& F = m.Faces[int(f)];
            if (F.RTIdx != target || F.PtArray == nullptr) continue;
            bool emitted = false;
            ShortPoint* points = F.PtArray->Points();
            for (int k = 0; k < F.PtArray->Count; ++k) {
                LayersSumm* t = walk.Fetch(points[k].X, points[k].Y, ref);
                if (t == nullptr || !Visited(*t)) continue;
                // Cleared as it goes out, so that a texel listed by several faces comes once.
                t->SrcKind &= ~kVisited;
                ResultPL.Add(ExpandResultPL{f, unsigned(k), GetDiffPL(&seed, t)}, 1);
                emitted = true;
            }
            if (!emitted) continue;
            for (int edge : {0, 3, 1, 2}) {
                const unsigned n = F.Neib[edge];
                if (n == kNone || n >= unsigned(m.Faces.NValues) || walked.get(int(n))) continue;
                walked.set(int(n), true);
                following.push_back(n);
            }
        }
        frontier.swap(following);
    }
    walk.ClearMarks();
    return ResultPL.NValues > 0;
}
