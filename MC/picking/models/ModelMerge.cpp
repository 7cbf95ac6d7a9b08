// Helpers shared by the model merges: projected areas, negative objects, kept placements.
#include "MC/picking/models/ModelMerge.h"

#include "MC/picking/MeshMerger.h"
#include "MC/picking/models/RawPolygons.h"
#include "framework/meshes/cMeshConatainer.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

// The merger is allocated on the heap without throwing, so a failed allocation leaves the volume
// unchanged. InvertDir is set before the triangles are added.
void VoxelizeModel(VolumeObject& volume, comms::cMeshConatainer& mesh, int mode, bool invert, int object) {
    std::unique_ptr<MeshMerger> merger(new (std::nothrow) MeshMerger);
    if (merger == nullptr) return;
    merger->Rastr.InvertDir = invert;
    merger->AddRawMesh(mesh, object);
    merger->Merge(&volume, mode, true);
}

// Fans each polygon into triangles and adds half of each absolute cross product component.
// Opposite faces therefore add up instead of cancelling: a closed unit cube gives (2, 2, 2). The
// sums are doubles so that small triangles are not lost in a large total.
comms::cVec3 CalcMeshProjSquare(const comms::cMeshConatainer& mesh) {
    double sx = 0, sy = 0, sz = 0;
    ForEachRawPolygon(mesh, [&](int head, int n) {
        if (n < 3 || !RawPolygonKnown(mesh, head, n)) return;
        const comms::cVec3& p0 = mesh.Positions[mesh.Raw[head + 1][0]];
        for (int k = 1; k + 1 < n; ++k) {
            const comms::cVec3 c = comms::cVec3::Cross(mesh.Positions[mesh.Raw[head + 1 + k][0]] - p0,
                                                       mesh.Positions[mesh.Raw[head + 2 + k][0]] - p0);
            sx += std::fabs(c.x) * 0.5;
            sy += std::fabs(c.y) * 0.5;
            sz += std::fabs(c.z) * 0.5;
        }
    });
    return comms::cVec3(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz));
}

// Finds the word anywhere in the name and in any letter case, so "Hole_NEGATIVE2" matches. An
// index out of range, such as -1 for all objects, is not negative.
bool IsNegativeObject(const comms::cMeshConatainer& mesh, int object) {
    if (object < 0 || object >= mesh.Objects.Count()) return false;
    const char* name = mesh.Objects[object].Name.ToCharPtr();
    if (name == nullptr) return false;
    static const char kWord[] = "_negative";
    const std::size_t n = std::strlen(name), w = sizeof kWord - 1;
    // Written as a sum because n - w would wrap around for names shorter than the word; for "Box"
    // the loop does not run.
    for (std::size_t i = 0; i + w <= n; ++i) {
        std::size_t k = 0;
        while (k < w && std::tolower(static_cast<unsigned char>(name[i + k])) == kWord[k]) ++k;
        if (k == w) return true;
    }
    return false;
}

// Copies the points and object transforms but refers to the mesh itself, which must outlive this
// object.
SavedModelPlacement::SavedModelPlacement(comms::cMeshConatainer& mesh) : m_Mesh(mesh) {
    m_Positions.reserve(static_cast<std::size_t>(mesh.Positions.Count()));
    for (int i = 0; i < mesh.Positions.Count(); ++i) m_Positions.push_back(mesh.Positions[i]);
    m_Objects.reserve(static_cast<std::size_t>(mesh.Objects.Count()));
    for (int i = 0; i < mesh.Objects.Count(); ++i) m_Objects.push_back(mesh.Objects[i].Transform);
}

// Writes back as many entries as were saved, so the mesh must not lose points or objects in the
// meantime.
SavedModelPlacement::~SavedModelPlacement() {
    for (std::size_t i = 0; i < m_Positions.size(); ++i) m_Mesh.Positions[static_cast<int>(i)] = m_Positions[i];
    for (std::size_t i = 0; i < m_Objects.size(); ++i) m_Mesh.Objects[static_cast<int>(i)].Transform = m_Objects[i];
}

// Starts from the saved points, not the current ones, so calls do not accumulate: Place(a)
// followed by Place(b) leaves the points at b.
void SavedModelPlacement::Place(const comms::cMat4& m) {
    for (std::size_t i = 0; i < m_Positions.size(); ++i) {
        comms::cVec3 p = m_Positions[i];
        p.TransformCoordinate(m);
        m_Mesh.Positions[static_cast<int>(i)] = p;
    }
}

// Also works from the saved transforms. When inv is the inverse of m, an identity transform stays
// identity.
void SavedModelPlacement::ConjugateObjects(const comms::cMat4& inv, const comms::cMat4& m) {
    for (std::size_t i = 0; i < m_Objects.size(); ++i) m_Mesh.Objects[static_cast<int>(i)].Transform = inv * m_Objects[i] * m;
}
