/// `comms::cCollisionMesh` moves an ellipsoid through a static triangle mesh by collide and
/// slide: the mesh is kept divided by the ellipsoid's radii, so the ellipsoid is a unit sphere
/// swept against each candidate triangle; the nearest contact stops the movement and the rest
/// of it is redirected along and away from the contact plane. `Fix` pushes a resting sphere
/// out of the triangles it penetrates. A triangle BSP, when built, narrows the candidates.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cBsp.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

namespace comms {

class cCollisionMesh {
public:
    struct Triangle {
        cVec3 a, b, c;
        /// Unit normal and constant of the plane; all zero for a (nearly) zero area.
        cVec3 normal;
        float d;
        int tag;
    };

    struct CollisionArgs {
        cVec3 base, destination, movement, velocity, unitMovement;
        bool found = false;
        cVec3 contactNormal;
        int contactTag = 0;
        float nearestDistance = 0;
        cVec3 contactPoint;
        float bounce = 0, slide = 0;
        int steps = 0;
        cList<Triangle> candidates;
    };

    /// The ellipsoid's half-axes.
    cVec3 radius = cVec3(1, 1, 1);
    /// Triangles in ellipsoid space.
    cList<Triangle> triangles;
    cBsp bsp;
    /// The most collision steps of `Collide` (one more than this) and passes of `Fix`.
    int limit = 8;

    /// Appends every triangle of every mesh of the model that has vertices and indices, its
    /// corners moved as points by m. The model type supplies `Meshes`, each mesh
    /// `StaticVertices` (records that start with the position `Pos`) and `Indices`.
    template <class Model> void AddModel(const Model& model, const cMat4& m, int tag);
    /// Rebuilds the BSP over the triangles.
    void BuildBsp();
    /// Empties the triangles and frees the BSP.
    void Free();

    /// Sweeps from `from` towards *to; *to receives the reached point and the velocity (may
    /// be null) is redirected like the movement. The first contact's sliding normal, triangle
    /// normal and tag go to the outputs that are not null. True when anything was touched.
    bool Collide(const cVec3& from, cVec3* to, cVec3* velocity, float bounce, float slide, cVec3* slideNormal,
                 cVec3* contactNormal, int* tag) const;
    /// Moves *p out of the triangles it penetrates.
    void Fix(cVec3* p) const;

    static void TestTriangle(CollisionArgs& args, const Triangle& t);
    /// Pushes p (ellipsoid space) out of t; true when it moved.
    static bool FixTriangle(const Triangle& t, cVec3& p);

private:
    // Appends one triangle given in world space.
    void AddTriangle(const cVec3& a, const cVec3& b, const cVec3& c, int tag);
    cVec3 ToEllipsoid(const cVec3& p) const { return cVec3(p.x / radius.x, p.y / radius.y, p.z / radius.z); }
    cVec3 FromEllipsoid(const cVec3& p) const { return cVec3(p.x * radius.x, p.y * radius.y, p.z * radius.z); }
    // Candidates around `centre` (ellipsoid space): from the BSP when built, else all.
    void Candidates(const cVec3& centre, float reach, cList<Triangle>& out) const;
};

template <class Model> void cCollisionMesh::AddModel(const Model& model, const cMat4& m, int tag) {
    for (int i = 0; i < model.Meshes.Count(); ++i) {
        const auto& mesh = model.Meshes[i];
        if (mesh.StaticVertices.Count() == 0 || mesh.Indices.Count() == 0) continue;
        for (int k = 0; k + 2 < mesh.Indices.Count(); k += 3) {
            cVec3 p[3];
            for (int j = 0; j < 3; ++j) {
                p[j] = mesh.StaticVertices[mesh.Indices[k + j]].Pos;
                p[j].TransformCoordinate(m);
            }
            AddTriangle(p[0], p[1], p[2], tag);
        }
    }
}

} // namespace comms
