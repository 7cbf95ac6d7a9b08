// Extrusion of selected border edges: every end vertex is copied by the offset from the end
// nearest the pen to the pen point and projected onto the surface; each edge gets one quad that
// runs the other way through it, and the far edges become the selection. The preview draws the
// same quads and keeps only border edges selected.
#include "retopo/mesh/ClusteredMesh.h"

#include "framework/render/ImmediateBatches.h"
#include "retopo/mesh/MeshRings.h"

#include <cfloat>
#include <map>
#include <utility>
#include <vector>

namespace {

// The end vertices in order of first appearance in the selection, each with its target.
struct Copies {
    std::vector<std::pair<unsigned int, comms::cVec3>> list;
    const comms::cVec3* Find(unsigned int v) const {
        for (const auto& e : list)
            if (e.first == v) return &e.second;
        return nullptr;
    }
    comms::cVec3 operator[](unsigned int v) const { return *Find(v); }
};

// The offset from the selected end nearest the point to the point.
comms::cVec3 Offset(ClusteredMesh& m, const comms::cVec3& point) {
    float best = FLT_MAX;
    comms::cVec3 q = point;
    for (int i = 0; i < m.SelEdges.NValues; ++i)
        for (const unsigned int v : {m.SelEdges[i].a, m.SelEdges[i].b}) {
            const float d = comms::cVec3::Distance(m.Verts[int(v)], point);
            if (d < best) {
                best = d;
                q = m.Verts[int(v)];
            }
        }
    return point - q;
}

// Where each end vertex goes: its position plus the offset, projected along its normal.
Copies Targets(ClusteredMesh& m, const comms::cVec3& offset) {
    Copies out;
    for (int i = 0; i < m.SelEdges.NValues; ++i)
        for (const unsigned int v : {m.SelEdges[i].a, m.SelEdges[i].b}) {
            if (out.Find(v) != nullptr) continue;
            const comms::cVec3 n = int(v) < m.VertNormals.NValues ? m.VertNormals[int(v)] : comms::cVec3(0, 0, 1);
            unsigned int hit = 0;
            out.list.emplace_back(v, m.Snap(m.Verts[int(v)] + offset, n, hit, false));
        }
    return out;
}

} // namespace

void ClusteredMesh::MakeEdgeExtrude(comms::cVec3 point, bool create) {
    const comms::cVec3 offset = Offset(*this, point);
    DynArray<DWORDS2, 15> next;
    if (create && SelEdges.NValues > 0) {
        std::map<unsigned int, unsigned int> made;
        for (const auto& target : Targets(*this, offset).list) {
            const comms::cVec3 n = int(target.first) < VertNormals.NValues ? VertNormals[int(target.first)] : comms::cVec3(0, 0, 1);
            while (VertNormals.NValues < Verts.NValues) VertNormals.Add(comms::cVec3(0, 0, 0));
            made[target.first] = unsigned(Verts.Add(target.second));
            VertNormals.Add(n);
        }
        DynArray<unsigned int, 15> quad, faces;
        for (int i = 0; i < SelEdges.NValues; ++i) {
            const unsigned int A = SelEdges[i].a, B = SelEdges[i].b;
            const unsigned int A2 = made[A], B2 = made[B];
            bool runsAB = false;
            meshrings::Entries(EdgeFaces, EdgeKey(A, B), faces);
            for (int k = 0; k < faces.NValues; ++k)
                meshrings::ForEachEdge(FaceVerts, faces[k], [&](unsigned int x, unsigned int y) { runsAB = runsAB || (x == A && y == B); });
            const unsigned int ring[4] = {runsAB ? A2 : A, runsAB ? B2 : B, runsAB ? B : B2, runsAB ? A : A2};
            quad.NValues = 0;
            for (const unsigned int v : ring) quad.Add(v);
            FromDA(GetNewFace(-1, -1), quad);
            next.Add(EdgeKey(A2, B2));
        }
    }
    next.CopyArrayTo(SelEdges);
    CalcFacesNormals();
    CreateTopoLists();
    Modified = true;
}

void ClusteredMesh::DrawEdgeExtrudePreview(comms::cVec3 point, bool draw) {
    for (int i = SelEdges.NValues - 1; i >= 0; --i)
        if (EdgeFaces.size(EdgeKey(SelEdges[i].a, SelEdges[i].b)) != 1) SelEdges.Del(i, 1);
    if (!draw || SelEdges.NValues == 0) return;
    Copies to = Targets(*this, Offset(*this, point));
    for (int i = 0; i < SelEdges.NValues; ++i) {
        const unsigned int A = SelEdges[i].a, B = SelEdges[i].b;
        comms::rsRestoreShader();
        comms::rsEnableZ(false);
        comms::rsLine(Verts[int(A)], Verts[int(B)], 0xFFFFFFFFu);
        comms::rsLine(Verts[int(B)], to[B], 0xFFFFFFFFu);
        comms::rsLine(to[B], to[A], 0xFFFFFFFFu);
        comms::rsLine(to[A], Verts[int(A)], 0xFFFFFFFFu);
        comms::rsFlush(true, true, true, true);
    }
}
