#include "ABF/unwrap/UnwrapInstall.h"

#include "ABF/unwrap/ApplyUV.h"
#include "ABF/unwrap/FullUnwrap.h"
#include "ABF/unwrap/Wrapper.h"
#include "paint/tools/PenToolHooks.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "tools/io/ModelReadHooks.h"
#include "tools/io/UVSetImportHooks.h"

namespace {

// The imported layout replaces the UV side of the retopology mesh made from the imported model:
// the base coordinates become its UV vertices, the current ones their alternates. A corner or
// face beyond what the mesh holds refuses the whole layout.
bool ApplyImportedUVSet(void* handle, const std::vector<RetopoUVRecord>& base,
                        const std::vector<RetopoUVRecord>& current,
                        const std::vector<std::pair<unsigned, unsigned>>& faceCorners) {
    auto* retopo = static_cast<ClusteredMesh*>(handle);
    if (retopo == nullptr || base.size() != current.size()) return false;
    for (const auto& [face, corner] : faceCorners)
        if (face >= unsigned(retopo->Faces.NValues) || corner >= base.size()) return false;
    retopo->UVVerts.Clear();
    retopo->AlternateUV.Clear();
    retopo->FaceUVVerts.reset();
    for (size_t i = 0; i < base.size(); ++i) {
        retopo->UVVerts.Add(UVVert{base[i].PosIndex, 0, comms::cVec2(base[i].u, base[i].v)});
        retopo->AlternateUV.Add(comms::cVec2(current[i].u, current[i].v));
    }
    for (const auto& [face, corner] : faceCorners) retopo->FaceUVVerts.add(face, corner);
    return retopo->ApplyUVSet(false, true, true);
}

} // namespace

void InstallUnwrapHooks() {
    ModelReadHooks::PerformFullUnwrap = PerformFullUnwrap;
    ModelReadHooks::CreateLSCM_clusters = [](PolyMesh* mesh, bool flag) {
        Wrapper wrapper;
        wrapper.CreateLSCM_clusters(mesh, flag);
    };
    UVSetImportHooks::ApplyUVSet = ApplyImportedUVSet;
    PenToolHooks::TestSubW = TestSubW;
}
