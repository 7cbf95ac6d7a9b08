// The retopology mesh's UVs to and from packing islands, packing the current UV set into the
// unit square and equalising its texel density.
#include "ABF/unwrap/Wrapper.h"
#include "retopo/mesh/ClusteredMesh.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

using comms::cVec2;
using comms::cVec3;

namespace {

// Twice the signed area of the triangle, positive when a, b, c turn counter-clockwise: (0,0),
// (1,0), (0,1) gives 1. AutoScale takes the magnitude, so mirrored triangles count like the
// others.
float Cross2(const float* a, const float* b, const float* c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// Packs w into a 512-cell-wide layout of the mesh's aspect, finely searched, then writes back.
void PackInto(ClusteredMesh& mesh, Wrapper& w, bool rotate) {
    w.width = 512;
    w.height = static_cast<int>(512.0f * mesh.UVAspectRatio);
    // GlobalPrecFactor is shared state that stays at 64 only across Wrap; afterwards it becomes 8
    // whatever it held before the call.
    GlobalPrecFactor = 64.0f;
    w.Wrap(rotate);
    GlobalPrecFactor = 8.0f;
    mesh.CreateUV_FromWrapper(w);
}

} // namespace

// Each face not yet taken seeds one island, which grows over the UV connections. Islands of other
// UV sets are added too, marked as not placeable, because CreateUV_FromWrapper rebuilds the UVs of
// the whole mesh from w and would drop what is not in it.
void ClusteredMesh::CreateWrapperFromUV(Wrapper& w) {
    CreateUVedges();
    std::vector<bool> taken(size_t(Faces.NValues), false);
    DynArray<unsigned int, 15> list, verts, uvs;
    for (int i = 0; i < Faces.NValues; ++i) {
        if (taken[size_t(i)]) continue;
        list.NValues = 0;
        list.Add(unsigned(i));
        // The list holds the seed alone at first; ExpandUV is repeated until it reports that
        // nothing more was added.
        while (ExpandUV(list)) {
        }
        auto* island = new OneCluster;
        // The seed face decides for the whole island whether it belongs to the current set.
        island->placeable = island->inActiveSet = Faces[i].UVSet == CurUVSet;
        w.islands.push_back(island);
        // Maps a mesh UV vertex to its index in this island, so that faces sharing a UV vertex
        // share one island vertex.
        std::unordered_map<unsigned int, int> local;
        for (int k = 0; k < list.NValues; ++k) {
            const unsigned int f = list[k];
            taken[f] = true;
            const int n = ToDA(f, verts);
            // A face without a UV loop, or with one of another length than its vertex loop, gives
            // no triangles. It is already marked as taken, so it does not seed a second island.
            if (n < 1 || ToDAUV(f, uvs) != n) continue;
            int corner[3] = {0, 0, 0};
            for (int J = 0; J < n; ++J) {
                const unsigned int uv = uvs[J];
                auto found = local.find(uv);
                if (found == local.end()) {
                    WrapVertex v;
                    v.sourceUv = int(uv);
                    v.sourceVertex = UVVerts[int(uv)].Vert;
                    const cVec3 p = Verts[v.sourceVertex];
                    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
                    const cVec2 t = UVVerts[int(uv)].UV;
                    v.uv[0] = v.startUv[0] = v.placed[0] = t.x;
                    v.uv[1] = v.startUv[1] = v.placed[1] = t.y;
                    found = local.emplace(uv, int(island->vertices.size())).first;
                    island->AddVertex(v);
                }
                if (J == 0) corner[0] = found->second;
                // Fans the face from its first corner, with corner[1] trailing one step behind:
                // corners 0 to 3 give the triangles (0,1,2) and (0,2,3).
                if (J >= 2) {
                    WrapTriangle t;
                    t.index[0] = corner[0];
                    t.index[1] = corner[1];
                    t.index[2] = found->second;
                    t.sourceFace = int(f);
                    island->AddTriangle(t);
                }
                corner[1] = found->second;
            }
        }
    }
}

// Replaces all UV vertices and face loops, so a face has UVs afterwards only if some triangle in w
// names it as its source. Triangles are merged back into polygons, since the mesh stores one UV
// loop per face.
void ClusteredMesh::CreateUV_FromWrapper(Wrapper& w) {
    UVVerts.NValues = 0;
    FaceUVVerts.reset();
    float X = 0.0f, Y = 0.0f;
    for (const OneCluster* island : w.islands) {
        if (!island->placeable) continue;
        for (const WrapVertex& v : island->vertices) X = std::max(X, v.placed[0]), Y = std::max(Y, v.placed[1]);
    }
    // The small border also keeps the scale below above zero when there is no placeable island.
    X += 0.01f;
    Y += 0.01f;
    float gx = 1.0f, gy = 1.0f;
    // One factor s fits the layout to its tighter side, so proportions hold. Leaving out the
    // border, a 512 by 512 layout filled to X = 256, Y = 128 has s = 0.5 and both divisors 256,
    // giving UVs up to 1 and 0.5. A width below 2 leaves the divisors at 1, which callers use to
    // store UVs as they are.
    if (w.width >= 2) {
        const float s = std::max(X / float(w.width), Y / float(w.height));
        gx = float(w.width) * s;
        gy = float(w.height) * s;
    }
    DynArray<unsigned int, 15> verts, loop;
    for (const OneCluster* island : w.islands) {
        // Island indices start from 0, so base turns them into indices in UVVerts.
        const int base = UVVerts.NValues;
        const int uvSet = island->triangles.empty() ? CurUVSet : Faces[island->triangles[0].sourceFace].UVSet;
        for (const WrapVertex& v : island->vertices) {
            const cVec2 uv = island->placeable ? cVec2(v.placed[0] / gx, v.placed[1] / gy) : cVec2(v.placed[0], v.placed[1]);
            UVVerts.Add(UVVert{v.sourceVertex, uvSet, uv});
        }
        // The island's triangles by face, faces in the order of their first triangle.
        std::vector<int> faceOrder;
        std::unordered_map<int, std::vector<const WrapTriangle*>> byFace;
        for (const WrapTriangle& t : island->triangles) {
            auto& list = byFace[t.sourceFace];
            if (list.empty()) faceOrder.push_back(t.sourceFace);
            list.push_back(&t);
        }
        // Corners are compared by mesh vertex rather than by UV index when triangles are joined
        // and when the loop start is sought.
        const auto Vert = [&](unsigned int uv) { return UVVerts[int(uv)].Vert; };
        for (int face : faceOrder) {
            std::vector<const WrapTriangle*>& rest = byFace[face];
            std::vector<unsigned int> corners;
            for (int k = 0; k < 3; ++k) corners.push_back(unsigned(base + rest[0]->index[k]));
            rest.erase(rest.begin());
            // Each triangle whose reversed edge runs along the loop adds its third corner there.
            for (bool joined = true; joined && !rest.empty();) {
                // Inserting and erasing shift the positions being scanned, so every loop stops
                // after one join and the sweep starts afresh. A sweep without a join ends the
                // search.
                joined = false;
                for (size_t p = 1; p <= corners.size() && !joined; ++p) {
                    const int from = Vert(corners[p - 1]), to = Vert(corners[p % corners.size()]);
                    for (size_t r = 0; r < rest.size() && !joined; ++r)
                        for (int k = 0; k < 3 && !joined; ++k) {
                            const unsigned int c0 = unsigned(base + rest[r]->index[k]);
                            const unsigned int c1 = unsigned(base + rest[r]->index[(k + 1) % 3]);
                            // For the loop 0,1,2 and the triangle (0,2,3), the closing edge from 2
                            // to 0 meets the triangle's edge from 0 to 2, so corner 3 goes in at
                            // position 3 and the loop becomes 0,1,2,3.
                            if (Vert(c0) != to || Vert(c1) != from) continue;
                            corners.insert(corners.begin() + std::ptrdiff_t(p), unsigned(base + rest[r]->index[(k + 2) % 3]));
                            rest.erase(rest.begin() + std::ptrdiff_t(r));
                            joined = true;
                        }
                }
            }
            // The loop is turned to begin at the face's first vertex, because readers such as
            // CreateWrapperFromUV pair UV corner J with vertex corner J. Merging alone may begin
            // elsewhere.
            size_t start = 0;
            if (ToDA(unsigned(face), verts) > 0)
                for (size_t i = 0; i < corners.size(); ++i)
                    if (Vert(corners[i]) == int(verts[0])) {
                        start = i;
                        break;
                    }
            loop.NValues = 0;
            for (size_t i = 0; i < corners.size(); ++i) loop.Add(corners[(start + i) % corners.size()]);
            FromDAUV(unsigned(face), loop);
        }
    }
    CreateUVedges();
}

void ClusteredMesh::Pack(bool keepOrientation) {
    Wrapper w;
    CreateWrapperFromUV(w);
    for (OneCluster* island : w.islands)
        for (WrapVertex& v : island->vertices) {
            // V is stretched by the aspect so that the packer works with true proportions; the
            // division by gy, which follows the layout's height, takes the stretch out again. All
            // three copies of the UV must stay in step.
            v.uv[1] *= UVAspectRatio;
            v.startUv[1] *= UVAspectRatio;
            v.placed[1] *= UVAspectRatio;
        }
    PackInto(*this, w, !keepOrientation);
}

void ClusteredMesh::AutoScale() {
    Wrapper w;
    CreateWrapperFromUV(w);
    std::vector<double> A(w.islands.size(), 0.0), U(w.islands.size(), 0.0);
    double TA = 0.0, TU = 0.0;
    for (size_t k = 0; k < w.islands.size(); ++k) {
        const OneCluster* island = w.islands[k];
        for (const WrapTriangle& t : island->triangles) {
            const WrapVertex& p0 = island->vertices[size_t(t.index[0])];
            const WrapVertex& p1 = island->vertices[size_t(t.index[1])];
            const WrapVertex& p2 = island->vertices[size_t(t.index[2])];
            const cVec3 a(p0.position[0], p0.position[1], p0.position[2]);
            const cVec3 b(p1.position[0], p1.position[1], p1.position[2]);
            const cVec3 c(p2.position[0], p2.position[1], p2.position[2]);
            // A and U both hold doubled areas, so the factor of two cancels in the ratios below.
            A[k] += cVec3::Cross(b - a, c - a).Length();
            U[k] += std::fabs(Cross2(p0.startUv, p1.startUv, p2.startUv));
        }
        TA += A[k];
        TU += U[k];
    }
    if (TA > 0.0 && TU > 0.0)
        for (size_t k = 0; k < w.islands.size(); ++k) {
            OneCluster* island = w.islands[k];
            // An island without UV area has no density to correct: it keeps its size.
            if (!island->placeable || !(U[k] > 0.0)) continue;
            // Brings each island to the mean ratio of UV area to surface area; the root is there
            // because c scales lengths. With A = 4, U = 0.25, TA = 8 and TU = 2, c is 2, the UV
            // area becomes 1, and A / U equals TA / TU = 4.
            const float c = float(std::sqrt((A[k] / U[k]) * TU / TA));
            for (WrapVertex& v : island->vertices)
                for (float* uv : {v.uv, v.startUv, v.placed}) {
                    uv[0] *= c;
                    uv[1] *= c * UVAspectRatio;
                }
        }
    PackInto(*this, w, false);
    Modified = true;
}
