// Exporting volumes as quads: one quad per face between an inside and an outside voxel, corners
// welded per volume, two rounds of averaging and snapping, written per visible volume.
#include "MC/surface/QuadContext.h"
#include "MC/surface/VoxMeshExport.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ClassEngine/reflection/DString.h"

namespace {

// Corner offsets of the face between a voxel and its neighbour along an axis: entries 4a .. 4a + 3.
constexpr int icdx[12] = {0, 0, 0, 0, -1, -1, 0, 0, -1, 0, -1, 0};
constexpr int icdy[12] = {-1, 0, -1, 0, 0, 0, 0, 0, -1, -1, 0, 0};
constexpr int icdz[12] = {-1, -1, 0, 0, -1, 0, -1, 0, 0, 0, 0, 0};
// Steps to the next sample along x, y and z in a block of 9 samples a side.
constexpr int kStride[3] = {1, 9, 81};

bool Inside(unsigned short density) { return density > 32768; }

// Returns the index of the point for a corner key and adds it on first use, so that touching faces
// share points. A point lies half a voxel below its key: (1, 2, 3) becomes (0.5, 1.5, 2.5).
int WeldedPoint(QuadContext& ctx, int x, int y, int z) {
    const tri_DWORD key{x, y, z};
    if (const bi_DWORD* found = ctx.QuadVerts.get(key, 0, false)) return static_cast<int>(found->a);
    const int index = ctx.Points.NValues;
    ctx.Points.Add(comms::cVec3(static_cast<float>(x - 0.5), static_cast<float>(y - 0.5), static_cast<float>(z - 0.5)));
    ctx.QuadVerts.add_quick(key, bi_DWORD{static_cast<unsigned>(index), 0});
    return index;
}

} // namespace

void VolumeObject::AddGlobalCellQuads(int a, int b, int c, const VolumeCell* cell, QuadContext* ctx) {
    if (cell == nullptr || !cell->HasFlags(VCF_OUTSIDE | VCF_INSIDE)) return;
    const unsigned short* block = cell->FilledVox();
    if (block == nullptr) return;
    // Eight steps a side although the block has nine samples: the ninth is read only as the
    // neighbour of the eighth. In cell a = 1, i = 7 compares voxels 15 and 16, and cell 2 starts
    // at 16, so a border face is made once.
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i) {
                const int at = i + 9 * j + 81 * k;
                const int X = 8 * a + i, Y = 8 * b + j, Z = 8 * c + k;
                for (int axis = 0; axis < 3; ++axis) {
                    const bool here = Inside(block[at]), there = Inside(block[at + kStride[axis]]);
                    if (here == there) continue;
                    int q[4];
                    for (int n = 0; n < 4; ++n)
                        q[n] = WeldedPoint(*ctx, X + 1 + icdx[4 * axis + n], Y + 1 + icdy[4 * axis + n], Z + 1 + icdz[4 * axis + n]);
                    // The corners come in two rows, so the last two are swapped to walk round the
                    // quad. The second order runs the other way; choosing by which voxel is inside
                    // keeps the winding consistent from inside to outside.
                    const int order[2][4] = {{q[0], q[1], q[3], q[2]}, {q[0], q[2], q[3], q[1]}};
                    for (int v : order[here ? 0 : 1]) ctx->Quads.Add(v);
                }
            }
}

void VolumeObject::ExportGlobalQuads(comms::cMeshConatainer* mesh) {
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, true, false);
    const comms::cMat4 units = ExportUnits();
    for (int e = 0; e < queue.NValues; ++e) {
        VolumeObject* volume = queue[e].Volume;
        if (volume == nullptr) continue;
        QuadContext ctx;
        long long n = 0;
        ForEachCell(*volume, [&](const tri_DWORD&, const VolumeCell* cell) {
            if (cell->Attrib != nullptr) n += cell->Attrib->Vertices.NValues;
        });
        if (n == 0) continue;
        ctx.QuadVerts.NBuckets = static_cast<int>(n / 2 + 100);
        ForEachCell(*volume, [&](const tri_DWORD& c, const VolumeCell* cell) { volume->AddGlobalCellQuads(c.x, c.y, c.z, cell, &ctx); });
        // Each round ends with the snap, because averaging moves the points again.
        ctx.Relax(1);
        ctx.Snap(volume);
        ctx.Relax(1);
        ctx.Snap(volume);
        DString shader, xml;
        if (LayerTreeHooks::GetShader != nullptr) LayerTreeHooks::GetShader(*volume, shader, xml);
        // The points were built in the volume's own voxel coordinates; its placement and the
        // export units enter only with this matrix.
        ctx.ToMesh(mesh, volume->Name.GetText(), shader.GetText(), queue[e].M * units);
    }
}
