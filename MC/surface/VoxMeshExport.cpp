/*
 * Turns voxel volumes into model files by one of two routes and tidies mesh containers.
 * ExportVoxMesh takes the current volume and the matrix from ExportUnits, then either streams the
 * cell triangles to an STL file or has the volume fill a container that a codec saves. The
 * clean-up functions work on the container's flat polygon list: one walk marks the entries in use,
 * the list is compacted, and a second walk rewrites the indices. None of the save functions here
 * calls the clean-up.
 */
#include "MC/surface/VoxMeshExport.h"

#include "ClassEngine/reflection/FILE_WriteBinStream.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeExportHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "ui/widgets/MessageBoxes.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using Record = comms::cVec<int, 3>;

// Calls fn(header index) for every polygon header; a record running past the list ends the walk.
template <class Fn>
void ForEachPolygon(comms::cMeshConatainer& mesh, const Fn& fn) {
    const int n = mesh.Raw.Count();
    for (int at = 0; at < n;) {
        // A header record holds the corner count, the material word and the object index, and its
        // corner records follow. With 4 corners at index 0 the next header is at 5; a list of 5
        // records just fits it.
        const int corners = mesh.Raw[at][0];
        if (corners < 0 || corners >= n - at) return;
        fn(at);
        at += corners + 1;
    }
}

// Keeps the entries of `list` that are used (or kept for another reason) and returns the new
// index of every old one, -1 for the dropped; an empty result means nothing was dropped.
template <class T, class Keep>
std::vector<int> Compact(comms::cList<T>& list, const std::vector<char>& used, const Keep& keep) {
    // With used = {1, 0, 1} and nothing else kept, the map becomes {0, -1, 1} and the count 2.
    std::vector<int> map(static_cast<std::size_t>(list.Count()), -1);
    int k = 0;
    for (int r = 0; r < list.Count(); ++r) {
        if (!used[static_cast<std::size_t>(r)] && !keep(list[r])) continue;
        map[static_cast<std::size_t>(r)] = k;
        // k never exceeds r, so a move down overwrites only entries already handled.
        if (k != r) list[k] = list[r];
        ++k;
    }
    if (k == list.Count()) return {};
    list.SetCount(k);
    return map;
}


} // namespace

comms::cMat4 ExportUnits() {
    float scale = 1, cellSize = 1;
    comms::cVec3 shift = comms::cVec3::Zero;
    if (LayerTreeHooks::SceneScale != nullptr) LayerTreeHooks::SceneScale(scale, shift, cellSize);
    const float measure = VolumeExportHooks::MeasureScale != nullptr ? VolumeExportHooks::MeasureScale() : 1;
    // A measure of 10 and a scene scale of 2 give a factor of 5; a zero scene scale is left out of
    // the division. With no hooks set, the factor is 1 and the shift zero.
    return comms::cMat4().Scaling(scale != 0 ? measure / scale : measure) * comms::cMat4().Translation(shift);
}

bool SaveSurfaceMesh(VolumeObject& volume, bool flag, bool onlyThis, const comms::cMat4& m, const char* path) {
    comms::cMeshConatainer mesh;
    if (!volume.ToRawMesh(flag, onlyThis, &mesh, m, true, 0)) return false;
    return comms::cMeshIO::SaveMesh(mesh, path);
}

bool SaveGlobalQuads(VolumeObject& volume, const char* path) {
    comms::cMeshConatainer mesh;
    volume.ExportGlobalQuads(&mesh);
    if (mesh.Raw.Count() == 0) return false;
    return comms::cMeshIO::SaveMesh(mesh, path);
}

void SaveSurfaceSTL(VolumeObject& volume, bool onlyThis, const comms::cMat4& m, const char* path) {
    FILE_WriteBinStream stream(path, false);
    volume.ToSTL(onlyThis, stream, m);
    stream.WriteToFile(path);
}

void ExportVoxMesh(bool onlyThis, const char* path) {
    if (CurVObj == nullptr || path == nullptr) return;
    const comms::cMat4 x = ExportUnits();
    // Only an STL name raises the question; a no writes the cell triangles directly, a yes goes on
    // to the container route.
    if (IfSTL(path) && !Ask("SIMPLIFY_MESH_QUEST", " ")) {
        SaveSurfaceSTL(*CurVObj, onlyThis, x, path);
        return;
    }
    SaveSurfaceMesh(*CurVObj, std::strstr(path, ".stl") == nullptr, onlyThis, x, path);
}

void RemoveEmptyObjects(comms::cMeshConatainer* mesh) {
    std::vector<char> used(static_cast<std::size_t>(mesh->Objects.Count()), 0);
    ForEachPolygon(*mesh, [&](int at) {
        const int o = mesh->Raw[at][2];
        if (o >= 0 && o < mesh->Objects.Count()) used[static_cast<std::size_t>(o)] = 1;
    });
    const std::vector<int> map = Compact(mesh->Objects, used, [](const comms::cMeshConatainer::Object& o) {
        return std::strstr(o.Name.ToCharPtr(), "NewInstance|") != nullptr;
    });
    if (map.empty()) return;
    ForEachPolygon(*mesh, [&](int at) {
        int& o = mesh->Raw[at][2];
        // The first walk marked each in-range index it met, so none of them maps to -1 here.
        if (o >= 0 && o < static_cast<int>(map.size())) o = map[static_cast<std::size_t>(o)];
    });
}

void RemoveEmptyMaterials(comms::cMeshConatainer* mesh) {
    std::vector<char> used(static_cast<std::size_t>(mesh->Materials.Count()), 0);
    ForEachPolygon(*mesh, [&](int at) {
        const int m = comms::cMeshConatainer::MaterialOf(mesh->Raw[at][1]);
        if (m < mesh->Materials.Count()) used[static_cast<std::size_t>(m)] = 1;
    });
    const std::vector<int> map = Compact(mesh->Materials, used, [](const comms::cSurface&) { return false; });
    if (map.empty()) return;
    ForEachPolygon(*mesh, [&](int at) {
        // Only the low 16 bits change: if material 5 moves to 2, the word 0x00030005 becomes
        // 0x00030002.
        int& word = mesh->Raw[at][1];
        const int m = comms::cMeshConatainer::MaterialOf(word);
        if (m < static_cast<int>(map.size()))
            word = static_cast<int>((static_cast<unsigned>(word) & 0xFFFF0000u) |
                                    (static_cast<unsigned>(map[static_cast<std::size_t>(m)]) & 0xFFFFu));
    });
}

void RemoveEmpty(comms::cMeshConatainer* mesh) {
    RemoveEmptyObjects(mesh);
    RemoveEmptyMaterials(mesh);
}
