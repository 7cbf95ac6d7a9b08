// Building the sparse scan octree over the visible surface, its smoothed form, and giving the
// volumes their own vertices back.
#include "MC/picking/SpOcTree.h"

#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/cMath.h"
#include "framework/platform/KeyState.h"

#include <algorithm>
#include <utility>
#include <vector>

SpOcTree SPTree;

namespace {

void Grow(AABoundBox& box, const AABoundBox& by) {
    box.Min = comms::cVec3(std::min(box.Min.x, by.Min.x), std::min(box.Min.y, by.Min.y), std::min(box.Min.z, by.Min.z));
    box.Max = comms::cVec3(std::max(box.Max.x, by.Max.x), std::max(box.Max.y, by.Max.y), std::max(box.Max.z, by.Max.z));
}

// The inverted infinite bounds let the first Grow take over its argument exactly; a single point
// is passed to Grow as a box with Min equal to Max.
AABoundBox EmptyBox() {
    const float inf = comms::cMath::Infinity;
    return AABoundBox{comms::cVec3(inf, inf, inf), comms::cVec3(-inf, -inf, -inf)};
}

// The base has no virtual destructor, so each node must be deleted as its real type, told by the
// sign of level. A leaf takes its whole chain along, and next is read before the leaf goes.
void DeleteNode(SpOcTreeBase* node) {
    if (node->level < 0) {
        for (SpOcTreeLeaf* leaf = static_cast<SpOcTreeLeaf*>(node); leaf != nullptr;) {
            SpOcTreeLeaf* next = leaf->next;
            delete leaf;
            leaf = next;
        }
        return;
    }
    node->Clear();
    delete static_cast<SpOcTreeLevel*>(node);
}

// This looks at the current volume list, not at the list handed to Create, so a caller with its
// own copies is held to the same condition unless it forces the build.
bool AnyVisibleInSurfaceMode() {
    if (CurVTree == nullptr) return false;
    for (int i = 0; i < CurVTree->NValues; ++i) {
        const VolumeObject* v = (*CurVTree)[i];
        if (v != nullptr && v->Visible && v->SurfMode) return true;
    }
    return false;
}

} // namespace

void SpOcTreeBase::Clear() {
    if (level < 0) return;
    SpOcTreeLevel* self = static_cast<SpOcTreeLevel*>(this);
    for (SpOcTreeBase*& child : self->children) {
        if (child != nullptr) DeleteNode(child);
        child = nullptr;
    }
}

// Walks down from node, growing every box it passes so that an ancestor's box encloses all leaves
// below it; scans rely on this to skip whole branches. The tree takes ownership of the leaf.
void SpOcTreeLevel::AddCell(SpOcTreeLevel* node, SpOcTreeLeaf* leaf, comms::cVec3 c, float s) {
    for (;;) {
        const comms::cVec3 m = (leaf->box.Min + leaf->box.Max) * 0.5f;
        // Only the middle of the leaf's box picks the child, so a cell straddling the centre is
        // stored once. A middle outside the cube still finds a child, because it is compared with
        // the centre alone.
        const int i = (m.x > c.x ? 1 : 0) + (m.y > c.y ? 2 : 0) + (m.z > c.z ? 4 : 0);
        Grow(node->box, leaf->box);
        SpOcTreeBase*& slot = node->children[i];
        if (slot == nullptr) {
            slot = leaf;
            return;
        }
        // The child cube has half the half edge, and its centre lies that far from the parent's on
        // each axis: with centre x 0 and s 8, a middle at x 3 leads to centre x 4 and s 4.
        s /= 2;
        c += comms::cVec3((i & 1) ? s : -s, (i & 2) ? s : -s, (i & 4) ? s : -s);
        if (slot->level >= 0) {
            node = static_cast<SpOcTreeLevel*>(slot);
            continue;
        }
        SpOcTreeLeaf* old = static_cast<SpOcTreeLeaf*>(slot);
        // Leaves with the same middle could never be separated by splitting, so below a node of
        // level 9 they are chained instead, newest first.
        if (node->level > 8) {
            leaf->next = old;
            slot = leaf;
            return;
        }
        SpOcTreeLevel* inner = new SpOcTreeLevel;
        inner->level = node->level + 1;
        inner->box = leaf->box;
        // The new level takes the slot before the old leaf is put back in below it. As the new
        // level is empty, that call ends at once, and the loop then places the new leaf, splitting
        // again if both fall into the same child.
        slot = inner;
        AddCell(inner, old, c, s);
        node = inner;
    }
}

// Expects a cell with a surface record. The leaf's box comes from the vertices as they are now,
// moved to world space, while the leaf keeps only a pointer to the cell, so the cell must outlive
// the leaf and its vertices should not move away from the box.
void SpOcTree::AddCell(const VORenderQueue& entry, VolumeCell* cell) {
    SpOcTreeLeaf* leaf = new SpOcTreeLeaf;
    leaf->level = -1;
    leaf->box = EmptyBox();
    for (int i = 0; i < cell->Attrib->Vertices.NValues; ++i) {
        comms::cVec3 p = cell->Attrib->Vertices[i].Pos;
        entry.TransformPt(p);
        Grow(leaf->box, AABoundBox{p, p});
    }
    leaf->layer = entry.Layer;
    leaf->volume = entry.Volume;
    leaf->cell = cell;
    leaf->M = entry.M;
    leaf->InvM = entry.InvM;
    SpOcTreeLevel::AddCell(this, leaf, center, size);
}

void SpOcTree::Create(bool smoothed, bool force) { Create(smoothed, force, VORenderQueue::LastVisTree); }

void SpOcTree::Create(bool smoothed, bool force, const DynArray<VORenderQueue, 15>& list) {
    // The old nodes go first, even when no new tree follows; size 0 then sends ScanAll to the
    // density field.
    Clear();
    if (!force && !AnyVisibleInSurfaceMode()) {
        size = 0;
        return;
    }
    // The first pass takes one world-space mean per cell to place the root cube, since its centre
    // and size must be known before any leaf can choose a child.
    AABoundBox all = EmptyBox();
    for (int e = 0; e < list.NValues; ++e)
        ForEachCell(*list[e].Volume, [&](const tri_DWORD&, const VolumeCell* cell) {
            if (cell->Attrib == nullptr || cell->Attrib->Vertices.NValues == 0) return;
            comms::cVec3 mean = comms::cVec3::Zero;
            for (int i = 0; i < cell->Attrib->Vertices.NValues; ++i) mean += cell->Attrib->Vertices[i].Pos;
            mean /= static_cast<float>(cell->Attrib->Vertices.NValues);
            list[e].TransformPt(mean);
            Grow(all, AABoundBox{mean, mean});
        });
    center = (all.Min + all.Max) * 0.5f;
    const comms::cVec3 extent = all.Max - all.Min;
    // The full longest extent plus 5 percent serves as half edge: extents 10, 4 and 2 give 10.5. A
    // single cell has extent 0 and gets 1, so that the tree counts as built.
    size = 1.05f * std::max(extent.x, std::max(extent.y, extent.z));
    if (size == 0) size = 1;
    level = 0;
    // Clear leaves the box alone, so the root's bounds are restarted here; inserting the leaves
    // widens them from the means to the real vertices.
    box = all;
    for (int e = 0; e < list.NValues; ++e) {
        if (smoothed) {
            AddSmoothedVO(list[e]);
            continue;
        }
        ForEachCell(*list[e].Volume, [&](const tri_DWORD&, VolumeCell* cell) {
            if (cell->Attrib != nullptr && cell->Attrib->Vertices.NValues > 0) AddCell(list[e], cell);
        });
    }
}

void SpOcTree::CreateAll(bool smoothed) { SPTree.Create(smoothed, false); }

// The volume is only tested for null: a non-null one asks for the smoothed form, and the tree
// still covers the whole visible list.
void SpOcTree::CreateVO(VolumeObject* volume) { SPTree.Create(volume != nullptr, false); }

// Joins the cells' triangles into one mesh with shared vertices, smooths that, and writes the
// result back through global. Working on shared vertices keeps neighbouring cells together at
// their common border. The identity matrix keeps all of it in voxel space.
void SpOcTree::AddSmoothedVO(const VORenderQueue& entry) {
    VolumeObject& v = *entry.Volume;
    TriangulationContext ctx;
    SizeEdgeVerts(v, ctx);
    DynArray<int, 15> global;  // shared vertex of every cell vertex, cells in walk order
    std::vector<std::pair<VolumeCell*, int>> cells;  // cell and its first entry in `global`
    ForEachCell(v, [&](const tri_DWORD& c, VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        // The offset is taken before the cell's entries are appended: if the first cell has 40
        // vertices, vertex 3 of the second is found at global[43].
        cells.emplace_back(cell, global.NValues);
        v.AddGlobalCellTriangulation2(c.x, c.y, c.z, cell, &ctx, comms::cMat4::Identity, &global);
    });
    const int n = ctx.Verts.NValues;
    std::vector<comms::cVec3> sum(static_cast<std::size_t>(n), comms::cVec3::Zero), normal(sum);
    std::vector<float> weight(static_cast<std::size_t>(n), 0);
    for (int f = 0; f + 2 < ctx.Faces.NValues; f += 3) {
        const int i[3] = {ctx.Faces[f], ctx.Faces[f + 1], ctx.Faces[f + 2]};
        const comms::cVec3 &a = ctx.Verts[i[0]], &b = ctx.Verts[i[1]], &c = ctx.Verts[i[2]];
        const comms::cVec3 s = a + b + c;
        // The cross product is left unnormalized, so its length, twice the triangle's area,
        // weights large triangles more in the vertex normal.
        const comms::cVec3 nrm = comms::cVec3::Cross(c - a, b - a);
        for (int k : i) {
            // Each triangle adds all three corners to each of its corners. In a closed fan of 6
            // triangles the weight is 18: the vertex itself counts 6 times and each of its 6
            // neighbours twice.
            sum[static_cast<std::size_t>(k)] += s;
            weight[static_cast<std::size_t>(k)] += 3;
            normal[static_cast<std::size_t>(k)] += nrm;
        }
    }
    std::vector<comms::cVec3> smoothed(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const std::size_t u = static_cast<std::size_t>(k);
        smoothed[u] = ctx.Verts[k];
        if (weight[u] <= 0) continue;
        comms::cVec3 nrm = normal[u];
        const float len = nrm.Length();
        if (len > 0) nrm /= len;
        const comms::cVec3 g = sum[u] / weight[u];
        // Removing the part of the move along the normal lets the vertex slide only in its tangent
        // plane, which evens out the triangles without shrinking the surface. With a zero normal
        // it moves all the way to the mean.
        smoothed[u] = g - nrm * comms::cVec3::Dot(g - ctx.Verts[k], nrm);
        normal[u] = nrm;
    }
    for (const auto& [cell, first] : cells) {
        VolumeCellAttrib& a = *cell->Attrib;
        // The copy has to precede the loop below, which overwrites positions and normals;
        // RestoreAll brings them back from it.
        a.Vertices.CopyArrayTo(a.VertBackup);
        for (int j = 0; j < a.Vertices.NValues; ++j) {
            const int g = global[first + j];
            // A vertex that no triangle uses has no mean and no unit normal, so it keeps its own
            // values.
            if (weight[static_cast<std::size_t>(g)] <= 0) continue;
            a.Vertices[j].Pos = smoothed[static_cast<std::size_t>(g)];
            a.Vertices[j].N = normal[static_cast<std::size_t>(g)];
        }
    }
    // Leaves are added after the write-back because AddCell measures their boxes from the current
    // vertices, here the smoothed ones.
    for (const auto& entryCell : cells)
        if (entryCell.first->Attrib->Vertices.NValues > 0) AddCell(entry, entryCell.first);
}

// A non-empty backup marks a smoothed cell. Clearing it after the copy makes a second call do
// nothing, so later changes to the vertices are not undone. Volumes outside the current list are
// not visited.
void SpOcTree::RestoreAll() {
    if (CurVTree == nullptr) return;
    for (int i = 0; i < CurVTree->NValues; ++i) {
        if ((*CurVTree)[i] == nullptr) continue;
        ForEachCell(*(*CurVTree)[i], [](const tri_DWORD&, const VolumeCell* cell) {
            if (cell->Attrib == nullptr || cell->Attrib->VertBackup.NValues == 0) return;
            cell->Attrib->VertBackup.CopyArrayTo(cell->Attrib->Vertices);
            cell->Attrib->VertBackup.Clear();
        });
    }
}

void SpOcTree::ClearAll() {
    // The tree goes before the vertices are restored, as its boxes were measured on the smoothed
    // surface.
    SPTree.Clear();
    RestoreAll();
}

void TestSpOcTree() {
    if (_KEY(67)) SPTree.Create(true, false);
}
