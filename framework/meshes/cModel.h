/// `comms::cModel`, the framework's renderable model: triangle meshes sharing one optional
/// skeleton, static (plain vertices) or skinned (bind-pose vertices plus a posed copy).
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cBounds.h"
#include "framework/core/cMat4.h"
#include "framework/core/cQuat.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec3.h"
#include "framework/render/cVertex.h"

#include <utility>

namespace comms {

class cModel {
public:
    struct Joint {
        cStr Name;
        /// Index of the parent in `Joints`, -1 for a root.
        int Parent = -1;
        /// Bind pose in model space.
        cVec3 Position = cVec3(0, 0, 0);
        cQuat Orient = cQuat(0, 0, 0, 1);
    };

    class Mesh {
    public:
        Mesh() = default;
        /// A copy holds the same data without render buffers; a move takes the buffers along.
        Mesh(const Mesh& other) { *this = other; }
        Mesh(Mesh&& other) { *this = std::move(other); }
        Mesh& operator=(const Mesh& other);
        Mesh& operator=(Mesh&& other);
        /// Frees the render buffers.
        ~Mesh() { FreeRenderBuffers(); }

        /// Frees the vertex and index buffers that are set and sets their ids to -1.
        void FreeRenderBuffers();

        cStr Name;
        cStr MaterialName;
        /// Id in the framework's material registry, -1 for none.
        int MaterialID = -1;
        /// Three vertex indices per triangle.
        cList<int> Indices;
        /// The vertices of a static model, the posed copy of a skinned one.
        cList<cVertex::Bump> StaticVertices;
        /// The bind-pose vertices of a skinned model.
        cList<cVertex::Anim> AnimVertices;
        int VertexBufferID = -1;
        int IndexBufferID = -1;
    };

    cModel() = default;
    cModel(const cModel&) = delete;
    cModel& operator=(const cModel&) = delete;

    /// Frees the render buffers, empties every list, makes the model static with empty bounds.
    void Clear();
    int GetTriangleCount() const;
    /// Vertices of the list that `IsStatic` selects.
    int GetVertexCount() const;
    /// Nearest non-negative hit of the ray on the posed or static triangles (t in units of the
    /// direction's length, 1e30 when nothing is hit); indices past the vertex list are skipped.
    bool RayIntersection(const cVec3& origin, const cVec3& direction, float* t) const;

    void CreateRenderBuffers();
    void FreeRenderBuffers();
    /// Draws mesh `mesh`, every mesh for -1; the caller sets the shader.
    void Draw(int mesh) const;
    void DrawTangentSpace(bool normals, bool tangents, float length) const;
    void DrawJoints(bool names) const;

    /// Looks every mesh's `MaterialName` up in the global material registry.
    void GetMaterialsID();
    void UpdateBounds();
    /// The box of the posed (or, where none, the bind-pose) positions; `Bounds` is unchanged.
    cBounds CalcBounds() const;
    void ClearStaticVertices();
    void GoToBindPose();
    /// Skins the bind-pose vertices into `StaticVertices` with the pose matrices of the clip
    /// (`comms::cAnim::Joint`: three rows of four floats m0 .. m11, the last of each row the
    /// translation); influences of weight 0 or of a joint outside the list are skipped.
    template <class PoseJoint> void SetAnim(const cList<PoseJoint>& joints);
    void CalcNormals();
    void CalcTangents();
    /// Replaces the model by one static sphere mesh (slices >= 1 and stacks >= 2; nothing else
    /// is built for smaller values than that, the model is left empty).
    void GenSphere(const cVec3& centre, float radius, int slices, int stacks);
    void Transform(const cMat4& m);

    bool IsStatic = true;
    cList<Joint> Joints;
    /// One inverse bind matrix per joint, filled by the animation clip on first use.
    mutable cList<cMat4> InvBindMatrices;
    cList<Mesh> Meshes;
    cBounds Bounds = cBounds::Empty;

};

template <class PoseJoint> void cModel::SetAnim(const cList<PoseJoint>& joints) {
    if (IsStatic) return;
    const auto apply = [](const PoseJoint& j, const cVec3& v, bool point) {
        const float t = point ? 1.0f : 0.0f;
        return cVec3(j.m0 * v.x + j.m1 * v.y + j.m2 * v.z + j.m3 * t, j.m4 * v.x + j.m5 * v.y + j.m6 * v.z + j.m7 * t,
                     j.m8 * v.x + j.m9 * v.y + j.m10 * v.z + j.m11 * t);
    };
    for (int m = 0; m < Meshes.Count(); ++m) {
        Mesh& mesh = Meshes[m];
        if (!mesh.StaticVertices.SetCount(mesh.AnimVertices.Count())) continue;
        for (int i = 0; i < mesh.AnimVertices.Count(); ++i) {
            const cVertex::Anim& s = mesh.AnimVertices[i];
            cVertex::Bump& d = mesh.StaticVertices[i];
            d.Pos = d.Normal = d.Tangent = d.BiTangent = cVec3(0, 0, 0);
            d.TexCoord = s.TexCoord;
            bool used = false;
            for (int k = 0; k < 4; ++k) {
                const float w = s.Weights[k];
                const float index = s.Indices[k];
                // The range test comes first, so that no float outside int's range is converted.
                if (w == 0 || !(index > -1.0f && index < static_cast<float>(joints.Count()))) continue;
                const PoseJoint& j = joints[static_cast<int>(index)];
                d.Pos += w * apply(j, s.Pos, true);
                d.Normal += w * apply(j, s.Normal, false);
                d.Tangent += w * apply(j, s.Tangent, false);
                d.BiTangent += w * apply(j, s.BiTangent, false);
                used = true;
            }
            if (!used) {
                d.Pos = s.Pos;
                d.Normal = s.Normal;
                d.Tangent = s.Tangent;
                d.BiTangent = s.BiTangent;
            }
        }
    }
}

} // namespace comms
