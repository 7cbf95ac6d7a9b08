// The local re-triangulation of every work triangle in its own plane around its edge pieces and
// cut segments, and the record of which new triangles lie beside each cut segment and on which
// side.
#include "tools/geometry/boolean/bool_struct.h"

#include "framework/platform/CompatFiles.h"
#include "tools/geometry/SlotWalk.h"
#include "tools/geometry/boolean/BoolState.h"

#include <vector>

namespace {

// How many swaps two bubble passes need to sort the corners; its parity is the orientation.
int SortSwaps(const BasicTriangle& t) {
    unsigned int v[3] = {t.V0, t.V1, t.V2};
    int swaps = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 2; ++i) {
            if (v[i] > v[i + 1]) std::swap(v[i], v[i + 1]), ++swaps;
        }
    return swaps;
}

dVector Unit(dVector v) { return v.Normalize(); }

unsigned int Third(const BasicTriangle& t, unsigned int a, unsigned int b) {
    for (unsigned int v : {t.V0, t.V1, t.V2}) {
        if (v != a && v != b) return v;
    }
    return t.V0;
}

// Writes the triangulator's current triangulation with the result's positions.
void WriteDiagnostic(iPlaneTriangulator& tr, BasicMesh& result) {
    BasicMesh local;
    ForEachSlot(tr.pointTable, [&](int, unsigned int id, const iVector&) {
        if (BasicVertex* v = result.Vertex(id)) local.AddVertex(*v, id);
    });
    ForEachSlot(tr.triangleTable, [&](int, int, const BasicTriangle& t) { local.AddTriangle(t.V0, t.V1, t.V2, 0); });
    local.WriteToPly(GetSafeFolder("Temp/out.ply"));
}

int Count(uni_hash<BasicTriangle, int, 3517, 512>& t) { return t.Blocks.NValues * 512 - t.FreeNodes.NValues; }

// Triangulates, then grows again from the edges each growth made while that fills more: one growth
// only builds on the edges present when it starts, and a region bordered by none of them (a
// sliver between a cut line and a corner) would stay a hole in the surface.
void Grow(iPlaneTriangulator& tr) {
    const bool three = tr.pointTable.Blocks.NValues * 512 - tr.pointTable.FreeNodes.NValues == 3;
    for (;;) {
        const int before = Count(tr.triangleTable);
        tr.Triangulate();
        bool room = false;
        ForEachSlot(tr.edgeUses, [&](int, const DWORDS2&, int uses) { room = room || uses > 0; });
        if (three || !room || Count(tr.triangleTable) == before) return;
    }
}

} // namespace

bool bool_struct::Retriangulate(int tA, int tB) {
    bool_state& st = BoolState();
    iPlaneTriangulator& tr = st.Triangulator;
    for (int w = 0; w < tA + tB; ++w) {
        const BasicTriangle* work = Work.Tris[unsigned(w)];
        if (work == nullptr) continue;
        const BasicTriangle W = *work;
        tr.reset();
        const std::vector<unsigned int> segs = ValuesOf(TriSegments, unsigned(w));
        for (unsigned int s : segs) {
            const inters_edge e = *Segments[s];
            for (int p : {e.P0, e.P1}) {
                const iVector uv = Points[unsigned(p)]->CalcIUV(*this, w);
                tr.AddVertex(uv.x, uv.y, unsigned(p));
            }
            tr.AddEdge(unsigned(e.P0), unsigned(e.P1), !e.IsCut);
        }
        ForEachSlot(tr.pointTable, [&](int, unsigned int id, const iVector&) {
            Result.AddVertex(Points[id]->Pos, id, 0xFFFFFFFF, 0, 0);
        });
        Grow(tr);

        const bool odd = SortSwaps(W) % 2 != 0;
        bool suspect = false, tooMany = false;
        std::vector<unsigned int> made;
        ForEachSlot(tr.triangleTable, [&](int, int, const BasicTriangle& t) {
            if (int(made.size()) == kMaxLocalTriangles) {
                tooMany = true;
                return;
            }
            const unsigned int id = odd ? Result.AddTriangle(t.V0, t.V2, t.V1, W.Mtl) : Result.AddTriangle(t.V0, t.V1, t.V2, W.Mtl);
            made.push_back(id);
            BasicTriangle* r = Result.Tris[id];
            if (dVector::Dot(W.N, r->N) <= 0.95) suspect = true;
            r->N = W.N;
        });
        if (tooMany) return Beyond("a cut triangle needs more triangles than its local triangulation holds");

        bool dump = false;
        for (unsigned int s : segs) {
            const inters_edge e = *Segments[s];
            if (!e.IsCut) continue;
            const unsigned int p0 = unsigned(e.P0), p1 = unsigned(e.P1);
            std::vector<unsigned int> beside;
            for (unsigned int t : made) {
                if (Result.Tris[t]->Uses(p0) && Result.Tris[t]->Uses(p1)) beside.push_back(t);
            }
            if (beside.size() < 2) {
                dump = true;
            } else {
                const unsigned int t1 = beside.front(), t2 = beside.back();
                if (SegTris.size(s) + 2 > kMaxSegmentTriangles)
                    return Beyond("more triangles lie beside a cut segment than its list holds");
                SegTris.add(s, t1);
                SegTris.add(s, t2);
                const unsigned int fromB = w >= tA ? unsigned(kFromB) : 0u;
                TriFlags.add_once(t1, fromB);
                TriFlags.add_once(t2, fromB);
                const dVector q1 = Result.Vertex(Third(*Result.Tris[t1], p0, p1))->Pos;
                const dVector q2 = Result.Vertex(Third(*Result.Tris[t2], p0, p1))->Pos;
                const dVector dd = Unit(Points[p1]->Pos - Points[p0]->Pos);
                const dVector ww = Unit(q2 - q1);
                dVector c = dVector::Cross(W.N, dd);
                if (dVector::Dot(c, ww) < 0) c = -c;
                SegDirs.add_once(bi_DWORD{t2, s}, c);
                SegDirs.add_once(bi_DWORD{t1, s}, -c);
                dump = dump || suspect;
            }
            if (dump && st.Diagnostics) WriteDiagnostic(tr, Result);
        }
    }
    return true;
}
