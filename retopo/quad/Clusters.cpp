// The cluster remesher's work-mesh tables and its clusters: building the tables, smoothing face
// normals, seeding (at random, by flood, on a grid), growing and re-centring the clusters.
#include "retopo/quad/MCExtender.h"

#include "framework/core/NumericHelpers.h"
#include "framework/core/cMath.h"
#include "framework/core/cVec4.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/ImmediateBatches.h"
#include "paint/brush/GeneralPen.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

// The one remesher instance, shared by the whole run; its mesh pointer refers to rm after
// MakeQuads has set it up, so rm must not be freed while McEx is in use.
MCExtender McEx;
comms::cMeshConatainer* rm = nullptr;
// Upper limit on the entries one call of ExpandClusters takes from its queue.
int maxClustSteps = 150000000;

namespace {

/// Repetitions of the 30 seeding tries before random seeding gives up.
constexpr int kMaxSeedRounds = 1000;

// Cells are 4 units wide, except round zero: the conversion cuts towards zero, so -3 and 3 both
// land in cell 0, which spans 8 units. No cell is narrower than 4, which is what the neighbour
// search in FindClosestFace depends on.
tri_DWORD CellOf(const comms::cVec3& p) { return tri_DWORD{int(0.25f * p.x), int(0.25f * p.y), int(0.25f * p.z)}; }

// Scaling the random vector to unit length keeps colours from coming out very dark. Each call uses
// three random numbers, so adding a cluster also moves the sequence that picks the seeds.
unsigned int RandomColor() {
    const float a = float(RandInt32768()), b = float(RandInt32768()), c = float(RandInt32768());
    comms::cVec3 v(c, b, a);
    if (v.Length() > 0) v.Normalize();
    return V4D2DW(comms::cVec4(255 * v.x, 255 * v.y, 255 * v.z, 255));
}

} // namespace

// Rounds to the nearest integer, so the top value 32768 itself can occur; code that turns the
// result into an index has to allow for it.
int RandInt32768() { return int(std::floor(comms::cMath::Rand01() * 32768.0f + 0.5f)); }

// Bits 1, 2 and 4 negate x, y and z: code 5 turns (1, 2, 3) into (-1, 2, -3). Applying a code
// twice gives the point back, and two codes in a row equal their exclusive or.
comms::cVec3 MirrorByCode(comms::cVec3 p, int code) {
    if (code & 1) p.x = -p.x;
    if (code & 2) p.y = -p.y;
    if (code & 4) p.z = -p.z;
    return p;
}

MCExtender::MCExtender() = default;

MCExtender::~MCExtender() = default;

void MCExtender::Clear() {
    verts.SetCount(0);
    faces.SetCount(0);
    edges.SetCount(0);
    vnvList.SetCount(0);
    clusters.SetCount(0);
}

// Averages at most the first three corners, so for a larger polygon this is not the middle of all
// its corners. A polygon without corners gives the origin.
comms::cVec3 MCExtender::CalcFaceCenter(int face) {
    const int head = faces[face].polyStart;
    const int n = std::min(mesh->Raw[head][0], 3);
    comms::cVec3 c(0, 0, 0);
    for (int k = 1; k <= n; ++k) c += mesh->Positions[mesh->Raw[head + k][0]];
    return n > 0 ? c / float(n) : c;
}

// Builds the neighbour lists, edges, faces and the grid of face centres from the raw polygons. The
// container is kept by pointer and read again by later methods, so it must outlive their use and
// its polygons must stay in place. Faces and edges are appended, hence Clear has to run first.
void MCExtender::CreateVnVList(comms::cMeshConatainer& work) {
    mesh = &work;
    const int N = work.Positions.Count();
    verts.SetCount(N);
    for (int i = 0; i < N; ++i) verts[i] = ExtVertex{comms::cVec3(0, 0, 0), 0, 0};

    // Only polygons whose corners all name existing positions enter the tables.
    std::vector<int> heads;
    const int count = work.Raw.Count();
    for (int i = 0; i < count;) {
        const int n = work.Raw[i][0];
        // The last corner sits at i + n, which must be below the count. A head without corners, or
        // a polygon running past the end, stops the reading, since the next head could not be
        // located.
        if (n < 1 || i + n >= count) break;
        bool ok = true;
        for (int k = 1; k <= n; ++k) ok = ok && work.Raw[i + k][0] >= 0 && work.Raw[i + k][0] < N;
        if (ok) heads.push_back(i);
        i += n + 1;
    }

    for (int h : heads)
        for (int k = 1; k <= work.Raw[h][0]; ++k) ++verts[work.Raw[h + k][0]].nbrCount;
    // Turns the counts into start offsets: counts 3, 2, 4 give starts 0, 3, 5 and a total of 9.
    // The counts are zeroed because the next loop uses them as fill positions and so builds them
    // up again.
    int total = 0;
    for (int i = 0; i < N; ++i) {
        verts[i].nbrStart = total;
        total += verts[i].nbrCount;
        verts[i].nbrCount = 0;
    }
    vnvList.SetCount(total);
    for (int h : heads) {
        const int n = work.Raw[h][0];
        // Each corner records the corner before it, the first one the last, so a vertex gets one
        // neighbour for each polygon corner that uses it. That matches the space counted above.
        int u = work.Raw[h + n][0];
        for (int k = 1; k <= n; ++k) {
            const int v = work.Raw[h + k][0];
            ExtVertex& ev = verts[v];
            vnvList[ev.nbrStart + ev.nbrCount++] = u;
            u = v;
        }
    }

    uni_hash<int, DWORDS2, 3517, 512> pairs;
    pairs.NBuckets = std::max(N, 1);
    for (int f = 0; f < int(heads.size()); ++f) {
        const int h = heads[size_t(f)];
        const int n = work.Raw[h][0];
        // The neighbours of face f are gathered in a local array because f itself is appended only
        // at the end of the round. There are three slots, and further neighbours are dropped.
        int adj[3] = {-1, -1, -1};
        auto collect = [](int* slots, int face) {
            for (int s = 0; s < 3; ++s)
                if (slots[s] == -1) {
                    slots[s] = face;
                    return;
                }
        };
        int u = work.Raw[h + n][0];
        for (int k = 1; k <= n; ++k) {
            const int v = work.Raw[h + k][0];
            // With the smaller index first, both directions of an edge give the same key. The
            // first face to use the edge creates it, the next one becomes face1. A third face
            // would replace face1 and be linked with face0 only.
            const DWORDS2 key{unsigned(std::min(u, v)), unsigned(std::max(u, v))};
            if (const int* e = pairs.get(key, 0, false)) {
                ExtEdge& edge = edges[*e];
                edge.face1 = f;
                const int g = edge.face0;
                collect(g == f ? adj : faces[g].adj, f);
                collect(adj, g);
            } else {
                pairs.add(key, edges.Count());
                edges.Add(ExtEdge{f, -1, u, v});
            }
            u = v;
        }
        const comms::cVec3& p0 = work.Positions[work.Raw[h + 1][0]];
        const comms::cVec3& p1 = work.Positions[work.Raw[h + std::min(2, n)][0]];
        const comms::cVec3& p2 = work.Positions[work.Raw[h + std::min(3, n)][0]];
        ExtFace face;
        // The normal is left unscaled: its length is twice the area of the triangle of the first
        // three corners, so large faces weigh more in the first smoothing pass. With fewer than
        // three corners a corner is repeated and the normal is zero.
        face.normal = comms::cVec3::Cross(p1 - p0, p2 - p0);
        face.center = comms::cVec3(0, 0, 0);
        face.polyStart = h;
        std::copy(adj, adj + 3, face.adj);
        face.cluster = -1;
        face.mark = 0;
        faces.Add(face);
    }

    // The grid is rebuilt here, as Clear does not touch it. The faces must be complete first,
    // because the centre is computed through polyStart.
    faceGrid.reset();
    faceGrid.NBuckets = 256231;
    for (int f = 0; f < faces.Count(); ++f) {
        faces[f].center = CalcFaceCenter(f);
        faceGrid.add(CellOf(faces[f].center), f);
    }
    spacedRounds = 0;
    spacedStep = 16;
}

// Adds to each normal those of its neighbours, reading from a copy so that the result does not
// depend on the face order. Even with no passes the call matters: it brings the normals to unit
// length, which the angle test in ExpandClusters relies on.
void MCExtender::SmoothNormals(int passes) {
    std::vector<comms::cVec3> old;
    for (int a = 0; a < passes; ++a) {
        if (a % 2 == 1) BasicTool::ShowProgress(a, passes, TextManager::GetText("SmoothingNormals"));
        old.resize(size_t(faces.Count()));
        for (int f = 0; f < faces.Count(); ++f) old[size_t(f)] = faces[f].normal;
        float longest = 0;
        for (int f = 0; f < faces.Count(); ++f) {
            comms::cVec3 n = old[size_t(f)];
            for (int g : faces[f].adj)
                if (g != -1) n += old[size_t(g)];
            faces[f].normal = n;
            longest = std::max(longest, n.Length());
        }
        // One common factor stops the lengths growing from pass to pass while keeping the faces'
        // relative weights. Unit length for each face follows only after the last pass.
        if (longest > 0)
            for (int f = 0; f < faces.Count(); ++f) faces[f].normal /= longest;
    }
    for (int f = 0; f < faces.Count(); ++f) {
        if (faces[f].normal.Length() > 0) faces[f].normal.Normalize();
    }
}

// Returns the face whose centre is nearest p and strictly closer than radius, or -1. Only the cell
// of p and its 26 neighbours are searched, so a radius above 4 could miss faces; the callers here
// pass 4.
int MCExtender::FindClosestFace(comms::cVec3 p, float radius) {
    const tri_DWORD cell = CellOf(p);
    int best = -1;
    float bestDist = radius;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                hash_context ctx;
                faceGrid.start_scan(tri_DWORD{cell.x + dx, cell.y + dy, cell.z + dz}, ctx);
                while (int* f = faceGrid.next(ctx)) {
                    const float d = comms::cVec3::Distance(faces[*f].center, p);
                    if (d < bestDist) {
                        bestDist = d;
                        best = *f;
                    }
                }
            }
    return best;
}

// Returns the new index, or -1 when the limit is reached. The face is not marked here;
// ExpandClusters does that from the stored face. Faces hold the index as a short, so the limit has
// to stay within that range. The parent is the index of the primary cluster, or -1.
int MCExtender::AddCluster(int face, comms::cVec3 normal, comms::cVec3 center, int parent, int symm) {
    if (clusters.Count() >= kMaxClusters) return -1;
    ExtCluster c;
    c.normal = normal;
    c.center = center;
    c.face = face;
    c.color = RandomColor();
    c.parent = parent;
    c.symm = symm;
    c.mean = comms::cVec3(0, 0, 0);
    return clusters.Add(c);
}

// Picks seeds far apart by keeping the best of 30 random faces each time. Mirror copies count
// towards the number wanted, so a seed with copies can overshoot it. Having too few free faces or
// reaching the cluster limit still returns true; false means the repeated tries found no
// candidate.
bool MCExtender::AddRandomClusters(int count) {
    std::vector<int> free;
    for (int f = 0; f < faces.Count(); ++f)
        if (faces[f].cluster == -1) free.push_back(f);
    const int F = int(free.size());
    if (count == 0 || F == 0 || F < count) return true;
    int rounds = 0;
    while (count > 0) {
        if (clusters.Count() >= kMaxClusters) return true;
        int best = -1;
        float bestScore = 0;
        for (int t = 0; t < 30; ++t) {
            // With 1000 free faces a draw of 16384 gives index 500, while the top draw 32768 gives
            // 1000, one past the end, and is skipped.
            const int i = int(std::floor(float(RandInt32768()) / 32768.0f * float(F)));
            if (i >= F) continue;
            const comms::cVec3 c = faces[free[size_t(i)]].center;
            float d = FLT_MAX;
            for (int k = 0; k < clusters.Count(); ++k) d = std::min(d, comms::cVec3::Distance(c, clusters[k].center));
            // A seed also keeps away from its own mirror images across the coordinate planes.
            const float score = std::min({d, 2 * std::fabs(c.x), 2 * std::fabs(c.y), 2 * std::fabs(c.z)});
            // The first seed has no others to compare with, so each valid try replaces the one
            // before. Later a score of 0, such as that of a face already used as a seed or lying
            // on a coordinate plane, is not accepted.
            if ((score > bestScore && score < FLT_MAX) || clusters.Count() == 0) {
                bestScore = score;
                best = free[size_t(i)];
            }
        }
        if (best < 0) {
            // The counter is not reset after a success, so it limits the failed rounds of the
            // whole call.
            if (++rounds >= kMaxSeedRounds) return false;
            continue;
        }
        const ExtFace& s = faces[best];
        const int primary = AddCluster(best, s.normal, s.center, -1, 0);
        if (primary < 0) return true;
        for (int x = 0; x <= 1; ++x)
            for (int y = 0; y <= 1; ++y)
                for (int z = 0; z <= 1; ++z) {
                    // Codes 1 to 7 cover all combinations of the three planes. A copy is placed on
                    // the real face nearest the image, and where none lies within 4 units the seed
                    // simply has no copy for that code.
                    const int code = x + 2 * y + 4 * z;
                    if (code == 0) continue;
                    const int m = FindClosestFace(MirrorByCode(s.center, code), 4);
                    if (m < 0) continue;
                    if (AddCluster(m, faces[m].normal, faces[m].center, primary, code) < 0) return true;
                    --count;
                }
        --count;
    }
    return true;
}

void MCExtender::ClearClustersMarkers() {
    for (int f = 0; f < faces.Count(); ++f) faces[f].cluster = -1;
}

// Grows all clusters together from their seed faces, nearest faces first. Old face markers are
// dropped, so the result depends only on the clusters' faces, centres and normals. Faces that no
// cluster may take keep -1 and count as uncovered.
void MCExtender::ExpandClusters() {
    ClearClustersMarkers();
    // Buckets 0.2 units wide, each a stack; pops come from the lowest non-empty bucket.
    struct Entry {
        int face;
        float dist;
    };
    std::vector<std::vector<Entry>> buckets(1);
    size_t low = 0;
    long long queued = 0;
    auto push = [&](int face, float dist) {
        // A distance of 0.5 goes to bucket 2. Within a bucket the last entry comes out first, so
        // the order is exact only to 0.2 units, without the cost of a sorted queue.
        const size_t b = size_t(std::max(0.0f, std::floor(5 * dist)));
        if (b >= buckets.size()) buckets.resize(b + 1);
        buckets[b].push_back(Entry{face, dist});
        // The distance is measured straight to the cluster centre, not along the path, so a step
        // can lead closer and into a lower bucket; the position then has to move back.
        low = std::min(low, b);
        ++queued;
    };
    for (int k = 0; k < clusters.Count(); ++k) {
        // If two clusters share a seed face the later one keeps it. The huge contact distance
        // stands for no contact yet, which leaves growth practically unlimited at first.
        faces[clusters[k].face].cluster = short(k);
        clusters[k].contactDist = 1000000.0f;
        push(clusters[k].face, 0);
    }
    long long pops = 0;
    while (queued > 0 && pops <= maxClustSteps) {
        while (buckets[low].empty()) ++low;
        const Entry e = buckets[low].back();
        buckets[low].pop_back();
        --queued;
        ++pops;
        const int k = faces[e.face].cluster;
        if (k < 0) continue;
        ExtCluster& c = clusters[k];
        bool contact = false;
        for (int g : faces[e.face].adj) {
            if (g == -1) continue;
            ExtFace& fg = faces[g];
            if (fg.cluster != -1) {
                if (fg.cluster != k) contact = true;
                continue;
            }
            const double dot = double(fg.normal.x) * c.normal.x + double(fg.normal.y) * c.normal.y +
                               double(fg.normal.z) * c.normal.z;
            // For unit normals 0.3 is an angle of about 73 degrees, so a cluster does not grow
            // round sharp edges. The negated comparison also rejects a result that is not a
            // number.
            if (!(dot > 0.3)) continue;
            const float L = comms::cVec3::Distance(c.center, fg.center);
            // After a first contact at distance 2 the cluster may still take faces closer than 5 *
            // 2 + 3 = 13. This holds back clusters that met a neighbour early.
            if (5 * c.contactDist + 3 > L) {
                fg.cluster = short(k);
                push(g, L);
            }
        }
        // Applied after the neighbour loop, so a contact limits only the entries taken from the
        // queue afterwards.
        if (contact) c.contactDist = std::min(c.contactDist, e.dist);
    }
}

// Moves each cluster to the middle of the faces it holds, restores the mirror copies, then seeds
// what growth left uncovered. It needs the markers of a preceding ExpandClusters, and another one
// has to follow, since the markers no longer fit the moved centres.
void MCExtender::ReArrangeClustersCenters() {
    uni_hash<int, int, 3517, 512> adjacency;
    for (int f = 0; f < faces.Count(); ++f) {
        const int b = faces[f].cluster;
        if (b < 0) continue;
        for (int g : faces[f].adj) {
            if (g == -1 || faces[g].cluster < 0) continue;
            const int c = faces[g].cluster;
            adjacency.add_uniq(b, c);
            adjacency.add_uniq(c, b);
        }
    }
    for (int k = 0; k < clusters.Count(); ++k) {
        ExtCluster& c = clusters[k];
        c.faceCount = 0;
        c.mean = comms::cVec3(0, 0, 0);
        c.bestDist = FLT_MAX;
        // A cluster that holds no faces keeps its present face, so bestFace remains a valid index.
        c.bestFace = c.face;
    }
    int uncovered = 0;
    for (int f = 0; f < faces.Count(); ++f) {
        const int k = faces[f].cluster;
        if (k < 0) {
            ++uncovered;
            continue;
        }
        clusters[k].mean += faces[f].center;
        ++clusters[k].faceCount;
    }
    for (int k = 0; k < clusters.Count(); ++k)
        if (clusters[k].faceCount != 0) clusters[k].mean /= float(clusters[k].faceCount);

    // A cluster touching very many others is pulled to the weighted middle of its neighbourhood.
    std::vector<comms::cVec3> centres(size_t(clusters.Count()));
    for (int k = 0; k < clusters.Count(); ++k) centres[size_t(k)] = clusters[k].center;
    for (int k = 0; k < clusters.Count(); ++k) {
        if (adjacency.size(k) <= 200) continue;
        ExtCluster& c = clusters[k];
        comms::cVec3 sum = centres[size_t(k)] * float(c.faceCount);
        float weight = float(c.faceCount);
        hash_context ctx;
        adjacency.start_scan(k, ctx);
        while (int* e = adjacency.next(ctx)) {
            if (*e == 0) continue;
            sum += centres[size_t(*e)] * float(clusters[*e].faceCount);
            weight += float(clusters[*e].faceCount);
        }
        if (weight != 0) c.mean = sum / weight;
    }
    // The mean can lie off the surface, so the cluster's own face nearest to it becomes the next
    // seed.
    for (int f = 0; f < faces.Count(); ++f) {
        const int k = faces[f].cluster;
        if (k < 0) continue;
        const float d = comms::cVec3::Distance(clusters[k].mean, faces[f].center);
        if (d < clusters[k].bestDist) {
            clusters[k].bestDist = d;
            clusters[k].bestFace = f;
        }
    }
    // A parent is created before its copies and has the lower index, so its centre is already the
    // new one when a copy mirrors it.
    for (int k = 0; k < clusters.Count(); ++k) {
        ExtCluster& c = clusters[k];
        c.face = c.bestFace;
        int found = -1;
        comms::cVec3 mirrored;
        if (c.parent >= 0) {
            mirrored = MirrorByCode(clusters[c.parent].center, c.symm);
            found = FindClosestFace(mirrored, 4);
        }
        if (found >= 0) {
            c.center = mirrored;
            c.normal = faces[found].normal;
        } else {
            // With no face near the mirrored point the copy is cut loose for good and from then on
            // moves like a primary cluster.
            c.parent = -1;
            c.center = faces[c.bestFace].center;
            c.normal = faces[c.bestFace].normal;
        }
    }
    if (uncovered == 0) return;
    if (spacedRounds < 0) {
        ++spacedRounds;
        spacedStep *= 0.5f;
        AddSpacedClusters(spacedStep);
    } else {
        while (AddNextCluster()) {
        }
    }
}

// Seeds the first uncovered face and floods the free area connected to it, ignoring angle and
// distance. Repeated calls thus work through the gaps region by region. Returns false when nothing
// is free or no cluster can be added.
bool MCExtender::AddNextCluster() {
    int s = -1;
    for (int f = 0; f < faces.Count() && s < 0; ++f)
        if (faces[f].cluster == -1) s = f;
    if (s < 0) return false;
    const int primary = AddCluster(s, faces[s].normal, faces[s].center, -1, 0);
    if (primary < 0) return false;
    faces[s].cluster = short(primary);
    std::vector<int> front{s}, next;
    const int mask = GeneralPen::SymmetryMask;
    // Only planes enabled in the symmetry mask are used: mask 5 gives codes 1, 4 and 5. This
    // differs from AddRandomClusters, which tries all seven.
    for (int x = 0; x <= (mask & 1); ++x)
        for (int y = 0; y <= ((mask >> 1) & 1); ++y)
            for (int z = 0; z <= ((mask >> 2) & 1); ++z) {
                const int code = x + 2 * y + 4 * z;
                if (code == 0) continue;
                const int m = FindClosestFace(MirrorByCode(faces[s].center, code), 4);
                if (m < 0) continue;
                const int copy = AddCluster(m, faces[m].normal, faces[m].center, primary, code);
                if (copy < 0) continue;
                faces[m].cluster = short(copy);
                front.push_back(m);
            }
    // The front advances one ring of faces per round for the seed and its copies alike, so they
    // share a common area at an even pace. Marking a face when it is found keeps it out of the
    // front a second time.
    while (!front.empty()) {
        next.clear();
        for (int f : front)
            for (int g : faces[f].adj) {
                if (g == -1 || faces[g].cluster != -1) continue;
                faces[g].cluster = faces[f].cluster;
                next.push_back(g);
            }
        front.swap(next);
    }
    return true;
}

namespace {

/// The two coordinates left when p is projected along the axis.
void GetVPR(const comms::cVec3& p, int axis, float& u, float& v) {
    // Axis 0 leaves (y, z), axis 1 leaves (x, z) and axis 2 leaves (x, y).
    u = axis == 0 ? p.y : p.x;
    v = axis == 2 ? p.y : p.z;
}

} // namespace

// Seeds uncovered faces on a square grid of the given step. Each face is projected along the
// largest component of its normal, where it is least foreshortened, and becomes a seed if the grid
// node nearest its centre falls inside the projection.
void MCExtender::AddSpacedClusters(float step) {
    for (int f = 0; f < faces.Count(); ++f) {
        if (faces[f].cluster != -1) continue;
        const comms::cVec3& n = faces[f].normal;
        const float ax[3] = {std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)};
        int axis = 0;
        for (int i = 1; i < 3; ++i)
            if (ax[i] > ax[axis]) axis = i;
        const int head = faces[f].polyStart;
        float pu[3], pv[3];
        comms::cVec3 c(0, 0, 0);
        for (int k = 0; k < 3; ++k) {
            // For a polygon with fewer than three corners the last one is repeated, so reading
            // stays within the polygon.
            const comms::cVec3& p = mesh->Positions[mesh->Raw[head + 1 + std::min(k, mesh->Raw[head][0] - 1)][0]];
            c += p;
            GetVPR(p, axis, pu[k], pv[k]);
        }
        c /= 3.0f;
        float cu, cv;
        GetVPR(c, axis, cu, cv);
        // With step 8 a centre at 19 gives floor(2.875) = 2, so the node is 2.01. The small shift
        // keeps nodes off corners that lie exactly on grid lines. Subtracting the node moves it to
        // the origin, the point tested below.
        const float nu = std::floor(cu / step + 0.5f) + 0.01f, nv = std::floor(cv / step + 0.5f) + 0.01f;
        comms::cVec3 w;
        if (!BaryCoords(pu[0] / step - nu, pv[0] / step - nv, pu[1] / step - nu, pv[1] / step - nv,
                        pu[2] / step - nu, pv[2] / step - nv, 0, 0, w))
            continue;
        // A weight of exactly 1 would put the node on a corner, which is shared with other faces,
        // so it is excluded.
        if (w.x >= 0 && w.x < 1 && w.y >= 0 && w.y < 1 && w.z >= 0 && w.z < 1) {
            if (AddCluster(f, n, c, -1, 0) < 0) return;
        }
    }
}

// Gives each vertex a direction along the creases that meet there. An edge contributes its unit
// direction times the part of the normals' cross product along it, so flat edges add nothing and
// sharper ones more. Edges with one face have no second normal and are skipped.
void MCExtender::CreateTField(int) {
    std::vector<comms::cVec3> acc(size_t(verts.Count()), comms::cVec3(0, 0, 0));
    auto addsv = [](comms::cVec3& to, const comms::cVec3& w) {
        // The sign of a contribution depends on the order of the edge's faces. Turning it to the
        // side of the sum so far makes creases along one line add up instead of cancelling.
        if (comms::cVec3::Dot(to, w) >= 0) to += w;
        else to -= w;
    };
    for (int e = 0; e < edges.Count(); ++e) {
        const ExtEdge& edge = edges[e];
        if (edge.face1 < 0) continue;
        comms::cVec3 d = mesh->Positions[edge.startVert] - mesh->Positions[edge.endVert];
        if (d.Length() > 0) d.Normalize();
        const float L = comms::cVec3::Dot(comms::cVec3::Cross(faces[edge.face0].normal, faces[edge.face1].normal), d);
        const comms::cVec3 w = d * L;
        addsv(acc[size_t(edge.startVert)], w);
        addsv(acc[size_t(edge.endVert)], w);
    }
    for (int v = 0; v < verts.Count(); ++v) verts[v].dir = acc[size_t(v)] * 10.0f;
}

void MCExtender::DrawTField() {
    rsEnableZ(true);
    rsRestoreShader();
    for (int f = 0; f < faces.Count(); ++f) {
        const int head = faces[f].polyStart;
        const int n = mesh->Raw[head][0];
        comms::cVec3 c(0, 0, 0);
        for (int k = 1; k <= n; ++k) c += mesh->Positions[mesh->Raw[head + k][0]];
        if (n > 0) c /= float(n);
        const unsigned colour = faces[f].cluster >= 0 ? clusters[faces[f].cluster].color : 0xFFFFFFFFu;
        ::rsLine(c - faces[f].normal * 0.2f, c + faces[f].normal * 0.2f, colour);
    }
    rsFlush(true, true, true, true);
}

// Gathers faces connected to the start whose centres lie within radius of the centre point,
// stepping from neighbour to neighbour. A near face reachable only through faces outside the
// radius is not found. Marks must be 0 on entry, since a marked face is passed over.
void MCExtender::CollectNearFaces(int face, comms::cList<int>& out, const comms::cVec3& centre, float radius,
                                  int depth) {
    const int first = out.Count();
    out.Add(face);
    for (int g : faces[face].adj) {
        if (g == -1 || faces[g].mark != 0) continue;
        if (!(comms::cVec3::Distance(faces[g].center, centre) < radius)) continue;
        faces[g].mark = 1;
        CollectNearFaces(g, out, centre, radius, depth + 1);
    }
    // Only the outermost call clears marks, and only for the entries it appended; clearing them
    // earlier would let the recursion visit faces again.
    if (depth == 0)
        for (int i = first; i < out.Count(); ++i) faces[out[i]].mark = 0;
}

float MCExtender::GetFaceCurvature(int) { return 0; }
