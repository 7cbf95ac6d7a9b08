// The wizard's end: remesh, switch to retopology, optionally merge back into the current layer.
#include "MC/surface/QuadWizard.h"

#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/BasicTool.h"

QuadranParams2 VxQPR2;
DenseParam DePa;
int QuadAfterAction = -1;

void QuadWizard3(int answer) {
    if (answer != 1) return;
    if (QuadWizardHooks::MakeQuads2 != nullptr)
        QuadWizardHooks::MakeQuads2(VxQPR2.IntermediateKFaces, VxQPR2.ApproxPolycount, DePa.DensityModulator,
                                    VxQPR2.AdditionalSmoothing);
    BasicTool::ActivateTool("RetopoTool");
    if (QuadAfterAction == -1) return;
    VoxTreeBranch* layer = VoxTreeBranch::Current();
    if (layer != nullptr) layer->QuadrangulateAndMerge2(QuadAfterAction);
}
