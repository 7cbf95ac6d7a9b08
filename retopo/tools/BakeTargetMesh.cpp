// The target mesh of a bake: read from a mesh file or copied from the scene mesh, subdivided and
// smoothed as the dialog asks, with fresh normals and tangent frames.
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/PositionTransfer.h"
#include "retopo/tools/BakeSteps.h"
#include "tools/io/ModelReading.h"
#include "tools/io/TangentSpace.h"
#include "ui/tools/StoredToolData.h"

using comms::cVec3;

namespace {

// Makes the mesh that a texture bake writes onto, working in place on the `PolyMesh` it is given.
// The faces come from a mesh container or from the scene mesh `PMS`, and a false result means
// there was nothing to take. The preparation step then divides and smooths level by level, each
// level starting from the result of the one before. Normals and tangent frames come last because
// smoothing moves the vertices they depend on.
constexpr int kSmoothFaces = 49999;

bool AnyNonQuad(PolyMesh& m) {
    for (int f = 0; f < m.Faces.NValues; ++f)
        if (m.FaceVerts.get(unsigned(f), 5, false) != nullptr || m.FaceVerts.get(unsigned(f), 4, false) == nullptr)
            return true;
    return false;
}

} // namespace

// With 10,000 quads the count runs 10,001, 40,004, 160,016, which gives 2 levels. A mesh of 49,999
// faces or more already starts above the limit and gets 0, or 1 when `anyNonQuad` is set.
int SmoothLevels(int faces, bool anyNonQuad) {
    long long count = (long long)faces + 1;
    int levels = 0;
    while (count <= kSmoothFaces) {
        count *= 4;
        ++levels;
    }
    return levels == 0 && anyNonQuad ? 1 : levels;
}

bool ReadTargetMesh(PolyMesh& target, comms::cMeshConatainer* container) {
    bool noTexCoords = false;
    InternalReadObj(target, container, "none", noTexCoords);
    target.SetupUVIds();
    return target.Faces.NValues > 0;
}

bool CopySceneMesh(PolyMesh& target, bool useOriginalPositions) {
    PMS.SetupUVIds();
    if (PMS.UVVerts.NValues == 0) return false;
    // Vertices, normals and UV vertices are copied whole and in order, because the corner values
    // of the faces are carried over unchanged and must still point at the same entries.
    for (int k = 0; k < PMS.Verts.NValues; ++k) {
        const VertexPos& v = PMS.Verts[k];
        cVec3 p = cVec3(v.x, v.y, v.z) + PMS.Shift;
        if (useOriginalPositions && k < PMS.Pos0.NValues) p = PMS.Pos0[k];
        target.AddVertexPos(p);
    }
    for (int k = 0; k < PMS.Normals.NValues; ++k) target.Normals.Add(PMS.Normals[k]);
    for (int k = 0; k < PMS.UVVerts.NValues; ++k) target.UVVerts.Add(PMS.UVVerts[k]);
    PMS.Materials.Copy(&target.Materials, false);
    PMS.UVSets.Copy(&target.UVSets, false);
    PMS.SubObjects.Copy(&target.SubObjects, false);
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        for (int n = 0;; ++n) {
            const unsigned* c = PMS.FaceVerts.get(unsigned(f), n, false);
            if (c == nullptr) break;
            target.AddFaceVertex(unsigned(f), *c);
        }
        // A face without corners still needs its entry, or the later faces would no longer have
        // the same index in both meshes.
        if (f >= target.Faces.NValues) target.Faces.Add(OneFace::Fresh());
        target.FinalizeFace(unsigned(f));
        // Visibility belongs to the face itself; the other attributes come from its base face. A
        // base index outside the face list falls back to the face.
        const int base = int(PMS.GetInvParent(f));
        const OneFace& from = PMS.Faces[base >= 0 && base < PMS.Faces.NValues ? base : f];
        OneFace& to = target.Faces[f];
        to.Visible = PMS.Faces[f].Visible;
        to.MtlIdx = from.MtlIdx;
        to.ObjIdx = from.ObjIdx;
        to.RTIdx = from.RTIdx;
        to.UVSetIdx = from.UVSetIdx;
    }
    return true;
}

void PrepareTargetMesh(PolyMesh& m, const BakeParams& params) {
    if (params.SmoothMesh) {
        const int levels = SmoothLevels(m.Faces.NValues, AnyNonQuad(m));
        long long total = 0;
        // The progress total takes each level to quadruple the faces: 10,000 faces and 2 levels
        // give 10,000 + 40,000 = 50,000 divisions.
        for (int l = 0, f = m.Faces.NValues; l < levels; ++l, f *= 4) total += f;
        long long divisions = 0;
        for (int level = 0; level < levels; ++level) {
            DynArray<cVec3, 15> kept;
            // The positions must be saved before this level's smoothing moves them; they are
            // handed to `PreservePositions2` afterwards.
            if (params.PreservePositionsWhileSmoothing)
                for (int v = 0; v < m.Verts.NValues; ++v) kept.Add(cVec3(m.Verts[v].x, m.Verts[v].y, m.Verts[v].z));
            comms::cList<unsigned char> kinds;
            kinds.Add(0, m.Verts.NValues);
            // The count is fixed before the first division, so faces appended by the loop wait for
            // the next level.
            const int faces = m.Faces.NValues;
            for (int f = 0; f < faces; ++f, ++divisions) {
                if (divisions % 2048 == 2047) ShowGlobalProgress("SMOOTHING_PROGRESS", int(divisions), int(total));
                m.DivideFace(unsigned(f), false, kinds, true);
            }
            m.ApplyCatmullClark(0, kinds, params.PreservePositionsWhileSmoothing);
            if (params.UvSmoothType != 0) m.ApplyCatmullClarkToUV(0, kinds, params.UvSmoothType, false);
            if (params.PreservePositionsWhileSmoothing) {
                m.CalcNormals();
                PreservePositions2(&m, kept);
            }
        }
    }
    m.CalcNormals();
    CreateTangentSpace(m, m.FaceVerts, false, false);
}
