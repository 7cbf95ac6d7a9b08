// Small triangle meshes for the cross-field tests: a flat grid (an open disc), an open tube, a
// closed cube, a cube projected onto a sphere and a UV sphere, built into a triangulation context
// and then into a `CrossField` with its pieces filled in.
#pragma once

#include "MC/surface/TriangulationContext.h"
#include "retopo/quad/CrossField.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace cftest {

struct Mesh {
    std::vector<comms::cVec3> verts;
    std::vector<int> tris;

    // Adds p unless a vertex lies at the same place (rounded to 1e-4); returns its index.
    int Weld(const comms::cVec3& p) {
        const auto key = std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
        auto it = index.find(key);
        if (it != index.end()) return it->second;
        verts.push_back(p);
        return index[key] = static_cast<int>(verts.size()) - 1;
    }
    void Tri(int a, int b, int c) { tris.insert(tris.end(), {a, b, c}); }
    // Appends another mesh as a separate piece.
    void Append(const Mesh& m) {
        const int base = static_cast<int>(verts.size());
        for (const comms::cVec3& p : m.verts) verts.push_back(p);
        for (int t : m.tris) tris.push_back(t + base);
    }

    std::map<std::tuple<long, long, long>, int> index;
};

// n x m squares of side `step` in the plane z = 0, each split into two triangles, facing +z.
inline Mesh Grid(int n, int m, float step) {
    Mesh g;
    for (int j = 0; j <= m; ++j)
        for (int i = 0; i <= n; ++i) g.Weld(comms::cVec3(i * step, j * step, 0));
    auto at = [n](int i, int j) { return j * (n + 1) + i; };
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) {
            g.Tri(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            g.Tri(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    return g;
}

// An open tube around the z axis, normals pointing out.
inline Mesh Tube(float radius, float height, int segments, int rings) {
    Mesh t;
    auto at = [&](int s, int r) {
        const float a = 6.2831853f * (s % segments) / segments;
        return t.Weld(comms::cVec3(radius * std::cos(a), radius * std::sin(a), height * r / rings));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = at(s, r), b = at(s + 1, r), c = at(s + 1, r + 1), d = at(s, r + 1);
            t.Tri(a, b, c);
            t.Tri(a, c, d);
        }
    return t;
}

// The surface of the cube [-h, h]^3 with n x n squares per side, outward facing; with `sphere`
// every vertex is pushed onto the sphere of radius h.
inline Mesh CubeSurface(int n, float h, bool sphere) {
    Mesh c;
    auto place = [&](comms::cVec3 p) {
        if (sphere) p = p.ToNormal() * h;
        return c.Weld(p);
    };
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
            auto corner = [&](int i, int j) {
                comms::cVec3 p(0, 0, 0);
                p[axis] = sign * h;
                p[a1] = -h + 2 * h * i / n;
                p[a2] = -h + 2 * h * j / n;
                return place(p);
            };
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    int q[4] = {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)};
                    if (sign < 0) std::swap(q[1], q[3]);
                    c.Tri(q[0], q[1], q[2]);
                    c.Tri(q[0], q[2], q[3]);
                }
        }
    return c;
}

// A UV sphere of the given radius around the origin, poles on the z axis: `segments` meridians
// and `rings` bands, the bands next to the poles fans of triangles, the others quads split into
// two triangles; outward facing.
inline Mesh UVSphere(float radius, int segments, int rings) {
    Mesh s;
    auto at = [&](int ring, int segment) {
        if (ring == 0) return s.Weld(comms::cVec3(0, 0, radius));
        if (ring == rings) return s.Weld(comms::cVec3(0, 0, -radius));
        const float theta = 3.14159265f * ring / rings, phi = 6.2831853f * (segment % segments) / segments;
        return s.Weld(comms::cVec3(radius * std::sin(theta) * std::cos(phi), radius * std::sin(theta) * std::sin(phi),
                                   radius * std::cos(theta)));
    };
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < segments; ++i) {
            const int a = at(r + 1, i), b = at(r + 1, i + 1), c = at(r, i + 1), d = at(r, i);
            if (r > 0) s.Tri(a, c, d);
            if (r + 1 < rings) s.Tri(a, b, c);
        }
    return s;
}

// A cross field created from the mesh, with pieces, unit size weights, the identity as scene
// mapping and no symmetry plane.
inline std::unique_ptr<CrossField> Field(const Mesh& m) {
    TriangulationContext ctx;
    for (const comms::cVec3& p : m.verts) ctx.Verts.Add(p);
    for (int t : m.tris) ctx.Faces.Add(t);
    ctx.SetupClusters();
    auto cf = std::make_unique<CrossField>();
    cf->Create(&ctx, false);
    for (int v = 0; v < ctx.VertCluster.NValues; ++v) cf->vertCluster.Add(ctx.VertCluster[v]);
    for (int f = 0; f < cf->FaceCount(); ++f) cf->faces[f].sizeWeight = 1;
    cf->worldToMesh = comms::cMat4::Identity;
    cf->symmAxis = -1;
    return cf;
}

// The field stages of the remesh commands up to the singular vertices.
inline void RunField(CrossField& cf) {
    cf.Average(3);
    cf.CalcInitField();
    cf.Expand();
    cf.ExtrapolateField(false);
}

// Inner edges on the cut, each counted once.
inline int InnerCutEdges(CrossField& cf) {
    int n = 0;
    for (int f = 0; f < cf.FaceCount(); ++f)
        for (int k = 0; k < 3; ++k) {
            heEdge* e = cf.FaceEdge(f, k);
            if (e->twin != nullptr && e->twin->face->index > f && !(cf.faceCutFlags[f] & (1 << k))) ++n;
        }
    return n;
}

}  // namespace cftest
