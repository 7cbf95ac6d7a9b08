// The wizard's settings and its end: remesh, switch to retopology, optionally merge back into
// the current layer.
#include "MC/surface/QuadWizard.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "MC/volume/CommandDialogs.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/BasicTool.h"

QuadranParams2 VxQPR2;
DenseParam DePa;
int QuadAfterAction = -1;

void QuadranParams2::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // Static because the registration is handed the address of the range, which must not die with
    // this call.
    static CtrlFSliderRange kFaces{20, 300, 180, 1, 0};
    static CtrlISliderRange polycount{200, 100000}, smoothing{0, 5};
    REG_MEMBER_EX(CtrlFSlider, IntermediateKFaces, "IntermediateKFaces", &kFaces, 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlISlider, ApproxPolycount, "ApproxPolycount", &polycount, 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlISlider, AdditionalSmoothing, "AdditionalSmoothing", &smoothing, 0xFFFFFFFF);
}

void DenseParam::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    static CtrlFSliderRange density{1, 5, 2, 1, 0};
    REG_MEMBER_EX(CtrlFSlider, DensityModulator, "DensityModulator", &density, 0xFFFFFFFF);
}

bool EdgeLoopQuadParams() { return ShowCommandBox("EgeLoopQuadParams", " ", true, &VxQPR2) == 1; }

void QuadWizard3(int answer) {
    if (answer != 1) return;
    // A null hook skips only the remeshing; the tool switch and the merge below still run.
    if (QuadWizardHooks::MakeQuads2 != nullptr)
        QuadWizardHooks::MakeQuads2(VxQPR2.IntermediateKFaces, VxQPR2.ApproxPolycount, DePa.DensityModulator,
                                    VxQPR2.AdditionalSmoothing);
    BasicTool::ActivateTool("RetopoTool");
    if (QuadAfterAction == -1) return;
    // Looked up only after the remeshing and the tool switch, so the merge goes to the layer that
    // is current by then, or nowhere if there is none.
    VoxTreeBranch* layer = VoxTreeBranch::Current();
    // Any value other than -1 is passed on unchanged.
    if (layer != nullptr) layer->QuadrangulateAndMerge2(QuadAfterAction);
}
