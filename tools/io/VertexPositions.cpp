/*
 * Moves the vertices of the paint mesh to the positions held in a model file and leaves its
 * topology as it is. File objects are paired with sub-objects by name, and within a pair vertices
 * are matched by rank: the n-th vertex in ascending order takes the n-th position the object uses.
 * The file must therefore keep the vertex order of the mesh. After the move the point stores of
 * the render targets are built again from the mesh, for which the tangent space is made first.
 */
#include "tools/io/VertexPositions.h"

#include "framework/core/MeshCodecLists.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStoreWalk.h"
#include "tools/io/TangentSpace.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using comms::cMeshConatainer;

// (object, position) of every corner, sorted and without repeats; false when a polygon runs past
// the list or names a position the file does not hold.
bool UsedPositions(const cMeshConatainer& c, std::vector<std::pair<int, int>>& used) {
    // A polygon is a header entry with its corner count in [0] and its object in [2], followed by
    // one entry per corner. A triangle thus takes four entries, and the next header follows at i +
    // 4.
    for (int i = 0; i < c.Raw.Count();) {
        const int n = c.Raw[i][0], object = c.Raw[i][2];
        // A negative count must stop the walk: with -1, i would not advance and the loop would not
        // end.
        if (n < 0 || n > c.Raw.Count() - i - 1) return false;
        for (int k = 1; k <= n; ++k) {
            const int p = c.Raw[i + k][0];
            if (p < 0 || p >= c.Positions.Count()) return false;
            used.emplace_back(object, p);
        }
        i += n + 1;
    }
    // Sorting puts the positions of one object side by side in ascending order, which both the
    // binary search and the matching by rank in MoveVertices rely on.
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    return true;
}

// The last sub-object named `name`, else the last whose name begins with it; -1 when none.
int TargetSubObject(PolyMesh& m, const char* name) {
    const size_t length = std::strlen(name);
    int prefixed = -1;
    // Going backwards makes the first hit the last sub-object. For "Arm", the list "Arm", "Arm_1",
    // "Arm_2" gives the exact "Arm"; without it the answer is "Arm_2".
    for (int i = m.SubObjects.NValues - 1; i >= 0; --i) {
        const OneSubObject* o = m.SubObjects[i];
        if (o == nullptr) continue;
        const char* own = o->Name.GetText();
        if (std::strcmp(own, name) == 0) return i;
        if (prefixed < 0 && std::strncmp(own, name, length) == 0) prefixed = i;
    }
    return prefixed;
}

// The vertices of the sub-object's faces in ascending order; their faces are marked changed.
std::vector<int> SubObjectVertices(PolyMesh& m, int subObject) {
    std::vector<int> vertices;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (m.Faces[f].ObjIdx != subObject) continue;
        m.InvalidateFaceGeometry(unsigned(f), true, true);
        for (unsigned c : texelwalk::FaceRing(&m, f)) {
            if (c >= unsigned(m.UVVerts.NValues)) continue;
            const int p = m.UVVerts[int(c)].PosIndex;
            if (p >= 0 && p < m.Verts.NValues) vertices.push_back(p);
        }
    }
    // Faces share vertices, and a repeat would shift the rank of all vertices after it.
    std::sort(vertices.begin(), vertices.end());
    vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
    return vertices;
}

void MoveVertices(PolyMesh& m, const cMeshConatainer& c, const char* path) {
    std::vector<std::pair<int, int>> used;
    // The whole file is checked before the first vertex moves, so a bad index cannot leave the
    // mesh half changed.
    if (!UsedPositions(c, used)) {
        comms::cLog::Warning("ImportPositions: \"%s\" names positions it does not hold; no vertex moved", path);
        return;
    }
    for (int k = 0; k < c.Objects.Count(); ++k) {
        const int target = TargetSubObject(m, c.Objects[k].Name.ToCharPtr() != nullptr ? c.Objects[k].Name.ToCharPtr() : "");
        if (target < 0) continue;
        const std::vector<int> vertices = SubObjectVertices(m, target);
        // Position indices are not negative, so this finds the first pair of object k, if it has
        // any.
        auto from = std::lower_bound(used.begin(), used.end(), std::make_pair(k, 0));
        for (int v : vertices) {
            // When the object runs out of positions, the remaining vertices stay where they are;
            // surplus positions are ignored.
            if (from == used.end() || from->first != k) break;
            const comms::cVec3 p = c.Positions[from->second] - m.Shift;
            VertexPos& vp = m.Verts[v];
            vp.x = p.x, vp.y = p.y, vp.z = p.z;
            ++from;
        }
    }
}

} // namespace

void ImportPositions(const char* path) {
    std::unique_ptr<cMeshConatainer> file(path != nullptr ? comms::cMeshIO::LoadMesh(path) : nullptr);
    if (file != nullptr) MoveVertices(PMS, *file, path);
    bool framed = false;
    for (int k = 0; k < PMS.RenderTargets.NValues; ++k) {
        ModelPointsScope* store = PMS.GetMPS(k);
        if (store == nullptr) continue;
        // Made once, and only if some target has a store. It must follow the move, so that it is
        // based on the new positions, and precede the rebuilding of the stores.
        if (!framed) CreateTangentSpace(PMS, PMS.FaceVerts, true, true);
        framed = true;
        store->CreateFromMesh(&PMS, k, true);
    }
}

void ImportPositions() {
    OpenFileDialog dialog;
    dialog.SetDefaultExtension("obj");
    char extensions[2048] = "";
    AddCodecsStringImport(extensions, int(sizeof extensions), "", ",");
    dialog.AddFilter(extensions, extensions);
    char folder[512];
    // The "%s" format keeps a percent sign in the folder name from being read as a conversion; a
    // name longer than 511 characters is cut.
    std::snprintf(folder, sizeof folder, "%s", AppOpt.RememFolderState("OPENOBJ", "Samples\\").c_str());
    if (!PenInterface::instance()->ShowFileDialog(dialog, folder, true)) return;
    if (dialog.GetFilePath() != nullptr && dialog.GetFilePath()[0] != 0) ImportPositions(dialog.GetFilePath());
}
