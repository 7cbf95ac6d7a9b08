// Building faces of the retopology mesh: ordering clicked corners, capping holes, cutting a face
// between two vertices or along a polyline, spinning edges, and the searches of the clicks that
// build faces (the hole under the cursor, the boundary vertices near a click, point in outline).
#include "retopo/mesh/ClusteredMesh.h"

#include "paint/modificator/ScreenProjection.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "ui/tools/ModificatorState.h"

#include <algorithm>
#include <cfloat>
#include <utility>
#include <vector>

namespace {

using List = DynArray<unsigned int, 15>;
// Stands for no vertex in the searches below.
constexpr unsigned int kNone = 0xFFFFFFFFu;
// A vertex whose x reaches this bound counts as an unused slot.
constexpr float kExists = 20000.0f;

// Turns the list to run counter-clockwise as the viewer sees it, its normal taken about origin.
void FaceTheViewer(ClusteredMesh& m, List& list, const comms::cVec3& origin) {
    const int n = list.NValues;
    comms::cVec3 normal(0, 0, 0);
    for (int i = 0; i < n; ++i)
        normal += comms::cVec3::Cross(m.Verts[int(list[i])] - origin, m.Verts[int(list[(i + 1) % n])] - origin);
    // ViewDir points away from the viewer, so a positive product means the outline shows its back.
    // Reversing {0, 1, 2, 3} gives {3, 2, 1, 0}. An outline seen exactly edge-on keeps its order.
    if (comms::cVec3::Dot(normal, SurfaceModificatorState::ViewDir) > 0) {
        for (int i = 0; i < n / 2; ++i) std::swap(list[i], list[n - 1 - i]);
    }
}

// An empty list gives the zero vector instead of a division by zero.
comms::cVec3 Centroid(ClusteredMesh& m, const List& list) {
    comms::cVec3 c(0, 0, 0);
    for (int i = 0; i < list.NValues; ++i) c += m.Verts[int(list[i])];
    return list.NValues > 0 ? c / float(list.NValues) : c;
}

// Runs once after all faces of a cap are written, so the lists and normals cover every new face.
// The hook is optional and may be null.
void FinishCap(ClusteredMesh& m) {
    m.CreateTopoLists();
    m.CalcFacesNormals();
    m.Cleanup(false);
    if (RetopoMeshHooks::ExpandClusters != nullptr) RetopoMeshHooks::ExpandClusters();
    m.Modified = true;
}

// Exactly one face: an edge without faces is no boundary, and neither is one shared by two or
// more.
bool IsBoundary(ClusteredMesh& m, unsigned int a, unsigned int b) { return m.EdgeFaces.size(EdgeKey(a, b)) == 1; }

bool HasBoundaryEdge(ClusteredMesh& m, unsigned int v) {
    hash_context ctx;
    m.VertNeibs.start_scan(v, ctx);
    while (unsigned int* c = m.VertNeibs.next(ctx))
        if (IsBoundary(m, v, *c)) return true;
    return false;
}

// Visible, existing and facing the viewer: a vertex a face-building click may use.
bool Usable(ClusteredMesh& m, unsigned int v) {
    // Reads the normal without a range check, so callers keep v below the sizes of both Verts and
    // VertNormals.
    return m.VisibleVerts.get(int(v)) && m.Verts[int(v)].x < kExists &&
           comms::cVec3::Dot(SurfaceModificatorState::ViewDir, m.VertNormals[int(v)]) < 0;
}

// The face g holding a and b apart, found through the edges at a, and the two lists from b to a
// and from a to b along its order; -1 when none.
int FindCut(ClusteredMesh& m, unsigned int a, unsigned int b, List& A, List& B, List& ring) {
    List neighbours, faces;
    meshrings::Entries(m.VertNeibs, a, neighbours);
    for (int k = 0; k < neighbours.NValues; ++k) {
        meshrings::Entries(m.EdgeFaces, EdgeKey(a, neighbours[k]), faces);
        for (int g = 0; g < faces.NValues; ++g) {
            const int n = m.ToDA(faces[g], ring);
            const int ia = ring.find(a);
            if (ia < 0) continue;
            for (int ib = 0; ib < n; ++ib) {
                if (ring[ib] != b) continue;
                A.NValues = B.NValues = 0;
                // Both lists include a and b. For the ring {a, c, b, d} this gives A = {b, d, a}
                // and B = {a, c, b}.
                for (int i = ib;; i = (i + 1) % n) {
                    A.Add(ring[i]);
                    if (i == ia) break;
                }
                for (int i = ia;; i = (i + 1) % n) {
                    B.Add(ring[i]);
                    if (i == ib) break;
                }
                // If a and b are adjacent in the ring, one list has only the two of them and the
                // face cannot be cut there. The search then goes on to the next face.
                if (A.NValues > 2 && B.NValues > 2) return int(faces[g]);
            }
        }
    }
    return -1;
}

// Writes A into g and B into a new face of g's layer and the current UV set, with the UVs of g.
void WriteCut(ClusteredMesh& m, unsigned int g, List& A, List& B, bool carriesUV) {
    // The UVs are looked up by vertex in the old face, so this has to happen before g gets its new
    // ring.
    List uvA, uvB;
    if (carriesUV) {
        for (int i = 0; i < A.NValues; ++i) uvA.Add(unsigned(m.GetUvByFID(g, A[i])));
        for (int i = 0; i < B.NValues; ++i) uvB.Add(unsigned(m.GetUvByFID(g, B[i])));
    }
    const unsigned int f = m.GetNewFace(m.Faces[int(g)].Group, m.CurUVSet);
    m.FromDA(g, A);
    m.FromDA(f, B);
    if (!carriesUV) return;
    m.FromDAUV(g, uvA);
    m.FromDAUV(f, uvB);
}

// Two empty rings also have equal length, hence the extra test for a face that has corners.
bool CarriesUV(ClusteredMesh& m, unsigned int g) {
    List v, u;
    return m.ToDA(g, v) == m.ToDAUV(g, u) && v.NValues > 0;
}

} // namespace

// Only orders the list in place and creates no face. Four corners are put into the shortest closed
// order, since an outline that crosses itself runs along the diagonals; any other count keeps its
// sequence. Then the winding is turned to the viewer.
void ClusteredMesh::CreateFaceFromVerts(DynArray<unsigned int, 15>& verts) {
    if (verts.NValues == 0) return;
    if (verts.NValues == 4) {
        const auto L = [&](int i, int j, int k, int l) {
            const comms::cVec3 p[4] = {Verts[int(verts[i])], Verts[int(verts[j])], Verts[int(verts[k])], Verts[int(verts[l])]};
            float s = 0;
            for (int q = 0; q < 4; ++q) s += comms::cVec3::Distance(p[q], p[(q + 1) % 4]);
            return s;
        };
        const float l0123 = L(0, 1, 2, 3), l0213 = L(0, 2, 1, 3), l0132 = L(0, 1, 3, 2);
        // On a unit square clicked as (0,0), (1,1), (1,0), (0,1) the given order measures about
        // 4.83 and the one with the middle two swapped measures 4, so those are swapped. A swap
        // needs to be strictly shorter than both other orders.
        if (l0123 > l0213 && l0132 > l0213) std::swap(verts[1], verts[2]);
        else if (l0123 > l0132 && l0213 > l0132) std::swap(verts[2], verts[3]);
    }
    FaceTheViewer(*this, verts, Centroid(*this, verts));
}

// Fills the outline with a fan of triangles around the centre vertex, one per outline edge
// including the closing one, so n corners give n faces.
void ClusteredMesh::CreateFaceFromCap(DynArray<unsigned int, 15>& outline, unsigned int centre) {
    if (outline.NValues > 0) FaceTheViewer(*this, outline, Verts[int(centre)]);
    SelFaces.NValues = 0;
    const int n = outline.NValues;
    List tri;
    for (int i = 0; i < n; ++i) {
        tri.NValues = 0;
        tri.Add(outline[i]);
        tri.Add(outline[(i + 1) % n]);
        tri.Add(centre);
        FromDA(GetNewFace(CurGroup, CurUVSet), tri);
    }
    FinishCap(*this);
}

// Makes the whole outline one polygon, wound about its centroid. An empty outline returns before
// the selection is cleared.
void ClusteredMesh::CreateSingleFaceFromCap(DynArray<unsigned int, 15>& outline, unsigned int) {
    if (outline.NValues == 0) return;
    FaceTheViewer(*this, outline, Centroid(*this, outline));
    SelFaces.NValues = 0;
    FromDA(GetNewFace(CurGroup, CurUVSet), outline);
    FinishCap(*this);
}

// Cuts a face that holds both vertices. Fails when they share no face or already lie next to each
// other in it. With testOnly it just reports whether the cut is possible.
bool ClusteredMesh::ConnectVerts(unsigned int a, unsigned int b, bool testOnly) {
    List A, B, ring;
    const int g = FindCut(*this, a, b, A, B, ring);
    if (g < 0) return false;
    if (!testOnly) WriteCut(*this, unsigned(g), A, B, CarriesUV(*this, unsigned(g)));
    return true;
}

// Cuts a face along a polyline whose two ends must be existing vertices of that face. With only
// two points it does the same as ConnectVerts.
bool ClusteredMesh::ConnectVertsPoly(DynArray<uv_NewVert, 15>& line, bool testOnly) {
    const int m = line.NValues;
    if (m < 2 || line[0].Vert == -1 || line[m - 1].Vert == -1) return false;
    for (int i = 1; i + 1 < m; ++i) {
        // The new index is stored in the line, so the caller gets it back and both halves below
        // share the vertex.
        if (line[i].Vert == -1) line[i].Vert = int(GetNewVert(line[i].Pos, comms::cVec3::AxisZ));
    }
    List A, B, ring;
    const int g = FindCut(*this, unsigned(line[0].Vert), unsigned(line[m - 1].Vert), A, B, ring);
    if (g < 0) return false;
    // A ends at a and closes back to b, so the inner points follow forwards; B ends at b and takes
    // them in reverse. For the line a, x, y, b the lists become {b, d, a, x, y} and {a, c, b, y,
    // x}.
    for (int i = 1; i + 1 < m; ++i) A.Add(unsigned(line[i].Vert));
    for (int i = m - 2; i >= 1; --i) B.Add(unsigned(line[i].Vert));
    if (!testOnly) WriteCut(*this, unsigned(g), A, B, CarriesUV(*this, unsigned(g)));
    return true;
}

// Turns each selected edge by one corner: the two faces beside it are merged, then cut again
// between the neighbouring corners.
void ClusteredMesh::SpinSelEdges(bool backwards) {
    DynArray<DWORDS2, 15> spun;
    List faces, ring;
    for (int s = 0; s < SelEdges.NValues; ++s) {
        const DWORDS2 e = SelEdges[s];
        meshrings::Entries(EdgeFaces, e, faces);
        unsigned int pick[2] = {kNone, kNone};
        for (int k = 0; k < faces.NValues && k < 2; ++k) {
            const int n = ToDA(faces[k], ring);
            for (int i = 0; i < n; ++i) {
                const unsigned int x = ring[i], y = ring[(i + 1) % n];
                if (!(EdgeKey(x, y) == e)) continue;
                // Faces {a, b, c, d} and {b, a, e, f} give c and e forwards, d and f backwards.
                // Between two triangles both directions pick the same pair.
                pick[k] = backwards ? ring[(i - 1 + n) % n] : ring[(i + 2) % n];
                break;
            }
        }
        // An edge without two faces cannot be turned and stays selected as it is.
        if (faces.NValues < 2 || pick[0] == kNone || pick[1] == kNone) {
            spun.Add(e);
            continue;
        }
        // The corners had to be picked before this call, because it replaces the rings they were
        // read from.
        EraseEdge(e.a, e.b);
        ConnectVerts(pick[0], pick[1], false);
        spun.Add(EdgeKey(pick[0], pick[1]));
    }
    // Replaced only after the loop, which reads the old selection by index.
    SelEdges.NValues = 0;
    for (int i = 0; i < spun.NValues; ++i) SelEdges.Add(spun[i]);
    CreateTopoLists();
    CleanupSel();
}

// Starts at the usable boundary vertex nearest to p and walks along visible boundary edges,
// collecting vertices. If no start is found, the list stays as the caller passed it.
void ClusteredMesh::FindBestHole(DynArray<unsigned int, 15>& loop, comms::cVec3 p) {
    unsigned int start = kNone;
    float best = FLT_MAX;
    for (int v = 0; v < Verts.NValues && v < VertNormals.NValues; ++v) {
        if (!Usable(*this, unsigned(v)) || !HasBoundaryEdge(*this, unsigned(v))) continue;
        const float d = comms::cVec3::Distance(Verts[v], p);
        if (d < best) {
            best = d;
            start = unsigned(v);
        }
    }
    if (start == kNone) return;
    loop.NValues = 0;
    loop.Add(start);
    unsigned int previous = kNone, current = start;
    for (;;) {
        unsigned int next = kNone;
        hash_context ctx;
        VertNeibs.start_scan(current, ctx);
        while (unsigned int* c = VertNeibs.next(ctx)) {
            // Leaving out the previous vertex stops the walk from turning straight back along the
            // edge it came from.
            if (VisibleVerts.get(int(*c)) && IsBoundary(*this, current, *c) && *c != previous) {
                next = *c;
                break;
            }
        }
        // Ends both when the walk meets a vertex it already has and when it cannot go on; in
        // either case the vertices collected so far are the result.
        if (next == kNone || loop.find(next) >= 0) return;
        // Limits the walk: 81 vertices are accepted, and the need for another one empties the
        // list.
        if (loop.NValues > 80) {
            loop.NValues = 0;
            return;
        }
        loop.Add(next);
        previous = current;
        current = next;
    }
}

// Projects the outline and the point to the screen and counts the outline edges on one side of the
// point along y. An odd count means inside, which also holds for concave outlines.
bool ClusteredMesh::CheckPtInVerts(DynArray<unsigned int, 15>& verts, comms::cVec3 p) {
    if (verts.NValues < 3 || !CheckImpossibleFace(verts)) return false;
    std::vector<comms::cVec3> s;
    for (int i = 0; i < verts.NValues; ++i) s.push_back(GetWorldToScreenSpace(Verts[int(verts[i])]));
    WorldToScreenSpace(p);
    int crossings = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        comms::cVec3 a = s[i], b = s[(i + 1) % s.size()];
        if (b.x < a.x) std::swap(a, b);
        // The half-open range counts a corner shared by two edges once: at p.x = 5, an edge from 2
        // to 5 counts and one from 5 to 9 does not. It also leaves out vertical edges, whose width
        // would make the division below fail.
        if (!(a.x < p.x && p.x <= b.x)) continue;
        if (a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x) > p.y) ++crossings;
    }
    return crossings % 2 == 1;
}

// Appends the n nearest vertices that can still take a face, or nothing at all if there are fewer
// than n.
void ClusteredMesh::FindBestNearVerts(DynArray<unsigned int, 15>& list, comms::cVec3 p, int n) {
    std::vector<std::pair<float, unsigned int>> candidates;
    for (int v = 0; v < Verts.NValues && v < VertNormals.NValues; ++v) {
        if (!Usable(*this, unsigned(v))) continue;
        // A vertex without neighbours is free to use, but one inside the surface, with no boundary
        // edge, is not.
        if (VertNeibs.size(unsigned(v)) != 0 && !HasBoundaryEdge(*this, unsigned(v))) continue;
        candidates.push_back({comms::cVec3::Distance(Verts[v], p), unsigned(v)});
    }
    if (n <= 0 || int(candidates.size()) < n) return;
    std::sort(candidates.begin(), candidates.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // The list may already hold vertices, so the middle below is taken only over those added here.
    const int first = list.NValues;
    for (int i = 0; i < n; ++i) list.Add(candidates[size_t(i)].second);
    if (n != 4) return;
    // A click nearer one corner than the middle of the four builds a triangle.
    comms::cVec3 middle(0, 0, 0);
    for (int i = first; i < list.NValues; ++i) middle += Verts[int(list[i])];
    // The candidates are sorted by distance, so the one dropped is the farthest of the four. With
    // the nearest corner at distance 1 and the middle at 2, three remain.
    if (candidates[0].first < comms::cVec3::Distance(middle / 4.0f, p)) --list.NValues;
}
