#include "ABF/unwrap/UnwrapInstall.h"

#include "ABF/unwrap/FullUnwrap.h"
#include "ABF/unwrap/Wrapper.h"
#include "tools/io/ModelReadHooks.h"

void InstallUnwrapHooks() {
    ModelReadHooks::PerformFullUnwrap = PerformFullUnwrap;
    ModelReadHooks::CreateLSCM_clusters = [](PolyMesh* mesh, bool flag) {
        Wrapper wrapper;
        wrapper.CreateLSCM_clusters(mesh, flag);
    };
}
