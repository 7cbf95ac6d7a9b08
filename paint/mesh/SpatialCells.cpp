// The spatial index of the faces: cells of about 25 faces, blocks of 8 x 8 x 8 cells, their
// boxes, and the texture-space cells of the faces that carry paint grids.
#include "paint/mesh/PolyMesh.h"

#include "paint/mesh/HashCounts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kUVCells = 64;
// Largest difference between a face's last and first texture cell, so it may cover up to 300
// columns and 300 rows. This bounds the table entries one stretched face can add.
constexpr int kMaxUVSpan = 299;

void Grow(AABoundBox& box, const AABoundBox& other) {
    box.Min.x = std::min(box.Min.x, other.Min.x);
    box.Min.y = std::min(box.Min.y, other.Min.y);
    box.Min.z = std::min(box.Min.z, other.Min.z);
    box.Max.x = std::max(box.Max.x, other.Max.x);
    box.Max.y = std::max(box.Max.y, other.Max.y);
    box.Max.z = std::max(box.Max.z, other.Max.z);
}

// The first box of a key is stored as given and later ones widen it in place, so no empty box is
// needed to start from.
void GrowOrAdd(uni_hash<ValidAABB, tri_DWORD, 4093, 512>& table, const tri_DWORD& key, const AABoundBox& box) {
    if (ValidAABB* b = table.get(key, 0, false)) {
        Grow(b->Box, box);
    } else {
        table.add(key, ValidAABB{box, true});
    }
}

// What the rebuild needs of one face.
struct FacePlace {
    comms::cVec3 Centre;
    AABoundBox World;
    float UMin, UMax, VMin, VMax;
};

template <class Table>
void SizeBuckets(Table& table, int count) {
    if (table.Heads == nullptr) table.NBuckets = count;
}

} // namespace

// A mesh of many faces gets finer cells: a diagonal of 200 gives 4, or 2 once there are more than
// 300000 faces.
float PolyMesh::GetBestCellSize(AABoundBox& box) {
    const float diagonal = (box.Max - box.Min).Length();
    return Faces.NValues > 300000 ? diagonal / 100.0f : diagonal / 50.0f;
}

void PolyMesh::PutFacesInCells() {
    CellFaces.reset();
    CellBounds.reset();
    CellTableA.reset();
    CellTableB.reset();
    BlockFaces.reset();
    Blocks.reset();
    BlockCells.reset();
    BlockBounds.reset();
    UVCellFaces.reset();
    // Without ring entries all nine tables stay empty, and CellSize, the vertex flags and the edge
    // index are left as they were.
    if (EntryCount(FaceVerts) == 0) return;
    for (int i = 0; i < Verts.NValues; ++i) Verts[i].Touched = true;

    // The faces with ring entries, from one walk over the table (a ring's entries in order).
    int last = -1;
    // A key number can be unused, hence the null test. The highest face found sizes the two arrays
    // below.
    for (int number = 0, bound = NodeBound(FaceVerts); number < bound; ++number) {
        if (const unsigned* face = FaceVerts.key(number)) last = std::max(last, int(*face));
    }
    // Ring entries only ever name existing faces; a damaged table must not reach past them.
    last = std::min(last, Faces.NValues - 1);
    std::vector<FacePlace> places(size_t(last + 1));
    std::vector<bool> hasRing(size_t(last + 1), false);
    for (int f = 0; f <= last; ++f) {
        hash_context ctx;
        FaceVerts.start_scan(unsigned(f), ctx);
        int n = 0;
        // Centres are averaged in mesh units while the boxes are in world units, so CellSize is a
        // mesh length and the bounds already include Scale.
        comms::cVec3 sum = comms::cVec3::Zero;
        FacePlace& p = places[size_t(f)];
        while (const unsigned* c = FaceVerts.next(ctx)) {
            if (*c >= unsigned(UVVerts.NValues)) continue;
            const VertexUV& uv = UVVerts[int(*c)];
            if (uv.PosIndex < 0 || uv.PosIndex >= Verts.NValues) continue;
            const VertexPos& v = Verts[uv.PosIndex];
            const comms::cVec3 pos(v.x, v.y, v.z);
            const comms::cVec3 world = pos * Scale;
            if (n == 0) {
                p.World = AABoundBox{world, world};
                p.UMin = p.UMax = uv.u;
                p.VMin = p.VMax = uv.v;
            } else {
                Grow(p.World, AABoundBox{world, world});
                p.UMin = std::min(p.UMin, uv.u);
                p.UMax = std::max(p.UMax, uv.u);
                p.VMin = std::min(p.VMin, uv.v);
                p.VMax = std::max(p.VMax, uv.v);
            }
            sum += pos;
            ++n;
        }
        // A face whose entries all lead to bad corners or positions is treated like one without a
        // ring and enters no table.
        if (n == 0) continue;
        hasRing[size_t(f)] = true;
        p.Centre = sum * (1.0f / float(n));
    }
    // Rounds down, not towards zero, so the cells beside the origin are as wide as the others: at
    // CellSize 2, x = -1 falls in cell -1 and x = 1 in cell 0.
    const auto cellOf = [&](const comms::cVec3& c) {
        return tri_DWORD{int(std::floor(c.x / CellSize)), int(std::floor(c.y / CellSize)),
                         int(std::floor(c.z / CellSize))};
    };

    // Three rounds drive the mean count of faces per cell towards 25.
    int cells = 0;
    for (int round = 0; round < 3; ++round) {
        uni_hash<int, tri_DWORD, 3517, 512> count;
        count.NBuckets = Faces.NValues / 10 + 10;
        int n = 0, c = 0;
        for (int f = 0; f <= last; ++f) {
            if (!hasRing[size_t(f)]) continue;
            const tri_DWORD cell = cellOf(places[size_t(f)].Centre);
            if (int* k = count.get(cell, 0, false)) {
                ++*k;
            } else {
                count.add(cell, 1);
                ++c;
            }
            ++n;
        }
        if (n > 0 && c > 0) {
            // Faces lie on a surface, so the count per cell grows roughly with the square of the
            // cell size. A mean of 100 gives sqrt(100 / 25) = 2 and halves the size; a mean of 25
            // leaves it alone.
            CellSize = float(double(CellSize) / std::sqrt((double(n) / double(c)) / 25.0));
            cells = c;
        }
    }
    if (cells > 0) {
        SizeBuckets(CellFaces, cells);
        SizeBuckets(CellBounds, cells);
        SizeBuckets(CellTableA, cells);
        SizeBuckets(CellTableB, cells);
        SizeBuckets(BlockFaces, cells);
        SizeBuckets(Blocks, cells);
        SizeBuckets(BlockCells, cells);
        SizeBuckets(BlockBounds, cells);
        SizeBuckets(UVCellFaces, cells);
    }

    for (int f = 0; f <= last; ++f) {
        if (!hasRing[size_t(f)]) continue;
        const FacePlace& p = places[size_t(f)];
        const tri_DWORD cell = cellOf(p.Centre);
        const tri_DWORD block{cdiv(cell.x), cdiv(cell.y), cdiv(cell.z)};
        CellFaces.add_quick(cell, unsigned(f));
        // The box takes the face's whole extent although the cell was chosen by its centre, so
        // bounds can reach past the cell and overlap those of its neighbours.
        GrowOrAdd(CellBounds, cell, p.World);
        BlockFaces.add_quick(block, unsigned(f));
        Blocks.add_once(block, 1u);
        BlockCells.add_uniq(block, cell);
        GrowOrAdd(BlockBounds, block, p.World);
        OneFace& face = Faces[f];
        face.CellX = cell.x;
        face.CellY = cell.y;
        face.CellZ = cell.z;
        if (face.Points == nullptr && face.PtArray == nullptr) continue;
        // Both end cells are included: u from 0.10 to 0.13 scales to 6.4 and 8.32, columns 6 to 8.
        // The face is listed under each cell of its rectangle, even one its outline misses.
        const int c0 = int(std::floor(kUVCells * p.UMin)), c1 = int(std::floor(kUVCells * p.UMax));
        const int r0 = int(std::floor(kUVCells * p.VMin)), r1 = int(std::floor(kUVCells * p.VMax));
        // Only the texture cells are skipped; the face is already in the spatial tables.
        if (c1 - c0 > kMaxUVSpan || r1 - r0 > kMaxUVSpan) continue;
        for (int col = c0; col <= c1; ++col)
            for (int row = r0; row <= r1; ++row) UVCellFaces.add_quick(bi_DWORD{unsigned(col), unsigned(row)}, unsigned(f));
    }
    for (int i = 0; i < Verts.NValues; ++i) Verts[i].Touched = true;
    CreateEdgesIndex();
}
