// The UV layout of the current UV set as the preview window draws it: a face mesh tinted by each
// face's area stretch against the mesh's average, and a line mesh with seams in green, both in
// the unit square (z = 0) for the "uvpreview" shader to place.
#include "retopo/tools/UVLayout.h"

#include "framework/render/BaseMesh.h"
#include "framework/render/ImmediateBatches.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/MeshRings.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using comms::cVec2;
using comms::cVec3;
namespace cVertex = comms::cVertex;

comms::cList<cVertex::PositionColored> uvLines, uvPoly;

namespace {

constexpr unsigned kHiddenLine = 0x20FFFFFFu;
constexpr unsigned kSeamLine = 0x8000FF00u;
constexpr unsigned kLine = 0x40FFFFFFu;
constexpr unsigned kHiddenFaceMask = 0x30FFFFFFu;

StaticMesh* MeshOf(const comms::cList<cVertex::PositionColored>& list, comms::cTopology::Enum topology) {
    if (list.Count() == 0) return nullptr;
    auto* mesh = new StaticMesh;
    mesh->create(list.Count(), 0, cVertex::PositionColored::FormatID);
    unsigned char* out = mesh->getVertexData();
    // A renderer that does not know the vertex format gets an empty mesh.
    if (out == nullptr || mesh->VertexSize != 16) return mesh;
    static_assert(sizeof(cVertex::PositionColored) == 16, "the position-colour vertex is 16 bytes");
    tbb::parallel_for(tbb::blocked_range<int>(0, list.Count(), 8192), [&](const tbb::blocked_range<int>& range) {
        for (int i = range.begin(); i != range.end(); ++i) {
            cVertex::PositionColored v = list[i];
            // The renderer reads the colour bytes red first.
            v.Color = comms::rsVertexColor(v.Color);
            std::memcpy(out + 16 * size_t(i), &v, 16);
        }
    });
    mesh->setNVert(list.Count());
    mesh->setNPri(topology == comms::cTopology::LineList ? list.Count() / 2 : list.Count() / 3);
    // The first draw moves the vertices into a renderer buffer.
    mesh->setTopology(topology);
    return mesh;
}

// Twice the area of the closed ring's fan; a UV triangle that is not a finite number adds nothing.
float RingArea(const std::vector<cVec3>& p, bool finiteOnly) {
    float sum = 0;
    for (size_t k = 2; k < p.size(); ++k) {
        const float a = cVec3::Cross(p[k - 1] - p[0], p[k] - p[0]).Length();
        if (!finiteOnly || std::isfinite(a)) sum += a;
    }
    return sum;
}

// A face of the UV room shows while its paint face does; in the retopology room by its own flag.
bool FaceVisible(const ClusteredMesh& m, int f) {
    if (m.RetopoMode) return m.Faces[f].Visible != 0;
    const unsigned int paint = PMS.GetInvParent(f);
    return paint >= unsigned(PMS.Faces.NValues) || PMS.Faces[int(paint)].Visible;
}

} // namespace

void uvLine2D(const cVec3& a, const cVec3& b, unsigned colour) {
    uvLines.Add(cVertex::PositionColored{a, colour});
    uvLines.Add(cVertex::PositionColored{b, colour});
}

void uvPoly2D(const cVec3& a, const cVec3& b, const cVec3& c, unsigned ca, unsigned cb, unsigned cc) {
    uvPoly.Add(cVertex::PositionColored{a, ca});
    uvPoly.Add(cVertex::PositionColored{b, cb});
    uvPoly.Add(cVertex::PositionColored{c, cc});
}

StaticMesh* CreateUvLineMesh() { return MeshOf(uvLines, comms::cTopology::LineList); }

StaticMesh* CreateUvPolyMesh() { return MeshOf(uvPoly, comms::cTopology::TriangleList); }

void ClearUv() {
    uvPoly.SetCount(0);
    uvLines.SetCount(0);
}

unsigned UvStretchColour(float h) {
    if (h < 1) {
        const unsigned c = unsigned(std::min(int(128 / h), 255));
        return 0xFF000000u | (c << 16) | ((255 - c) << 8) | (255 - c);
    }
    const unsigned c = unsigned(std::min(int(128 * h), 255));
    return 0xFF000000u | ((255 - c) << 16) | ((255 - c) << 8) | c;
}

void ClusteredMesh::CreateUVMesh() {
    delete UVLineMesh;
    delete UVPolyMesh;
    UVLineMesh = nullptr;
    UVPolyMesh = nullptr;
    ClearUv();
    // Faces are independent: their rings, areas and vertices are made in parallel into fixed
    // slots, and the totals summed in face order, so any thread count gives the same layout.
    struct FaceLayout {
        int face;
        std::vector<unsigned> uvs;
        float uvArea = 0, area = 0;
        bool valid = false;
        size_t lines = 0, triangles = 0;
    };
    std::vector<FaceLayout> faces;
    for (int f = 0; f < Faces.NValues; ++f)
        if (Faces[f].UVSet == CurUVSet) faces.push_back(FaceLayout{f, {}, 0, 0, false, 0, 0});
    tbb::parallel_for(tbb::blocked_range<size_t>(0, faces.size(), 1024), [&](const tbb::blocked_range<size_t>& range) {
        DynArray<unsigned int, 15> ring, uvRing;
        std::vector<cVec3> points;
        for (size_t i = range.begin(); i != range.end(); ++i) {
            FaceLayout& r = faces[i];
            const int n = ToDAUV(unsigned(r.face), uvRing);
            r.uvs.assign(uvRing.GetValues(), uvRing.GetValues() + n);
            r.valid = n >= 1;
            for (int k = 0; k < n && r.valid; ++k) r.valid = uvRing[k] < unsigned(UVVerts.NValues);
            if (!r.valid) continue;
            points.clear();
            for (int k = 0; k < n; ++k) points.push_back(cVec3(UVVerts[int(uvRing[k])].UV.x, UVVerts[int(uvRing[k])].UV.y, 0));
            r.uvArea = RingArea(points, true);
            const int corners = ToDA(unsigned(r.face), ring);
            points.clear();
            for (int k = 0; k < corners; ++k)
                if (ring[k] < unsigned(Verts.NValues)) points.push_back(Verts[int(ring[k])]);
            r.area = RingArea(points, false);
        }
    });
    double totalUv = 0, total3d = 0;
    size_t lineCount = 0, triangleCount = 0;
    for (FaceLayout& r : faces) {
        if (!r.valid) continue;
        totalUv += r.uvArea;
        total3d += r.area;
        r.lines = lineCount;
        r.triangles = triangleCount;
        lineCount += 2 * r.uvs.size();
        triangleCount += r.uvs.size() > 2 ? 3 * (r.uvs.size() - 2) : 0;
    }
    const float ratio = float(totalUv / total3d);
    uvLines.SetCount(int(lineCount));
    uvPoly.SetCount(int(triangleCount));
    tbb::parallel_for(tbb::blocked_range<size_t>(0, faces.size(), 1024), [&](const tbb::blocked_range<size_t>& range) {
        for (size_t i = range.begin(); i != range.end(); ++i) {
            const FaceLayout& r = faces[i];
            if (!r.valid) continue;
            const bool visible = FaceVisible(*this, r.face);
            unsigned colour = UvStretchColour(r.uvArea / (r.area * ratio));
            if (!visible) colour &= kHiddenFaceMask;
            const auto at = [&](int k) {
                const cVec2 uv = UVVerts[int(r.uvs[size_t(k)])].UV;
                return cVec3(uv.x, uv.y, 0);
            };
            const int n = int(r.uvs.size());
            cVertex::PositionColored* tri = n > 2 ? &uvPoly[int(r.triangles)] : nullptr;
            for (int k = 2; k < n; ++k)
                for (const cVec3& p : {at(0), at(k - 1), at(k)}) *tri++ = cVertex::PositionColored{p, colour};
            cVertex::PositionColored* line = &uvLines[int(r.lines)];
            for (int k = 0; k < n; ++k) {
                const int next = (k + 1) % n;
                const unsigned a = unsigned(UVVerts[int(r.uvs[size_t(k)])].Vert), b = unsigned(UVVerts[int(r.uvs[size_t(next)])].Vert);
                const bool seam = SeamEdges.get(EdgeKey(a, b), 0, false) != nullptr;
                const unsigned c = !visible ? kHiddenLine : seam ? kSeamLine : kLine;
                *line++ = cVertex::PositionColored{at(k), c};
                *line++ = cVertex::PositionColored{at(next), c};
            }
        }
    });
    UVLineMesh = CreateUvLineMesh();
    UVPolyMesh = CreateUvPolyMesh();
    ClearUv();
}
