// The cross-cell adjacency structure: global vertex numbers per cell and, per triangle side, the
// triangle on the other side, possibly in a neighbouring cell.
#include "MC/surface/CellSideLinks.h"
#include "MC/surface/MCVertexFields.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"

#include <new>
#include <vector>

void VolumeObject::CreateIndexedStructure() {
    if (IndexedTop != 0) return;
    std::vector<SurfaceCellRef> cells;
    ForEachCell(*this, [&](const tri_DWORD& c, VolumeCell* cell) {
        if (cell->Attrib != nullptr) cells.push_back(SurfaceCellRef{c, cell});
    });
    TriangulationContext ctx;
    SizeEdgeVerts(*this, ctx);  // the default bucket count would give long chains on large surfaces
    for (const SurfaceCellRef& sc : cells) {
        VolumeCellAttrib& a = *sc.Cell->Attrib;
        CellMeshLink* link = new (std::nothrow) CellMeshLink;
        delete a.MeshLink;
        a.MeshLink = link;
        if (link == nullptr) continue;
        AddGlobalCellTriangulation2(sc.Key.x, sc.Key.y, sc.Key.z, sc.Cell, &ctx, comms::cMat4::Identity, &link->Second);
        for (int j = 0; j < link->Second.NValues && j < a.Vertices.NValues; ++j) {
            if (static_cast<unsigned short>(GetEdgeKey(a.Vertices[j])) < 0xFFFE) link->Second[j] |= 1 << 31;
        }
    }
    LinkCellSides(cells, false);
    IndexedTop = ctx.Verts.NValues - 1;
}
