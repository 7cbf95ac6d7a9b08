// The selected UV elements as the handle, the rotate and flip commands and the UV brush move
// them: the transform about the selection's mean with its symmetric counterpart, the selection's
// UV rectangle, and the temporary weighted selection.
#include "retopo/mesh/ClusteredMesh.h"

#include "ABF/unwrap/UVTempTopology.h"
#include "paint/brush/GeneralPen.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/tools/UVView.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <vector>

using comms::cVec2;

namespace {

// The distinct UV vertices of a selection, in the order met, and the sum and count of the
// coordinates their pivot is the mean of.
struct Gathered {
    std::vector<unsigned> verts;
    std::vector<bool> seen;
    cVec2 sum{0, 0};
    // Counts every take, including repeats, so a vertex shared by several elements pulls the pivot
    // towards itself. For edges with U from 0 to 1 and from 1 to 4 the pivot is (0 + 1 + 1 + 4) /
    // 4 = 1.5, not the 1.67 of the three distinct vertices.
    int count = 0;
    explicit Gathered(int uvVerts) : seen(size_t(uvVerts), false) {}
    void Take(ClusteredMesh& m, unsigned v) {
        // An index past the UV vertices is ignored, since neither the flags nor the mesh have an
        // entry for it.
        if (v >= seen.size()) return;
        sum += m.UVVerts[int(v)].UV;
        ++count;
        if (!seen[v]) {
            seen[v] = true;
            verts.push_back(v);
        }
    }
};

// The selected UV vertices, edge ends and face corners once each, in that order.
template <class F>
void ForEachSelectedUV(ClusteredMesh& m, F take) {
    std::vector<bool> seen(size_t(m.UVVerts.NValues), false);
    // Filters duplicates and out-of-range indices, so callers can use the index directly and
    // append without a check.
    const auto once = [&](unsigned v) {
        if (v < seen.size() && !seen[v]) {
            seen[v] = true;
            take(v);
        }
    };
    for (int i = 0; i < m.SelUVVerts.NValues; ++i) once(m.SelUVVerts[i]);
    for (int i = 0; i < m.SelUVEdges.NValues; ++i) {
        once(m.SelUVEdges[i].a);
        once(m.SelUVEdges[i].b);
    }
    DynArray<unsigned int, 15> ring;
    for (int i = 0; i < m.SelFaces.NValues; ++i) {
        const int n = meshrings::ToArray(m.FaceUVVerts, m.SelFaces[i], ring);
        for (int k = 0; k < n; ++k) once(ring[k]);
    }
}

} // namespace

// Works in stages that must keep their order: gather the vertices, take their mean, note symmetric
// pairs with their old positions, move the gathered vertices, then carry each move over to the
// opposite. Edges are skipped when faces are asked for.
void ClusteredMesh::TransformSel(cVec2 shift, float angle, float sx, float sy, bool mirrorU, bool mirrorV, bool faces,
                                 bool edges, bool verts, bool ignoreSymmetry) {
    Gathered g(UVVerts.NValues);
    if (faces)
        for (int i = 0; i < SelFaces.NValues; ++i)
            meshrings::ForEachEdge(FaceUVVerts, SelFaces[i], [&](unsigned a, unsigned b) {
                g.Take(*this, a);
                g.Take(*this, b);
            });
    if (edges && !faces)
        for (int i = 0; i < SelUVEdges.NValues; ++i) {
            g.Take(*this, SelUVEdges[i].a);
            g.Take(*this, SelUVEdges[i].b);
        }
    if (verts)
        for (int i = 0; i < SelUVVerts.NValues; ++i) g.Take(*this, SelUVVerts[i]);
    // Nothing gathered means no mean to divide for; the mesh is left alone and not marked as
    // modified.
    if (g.count == 0) return;
    const cVec2 c = g.sum * (1.0f / float(g.count));
    const float a = UVAspectRatio;

    // Under symmetry each gathered vertex's opposite follows it instead of moving by itself.
    struct Pair {
        unsigned v;
        VertCorrespondence corr;
        cVec2 old;
    };
    std::vector<Pair> pairs;
    std::vector<bool> excluded(size_t(UVVerts.NValues), false);
    if (GeneralPen::SymmetryMask != 0 && !ignoreSymmetry) {
        for (unsigned v : g.verts) {
            if (excluded[v]) continue;
            const VertCorrespondence* corr = GetUvCorrespondence(int(v));
            if (corr == nullptr || corr->opposite < 0 || corr->opposite >= UVVerts.NValues) continue;
            // The old position has to be saved before the move, as the opposite follows the
            // difference between the two.
            pairs.push_back(Pair{v, *corr, UVVerts[int(v)].UV});
            // When both vertices of a pair are selected, the first one met leads and the other
            // only follows. A vertex that is its own opposite is not excluded, so it still gets
            // its own move.
            if (unsigned(corr->opposite) != v) excluded[size_t(corr->opposite)] = true;
        }
    }
    const float C = std::cos(angle), S = std::sin(angle);
    for (unsigned v : g.verts) {
        if (excluded[v]) continue;
        cVec2& p = UVVerts[int(v)].UV;
        // V is scaled by the aspect ratio before the rotation and back after it, so the turn keeps
        // its shape on a layout that is not square. With a ratio of 2 the offset (1, 0) turned by
        // 90 degrees becomes (0, 0.5).
        float X = p.x - c.x, Y = (p.y - c.y) * a;
        // Mirroring comes before the rotation; swapping the two would turn the mirrored selection
        // the other way.
        if (mirrorU) X = -X;
        if (mirrorV) Y = -Y;
        p = cVec2(c.x + sx * (C * X - S * Y) + shift.x, c.y + sy * (S * X + C * Y) / a + shift.y);
    }
    std::vector<bool> handled(size_t(UVVerts.NValues), false);
    for (const Pair& pr : pairs) {
        const unsigned o = unsigned(pr.corr.opposite);
        // An opposite shared by several leading vertices moves once, by the first pair that
        // reaches it.
        if (handled[o]) continue;
        handled[o] = true;
        const cVec2 now = UVVerts[int(pr.v)].UV;
        // The move goes through the correspondence matrix in aspect-corrected units. For a mirror
        // in U (m0 = -1, m3 = 1) a vertex on the line moved by (0.1, 0.1) ends at a total of (0,
        // 0.2), and halving leaves (0, 0.1): it slides along the line without leaving it.
        const float du = now.x - pr.old.x, dv = (now.y - pr.old.y) * a;
        cVec2& q = UVVerts[int(o)].UV;
        q.x += du * pr.corr.m0 + dv * pr.corr.m2;
        q.y += (du * pr.corr.m1 + dv * pr.corr.m3) / a;
        // On the symmetry line the vertex took both its move and the mirror: it keeps the mean.
        if (o == pr.v) q = q - (q - pr.old) * 0.5f;
    }
    Modified = true;
}

// Returns the lower corner followed by width and height. For an empty selection the starting
// limits remain, so both sizes come out negative.
comms::cVec4 ClusteredMesh::GetSelUvRect() {
    cVec2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    ForEachSelectedUV(*this, [&](unsigned v) {
        const cVec2 p = UVVerts[int(v)].UV;
        lo = cVec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = cVec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    });
    return comms::cVec4(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// The two temporary lists run in parallel: the weight at an index belongs to the vertex at the
// same index, so they must be filled and cleared together.
void ClusteredMesh::UvSelToTemp() {
    TempSelUVVerts.NValues = 0;
    TempSelWeights.NValues = 0;
    ForEachSelectedUV(*this, [&](unsigned v) {
        TempSelUVVerts.Add(v);
        TempSelWeights.Add(1.0f);
    });
}

// Collects the vertices under the brush with their weights. An existing selection limits the brush
// to its vertices; with none, the whole current UV set is open to it.
void ClusteredMesh::CreateTempSel(bool useSymmetry) {
    InitUV_rect();
    TempSelUVVerts.NValues = 0;
    TempSelWeights.NValues = 0;
    const bool anySelection = SelUVVerts.NValues > 0 || SelUVEdges.NValues > 0 || SelFaces.NValues > 0;
    std::vector<bool> candidate(size_t(UVVerts.NValues), !anySelection);
    if (anySelection) ForEachSelectedUV(*this, [&](unsigned v) { candidate[v] = true; });
    const float r = PenFrameState::PenRadius;
    const cVec2 pointer{float(Widgets::MouseX), float(Widgets::MouseY)};
    const bool mirror = useSymmetry && GeneralPen::SymmetryMask != 0;
    for (int v = 0; v < UVVerts.NValues; ++v) {
        if (!candidate[size_t(v)] || UVVerts[v].UVSet != CurUVSet || r <= 0) continue;
        // The distance is measured in screen pixels, so the brush covers less of the layout when
        // the view is zoomed in. At 30 pixels to the right with a radius of 50 the pen shape is
        // asked for (0.6, 0).
        const cVec2 d = UV2Scr(UVVerts[v].UV) - pointer;
        if (d.Length() >= r) continue;
        const float w = PenShapeWeight(d.x / r, d.y / r);
        if (!(w > 0)) continue;
        TempSelUVVerts.Add(unsigned(v));
        TempSelWeights.Add(w);
        if (!mirror) continue;
        const int o = GetOppUvVert(v);
        // The opposite gets the weight of its partner without passing the radius or selection test
        // itself. A vertex on the symmetry line is its own opposite and is not added again.
        if (o >= 0 && o != v && o < UVVerts.NValues) {
            TempSelUVVerts.Add(unsigned(o));
            TempSelWeights.Add(w);
        }
    }
}

void ClusteredMesh::SmoothTempSelVerts(float) {
    uvTempHash topology;
    topology.Create(this);
    topology.RelaxTempSelected(0, 1);
}

// Takes what lies nearest the pointer at full weight: a vertex, the corners of a face or both ends
// of an edge. With nothing near, the lists stay empty.
void ClusteredMesh::CreateTweakTempSel() {
    InitUV_rect();
    TempSelUVVerts.NValues = 0;
    TempSelWeights.NValues = 0;
    PickResult r;
    r.SetNone();
    const comms::cVec2 p = Scr2UV(cVec2(float(Widgets::MouseX), float(Widgets::MouseY)));
    if (!GetNearSomething(p, r)) return;
    const auto add = [&](unsigned v) {
        TempSelUVVerts.Add(v);
        TempSelWeights.Add(1.0f);
    };
    if (r.Vert >= 0) add(unsigned(r.Vert));
    if (r.Face >= 0) {
        DynArray<unsigned int, 15> ring;
        const int n = meshrings::ToArray(FaceUVVerts, unsigned(r.Face), ring);
        for (int k = 0; k < n; ++k) add(ring[k]);
    }
    if (int(r.Edge.a) >= 0) {
        add(r.Edge.a);
        add(r.Edge.b);
    }
}

// Pulls each vertex towards the point by strength times its weight: 0.5 and 0.5 cover a quarter of
// the way. The radius is in UV units here, unlike the pixels of CreateTempSel.
void ClusteredMesh::CollapseTempSelVerts(cVec2 point, float strength, float radius) {
    // One entry per list position; vertices that are skipped keep a zero move, so their opposites
    // stay where they are.
    std::vector<cVec2> moves(size_t(TempSelUVVerts.NValues), cVec2(0, 0));
    for (int i = 0; i < TempSelUVVerts.NValues; ++i) {
        const int v = int(TempSelUVVerts[i]);
        if (v >= UVVerts.NValues) continue;
        cVec2& uv = UVVerts[v].UV;
        if ((uv - point).Length() >= radius) continue;
        const float t = strength * TempSelWeights[i];
        const cVec2 moved = point * t + uv * (1 - t);
        moves[size_t(i)] = moved - uv;
        uv = moved;
    }
    // The opposites follow in a second pass, so that a mirrored move cannot change the radius test
    // of a vertex later in the list.
    if (GeneralPen::SymmetryMask != 0)
        for (int i = 0; i < TempSelUVVerts.NValues; ++i) {
            const VertCorrespondence* corr = GetUvCorrespondence(int(TempSelUVVerts[i]));
            if (corr == nullptr || corr->opposite < 0 || corr->opposite >= UVVerts.NValues) continue;
            const cVec2 d = moves[size_t(i)];
            cVec2& q = UVVerts[corr->opposite].UV;
            q.x += d.x * corr->m0 + d.y * corr->m2;
            q.y += d.x * corr->m1 + d.y * corr->m3;
        }
    Modified = true;
}
