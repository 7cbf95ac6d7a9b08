// The sample extension: its members, toolset and the per-cell push of a stroke.
#include "MC/tool/ExtSample.h"

#include <tbb/parallel_for.h>

#include <cmath>

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_index.h"
#include "ClassEngine/reflection/_int.h"
#include "MC/sculpt/CellPickPool.h"
#include "MC/sculpt/SurfTrajectoryHooks.h"
#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/ComboBox.h"

namespace samp {

VolumeObject* cur = nullptr;
CellPickPool* pool = nullptr;

// Called from parallel tasks: pool and cur are only read here, and each index handles its own pool
// entry.
void doit(int index) { Apply(pool->Cells[index].Cell); }

void Apply(VolumeCell* cell) {
    VolumeCellAttrib* a = cell != nullptr ? cell->Attrib : nullptr;
    // The loop pairs both lists by index, so they must have equal length.
    if (a == nullptr || a->Vertices.NValues != a->SurfVertices.NValues || cur == nullptr) return;
    const float scale = cur->Scale;
    for (int i = 0; i < a->Vertices.NValues; i++) {
        MCVertex& v = a->Vertices[i];
        const comms::cVec3 r = a->SurfVertices[i].Pos, n = a->SurfVertices[i].N;
        // Without the hook the displacement is 0, so no vertex moves and the else branch runs for
        // all of them.
        const float sharp = SurfTrajectoryHooks::GetDispScalarSharp != nullptr ? SurfTrajectoryHooks::GetDispScalarSharp(r) : 0;
        const float d = PenFrameState::DeepDegree * PenFrameState::PenRadius * scale * sharp;
        // Moves a vertex only if this step reaches further than the offset it already has along n.
        // With an offset of 2, a d of 3 moves it and a d of 1.5 does not.
        if (std::fabs(d) > std::fabs(comms::cVec3::Dot(v.Pos - r, n))) {
            // Measured from the reference position, not the current one, so repeated steps over
            // the same reference do not add up. A positive d goes against the normal.
            v.Pos = r - n * d;
            // Cleared so that the face normals added later alone decide the new direction.
            v.N = comms::cVec3::Zero;
        } else {
            // The normal pass adds face normals in: a long normal keeps its direction.
            v.N = v.N * 1048576.0f;
        }
    }
}

} // namespace samp

bool ExtSample::CreateToolset() {
    using H = VoxelInterfaceHooks;
    if (H::AddToolsetPenControls != nullptr) H::AddToolsetPenControls(true, true);
    if (H::AddToolsetDeepControls != nullptr) H::AddToolsetDeepControls(false);
    // The controls get the addresses of members, so this object must outlive the toolset. Each
    // hook is tested separately, and a null one drops just its own control.
    if (H::AddToolsetSlider != nullptr) H::AddToolsetSlider("Slider", "Slider_HINT", 100, &SampleSliderValue, 0, 100);
    if (H::AddToolsetChecker != nullptr) H::AddToolsetChecker(&SampleChecked, "CheckBox", "CheckBox_HINT");
    ComboBox* list = H::AddToolsetComboBox != nullptr ? H::AddToolsetComboBox("Droplist_HINT", 120) : nullptr;
    if (list != nullptr) {
        list->Target = &SampleDroplistIndex;
        for (const char* line : {"Line1", "Line2", "Line3"}) list->AddLine(line, "");
    }
    return true;
}

void ExtSample::OnDraw() {
    VolumeObject* volume = CurVObj;
    if (volume == nullptr) return;
    CellPickPool cells;
    cells.CreateTM(volume);
    // The pool lives on this stack frame; the global pointer is valid only until the end of this
    // call and is reset below.
    samp::pool = &cells;
    samp::cur = volume;
    // parallel_for returns only when every cell is done, so the normal passes below see final
    // positions. Moving them earlier would use half-moved vertices.
    tbb::parallel_for(0, cells.Cells.NValues, [](int i) { samp::doit(i); });
    cells.PreCalcSurfNormals(false);
    cells.CalcSurfNormals();
    volume->PendingSurfChanges = true;
    samp::pool = nullptr;
}

void ExtSample::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    static CtrlISliderRange ints{0, 20};
    static CtrlFSliderRange floats{0, 1, 0, 1, 0};
    // The lines are added only while the enumerator is empty, so they cannot be doubled if it was
    // filled before.
    if (Enumerator* e = ENUM.Get("SampleEnumerator"); e != nullptr && e->GetAmount() == 0) {
        e->Add("Line1");
        e->Add("Line2");
    }
    REG_MEMBER(_int, IntParam);
    REG_MEMBER_EX(CtrlISlider, IntSlider, "IntSlider", &ints, 0xFFFFFFFF);
    REG_MEMBER(_float, FloatParam);
    REG_MEMBER_EX(CtrlFSlider, FloatSlider, "FloatSlider", &floats, 0xFFFFFFFF);
    REG_MEMBER(_bool, CheckBox);
    REG_ENUM_EX(_index, IndexInList, "IndexInList", "SampleEnumerator", 0xFFFFFFFF);
    REG_METHOD(DoSomething);
}
