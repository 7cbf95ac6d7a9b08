// Moving the vertices of the retopology mesh without changing its faces: drags, projection onto
// the reference surface with reverts, smoothing, edge sliding, and welding vertices that meet.
// Parked vertex slots never take part: their position is no place to pull a vertex to.
#include "retopo/mesh/ClusteredMesh.h"

#include "paint/brush/GeneralPen.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/mesh/RetopoToolState.h"
#include "ui/tools/ModificatorState.h"

#include <algorithm>
#include <cfloat>

namespace {

// Whether the retopology tool is selecting vertices in its select-and-operate mode.
bool OperatingOnSelectedVerts() {
    RetopoToolState* tool = ActiveRetopoTool();
    return tool != nullptr && tool->UV_WorkMode == 13 && tool->TweakVerts;
}

bool IsBoundary(ClusteredMesh& m, unsigned int a, unsigned int b) { return m.EdgeFaces.size(EdgeKey(a, b)) == 1; }

// The first neighbour of v, other than skip, whose edge with v has face f.
unsigned int RailOf(ClusteredMesh& m, unsigned int v, unsigned int skip, unsigned int f) {
    // In a quad lo, hi, m, n the call for lo, skipping hi, gives n: the other edge of the face at
    // that corner. All ones means none was found.
    hash_context ctx;
    m.VertNeibs.start_scan(v, ctx);
    while (unsigned int* n = m.VertNeibs.next(ctx)) {
        if (*n == skip) continue;
        hash_context faces;
        m.EdgeFaces.start_scan(EdgeKey(v, *n), faces);
        while (unsigned int* g = m.EdgeFaces.next(faces))
            if (*g == f) return *n;
    }
    return 0xFFFFFFFFu;
}

} // namespace

// Entry k belongs to `SelVerts[k]`, so the backup is valid only while the selection keeps its
// order and content.
void ClusteredMesh::CreatePosBackup() {
    PosBackup.NValues = 0;
    for (int k = 0; k < SelVerts.NValues; ++k) PosBackup.Add(Verts[int(SelVerts[k])]);
}

void ClusteredMesh::MoveSelected(comms::cVec3 d) {
    if (SelVerts.NValues == 0) return;
    // The backup has to be taken before the move, since the snap below returns to it when a vertex
    // misses the surface or jumps too far.
    CreatePosBackup();
    for (int k = 0; k < SelVerts.NValues; ++k) {
        // A selected vertex without a stored weight moves by the full distance.
        const float w = k < SelVertWeights.NValues ? SelVertWeights[k] : 1.0f;
        if (VertAlive(SelVerts[k])) Verts[int(SelVerts[k])] += d * w;
    }
    SnapSelectedVerts(true, true);
    Modified = true;
}

// Does nothing unless each vertex has a normal. With `revert`, a vertex whose projection missed
// goes back to `PosBackup`; one that jumped too far goes back whatever `revert` says.
void ClusteredMesh::SnapSelectedVerts(bool revert, bool fallback) {
    if (Verts.NValues != VertNormals.NValues) return;
    for (int k = 0; k < SelVerts.NValues; ++k) {
        const unsigned int v = SelVerts[k];
        if (!VertAlive(v)) continue;
        const comms::cVec3 old = Verts[int(v)];
        // A single vertex is projected along the line of sight, so it stays under the cursor;
        // several follow their own normals.
        const comms::cVec3 direction = SelVerts.NValues == 1 ? -SurfaceModificatorState::ViewDir : VertNormals[int(v)];
        unsigned int hit = 0xFFFFFFFFu;
        const comms::cVec3 now = Snap(old, direction, hit, fallback);
        Verts[int(v)] = now;
        // The allowed jump is the distance to the farthest neighbour, but at least 5. With the
        // farthest neighbour at 8, a jump of 7 stands and one of 9 is undone.
        float reach = 5;
        hash_context ctx;
        VertNeibs.start_scan(v, ctx);
        while (unsigned int* n = VertNeibs.next(ctx)) {
            if (VertAlive(*n)) reach = std::max(reach, comms::cVec3::Distance(now, Verts[int(*n)]));
        }
        if (((int(hit) == -1 && revert) || comms::cVec3::Distance(now, old) > reach) && k < PosBackup.NValues) {
            Verts[int(v)] = PosBackup[k];
        }
    }
}

void ClusteredMesh::SmoothSelected(bool keepBorder, bool fallback) {
    if (SelVerts.NValues == 0) return;
    CreatePosBackup();
    // All targets are computed before a vertex moves, so the result does not depend on the order
    // of the selection.
    DynArray<comms::cVec3, 15> targets;
    for (int k = 0; k < SelVerts.NValues; ++k) {
        const unsigned int v = SelVerts[k];
        comms::cVec3 all(0, 0, 0), border(0, 0, 0);
        int nAll = 0, nBorder = 0;
        if (VertAlive(v)) {
            hash_context ctx;
            VertNeibs.start_scan(v, ctx);
            while (unsigned int* c = VertNeibs.next(ctx)) {
                if (!VertAlive(*c)) continue;
                all += Verts[int(*c)];
                ++nAll;
                if (IsBoundary(*this, v, *c)) {
                    border += Verts[int(*c)];
                    ++nBorder;
                }
            }
        }
        // An unusable index still gets an entry, which keeps `targets` in step with `SelVerts`.
        comms::cVec3 target = v < unsigned(Verts.NValues) ? Verts[int(v)] : comms::cVec3(0, 0, 0);
        // A vertex stays when it has no neighbours, when it lies on a border that is to be kept,
        // or when all its edges are boundary edges, as at the corner of a sheet. Other border
        // vertices average only their border neighbours, so the outline is not pulled inwards.
        const bool stays = nAll == 0 || (nBorder > 0 && keepBorder) || nBorder == nAll;
        if (!stays) target = nBorder > 0 ? border / float(nBorder) : all / float(nAll);
        targets.Add(target);
    }
    for (int k = 0; k < SelVerts.NValues; ++k) {
        const unsigned int v = SelVerts[k];
        if (!VertAlive(v)) continue;
        float w = (k < SelVertWeights.NValues ? SelVertWeights[k] : 1.0f) * GeneralPen::SmoothDegree;
        float kept = 1 - w;
        // One pass moves a vertex at most 0.7 of the way: a weight of 0.9 becomes 0.7 new and 0.3
        // old, while 0.5 stays as it is.
        if (double(w) > 0.7) {
            w = 0.7f;
            kept = 0.3f;
        }
        Verts[int(v)] = targets[k] * w + Verts[int(v)] * kept;
    }
    SnapSelectedVerts(true, fallback);
    Modified = true;
}

void ClusteredMesh::SmoothAll() {
    const bool operating = OperatingOnSelectedVerts();
    // An existing selection is smoothed alone in the select-and-operate mode; otherwise the
    // selection is replaced by all visible vertices at full weight.
    if (!(operating && SelVerts.NValues > 0)) {
        SelVerts.NValues = 0;
        SelVertWeights.NValues = 0;
        for (int v = 0; v < Verts.NValues; ++v) {
            if (!VisibleVerts.get(v)) continue;
            SelVerts.Add(unsigned(v));
            SelVertWeights.Add(1.0f);
        }
    }
    SmoothSelected(false, false);
    // Outside that mode the temporary selection is cleared. Inside it, a selection filled here
    // from empty remains.
    if (!operating) {
        SelVerts.NValues = 0;
        SelVertWeights.NValues = 0;
    }
    CalcFacesNormals();
}

// Slides the selected edges along the neighbouring face edges by one shared fraction f, for a drag
// from s to c. Positions are read from `UndoVerts`, not from the current vertices, so repeated
// calls during a drag do not add up.
void ClusteredMesh::SlideEdges(comms::cVec3 s, comms::cVec3 c) {
    const comms::cVec3 D = c - s;
    const DynArray<comms::cVec3, 15>& B = UndoVerts;
    const auto alive = [&](unsigned int v) { return v < unsigned(B.NValues) && B[int(v)].x < kAliveBound && VertAlive(v); };
    DynArray<DWORDS2, 15> rails;
    float nearest = FLT_MAX, f = 0;
    for (int i = 0; i < SelEdges.NValues; ++i) {
        const unsigned int lo = SelEdges[i].a, hi = SelEdges[i].b;
        DWORDS2 rail{0xFFFFFFFFu, 0xFFFFFFFFu};
        if (alive(lo) && alive(hi)) {
            hash_context faces;
            EdgeFaces.start_scan(SelEdges[i], faces);
            for (int side = 0; side < 2; ++side) {
                unsigned int* face = EdgeFaces.next(faces);
                if (face == nullptr) break;
                const unsigned int n = RailOf(*this, lo, hi, *face), m = RailOf(*this, hi, lo, *face);
                if (!alive(n) || !alive(m)) continue;
                // The sum of both rails, twice their mean. The first side whose rails point along
                // the drag is taken.
                const comms::cVec3 R2 = B[int(n)] + B[int(m)] - B[int(lo)] - B[int(hi)];
                if (!(comms::cVec3::Dot(D, R2) > 0)) continue;
                rail = DWORDS2{n, m};
                const float distance = comms::cVec3::Distance(s, (B[int(lo)] + B[int(hi)]) * 0.5f);
                if (distance < nearest) {
                    nearest = distance;
                    const comms::cVec3 R = R2 * 0.5f;
                    const float r2 = comms::cVec3::Dot(R, R);
                    // The fraction comes from the edge whose middle is nearest to the drag start.
                    // With R = (2, 0, 0) and D = (1, 1, 0) it is 2 / 4 = 0.5; the clamp stops the
                    // edge at the far end of its rails.
                    if (r2 > 0) f = std::clamp(comms::cVec3::Dot(R, D) / r2, 0.0f, 1.0f);
                }
                break;
            }
        }
        // An edge that cannot slide still adds an entry, so `rails` and `SelEdges` share an index.
        rails.Add(rail);
    }
    for (int i = 0; i < SelEdges.NValues; ++i) {
        if (rails[i].a == 0xFFFFFFFFu) continue;
        const unsigned int lo = SelEdges[i].a, hi = SelEdges[i].b, n = rails[i].a, m = rails[i].b;
        // At the full fraction the ends take the neighbours' exact positions; a snap could move
        // them apart again.
        if (f == 1.0f) {
            Verts[int(lo)] = B[int(n)];
            Verts[int(hi)] = B[int(m)];
            continue;
        }
        unsigned int hit = 0xFFFFFFFFu;
        Verts[int(lo)] = Snap(B[int(lo)] * (1 - f) + B[int(n)] * f, VertNormals[int(lo)], hit, false);
        Verts[int(hi)] = Snap(B[int(hi)] * (1 - f) + B[int(m)] * f, VertNormals[int(hi)], hit, false);
    }
    CalcFacesNormals();
    Modified = true;
}

// Joins each selected vertex with living vertices closer than 0.01, selected or not, and returns
// whether any pair was joined.
bool ClusteredMesh::WeldSelectedVerts() {
    bool welded = false;
    for (int k = 0; k < SelVerts.NValues; ++k) {
        const unsigned int s = SelVerts[k];
        // This skips parked slots, which would otherwise all meet at their common far position.
        if (s >= unsigned(Verts.NValues) || !(Verts[int(s)].x < 10000.0f)) continue;
        for (int v = 0; v < Verts.NValues; ++v) {
            if (unsigned(v) == s || !VertAlive(unsigned(v))) continue;
            const float d = comms::cVec3::Distance(Verts[int(s)], Verts[v]);
            if (double(d) < 0.01) {
                ReplaceVertex(unsigned(v), s);
                welded = true;
            }
        }
    }
    return welded;
}
