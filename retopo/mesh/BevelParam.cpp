// The bevel dialog's width member and its per-frame step, and the registration of the class.
#include "retopo/mesh/BevelParam.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "retopo/mesh/ClusteredMesh.h"

#include <new>

namespace {

const CtrlFSliderRange kBevelRange{0, 1, 0, 1, 0};

} // namespace

BevelParam BevPm;

void BevelParam::RegisterBevelMembers() {
    BaseClass::StaticMode = true;
    REG_MEMBER_EX(CtrlFSlider, BevelSize, "BevelSize", const_cast<CtrlFSliderRange*>(&kBevelRange), 0xFFFFFFFF);
}

void BevelParam::Process(int) {
    // A null mesh returns before `PrevBevel` is stored, so the pending width is still applied once
    // a mesh is set.
    if (BevelSize == PrevBevel || mesh == nullptr) return;
    for (int k = 0; k < Verts.NValues && k < Pos0.NValues && k < Dir.NValues; ++k) {
        // Measured from `Pos0`, not the current position, so slider moves don't accumulate: start
        // x 2 and direction x 1 give 2.5 at width 0.5, then 2.25 at 0.25. Indices beyond the mesh
        // are skipped.
        if (Verts[k] < unsigned(mesh->Verts.NValues)) mesh->Verts[int(Verts[k])] = Pos0[k] + Dir[k] * BevelSize;
    }
    PrevBevel = BevelSize;
    mesh->CalcFacesNormals();
    mesh->Modified = true;
}

void RegisterBevelParamClass() {
    static bool done = false;
    if (done) return;
    // Set before the allocation, so later calls don't retry a failed one.
    done = true;
    if (BevelParam* prototype = new (std::nothrow) BevelParam) {
        reg_class(prototype, nullptr);
        delete prototype;
    }
}
