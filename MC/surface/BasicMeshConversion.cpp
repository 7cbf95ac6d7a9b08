/*
 * Carries surfaces both ways between a volume's cells, a mesh keyed by vertex id and a container
 * of flat position and polygon lists. Each direction makes two passes, vertices first and then
 * triangles. Out of the volume, the global ids in the cells' link records join the cells into one
 * mesh, so the indexed structure is built before either pass. Into the container, a map filled by
 * the first pass turns ids into list positions for the second.
 */
#include "MC/surface/BasicMeshConversion.h"

#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "framework/classes/cSurface.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tools/geometry/BasicMesh.h"

#include <algorithm>
#include <unordered_map>

void VO2BM(VolumeObject* volume, const comms::cMat4& m, BasicMesh& out, bool flip) {
    if (volume == nullptr) return;
    volume->CreateIndexedStructure();
    // A cell's local vertices have global ids only as far as both lists reach.
    auto Linked = [](const VolumeCellAttrib& a) {
        return a.MeshLink != nullptr ? std::min(a.MeshLink->Second.NValues, a.Vertices.NValues) : 0;
    };
    ForEachCell(*volume, [&](const tri_DWORD&, const VolumeCell* cell) {
        const VolumeCellAttrib* a = cell->Attrib;
        if (a == nullptr) return;
        for (int i = 0; i < Linked(*a); ++i) {
            comms::cVec3 p = a->Vertices[i].Pos;
            p.TransformCoordinate(m);
            // Bit 31 of a link entry is a mark, not part of the id: 0x80000005 and 5 both give id
            // 5, so every cell holding the vertex names it alike.
            out.AddVertex(p * 256.0f, static_cast<unsigned int>(a->MeshLink->Second[i] & 0x7FFFFFFF), 0xFFFFFFFF, 0, 0);
        }
    });
    ForEachCell(*volume, [&](const tri_DWORD&, const VolumeCell* cell) {
        const VolumeCellAttrib* a = cell->Attrib;
        if (a == nullptr) return;
        const int n = Linked(*a);
        for (int t = 0; t * 3 + 2 < a->Indices.NValues; ++t) {
            unsigned int g[3];
            bool linked = true;
            for (int k = 0; k < 3; ++k) {
                const int local = a->Indices[t * 3 + k];
                linked = linked && local >= 0 && local < n;
                if (linked) g[k] = static_cast<unsigned int>(a->MeshLink->Second[local] & 0x7FFFFFFF);
            }
            // Skipping comes before the swap because g is only partly filled once a corner has
            // failed.
            if (!linked) continue;
            if (flip) std::swap(g[1], g[2]);
            out.AddTriangle(g[0], g[1], g[2], 0);
        }
    });
}

void BM2MC(BasicMesh& in, comms::cMeshConatainer& out, bool flip) {
    comms::cMeshConatainer::Object object;
    object.Transform = comms::cMat4::Identity;
    const int o = out.Objects.Count();
    out.Objects.Add(object);
    const int material = out.Materials.Count();
    out.Materials.Add(comms::cSurface());
    std::unordered_map<unsigned int, int> position;
    hash_context ctx;
    in.Verts.start_scan(ctx);
    for (int node; (node = in.Verts.next_i(ctx)) >= 0;) {
        const dVector& p = in.Verts.elem(node)->Pos;
        // The count before Add is the new position's index, which stays right when the container
        // already holds other objects.
        position[*in.Verts.key(node)] = out.Positions.Count();
        out.Positions.Add(comms::cVec3(float(p.X / 256), float(p.Y / 256), float(p.Z / 256)));
    }
    in.Tris.start_scan(ctx);
    for (BasicTriangle* t; (t = in.Tris.next(ctx)) != nullptr;) {
        unsigned int v[3] = {t->V0, t->V1, t->V2};
        if (flip) std::swap(v[1], v[2]);
        // Tested before the lookups below, since operator[] would insert a missing id with
        // position 0.
        if (!position.count(v[0]) || !position.count(v[1]) || !position.count(v[2])) continue;
        out.Raw.Add(comms::cVec<int, 3>(3, material, o));
        for (unsigned int id : v) out.Raw.Add(comms::cVec<int, 3>(position[id], -1, -1));
    }
}
