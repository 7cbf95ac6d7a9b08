// The coarse quad mesh of a parametrised cross field: grid nodes where u and v are both integer,
// iso-line pieces between them, pruning of border and dangling nodes, and faces traced as the
// leftmost turns around the nodes; then the retopology mesh's cleanup and the scene mapping.
#include "retopo/quad/QuadExtraction.h"

#include "framework/core/NumericHelpers.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/CompatFiles.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/RetopoToolState.h"
#include "retopo/quad/CloseHolesInMesh.h"
#include "retopo/quad/CrossField.h"
#include "retopo/quad/Parametrization.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace {

// Turns the integer lines of a field's u, v coordinates into polygons. The coordinates are first
// rounded and matched across edges, then each triangle adds points and line pieces to shared
// tables, where points in the same small cube become one. Nearby points are merged, chains of
// pieces become direct links between grid nodes, loose nodes are pruned, and the numbers are
// closed up before faces are walked. The steps share one builder and depend on this order, since
// each reads the tables the previous ones left.
constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f;
// Upper bound on pruning, for a mesh where passes keep changing something.
constexpr int kMaxPrunePasses = 5000;
// A walk gives up when it reaches a tenth corner, so nine is the largest face it can close.
constexpr int kMaxCorners = 9;

Vector3DI KeyOf(const comms::cVec3& p) {
    return Vector3DI{static_cast<int>(std::floor(256 * p.x)), static_cast<int>(std::floor(256 * p.y)),
                     static_cast<int>(std::floor(256 * p.z))};
}

// Calls f(key, elem) for every entry in storage order.
template <class Hash, class F>
void ScanAll(Hash& hash, F f) {
    hash_context ctx;
    hash.start_scan(ctx);
    for (int n = hash.next_i(ctx); n >= 0; n = hash.next_i(ctx)) f(*hash.key(n), *hash.elem(n));
}

}  // namespace

// Puts the texture vertices of singular vertices on whole coordinates, so a grid node lies exactly
// there: 2.4 becomes 2 and 2.5 becomes 3. Marking them fixed keeps SmoothUV from moving them off
// again.
void CoarseMeshBuilder::RoundSingular() {
    UnlimitedBitset singular;
    for (int i = 0; i < cf.singularVerts.NValues; ++i) singular.set(cf.singularVerts[i], true);
    for (int t = 0; t < cf.texVerts.Count(); ++t) {
        CrossFieldTexVert& tv = cf.texVerts[t];
        if (!singular.get(tv.vert)) continue;
        tv.u = static_cast<float>(static_cast<int>(std::floor(tv.u + 0.5f)));
        tv.v = static_cast<float>(static_cast<int>(std::floor(tv.v + 0.5f)));
        fixedTC.set(t, true);
    }
}

// Makes the coordinates on both sides of an edge agree up to a quarter-turn rotation and a
// whole-number shift, so integer lines meet at the edge. Without a match, a line leaving one
// triangle would enter the next at another point.
void CoarseMeshBuilder::SnapSeams() {
    for (int f = 0; f < cf.FaceCount(); ++f)
        for (int k = 0; k < 3; ++k) {
            heEdge* e = cf.FaceEdge(f, k);
            if ((cf.faceCutFlags[f] >> k) & 1 || e->twin == nullptr) continue;
            const int g = e->twin->face->index;
            const CrossFieldFace &a = cf.faces[f], &b = cf.faces[g];
            // The angle between the two frames, each with its own quarter turns included, after
            // carrying one across the edge. Only its quarter-turn count is used.
            const float x = (b.uTurns * kHalfPi + b.angle) + a.transport[k] - (a.uTurns * kHalfPi + a.angle);
            const int r = QuarterTurns(x);
            const float c = static_cast<float>(rcos[r]), s = static_cast<float>(rsin[r]);
            const int kk = CrossField::EdgeIndex(e->twin);
            // Corner k of f and corner kk + 1 of g lie on e's origin; k + 1 and kk on its end.
            const int pairs[2][2] = {{a.tc[k], b.tc[(kk + 1) % 3]}, {a.tc[(k + 1) % 3], b.tc[kk]}};
            for (const auto& p : pairs) {
                const CrossFieldTexVert o = cf.texVerts[p[0]];
                CrossFieldTexVert& m = cf.texVerts[p[1]];
                // With r = 1 the point (u, v) becomes (v, -u), which is f's coordinate expressed
                // in g's frame.
                const float xr = c * o.u + s * o.v, yr = c * o.v - s * o.u;
                // Takes over the fraction of the rotated value but stays near the old one: xr =
                // 2.3 and m.u = 5.1 differ by -2.8, rounded to -3, so m.u becomes 5.3.
                m.u = xr - static_cast<float>(static_cast<int>(std::floor(xr - m.u + 0.5f)));
                m.v = yr - static_cast<float>(static_cast<int>(std::floor(yr - m.v + 0.5f)));
                fixedTC.set(p[0], true);
                fixedTC.set(p[1], true);
            }
        }
}

// Sums go to a separate list while the centroids read the unchanged coordinates, so the order of
// the faces has no influence on the result.
void CoarseMeshBuilder::SmoothUV() {
    const int n = cf.texVerts.Count();
    std::vector<comms::cVec3> acc(n);
    // Every vertex starts with its own value at weight 1, so a fixed vertex, which receives
    // nothing more, comes out unchanged and the divisor is never zero.
    for (int t = 0; t < n; ++t) acc[t] = comms::cVec3(cf.texVerts[t].u, cf.texVerts[t].v, 1);
    for (int f = 0; f < cf.FaceCount(); ++f) {
        float cu = 0, cv = 0;
        for (int k = 0; k < 3; ++k) cu += UV(f, k).x, cv += UV(f, k).y;
        cu /= 3;
        cv /= 3;
        for (int k = 0; k < 3; ++k)
            if (!fixedTC.get(cf.faces[f].tc[k])) acc[cf.faces[f].tc[k]] += comms::cVec3(cu, cv, 1);
    }
    for (int t = 0; t < n; ++t)
        if (acc[t].z > 0) cf.texVerts[t].u = acc[t].x / acc[t].z, cf.texVerts[t].v = acc[t].y / acc[t].z;
}

// Visits each triangle and, for each whole-number cell around its u, v box, collects the points
// where the triangle meets the unit segment going right (H) and the one going up (V) from the
// cell's corner. Two points on one segment form a line piece.
void CoarseMeshBuilder::Extract() {
    for (int f = 0; f < cf.FaceCount(); ++f) {
        const comms::cVec3 P[3] = {Pos(f, 0), Pos(f, 1), Pos(f, 2)};
        const comms::cVec2 uv[3] = {UV(f, 0), UV(f, 1), UV(f, 2)};
        const float minU = std::min({uv[0].x, uv[1].x, uv[2].x}), maxU = std::max({uv[0].x, uv[1].x, uv[2].x});
        const float minV = std::min({uv[0].y, uv[1].y, uv[2].y}), maxV = std::max({uv[0].y, uv[1].y, uv[2].y});
        // Rounding the minimum down includes segments that start outside the box and reach into
        // it: for u from 0.2 to 1.4 the columns run from 0 to 2.
        const int r0 = static_cast<int>(std::floor(minV)), r1 = static_cast<int>(std::floor(maxV)) + 1;
        const int c0 = static_cast<int>(std::floor(minU)), c1 = static_cast<int>(std::floor(maxU)) + 1;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                comms::cList<int> H, V;
                comms::cVec3 w;
                const comms::cVec2 cell(static_cast<float>(c), static_cast<float>(r));
                // A grid node inside the triangle is the start of both segments, so it goes into
                // both lists.
                if (ptInside(uv[0], uv[1], uv[2], cell, w)) {
                    const int i = Node(f, P, w);
                    H.Add(i);
                    V.Add(i);
                }
                for (int j = 0; j < 3; ++j) {
                    const int j1 = (j + 1) % 3;
                    // The coordinates are linear over a triangle, so the parameter found in u, v
                    // also gives the position along the 3D edge.
                    float t = GetHUnitIntersect(uv[j], uv[j1], cell);
                    if (t != FLT_MAX)
                        addPi(H, AddPtToHash(P[j] + (P[j1] - P[j]) * t, cf.faces[f].normal, points, positions, normals,
                                             faceIds, f));
                    t = GetVUnitIntersect(uv[j], uv[j1], cell);
                    if (t != FLT_MAX)
                        addPi(V, AddPtToHash(P[j] + (P[j1] - P[j]) * t, cf.faces[f].normal, points, positions, normals,
                                             faceIds, f));
                }
                // The crossing tests look only at triangle edges, so a segment that ends inside
                // the triangle still lacks its far end, the next grid node.
                if (H.Count() == 1 && ptInside(uv[0], uv[1], uv[2], comms::cVec2(cell.x + 1, cell.y), w))
                    addPi(H, Node(f, P, w));
                if (V.Count() == 1 && ptInside(uv[0], uv[1], uv[2], comms::cVec2(cell.x, cell.y + 1), w))
                    addPi(V, Node(f, P, w));
                AddSegment(H);
                AddSegment(V);
            }
    }
}

// Points that belong together can fall into neighbouring cubes, which would break the lines there.
// Each grid node therefore takes over the points of the 26 cubes around its own, and the scan
// repeats until none is taken.
void CoarseMeshBuilder::MergeNear() {
    remap.resize(positions.Count());
    for (size_t i = 0; i < remap.size(); ++i) remap[i] = static_cast<int>(i);
    for (bool mergedAny = true; mergedAny;) {
        mergedAny = false;
        hash_context ctx;
        points.start_scan(ctx);
        for (int n = points.next_i(ctx); n >= 0; n = points.next_i(ctx)) {
            const int g = *points.elem(n);
            if (!gridNode.get(g)) continue;
            const Vector3DI k = *points.key(n);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz) {
                        // The node's own cube has to stay, since deleting it would remove the node
                        // from the table.
                        if (dx == 0 && dy == 0 && dz == 0) continue;
                        const Vector3DI nk{k.x + dx, k.y + dy, k.z + dz};
                        const std::vector<int> found = ElementsOf(points, nk);
                        if (found.empty()) continue;
                        for (int p : found) remap[p] = g;
                        points.del(nk, -1);
                        mergedAny = true;
                    }
        }
    }
    // Rewrites the line pieces to the merged points. A piece whose two ends became the same point
    // is dropped; the others keep both directions, because segments holds both.
    ScanAll(segments, [this](int a, int b) {
        if (remap[a] != remap[b]) merged.add_uniq(remap[b], remap[a]);
    });
    for (int i = 0; i < positions.Count(); ++i)
        if (gridNode.get(i)) nodes.push_back(i);
}

// Searches outward from each grid node through ordinary points and stops at the next grid nodes,
// linking them in both directions. A chain node, point, point, node thus becomes one direct link.
void CoarseMeshBuilder::LinkNodes() {
    // The bucket count is set while the table is still empty.
    adjacency.NBuckets = 2 * static_cast<int>(nodes.size()) + 1;
    UnlimitedBitset visited;
    for (int g : nodes) {
        std::vector<int> queue{g}, entered{g};
        visited.set(g, true);
        for (size_t head = 0; head < queue.size(); ++head)
            for (int y : ElementsOf(merged, queue[head])) {
                if (gridNode.get(y)) {
                    if (y != g) {
                        adjacency.add_uniq(g, y);
                        adjacency.add_uniq(y, g);
                    }
                    continue;
                }
                if (visited.get(y)) continue;
                visited.set(y, true);
                entered.push_back(y);
                queue.push_back(y);
            }
        // Clearing just the marks set by this search avoids wiping the whole set for each node.
        for (int v : entered) visited.set(v, false);
    }
}

// Removes nodes that cannot be a corner of the quad mesh: a dead end with one link is dropped, and
// a node with two links is taken out with its neighbours joined directly. Removing one can reduce
// another, hence the repeated passes.
void CoarseMeshBuilder::Prune() {
    long long previous = 0;
    for (int pass = 0;;) {
        bool changed = false;
        long long sum = 0;
        for (int g : nodes) {
            const int k = adjacency.size(g);
            if (k == 1) {
                // Only the node's own list goes; other lists may still name it until Compact
                // filters links by the cleared grid mark.
                adjacency.del(g, -1);
                gridNode.set(g, false);
                changed = true;
            } else if (k == 2) {
                const int a = *adjacency.get(g, 0, false), b = *adjacency.get(g, 1, false);
                adjacency.del(g, -1);
                if (a != b) {
                    adjacency.add_uniq(b, a);
                    adjacency.add_uniq(a, b);
                }
                gridNode.set(g, false);
                // The one added makes node 0 count in the sum.
                sum += g + 1;
                changed = true;
            }
        }
        ++pass;
        // After 300 passes, the same sum twice in a row is taken as a sign that passes keep
        // handling the same nodes, and the loop ends.
        if ((pass > 300 && sum == previous) || !changed || pass >= kMaxPrunePasses) break;
        previous = sum;
    }
}

// Gives the surviving nodes consecutive numbers and rewrites points and links to them. The links
// are copied out first, because their table is emptied before the new numbers go in.
void CoarseMeshBuilder::Compact() {
    std::vector<int> fresh(positions.Count(), -1);
    int L = 0;
    for (int i = 0; i < positions.Count(); ++i)
        if (gridNode.get(i)) fresh[i] = L++;
    std::vector<std::pair<int, int>> pairs;
    ScanAll(adjacency, [&](int k, int e) {
        if (fresh[k] >= 0 && fresh[e] >= 0 && fresh[k] != fresh[e]) pairs.push_back({fresh[e], fresh[k]});
    });
    // Moving in place works because a new number is never above the old one: keeping 0, 2, 3 moves
    // 2 to 1 and then 3 to 2, after each target has been read.
    for (int i = 0; i < positions.Count(); ++i)
        if (fresh[i] >= 0) {
            positions[fresh[i]] = positions[i];
            normals[fresh[i]] = normals[i];
            faceIds[fresh[i]] = faceIds[i];
        }
    positions.SetCount(L);
    normals.SetCount(L);
    faceIds.SetCount(L);
    adjacency.reset();
    for (const auto& p : pairs) {
        adjacency.add_uniq(p.first, p.second);
        adjacency.add_uniq(p.second, p.first);
    }
    // A node with a single link cannot lie on a closed face, so the link goes from both ends. The
    // point itself stays, as the numbers are already given out.
    for (int n = 0; n < L; ++n) {
        if (adjacency.size(n) != 1) continue;
        const int m = *adjacency.get(n, 0, false);
        adjacency.del_elm(m, n);
        adjacency.del(n, -1);
    }
}

// Follows links from a starting edge, turning as far left as possible at every node, until it
// returns to the start and writes a face. It writes nothing when it meets a dead end, runs past
// the corner limit or reaches an edge already taken by a face.
void CoarseMeshBuilder::Walk(const WalkRecord& r, comms::cMeshConatainer& out) {
    std::vector<int> corners{r.from, r.to};
    const int start = r.from;
    int prev = r.from, cur = r.to;
    comms::cVec3 n = r.normal;
    comms::cVec3 d = (positions[r.to] - positions[r.from]).ToNormal();
    while (static_cast<int>(corners.size()) <= kMaxCorners) {
        // Directions are flattened into the plane of the current node's normal, so turns can be
        // compared as plain angles on a curved surface.
        d = (d - n * comms::cVec3::Dot(d, n)).ToNormal();
        int winner = -1;
        float best = 1000;
        for (int c : ElementsOf(adjacency, cur)) {
            if (c == prev) continue;
            const comms::cVec3 u = positions[c] - positions[prev];
            const comms::cVec3 e = (u - n * comms::cVec3::Dot(u, n)).ToNormal();
            const comms::cVec3 x = comms::cVec3::Cross(d, e);
            const double dn = static_cast<double>(x.x) * n.x + static_cast<double>(x.y) * n.y + static_cast<double>(x.z) * n.z;
            const double de = static_cast<double>(d.x) * e.x + static_cast<double>(d.y) * e.y + static_cast<double>(d.z) * e.z;
            // A left turn about the normal gives a negative angle, so the smallest wins. Coming
            // from (0, 0) to (1, 0) with the normal up, the neighbours (1, 1), (2, 0) and (1, -1)
            // give about -0.79, 0 and 0.79, and (1, 1) is taken.
            const float angle = static_cast<float>(std::atan2(-dn, de));
            if (angle < best) best = angle, winner = c;
        }
        if (winner < 0) return;
        if (winner == start) {
            const int count = static_cast<int>(corners.size());
            // A face is stored as an entry with its corner count followed by one entry per corner.
            out.Raw.Add(comms::cVec<int, 3>(count, 0, 0));
            for (int i = 0; i < count; ++i) {
                out.Raw.Add(comms::cVec<int, 3>(corners[i], -1, -1));
                // Edges are stored with their direction, so the face on the other side can still
                // use the reverse. They are recorded only when a face closes, so an abandoned walk
                // blocks nothing.
                const bi_DWORD edge{static_cast<unsigned>(corners[i]), static_cast<unsigned>(corners[(i + 1) % count])};
                used.add(edge, 1);
            }
            return;
        }
        // This also ends a walk that starts around a finished face again, at its second edge.
        if (used[bi_DWORD{static_cast<unsigned>(cur), static_cast<unsigned>(winner)}] != nullptr) return;
        corners.push_back(winner);
        prev = cur;
        cur = winner;
        d = (positions[cur] - positions[prev]).ToNormal();
        n = normals[cur].ToNormal();
    }
}

// Copies all points first, so node numbers serve directly as corner indices in the empty output
// mesh. Starting edges are listed before any walk, in both directions and with the normal of the
// node they lead to.
void CoarseMeshBuilder::TraceFaces(comms::cMeshConatainer& out) {
    for (int i = 0; i < positions.Count(); ++i) out.Positions.Add(positions[i]);
    std::vector<WalkRecord> records;
    ScanAll(adjacency, [&](int k, int e) {
        records.push_back({e, k, normals[k]});
        records.push_back({k, e, normals[e]});
    });
    for (const WalkRecord& r : records) Walk(r, out);
    out.Materials.Add(comms::cSurface());
    out.Objects.Add(comms::cMeshConatainer::Object());
}

int AddPtToHash(comms::cVec3 p, comms::cVec3 n, QuadPointHash& hash, comms::cList<comms::cVec3>& positions,
                comms::cList<comms::cVec3>& normals, comms::cList<int>& faceIds, int face) {
    const Vector3DI key = KeyOf(p);
    // The first point in a cube wins and later ones adopt its index. Line pieces from two
    // triangles connect this way at their common edge.
    if (int* found = hash[key]) return *found;
    const int index = positions.Count();
    positions.Add(p);
    normals.Add(n);
    faceIds.Add(face);
    hash.add(key, index);
    return index;
}

void addPi(comms::cList<int>& list, int v) {
    if (list.IndexOf(v) < 0) list.Add(v);
}

// For a = (0, -1), b = (1, 3) and c = (0, 0), dy is 4, t is 0.25 and x is 0.25, so the result is
// 0.25.
float GetHUnitIntersect(comms::cVec2 a, comms::cVec2 b, comms::cVec2 c) {
    const float dy = b.y - a.y;
    if (dy == 0) return FLT_MAX;
    const float t = (c.y - a.y) / dy;
    if (!(t >= 0 && t <= 1)) return FLT_MAX;
    // A crossing at exactly 1 belongs to the next cell, so neighbouring segments do not both claim
    // it.
    const float x = (b.x - a.x) * t + a.x - c.x;
    return x >= 0 && x < 1 ? t : FLT_MAX;
}

float GetVUnitIntersect(comms::cVec2 a, comms::cVec2 b, comms::cVec2 c) {
    // The horizontal test with u and v exchanged.
    return GetHUnitIntersect(comms::cVec2(a.y, a.x), comms::cVec2(b.y, b.x), comms::cVec2(c.y, c.x));
}

bool ptInside(comms::cVec2 a, comms::cVec2 b, comms::cVec2 c, comms::cVec2 p, comms::cVec3& w) {
    w = BaryCoords(a.x, a.y, b.x, b.y, c.x, c.y, p.x, p.y);
    // A triangle with no area in the parametrisation has no barycentric weights (they come out
    // NaN): no point is inside it, or a node without a position would enter the mesh.
    for (int i = 0; i < 3; ++i) {
        const double x = w[i];
        // The small margin keeps a node on a common edge from being lost to rounding in both
        // triangles; if both accept it, the point table can join the two.
        if (!(x >= -0.0001 && x <= 1.0001)) return false;
    }
    return true;
}

// Runs the extraction, cleans the result as a retopology mesh and moves it into the scene. The
// caller owns the returned mesh. The field's texture coordinates stay changed, so a second call
// starts from the snapped values.
comms::cMeshConatainer* CrossField::CreateCoarseMesh(comms::cMat4& toScene, float unused, bool closeHoles) {
    (void)unused;
    // Snapping is off for the whole build and gets its old value back at the end; an added early
    // return has to restore it too.
    const bool savedSnap = RetopoToolState::AutoSnap;
    RetopoToolState::AutoSnap = false;
    CoarseMeshBuilder b(*this);
    b.RoundSingular();
    b.SnapSeams();
    if (closeHoles) b.SmoothUV();
    b.Extract();
    b.MergeNear();
    b.LinkNodes();
    b.Prune();
    b.Compact();
    auto* out = new comms::cMeshConatainer;
    b.TraceFaces(*out);
    if (closeHoles) CloseHolesInMesh(out, false);
#ifndef NDEBUG
    // The raw coarse mesh, for looking at what the cleanup started from.
    comms::cMeshIO::SaveMesh(*out, GetSafeFolder("Temp/test_raw.obj"));
#endif
    out->CalcNormals();
    {
        ClusteredMesh retopo;
        retopo.CreateFromMC(out);
        retopo.Cleanup(true);
        retopo.CloseHoles();
        retopo.CleanupQuads();
        // The second call works on what the cuts of the first one left, which can still be odd or
        // large.
        retopo.CleanupQuads();
        out->Clear();
        retopo.ToMesh(out, 0, nullptr);
    }
    for (int i = 0; i < out->Positions.Count(); ++i) {
        // The work mesh's shift and scale are undone before the scene transform is applied.
        comms::cVec3 p = (out->Positions[i] - PMS.Shift) * PMS.Scale;
        p.TransformCoordinate(toScene);
        out->Positions[i] = p;
    }
    RetopoToolState::AutoSnap = savedSnap;
    return out;
}
