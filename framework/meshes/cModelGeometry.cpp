// Normals, tangent frames, ray picking, the whole-model transform and the generated sphere of
// `comms::cModel`.
#include "framework/core/cMat3.h"
#include "framework/core/cMath.h"
#include "framework/meshes/cModel.h"

#include <cmath>

namespace comms {

namespace {

// True when the three indices from k on name vertices of a list of `count`.
bool TriangleFits(const cList<int>& indices, int k, int count) {
    // Only the index values are tested; the caller has to keep k + 2 inside the index list.
    for (int j = 0; j < 3; ++j) {
        if (indices[k + j] < 0 || indices[k + j] >= count) return false;
    }
    return true;
}

cVec3 UnitOrZ(cVec3 v) {
    // A sum that is not a number fails the test as well.
    const float l = v.Length();
    return l > 0 ? v * (1.0f / l) : cVec3(0, 0, 1);
}

// Shared vertices collect the normals of all their triangles, so edges between them shade
// smoothly. An empty list may pass a null v, since no index fits a count of 0. Vertices that no
// triangle uses end up as (0, 0, 1).
template <class V> void CalcNormalsOf(const cList<int>& indices, V* v, int count) {
    for (int i = 0; i < count; ++i) v[i].Normal = cVec3(0, 0, 0);
    for (int k = 0; k + 2 < indices.Count(); k += 3) {
        if (!TriangleFits(indices, k, count)) continue;
        V& a = v[indices[k]];
        V& b = v[indices[k + 1]];
        V& c = v[indices[k + 2]];
        const cVec3 n = cVec3::Cross(b.Pos - a.Pos, c.Pos - a.Pos);
        // The cross product is twice the area long, and the extra squared length cubes that
        // weight: triangles of area 1 and 2 count as 8 and 64, so large faces dominate.
        const cVec3 weighted = n * n.LengthSq();
        a.Normal += weighted;
        b.Normal += weighted;
        c.Normal += weighted;
    }
    for (int i = 0; i < count; ++i) v[i].Normal = UnitOrZ(v[i].Normal);
}

template <class V> void CalcTangentsOf(const cList<int>& indices, V* v, int count) {
    for (int i = 0; i < count; ++i) v[i].Tangent = v[i].BiTangent = cVec3(0, 0, 0);
    for (int k = 0; k + 2 < indices.Count(); k += 3) {
        if (!TriangleFits(indices, k, count)) continue;
        V& a = v[indices[k]];
        V& b = v[indices[k + 1]];
        V& c = v[indices[k + 2]];
        const cVec3 e1 = b.Pos - a.Pos, e2 = c.Pos - a.Pos, n = cVec3::Cross(e1, e2);
        cMat3 m(e1.x, e2.x, n.x, e1.y, e2.y, n.y, e1.z, e2.z, n.z);
        // A triangle without area has no plane to take gradients in.
        if (!cMat3::Invert(m, &m)) continue;
        // Multiplying the texture differences along both edges by the inverse gives the gradient
        // of u in the triangle's plane; the next line does the same for v.
        cVec3 t = cVec3(b.TexCoord.x - a.TexCoord.x, c.TexCoord.x - a.TexCoord.x, 0) * m;
        cVec3 s = cVec3(b.TexCoord.y - a.TexCoord.y, c.TexCoord.y - a.TexCoord.y, 0) * m;
        // Dividing by the squared length turns the gradient into the move in space per unit of u:
        // if u grows by 1 over 4 units, the gradient is 0.25 long and the result 4.
        t = t * (1.0f / t.LengthSq());
        s = s * (1.0f / s.LengthSq());
        for (V* corner : {&a, &b, &c}) {
            corner->Tangent += t;
            corner->BiTangent += s;
        }
    }
    for (int i = 0; i < count; ++i) {
        v[i].Tangent = UnitOrZ(v[i].Tangent);
        v[i].BiTangent = UnitOrZ(v[i].BiTangent);
    }
}

cVec3 TransformedPoint(cVec3 p, const cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}

// Element 0 of an empty list must not be touched, so such a list gives null together with its
// count of 0.
template <class V> V* First(cList<V>& list) { return list.Count() > 0 ? &list[0] : nullptr; }

} // namespace

// A skinned model gets new normals in its bind pose; the posed copy keeps the old ones until it is
// filled again.
void cModel::CalcNormals() {
    for (int m = 0; m < Meshes.Count(); ++m) {
        Mesh& mesh = Meshes[m];
        if (IsStatic) CalcNormalsOf(mesh.Indices, First(mesh.StaticVertices), mesh.StaticVertices.Count());
        else CalcNormalsOf(mesh.Indices, First(mesh.AnimVertices), mesh.AnimVertices.Count());
    }
}

void cModel::CalcTangents() {
    for (int m = 0; m < Meshes.Count(); ++m) {
        Mesh& mesh = Meshes[m];
        if (IsStatic) CalcTangentsOf(mesh.Indices, First(mesh.StaticVertices), mesh.StaticVertices.Count());
        else CalcTangentsOf(mesh.Indices, First(mesh.AnimVertices), mesh.AnimVertices.Count());
    }
}

bool cModel::RayIntersection(const cVec3& origin, const cVec3& direction, float* t) const {
    *t = cMath::Infinity;
    bool found = false;
    for (int m = 0; m < Meshes.Count(); ++m) {
        const Mesh& mesh = Meshes[m];
        const cList<cVertex::Bump>& v = mesh.StaticVertices;
        for (int k = 0; k + 2 < mesh.Indices.Count(); k += 3) {
            // Picking uses StaticVertices, so a skinned model without a posed copy has a count of
            // 0 here and is never hit.
            if (!TriangleFits(mesh.Indices, k, v.Count())) continue;
            float u, w, hit;
            if (!cMath::RayTri(origin, direction, v[mesh.Indices[k]].Pos, v[mesh.Indices[k + 1]].Pos,
                               v[mesh.Indices[k + 2]].Pos, u, w, hit, false) || hit < 0) {
                continue;
            }
            if (hit < *t) *t = hit;
            found = true;
        }
    }
    return found;
}

// Builds slices + 1 columns of vertices from pole to pole. The last column repeats the first one's
// positions with u = 1, so the texture can close at the seam. The model is emptied first, and
// stays empty if the sizes are too small or a list cannot be allocated.
void cModel::GenSphere(const cVec3& centre, float r, int slices, int stacks) {
    Clear();
    if (slices < 1 || stacks < 2) return;
    Mesh mesh;
    mesh.MaterialName = "Import/Uv";
    const int S = slices, K = stacks;
    // Each of the S + 1 columns has K - 1 ring vertices, and each slice has its own two poles. S =
    // 4 and K = 3 give 10 + 8 = 18 vertices and 48 indices.
    if (!mesh.StaticVertices.SetCount((K - 1) * (S + 1) + 2 * S) || !mesh.Indices.SetCount(6 * (K - 1) * S)) return;
    const float invS = 1.0f / static_cast<float>(S), invK = 1.0f / static_cast<float>(K);
    const auto put = [&](int index, const cVec3& p, const cVec3& n, float u, float v) {
        cVertex::Bump& x = mesh.StaticVertices[index];
        x = cVertex::Bump{};
        x.Pos = p;
        x.Normal = n;
        x.TexCoord = cVec2(u, v);
    };
    const float degree = 3.14159265358979f / 180.0f;
    for (int k = 0; k <= S; ++k) {
        // The last column takes angle 0 instead of 360 degrees, so its positions equal those of
        // column 0 without rounding differences.
        const float theta = (k == S ? 0.0f : static_cast<float>(k) * 360.0f * invS) * degree;
        const cVec3 d(std::cos(theta), 0, -std::sin(theta));
        // Full columns take K + 1 slots. The last one has no poles, so its start moves back by one
        // and ring 1 follows directly: with S = 4 and K = 3 it starts at 15 and fills 16 and 17.
        const int start = k * (K + 1) - (k == S ? 1 : 0);
        if (k < S) {
            // A pole vertex takes the u in the middle of its slice, 0.125 for the first of four,
            // because each slice meets the pole in a single triangle.
            put(start, cVec3(0, r, 0), cVec3(0, 1, 0), (static_cast<float>(k) + 0.5f) * invS, 1);
            put(start + K, cVec3(0, -r, 0), cVec3(0, -1, 0), (static_cast<float>(k) + 0.5f) * invS, 0);
        }
        for (int l = 1; l < K; ++l) {
            const float phi = (90.0f - static_cast<float>(l) * 180.0f * invK) * degree;
            const cVec3 p = (d * std::cos(phi) + cVec3(0, 1, 0) * std::sin(phi)) * r;
            put(start + l, p, p.ToNormal(), static_cast<float>(k) * invS, 1.0f - static_cast<float>(l) * invK);
        }
    }
    int n = 0;
    for (int k = 0; k < S; ++k) {
        const auto a = [&](int l) { return k * (K + 1) + l; };
        // The right-hand column of the last slice is the shortened one, so its index has the same
        // shift by one as above.
        const auto b = [&](int l) { return k + 1 == S ? S * (K + 1) + l - 1 : (k + 1) * (K + 1) + l; };
        // A slice is one triangle at the top, two per ring gap and one at the bottom, 6 * (K - 1)
        // indices in all. The corner order makes the cross product of the edges point outwards.
        // With K = 2 the inner loop does not run.
        for (int i : {a(0), a(1), b(1)}) mesh.Indices[n++] = i;
        for (int l = 2; l < K; ++l) {
            for (int i : {a(l - 1), a(l), b(l), a(l - 1), b(l), b(l - 1)}) mesh.Indices[n++] = i;
        }
        for (int i : {a(K - 1), a(K), b(K - 1)}) mesh.Indices[n++] = i;
    }
    // The centre is added last, because the normals above are taken from positions around the
    // origin.
    for (int i = 0; i < mesh.StaticVertices.Count(); ++i) mesh.StaticVertices[i].Pos += centre;
    Meshes.Add(mesh);
    UpdateBounds();
    // Runs after the mesh has joined the model, since it works on Meshes. The normals are already
    // exact and are not calculated again.
    CalcTangents();
}

void cModel::Transform(const cMat4& m) {
    const cQuat q = m.ToQuat();
    for (int j = 0; j < Joints.Count(); ++j) {
        Joint& joint = Joints[j];
        joint.Position = TransformedPoint(joint.Position, m);
        const cQuat o = joint.Orient;
        // This is the product q * o: the joint's own rotation acts first, then that of the matrix.
        joint.Orient = cQuat(o.x * q.w + o.w * q.x + o.z * q.y - o.y * q.z, o.y * q.w + o.w * q.y + o.x * q.z - o.z * q.x,
                             o.z * q.w + o.w * q.z + o.y * q.x - o.x * q.y, o.w * q.w - o.x * q.x - o.y * q.y - o.z * q.z);
    }
    // The normal matrix keeps normals perpendicular to their surface under uneven scaling; the
    // results are brought back to unit length because it can change their size.
    const cMat3 n = m.ToNormalMatrix();
    const auto move = [&](auto* vertices, int count) {
        for (int i = 0; i < count; ++i) {
            vertices[i].Pos = TransformedPoint(vertices[i].Pos, m);
            vertices[i].Normal = UnitOrZ(vertices[i].Normal * n);
            vertices[i].Tangent = UnitOrZ(vertices[i].Tangent * n);
            vertices[i].BiTangent = UnitOrZ(vertices[i].BiTangent * n);
        }
    };
    for (int k = 0; k < Meshes.Count(); ++k) {
        Mesh& mesh = Meshes[k];
        // Only the list that IsStatic selects is moved, the same one UpdateBounds measures
        // afterwards. The posed copy of a skinned model stays where it was until SetAnim or
        // GoToBindPose rebuilds it.
        if (IsStatic) move(First(mesh.StaticVertices), mesh.StaticVertices.Count());
        else move(First(mesh.AnimVertices), mesh.AnimVertices.Count());
    }
    UpdateBounds();
}

} // namespace comms
