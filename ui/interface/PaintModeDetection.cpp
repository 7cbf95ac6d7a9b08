// Which way the scene mesh is painted, asked by the exporters and the scene loader.
#include "paint/mesh/PolyMesh.h"
#include "ui/interface/PenInterface.h"

bool PenInterface::DetectDP() {
    for (int i = 0; i < PMS.RenderTargets.NValues; ++i) {
        if (PMS.GetMPS(i) != nullptr) return true;
    }
    return false;
}

bool PenInterface::DetectPtex() {
    for (int i = 0; i < PMS.RenderTargets.NValues; ++i) {
        if (PMS.RenderTargets[i]->PatchSpace != nullptr) return true;
    }
    return false;
}
