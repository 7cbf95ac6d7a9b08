// A band around a model's surface into a volume: the outer and inner offset surfaces joined by
// walls along the open borders, voxelized as one solid.
#include "MC/picking/models/ObjectDistribution.h"
#include "MC/picking/models/RawPolygons.h"
#include "MC/sculpt/SymmetryCopies.h"

#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

// Orders the two point numbers so that both directions of a side share a key: (7, 3) and (3, 7)
// both put 3 in the high half and 7 in the low half.
unsigned long long SideKey(int a, int b) {
    const unsigned lo = static_cast<unsigned>(a < b ? a : b), hi = static_cast<unsigned>(a < b ? b : a);
    return static_cast<unsigned long long>(lo) << 32 | hi;
}

// Builds two offset copies of every point, counts how many polygons use each side, then sends both
// surfaces and the border walls to one merger so they are voxelized together.
void MergeShellOf(VolumeObject& volume, comms::cMeshConatainer& mesh, const comms::cMat4& m, int mode, float inner,
                  float outer, int object) {
    // The normals' pass reads every corner's position: a damaged container changes nothing.
    if (!RawPositionsKnown(mesh)) return;
    mesh.CalcNormals();
    const int n = mesh.Positions.Count();
    std::vector<comms::cVec3> q(static_cast<std::size_t>(n)), r(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        comms::cVec3 p = mesh.Positions[k];
        p.TransformCoordinate(m);
        comms::cVec3 nrm = k < mesh.Normals.Count() ? mesh.Normals[k] : comms::cVec3(0, 0, 0);
        nrm.TransformNormal(m);
        nrm.Normalize2();
        // Offsets are added after the transform, so inner and outer are distances in the target
        // space, not in model units. A point at height 5 with an upward normal, outer 2 and inner
        // 1 gives heights 7 and 4.
        q[static_cast<std::size_t>(k)] = p + nrm * outer;
        r[static_cast<std::size_t>(k)] = p - nrm * inner;
    }
    // Both passes use this same test, so a side is counted only for polygons that are also meshed;
    // a single object's borders are found without regard to its neighbours.
    const auto selected = [&](int head, int corners) {
        return (object == -1 || mesh.Raw[head][2] == object) && RawPolygonKnown(mesh, head, corners);
    };
    std::unordered_map<unsigned long long, int> sides;
    sides.reserve(static_cast<std::size_t>(2 * n + 100));
    ForEachRawPolygon(mesh, [&](int head, int corners) {
        if (!selected(head, corners)) return;
        // Corner k is paired with the one before it, and the modulo pairs corner 0 with the last
        // to close the outline. Sides match by point number, so coincident points with different
        // numbers still count as a border.
        for (int k = 0; k < corners; ++k) ++sides[SideKey(mesh.Raw[head + 1 + (k + corners - 1) % corners][0], mesh.Raw[head + 1 + k][0])];
    });
    std::unique_ptr<MeshMerger> merger(new (std::nothrow) MeshMerger);
    if (merger == nullptr) return;
    ForEachRawPolygon(mesh, [&](int head, int corners) {
        if (!selected(head, corners)) return;
        const auto at = [&](int k) { return static_cast<std::size_t>(mesh.Raw[head + 1 + k][0]); };
        // Fans the polygon from corner 0, with opposite windings for the two surfaces so that they
        // face away from each other. A quad gives 0-2-1 and 0-3-2 outside, 0-1-2 and 0-2-3 inside.
        for (int k = 2; k < corners; ++k) {
            merger->AddTriangle(q[at(0)], q[at(k)], q[at(k - 1)]);
            merger->AddTriangle(r[at(0)], r[at(k - 1)], r[at(k)]);
        }
        for (int k = 0; k < corners; ++k) {
            const std::size_t a = at((k + corners - 1) % corners), b = at(k);
            // A side used once is an open border and gets a two-triangle wall, wound against both
            // surfaces' edges to keep the solid consistently oriented. A lone quad yields 2 + 2 +
            // 8 = 12 triangles.
            if (sides[SideKey(static_cast<int>(a), static_cast<int>(b))] != 1) continue;
            merger->AddTriangle(r[b], r[a], q[a]);
            merger->AddTriangle(q[a], q[b], r[b]);
        }
    });
    merger->Merge(&volume, mode, true);
}

} // namespace

void VolumeObject::MergeModelShell(comms::cMeshConatainer* mesh, const comms::cMat4& m, int mode, float inner,
                                   float outer, bool separate, int negatives, int object) {
    if (mesh == nullptr) return;
    // A given object number goes straight to the merge, whatever separate and negatives say. The
    // per-object calls below rely on this to end the recursion.
    if (object != -1 || (negatives == 0 && !separate)) {
        MergeShellOf(*this, *mesh, m, mode, inner, outer, object);
        return;
    }
    if (!separate) {
        ForEachMergedObject(*mesh, mode, negatives,
                            [&](int md, int j) { MergeModelShell(mesh, m, md, inner, outer, false, 0, j); });
        return;
    }
    VolumeObject* const current = CurVObj;
    if (VoxTreeBranch* owner = RootVTree.find(this)) {
        // Child layers know two modes here: anything other than MM_ADD is treated as a
        // subtraction.
        const int shellMode = mode != MM_ADD ? MM_SUBTRACT : MM_ADD;
        // The first callback merges an object as a full solid through MergeModel, while the second
        // puts it into the volume it is handed as a shell.
        MergeIntoChildLayers(
            *owner, m, *mesh, negatives, true, false, [&](int j) { MergeModel(mesh, m, true, false, false, 0, j); },
            [&](VolumeObject& v, const comms::cMat4&, int j) { v.MergeModelShell(mesh, m, shellMode, inner, outer, false, 0, j); });
    }
    CurVObj = current;
}

void VolumeObject::MergeModelShellSymm(comms::cMeshConatainer* mesh, const comms::cMat4& m, bool subtract, float inner,
                                       float outer, bool separate, int negatives, int object) {
    if (mesh == nullptr) return;
    comms::cList<comms::cMat4> copies;
    CollectSymmTransform(copies);
    // Its destructor puts the points and object transforms back when the function returns, after
    // the last symmetry copy.
    SavedModelPlacement kept(*mesh);
    for (int i = 0; i < copies.Count(); ++i) {
        MergeModelShell(mesh, m * InvTransform * copies[i], subtract ? MM_SUBTRACT : MM_ADD, inner, outer, separate,
                        negatives, object);
    }
}
