// The UV set import builds a temporary retopology mesh from the imported model.
#include "retopo/mesh/RetopoMeshInstall.h"

#include "retopo/mesh/BevelParam.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "tools/io/UVSetImportHooks.h"

#include <new>

namespace {

void* CreateRetopoMesh(PolyMesh* mesh) {
    ClusteredMesh* retopo = new (std::nothrow) ClusteredMesh;
    if (retopo != nullptr) retopo->CreateFromPMS(mesh, false);
    return retopo;
}

void FreeRetopoMesh(void* retopo) { delete static_cast<ClusteredMesh*>(retopo); }

} // namespace

void InstallRetopoMeshHooks() {
    UVSetImportHooks::CreateRetopoMesh = CreateRetopoMesh;
    UVSetImportHooks::FreeRetopoMesh = FreeRetopoMesh;
    RegisterBevelParamClass();
}
