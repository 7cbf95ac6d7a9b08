/*
 * Releases what the mesh owns and reworks its polygon stream. The passes over Raw read a head
 * record's corner count n and step n + 1 records to the next head. InvertRaw reorders corners in
 * place, whereas Triangulate builds a separate list that its overload without arguments copies
 * back. CalcNormals derives directions from the winding, so it has to run again after InvertRaw if
 * the normals are to follow the flip.
 */
#include "framework/meshes/cMeshConatainer.h"

#include <cmath>

namespace comms {

cMeshConatainer::~cMeshConatainer() {
    // The list holds plain pointers, so the targets are deleted one by one before it is freed.
    for (int i = 0; i < MorphTargets.Count(); ++i) delete MorphTargets[i];
    MorphTargets.Free();
    // Nothing else owns the chains, so they go with the container.
    FreeHashTable();
}

// Any count other than 3 ends the walk, so the step is always 4 and needs no guard against
// negative counts. An empty stream counts as triangulated.
bool cMeshConatainer::IsTriangulated() const {
    for (int i = 0; i < Raw.Count(); i += Raw[i][0] + 1) {
        if (Raw[i][0] != 3) return false;
    }
    return true;
}

int cMeshConatainer::GetPolyCount() const {
    int count = 0;
    // A negative count is stepped over as 0; taken as it is, -1 would give a step of 0 and the
    // loop would never end.
    for (int i = 0; i < Raw.Count(); i += (Raw[i][0] > 0 ? Raw[i][0] : 0) + 1) ++count;
    return count;
}

void cMeshConatainer::InvertRaw() {
    for (int i = 0; i < Raw.Count(); i += (Raw[i][0] > 0 ? Raw[i][0] : 0) + 1) {
        const int n = Raw[i][0];
        if (i + n >= Raw.Count()) break;
        // Corners swap from both ends inward: a b c d becomes d c b a, and the middle corner of an
        // odd polygon stays.
        for (int k = 0; k < n / 2; ++k) {
            cVec<int, 3> t = Raw[i + 1 + k];
            Raw[i + 1 + k] = Raw[i + n - k];
            Raw[i + n - k] = t;
        }
    }
}

void cMeshConatainer::Clear() {
    Positions.SetCount(0);
    TexCoords.SetCount(0);
    Normals.SetCount(0);
    Tangents.SetCount(0);
    Raw.SetCount(0);
    Name.Clear();
}

void cMeshConatainer::FreeHashTable() const {
    for (int i = 0; i < HashTable.Count(); ++i) {
        HashNode* node = HashTable[i];
        while (node != nullptr) {
            HashNode* next = node->Next;
            delete node;
            node = next;
        }
    }
    HashTable.Free();
}

void cMeshConatainer::CalcNormals() {
    Normals.SetCount(Positions.Count());
    for (int i = 0; i < Normals.Count(); ++i) Normals[i] = cVec3::Zero;
    for (int i = 0; i < Raw.Count(); i += (Raw[i][0] > 0 ? Raw[i][0] : 0) + 1) {
        const int n = Raw[i][0];
        if (n <= 0 || i + n >= Raw.Count()) break;
        // A corner naming no position (a damaged file) leaves its polygon out of every normal.
        bool known = true;
        for (int k = 1; k <= n; ++k) known = known && Raw[i + k][0] >= 0 && Raw[i + k][0] < Positions.Count();
        if (!known) continue;
        // This precedes the test for three corners, so points and lines get their normal indices
        // as well.
        for (int k = 1; k <= n; ++k) Raw[i + k][2] = Raw[i + k][0];
        if (n < 3) continue;
        cVec3 c = cVec3::Zero;
        for (int k = 1; k <= n; ++k) c += Positions[Raw[i + k][0]];
        c /= static_cast<float>(n);
        for (int k = 0; k < n; ++k) {
            const cVec3& a = Positions[Raw[i + 1 + k][0]];
            const cVec3& b = Positions[Raw[i + 1 + (k + 1) % n][0]];
            // The polygon is fanned around its centre c, and each corner receives the triangle of
            // the edge leaving it. The cross product's length is twice that triangle's area, so
            // larger faces weigh more: in a unit square each corner adds 0.5.
            Normals[Raw[i + 1 + k][0]] += cVec3::Cross(a - c, b - c);
        }
    }
    for (int i = 0; i < Normals.Count(); ++i) {
        const float l = Normals[i].Length();
        if (l > 0.0f)
            Normals[i] /= l;
        else
            Normals[i] = cVec3::AxisZ;  // also a NaN length: the comparison fails
    }
}

void cMeshConatainer::Triangulate(cList<cVec<int, 3>>& out) const {
    out.SetCount(0);
    for (int i = 0; i < Raw.Count(); i += (Raw[i][0] > 0 ? Raw[i][0] : 0) + 1) {
        const int n = Raw[i][0];
        if (i + n >= Raw.Count()) break;
        if (n < 3) continue;
        // A quad 0 1 2 3 yields 0 1 2 and 0 2 3, n - 2 triangles in general; a fan like this suits
        // convex polygons. The output must not be Raw itself, which is still being read.
        for (int k = 1; k + 1 < n; ++k) {
            out.Add(cVec<int, 3>(3, Raw[i][1], 0));
            out.Add(Raw[i + 1]);
            out.Add(Raw[i + 1 + k]);
            out.Add(Raw[i + 2 + k]);
        }
    }
}

void cMeshConatainer::Triangulate() {
    // Returning early also preserves the object indices, which the fan would reset to 0.
    if (IsTriangulated()) return;
    cList<cVec<int, 3>> fan;
    Triangulate(fan);
    Raw.Copy(fan);
}

void cMeshConatainer::PlaneArgs::Validate() {
    if (Width < cMath::SpaceEpsilon) Width = 1.0f;
    if (Height < cMath::SpaceEpsilon) Height = 1.0f;
    if (WidthSegs <= 0) WidthSegs = 10;
    if (HeightSegs <= 0) HeightSegs = 10;
    const float l = Normal.Length();
    if (l > 0.0f) Normal /= l;
    // The negated comparison also catches a NaN length, which fails every ordered comparison.
    if (!(std::fabs(Normal.LengthSq() - 1.0f) <= cMath::Epsilon)) Normal = cVec3::AxisY;
}

} // namespace comms
