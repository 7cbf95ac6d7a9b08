// Reading, placing and texturing steps common to the per-pixel and reference imports.
#include "tools/io/DPImportSteps.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/MeshConversionCheck.h"
#include "tools/io/ModelReading.h"

#include <cmath>
#include <memory>

std::string ImportNameOf(const char* path) {
    std::string name = path != nullptr ? path : "";
    // The folder goes first, so that a dot in a folder name is not taken for the extension:
    // "a.b/head" gives "head". Only the last extension is dropped: "head.v2.obj" gives "head.v2".
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

bool ReadModelInto(PolyMesh& mesh, const char* path, bool& noTexCoords) {
    std::unique_ptr<comms::cMeshConatainer> container(comms::cMeshIO::LoadMesh(path));
    std::string why;
    // The order of the tests matters: the container is dereferenced only once it is known to
    // exist, and its polygons are counted only once it is known to be undamaged.
    if (container == nullptr) why = "the file could not be read as a model";
    else if (!(why = ContainerDamage(*container)).empty()) why = "the model is damaged: " + why;
    else if (AcceptedPolygonCount(*container) == 0) why = "the model has no polygon of three or more distinct corners";
    if (!why.empty()) {
        comms::cLog::Warning("Can't import %s: %s", path != nullptr ? path : "", why.c_str());
        return false;
    }
    // Every refusal has returned by now, so this is the first step that changes the mesh.
    mesh.Clear(&mesh != &PMS);
    InternalReadObj(mesh, container.get(), ImportNameOf(path).c_str(), noTexCoords);
    return true;
}

comms::cVec3 ImportCentre(const AABoundBox& box) {
    // A box from -2 to 6 gives 2, but one from 0 to 10 gives 0: a model that stands on a zero
    // plane keeps standing on it.
    const auto middle = [](float lo, float hi) { return lo == 0.0f ? 0.0f : (lo + hi) * 0.5f; };
    return comms::cVec3(middle(box.Min.x, box.Max.x), middle(box.Min.y, box.Max.y), middle(box.Min.z, box.Max.z));
}

void MoveByShift(PolyMesh& mesh, const comms::cVec3& shift) {
    // The subtracted amount is kept in `Shift`, so a vertex plus `Shift` is its former place: 10
    // moved by 4 is stored as 6.
    mesh.Shift = shift;
    for (int i = 0; i < mesh.Verts.NValues; ++i) {
        VertexPos& v = mesh.Verts[i];
        v.x -= shift.x;
        v.y -= shift.y;
        v.z -= shift.z;
    }
    // Without vertices there is nothing for the box to enclose, so it is left alone, though
    // `Shift` is set.
    if (mesh.Verts.NValues == 0) return;
    mesh.Bounds.Min = mesh.Bounds.Min - shift;
    mesh.Bounds.Max = mesh.Bounds.Max - shift;
}

float ImportScale(const AABoundBox& box) {
    const comms::cVec3 d = box.Max - box.Min;
    const float diagonal = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A model whose corners all coincide has no size to fit.
    return diagonal > 0 ? 1024.0f / diagonal : 1.0f;
}

UVSetMaps MapsOfUVSet(PolyMesh& mesh, int uvSet) {
    UVSetMaps maps;
    if (uvSet < 0 || uvSet >= mesh.UVSets.NValues || mesh.UVSets[uvSet] == nullptr) return maps;
    const RTUVSet& set = *mesh.UVSets[uvSet];
    // An empty name leaves the earlier one standing: after a material with "a.png" and one without
    // a name, the colour map is still "a.png".
    const auto take = [](std::string& into, const _str& name) {
        if (name.GetText() != nullptr && name.GetText()[0] != 0) into = name.GetText();
    };
    for (int k = 0; k < set.MtlsList.NValues; ++k) {
        const OneMtlInUVSet* entry = set.MtlsList[k];
        if (entry == nullptr || entry->MtlIndex < 0 || entry->MtlIndex >= mesh.Materials.NValues) continue;
        const OneMaterial* m = mesh.Materials[entry->MtlIndex];
        if (m == nullptr) continue;
        take(maps.Color, m->TexName);
        take(maps.Specular, m->Map2);
        // The fields are not in the order of the kinds: `Map4` names the normal map and `Map3` the
        // displacement map.
        take(maps.Normal, m->Map4);
        take(maps.Displacement, m->Map3);
    }
    return maps;
}

MRenderTarget* AppendImportTarget(PolyMesh& mesh, int uvSet) {
    // A target is appended even for a missing UV set, just without a name, so that the indices of
    // targets and sets stay equal. The list holds the target; the caller only borrows the pointer.
    auto* target = new MRenderTarget;
    if (uvSet >= 0 && uvSet < mesh.UVSets.NValues && mesh.UVSets[uvSet] != nullptr)
        target->Name.Assign(mesh.UVSets[uvSet]->Name.GetText());
    target->rtSizeX = target->rtSizeY = 0;
    target->UseExternalTexture = true;
    mesh.RenderTargets.Add(target);
    return target;
}
