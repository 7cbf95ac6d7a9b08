// A polygon model stored as the surface meshes of a volume's cells, without voxels: the model
// is spread over the cells at a scale that gives a few hundred triangles per cell, and the cells'
// adjacency records are built from the model's own vertex numbers.
#include "MC/picking/models/ModelMerge.h"
#include "MC/picking/models/RawPolygons.h"
#include "MC/surface/CellSideLinks.h"
#include "MC/surface/MCVertexFields.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kMaxRescalePasses = 11;
// Local vertex indices are 16-bit: a cell takes no polygon that would need more vertices.
constexpr std::size_t kMaxCellVertices = 65536;

struct CellHash {
    std::size_t operator()(const tri_DWORD& c) const {
        return static_cast<std::size_t>(static_cast<unsigned>(c.x) + 123761u * static_cast<unsigned>(c.y) +
                                        1971u * static_cast<unsigned>(c.z));
    }
};
struct CellEq {
    bool operator()(const tri_DWORD& a, const tri_DWORD& b) const { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

// The cell holding the polygon: the floor of its transformed corner average over the cell edge.
tri_DWORD PolygonCell(const comms::cMeshConatainer& mesh, int head, int corners, const comms::cMat4& m) {
    comms::cVec3 avg(0, 0, 0);
    for (int k = 1; k <= corners; ++k) avg += mesh.Positions[mesh.Raw[head + k][0]];
    avg *= 1.0f / static_cast<float>(corners);
    avg.TransformCoordinate(m);
    tri_DWORD c;
    c.x = static_cast<int>(std::floor(avg.x * 0.125f));
    c.y = static_cast<int>(std::floor(avg.y * 0.125f));
    c.z = static_cast<int>(std::floor(avg.z * 0.125f));
    return c;
}

template <class Fn>
void ForEachObjectPolygon(const comms::cMeshConatainer& mesh, int object, const Fn& fn) {
    ForEachRawPolygon(mesh, [&](int head, int corners) {
        if (corners >= 1 && mesh.Raw[head][2] == object && RawPolygonKnown(mesh, head, corners)) fn(head, corners);
    });
}

// Rescales the volume (and the layer showing it) until its cells hold 200 to 400 triangles on
// average; returns the matrix that takes the model into the rescaled voxel space.
comms::cMat4 FitCellDensity(VolumeObject& v, const comms::cMeshConatainer& mesh, const comms::cMat4& m, int object) {
    double triangles = 0;
    ForEachRawPolygon(mesh, [&](int, int corners) { triangles += corners - 2; });
    comms::cMat4 placed = m;
    for (int pass = 0; pass < kMaxRescalePasses; ++pass) {
        std::unordered_set<tri_DWORD, CellHash, CellEq> cells;
        ForEachObjectPolygon(mesh, object, [&](int head, int corners) { cells.insert(PolygonCell(mesh, head, corners, placed)); });
        const double c = static_cast<double>(cells.size());
        if (c == 0) break;
        const double a = triangles / c;
        if ((c <= 8 && a < 600) || (a > 200 && a < 400)) break;
        const float s = static_cast<float>(std::sqrt(a / 300));
        v.SetTransform(comms::cMat4().Scaling(1 / s) * v.Transform);
        if (VoxTreeBranch* owner = RootVTree.find(&v)) owner->SetMatrix(v.Transform);
        placed = comms::cMat4().Scaling(s) * placed;
    }
    return placed;
}

// The cell's vertices, triangles and global vertex numbers from its polygons, taken last first.
void FillCell(VolumeCell& cell, const comms::cMeshConatainer& mesh, const std::vector<int>& polygons,
              const comms::cMat4& m, const comms::cMat4& normalMatrix) {
    VolumeCellAttrib& a = *cell.Attrib;
    CellMeshLink* link = new (std::nothrow) CellMeshLink;
    if (link == nullptr) return;
    delete a.MeshLink;
    a.MeshLink = link;
    std::unordered_map<int, int> local;
    local.reserve(3517);
    std::vector<int> corners;
    for (auto it = polygons.rbegin(); it != polygons.rend(); ++it) {
        const int head = *it, n = mesh.Raw[head][0];
        std::size_t fresh = 0;
        for (int k = 1; k <= n; ++k) fresh += local.count(mesh.Raw[head + k][0]) == 0 ? 1 : 0;
        if (local.size() + fresh > kMaxCellVertices) continue;
        corners.clear();
        for (int k = 1; k <= n; ++k) {
            const int p = mesh.Raw[head + k][0];
            auto found = local.find(p);
            if (found == local.end()) {
                MCVertex vx;
                vx.Pos = mesh.Positions[p];
                vx.Pos.TransformCoordinate(m);
                vx.N = p < mesh.Normals.Count() ? mesh.Normals[p] : comms::cVec3(0, 0, 0);
                vx.N.TransformNormal(normalMatrix);
                // Unit normals: a rescaled model must not read as frozen or selected weight.
                vx.N.Normalize();
                vx.Extra = 0;
                SetEdgeKey(vx, -1);
                SetFreezeWeight(vx, 0);
                found = local.emplace(p, a.Vertices.Add(vx)).first;
                link->Second.Add(p);
            }
            corners.push_back(found->second);
        }
        for (int k = 2; k < n; ++k) {
            a.Indices.Add(static_cast<unsigned short>(corners[0]));
            a.Indices.Add(static_cast<unsigned short>(corners[static_cast<std::size_t>(k - 1)]));
            a.Indices.Add(static_cast<unsigned short>(corners[static_cast<std::size_t>(k)]));
        }
    }
}

// Splits "NewInstance|a|b" at its bars; true with exactly three parts, the last in `target`.
bool InstanceTarget(const char* name, std::string& target) {
    std::vector<std::string> parts(1);
    for (const char* c = name; *c != 0; ++c) {
        if (*c == '|') parts.emplace_back();
        else parts.back() += *c;
    }
    if (parts.size() != 3) return false;
    target = parts[2];
    return true;
}

} // namespace

void VolumeObject::MergeRegularMesh(comms::cMeshConatainer* mesh, const comms::cMat4& m, int object) {
    if (mesh == nullptr) return;
    if (object < 0) {
        VoxTreeBranch* owner = RootVTree.find(this);
        if (owner == nullptr) return;
        const int objects = mesh->Objects.Count();
        int counted = 0;
        for (int k = 0; k < objects; ++k) counted += std::strstr(mesh->Objects[k].Name.ToCharPtr(), "_negative") == nullptr;
        for (int k = 0; k < objects; ++k) {
            const char* name = mesh->Objects[k].Name.ToCharPtr();
            std::string target;
            if (std::strstr(name, "NewInstance|") != nullptr) {
                if (!InstanceTarget(name, target)) continue;
                for (int c = 0; c < owner->ChildObjects.NValues; ++c) {
                    VoxTreeBranch* child = owner->ChildObjects[c];
                    if (child == nullptr || target != child->Name.GetText()) continue;
                    child->Clone(false, nullptr, true, false, mesh->Objects[k].Transform, true);
                    break;
                }
            } else if (std::strstr(name, "_negative") == nullptr) {
                if (counted == 1 && GetCellCount() == 0) {
                    MergeRegularMesh(mesh, m, k);
                } else if (VoxTreeBranch* layer = owner->Add(owner->GetMatrix(), name)) {
                    if (layer->Volume != nullptr) layer->Volume->MergeRegularMesh(mesh, m, k);
                }
            }
        }
        SetCur(owner);
        return;
    }
    // The normals' pass reads every corner's position: a damaged container changes nothing.
    if (!RawPositionsKnown(*mesh)) return;
    Clear();
    mesh->CalcNormals();
    const comms::cMat4 placed = FitCellDensity(*this, *mesh, m, object);
    comms::cMat4 normalMatrix = placed;
    for (int i = 0; i < 12; ++i) normalMatrix.m[i] = -normalMatrix.m[i];
    std::unordered_map<tri_DWORD, std::vector<int>, CellHash, CellEq> assigned;
    assigned.reserve(static_cast<std::size_t>(mesh->Positions.Count() + 10));
    ForEachObjectPolygon(*mesh, object, [&](int head, int corners) {
        const tri_DWORD c = PolygonCell(*mesh, head, corners, placed);
        VolumeCell* cell = GetCell(c.x, c.y, c.z, true, true, false);
        if (cell == nullptr) return;
        cell->AllocAttributes();
        if (cell->Attrib != nullptr) assigned[c].push_back(head);
    });
    std::vector<SurfaceCellRef> cells;
    ForEachCell(*this, [&](const tri_DWORD& key, VolumeCell* cell) {
        auto found = assigned.find(key);
        if (found == assigned.end() || cell->Attrib == nullptr) return;
        FillCell(*cell, *mesh, found->second, placed, normalMatrix);
        cells.push_back(SurfaceCellRef{key, cell});
    });
    for (const SurfaceCellRef& c : cells) MarkDirtyCell(c.Key.x, c.Key.y, c.Key.z, true);
    LinkCellSides(cells, true);
    SurfMode = true;
    IndexedTop = mesh->Positions.Count() - 1;
}
