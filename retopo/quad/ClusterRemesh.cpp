// The cluster remesher's driver and its mesh extraction: clusters become polygons cornered
// where three clusters meet, odd polygons are paired off, large ones cut into quads, mirror
// images kept symmetric, the result fitted to the surface and merged as a new layer.
#include "retopo/quad/ClusterRemesh.h"

#include "MC/render/DebugOverlay.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/CoreHooks.h"
#include "framework/core/cMath.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/KeyState.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/quad/CloseHolesInMesh.h"
#include "retopo/quad/MCExtender.h"
#include "retopo/quad/PolygonNumbers.h"
#include "retopo/tools/RetopoTool.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Table = uni_hash<int, int, 3517, 512>;

void Report(const char* textId) {
    comms::cCoreHooks::ShowMessage(TextManager::GetText(textId), TextManager::GetText("Quadrangulate"), 32);
}

/// The paint mesh's grid cell size, shift and scale, put back however the merge ends.
struct PaintMeshFrame {
    // The values are captured when the object is constructed, so it has to be declared before PMS
    // is changed; the destructor then restores them on whichever return path is taken.
    float cellSize = PMS.CellSize;
    comms::cVec3 shift = PMS.Shift;
    float scale = PMS.Scale;
    ~PaintMeshFrame() {
        PMS.CellSize = cellSize;
        PMS.Shift = shift;
        PMS.Scale = scale;
    }
};

} // namespace

// Returns false while the caller should keep iterating, and true when the run is over, which
// includes failures already reported to the user. The stages depend on their order: corners,
// cluster loops, mirror relations, hole closing, collapses, cuts, fitting, merge. The container
// must come in empty, since positions and polygons are appended and then indexed from 0.
bool MCExtender::ExtractMesh(comms::cMeshConatainer* out) {
    int uncovered = 0;
    for (int f = 0; f < faces.Count(); ++f) uncovered += faces[f].cluster < 0 ? 1 : 0;
    // Counts calls in a row that found no uncovered face. After a call with gaps, the next full
    // one gives 1 and still returns false, so the centres move once more; at 2 the extraction goes
    // ahead. From there on each face has a cluster, so the cluster indices read below are not
    // negative.
    nzero = uncovered > 0 ? 0 : nzero + 1;
    char text[96];
    std::snprintf(text, sizeof(text), "Non covered: %d of %d", uncovered, faces.Count());
    BasicTool::ShowProgress(nzero, nzero != 0 ? 3 : 0, text);
    if (nzero < 2) return false;

    comms::cMeshConatainer::Object object;
    object.Transform = comms::cMat4::Identity;
    out->Objects.Add(object);
    out->Materials.Add(comms::cSurface());

    // Cluster boundaries: the clusters meeting at each vertex and the sides between clusters.
    Table vertClusters, boundaryNbrs, cornerIndex, cornerLinks;
    vertClusters.NBuckets = boundaryNbrs.NBuckets = cornerIndex.NBuckets = cornerLinks.NBuckets = 255255;
    // An inner edge counts only when its two faces lie in different clusters. An edge with a
    // single face has no second cluster to compare, yet still enters boundaryNbrs, so the open rim
    // of the work mesh is walked like a cluster boundary.
    for (int e = 0; e < edges.Count(); ++e) {
        const ExtEdge& edge = edges[e];
        if (edge.face1 >= 0) {
            const int c0 = faces[edge.face0].cluster, c1 = faces[edge.face1].cluster;
            if (c0 == c1) continue;
            vertClusters.add_uniq(edge.startVert, c0);
            vertClusters.add_uniq(edge.endVert, c1);
        }
        boundaryNbrs.add_uniq(edge.startVert, edge.endVert);
        boundaryNbrs.add_uniq(edge.endVert, edge.startVert);
    }

    // Corners where three or more clusters meet, and the corners linked along boundaries.
    DynArray<int, 15> cornerList;
    {
        hash_context all;
        vertClusters.start_scan(all);
        for (int node; (node = vertClusters.next_i(all)) >= 0;) {
            const int v = *vertClusters.key(node);
            // The values were added uniquely, so the size is the number of distinct clusters
            // recorded at the vertex. The lookup in cornerIndex keeps a vertex from being listed
            // twice should the scan meet its key again.
            if (vertClusters.size(v) > 2 && cornerIndex.get(v, 0, false) == nullptr) {
                // The count is read before the Add, so cornerIndex holds the vertex's place in
                // cornerList. The same number is its index in the output positions, which are
                // filled from cornerList in order.
                cornerIndex.add(v, cornerList.NValues);
                cornerList.Add(v);
            }
        }
    }
    DynArray<int, 15> values;
    for (int i = 0; i < cornerList.NValues; ++i) {
        const int u = cornerList[i];
        TableValues(boundaryNbrs, u, values);
        for (int k = 0; k < values.NValues; ++k) {
            int prev = u, cur = values[k];
            // Follows one boundary line from corner u until it reaches a corner, then links the
            // two in both directions. The step limit ends a walk caught in a ring that has no
            // corner on it.
            for (int step = 0; step < 10000; ++step) {
                if (cornerIndex.get(cur, 0, false) != nullptr) {
                    cornerLinks.add_uniq(cur, u);
                    cornerLinks.add_uniq(u, cur);
                    break;
                }
                // Takes the first neighbour that is not the vertex just left, which keeps the walk
                // from turning back. If there is none the line is a dead end and gives no link.
                int next = -1;
                hash_context ctx;
                boundaryNbrs.start_scan(cur, ctx);
                while (int* w = boundaryNbrs.next(ctx))
                    if (*w != prev) {
                        next = *w;
                        break;
                    }
                if (next < 0) break;
                prev = cur;
                cur = next;
            }
        }
    }
    for (int i = 0; i < cornerList.NValues; ++i) out->Positions.Add(mesh->Positions[cornerList[i]]);

    // One polygon per cluster whose corners close a loop of 3 to 13.
    std::vector<std::vector<int>> cornersOf(size_t(clusters.Count()));
    for (int i = 0; i < cornerList.NValues; ++i) {
        TableValues(vertClusters, cornerList[i], values);
        for (int k = 0; k < values.NValues; ++k)
            if (values[k] >= 0 && values[k] < clusters.Count()) cornersOf[size_t(values[k])].push_back(cornerList[i]);
    }
    std::vector<int> faceCluster, clusterFace(size_t(clusters.Count()), -1);
    std::vector<int> loop;
    for (int c = 0; c < clusters.Count(); ++c) {
        const std::vector<int>& own = cornersOf[size_t(c)];
        auto isOwn = [&](int v) { return std::find(own.begin(), own.end(), v) != own.end(); };
        loop.clear();
        bool closed = false;
        // Orders the cluster's corners into a ring. With corners 4, 7 and 9 linked in a circle,
        // the loop starts as 4, 7; from 7 it skips 4 and takes 9; from 9 it finds 4, the first
        // corner, and closes with three entries, the first not repeated. The limit of 100 ends a
        // chain that circles without meeting its first corner.
        if (!own.empty()) {
            const int first = own[0];
            loop.push_back(first);
            TableValues(cornerLinks, first, values);
            for (int k = 0; k < values.NValues; ++k)
                if (isOwn(values[k])) {
                    loop.push_back(values[k]);
                    break;
                }
            while (loop.size() >= 2 && loop.size() < 100) {
                const int x = loop.back(), before = loop[loop.size() - 2];
                TableValues(cornerLinks, x, values);
                int chosen = -1;
                for (int k = 0; k < values.NValues && chosen < 0; ++k)
                    if (values[k] != before && isOwn(values[k])) chosen = values[k];
                if (chosen < 0) break;
                if (chosen == first) {
                    closed = true;
                    break;
                }
                loop.push_back(chosen);
            }
        }
        // An open chain is no polygon; its cluster leaves a hole for the hole closing.
        const int n = int(loop.size());
        if (closed && n >= 3 && n <= 13) {
            comms::cVec3 m(0, 0, 0);
            for (int v : loop) m += mesh->Positions[v];
            m /= float(n);
            // Sums the cross products of a fan round the middle point, which gives a usable normal
            // for a loop that is not flat. If it points against the cluster's normal the corner
            // order is reversed, so the winding agrees with the surface. A zero sum is left alone
            // and keeps the order.
            comms::cVec3 N(0, 0, 0);
            for (int i = 0; i < n; ++i)
                N += comms::cVec3::Cross(mesh->Positions[loop[size_t(i)]] - m, mesh->Positions[loop[size_t((i + 1) % n)]] - m);
            if (N.Length() > 0) N.Normalize();
            if (comms::cVec3::Dot(clusters[c].normal, N) < 0) std::reverse(loop.begin(), loop.end());
            // A polygon in Raw is a head entry with the corner count, followed by one entry per
            // corner whose first number is the position index. faceCluster grows in step with
            // these polygons, so its index is the polygon's number.
            out->Raw.Add(comms::cVec<int, 3>{n, 0, 0});
            for (int v : loop) out->Raw.Add(comms::cVec<int, 3>{*cornerIndex.get(v, 0, false), -1, -1});
            faceCluster.push_back(c);
        }
        clusterFace[size_t(c)] = int(faceCluster.size()) - 1;
    }

    // Mirror relations between the polygons of a cluster and of its mirror copies.
    raw_to_FaceList(out);
    Table faceSymm, vertMirror, planeVerts;
    for (int f = 0; f < int(faceCluster.size()); ++f) {
        // Each polygon is listed with itself, and a copy and its parent's polygon with each other.
        // Copies of one parent therefore find one another through the parent's list. A parent
        // number of -1 can be stored as well; the loops that read the table skip it.
        faceSymm.add(f, f);
        const int parent = clusters[faceCluster[size_t(f)]].parent;
        if (parent < 0) continue;
        const int P = clusterFace[size_t(parent)];
        faceSymm.add_uniq(P, f);
        faceSymm.add_uniq(f, P);
    }
    DynArray<int, 15> cf, cg;
    std::vector<std::pair<int, int>> pairs;
    for (int F = 0; F < int(faceCluster.size()); ++F) {
        const ExtCluster& c = clusters[faceCluster[size_t(F)]];
        const int n = TableValues(faceList, F, cf);
        if (c.parent < 0 || n == 0) continue;
        const int P = clusterFace[size_t(c.parent)];
        DynArray<int, 15> gs;
        TableValues(faceSymm, P, gs);
        for (int gi = 0; gi < gs.NValues; ++gi) {
            const int G = gs[gi];
            if (G == F || G < 0 || G >= int(faceCluster.size()) || TableValues(faceList, G, cg) != n) continue;
            // Each symm code leads from the parent to a copy, so their exclusive or leads from one
            // copy to the other. With codes 1 (x) and 3 (x and y) the result is 2, a mirror in y
            // alone.
            const int code = clusters[faceCluster[size_t(G)]].symm ^ c.symm;
            pairs.clear();
            bool matched = true;
            for (int i = 0; i < n && matched; ++i) {
                const int v = cf[i];
                const comms::cVec3 mp = MirrorByCode(out->Positions[v], code);
                int w = -1;
                // Each mirrored corner is matched with the nearest corner of G, which must be
                // closer than 2 units. The match has to be one to one: a corner chosen twice, or
                // none in reach, rejects the whole polygon pair.
                float best = 2.0f;
                for (int j = 0; j < n; ++j) {
                    const float d = comms::cVec3::Distance(out->Positions[cg[j]], mp);
                    if (d < best) {
                        best = d;
                        w = cg[j];
                    }
                }
                bool used = false;
                for (const auto& p : pairs) used = used || p.second == w;
                if (w < 0 || used) {
                    matched = false;
                    break;
                }
                pairs.emplace_back(v, w);
                const comms::cVec3& pv = out->Positions[v];
                // A corner that is its own mirror image lies on a symmetry plane. It is recorded
                // even if the polygon match fails later, and is then kept out of collapses and
                // scored 0 for cuts.
                if (w == v || (pv.x == mp.x && pv.y == mp.y && pv.z == mp.z)) planeVerts.add_uniq(v, v);
            }
            if (!matched) continue;
            for (const auto& p : pairs) {
                vertMirror.add_uniq(p.first, p.second);
                vertMirror.add_uniq(p.second, p.first);
            }
        }
    }

    // Without the fan no new positions are made, so the position indices held in vertMirror,
    // planeVerts and cornerList stay valid.
    CloseHolesInMesh(out, false);
    {
        const std::string coarse = GetSafeFolder("Temp/coarse.obj");
        if (!comms::cMeshIO::SaveMesh(*out, coarse.c_str())) {
            Report("QuadsCoarseWriteFailed");
            return true;
        }
    }

    // Pair off odd polygons by edge collapses, mirrored where the mirror relations say so. The
    // cluster numbering follows the polygons that the passes drop.
    auto isPlane = [&](int v) { return planeVerts.get(v, 0, false) != nullptr; };
    auto valence = [&](int v) { return vnv.size(v); };
    DynArray<int, 15> corners, onSide, ma, mb;
    // Each pass rebuilds the tables from Raw, because the collapses of the pass before changed the
    // polygons and the corners' neighbours. Polygons that were emptied count as even and are
    // skipped.
    for (int p = 0; p < 10; ++p) {
        fone.reset();
        vnv.reset();
        faceList.reset();
        create_vnv(out);
        const int polygons = raw_to_FaceList(out);
        create_fone(out);
        for (int F = 0; F < polygons; ++F) {
            const int n = TableValues(faceList, F, corners);
            if (n % 2 == 0) continue;
            int ka = -1, kb = -1;
            for (int i = 0; i < n; ++i) {
                const int prev = corners[(i + n - 1) % n], cur = corners[i];
                if (isPlane(prev) || isPlane(cur)) continue;
                // The first three passes collapse only edges whose two ends have three neighbours
                // each; later passes accept other valences too.
                if (!(p > 2 || (valence(prev) == 3 && valence(cur) == 3))) continue;
                TableValues(fone, DWORDS2{unsigned(std::min(prev, cur)), unsigned(std::max(prev, cur))}, onSide);
                // A collapse takes one corner from each polygon on the edge, so all of them must
                // be odd: two pentagons become two quads, whereas an even neighbour would turn
                // odd. The search does not stop at the first suitable edge, so the last one found
                // is used.
                bool allOdd = true;
                for (int s = 0; s < onSide.NValues && allOdd; ++s) allOdd = faceList.size(onSide[s]) % 2 == 1;
                if (!allOdd) continue;
                ka = prev;
                kb = cur;
            }
            if (ka < 0) continue;
            TableValues(vertMirror, kb, ma);
            TableValues(vertMirror, ka, mb);
            collapse_edge(kb, ka);
            for (int i = 0; i < ma.NValues; ++i)
                for (int j = 0; j < mb.NValues; ++j) collapse_edge(ma[i], mb[j]);
        }
        const std::vector<int> kept = KeptNumbers(faceList);
        FaceList_to_raw(out);
        FollowPolygonNumbers(kept, faceCluster, clusterFace, faceSymm);
    }

    // Cut large polygons into quads, the mirror images of a cut with them.
    const int clusterPolygons = int(faceCluster.size());
    // Passes 0 and 1 cut only hexagons, passes from 3 on anything above four corners. New polygons
    // are numbered from nf upwards and the number advances only when a cut succeeds; they are
    // first visited in the next pass, after the rebuild from Raw.
    for (int q = 0; q < 7; ++q) {
        vnv.reset();
        create_vnv(out);
        const int nf = raw_to_FaceList(out);
        int next = nf;
        for (int F = 0; F < nf; ++F) {
            const int n = TableValues(faceList, F, corners);
            if (!((q < 2 && n == 6) || (q > 2 && n > 4))) continue;
            int best = 0, at = 0;
            for (int i = 0; i < n; ++i) {
                const int a = corners[i], b = corners[(i + 3) % n];
                const int va = valence(a), vb = valence(b);
                // A cut from corner i to i + 3 splits off a quad: a hexagon gives two quads, an
                // octagon a quad and a hexagon. Two ends of valence 3 at distance 40 score 10000 -
                // 40 + 10000 = 19960 and pass the limit of 18000. With one such end the score
                // cannot exceed 11000, so those cuts wait for passes 5 and 6, where the limit is
                // dropped.
                const int w = va == 3 && vb == 3 ? 10000 : (va == 3 || vb == 3) ? 1000 : 100 - std::max(va, vb);
                int score = int(10000 - comms::cVec3::Distance(out->Positions[b], out->Positions[a]) + float(w));
                if (isPlane(a) || isPlane(b)) score = 0;
                if (score > best) {
                    best = score;
                    at = i;
                }
            }
            if (best <= 18000 && q < 5) continue;
            const int a = corners[at], b = corners[(at + 3) % n];
            if (split_face(F, a, b, next)) ++next;
            // Polygons without a cluster have no mirror relations, so their cut stands alone. For
            // the others the root's polygon is cut first with the cluster's own code, which works
            // in both directions because a mirror undoes itself, and then the polygons listed in
            // faceSymm.
            if (F >= clusterPolygons || faceCluster[size_t(F)] < 0) continue;
            const ExtCluster& c = clusters[faceCluster[size_t(F)]];
            const int root = c.parent >= 0 ? c.parent : faceCluster[size_t(F)];
            const int R = clusterFace[size_t(root)];
            if (R != -1 && R != F && split_face_symm(out, R, a, b, next, c.symm)) ++next;
            TableValues(faceSymm, F, values);
            for (int k = 0; k < values.NValues; ++k) {
                const int G = values[k];
                if (G == -1 || G == F) continue;
                const int gs = G < clusterPolygons && faceCluster[size_t(G)] >= 0 ? clusters[faceCluster[size_t(G)]].symm : 0;
                if (split_face_symm(out, G, a, b, next, c.symm ^ gs)) ++next;
            }
        }
        FaceList_to_raw(out);
    }

    // Fitting, with the corners' work vertices as the first hints.
    if (!_SHIFT()) {
        // Holding Shift skips this smoothing and the subdivision; holding Ctrl skips the smoothing
        // rounds after it.
        for (int i = 0; i < 3; ++i) SmoothMesh(out, cornerList, 0.1f, true);
        SubdivMesh(out, cornerList);
    }
    if (!_CTRL()) {
        // The strength rises over the five rounds: 0.5, 0.6, 0.7, 0.8, 0.9.
        for (int i = 0; i < 5; ++i) SmoothMesh(out, cornerList, std::min(1.0f, 0.5f + 0.1f * float(i)), true);
        SmoothMesh(out, cornerList, 0.5f, false);
    }

    ClusteredMesh& target = m_RetopoTool.Mesh;
    char name[32] = "";
    // Takes the lowest free number: with QuadMesh1 and QuadMesh3 present the new layer becomes
    // QuadMesh2. Empty group slots are passed over.
    for (int i = 1; i < 10000; ++i) {
        char candidate[32];
        std::snprintf(candidate, sizeof(candidate), "QuadMesh%d", i);
        bool taken = false;
        for (int g = 0; g < target.Groups.NValues && !taken; ++g)
            taken = target.Groups[g] != nullptr && std::strcmp(target.Groups[g]->Name.GetText(), candidate) == 0;
        if (!taken) {
            std::strcpy(name, candidate);
            break;
        }
    }
    out->Objects[0].Name = name;
    out->Materials[0].Name = name;

    // The quad mesh joins in memory, its positions as they are in the scene.
    PaintMeshFrame frame;
    // The cell size is 32 put through the volume's scalar transform, or plain 32 without a volume.
    // The frame object above already holds the old settings and restores them on both returns
    // below.
    float cell = 32;
    if (CurVObj != nullptr) CurVObj->TransformScalar(cell);
    PMS.CellSize = cell;
    PMS.Shift = comms::cVec3(0, 0, 0);
    PMS.Scale = 1;
    if (!target.AddMeshIntoScene(out, nullptr, false)) {
        Report("QuadsMergeFailed");
        return true;
    }
    target.SelFaces.Clear();
    // Relies on the merge having appended its group last.
    target.CurGroup = target.Groups.NValues - 1;
    m_RetopoTool.SelectRetopoLayer();
    return true;
}

// Runs the whole remeshing: extract a triangle mesh, build tables, smooth normals, seed, grow,
// then alternate re-centring and growing until ExtractMesh reports the end. The fixed random seed
// starts each run from the same point of the random sequence.
void MakeQuads(float millions, int normalPasses) {
    comms::cMath::Randomize(100);
    BasicTool::ShowProgress(0, 0, TextManager::GetText("ExtractingObject"));
    if (CurVObj == nullptr) return;
    // The work mesh stays alive after the run, because McEx keeps a pointer to it until the next
    // CreateVnVList.
    delete rm;
    rm = new comms::cMeshConatainer;
    CurVObj->ToReducedRawMesh(true, int(millions * 1000000), true, rm, comms::cMat4::Identity);

    McEx.volume = CurVObj;
    // Has to come before CreateVnVList, which appends faces and edges and numbers the faces from
    // 0.
    McEx.Clear();
    McEx.CreateVnVList(*rm);
    McEx.SmoothNormals(normalPasses);
    if (!McEx.AddRandomClusters(16)) {
        Report("QuadsNoSeeds");
        return;
    }
    // The first growth is needed before the loop, since re-centring averages the faces that each
    // cluster already holds.
    McEx.ExpandClusters();
    for (int iteration = 0; iteration < kMaxQuadIterations; ++iteration) {
        ClearDbg();
        McEx.ReArrangeClustersCenters();
        McEx.ExpandClusters();
        comms::cMeshConatainer out;
        // The container is new in each iteration, as the extraction appends to it. True also ends
        // the loop after a failure that was already reported, so no second message follows.
        if (McEx.ExtractMesh(&out)) return;
    }
    Report("QuadsIterationLimit");
}
