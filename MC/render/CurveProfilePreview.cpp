/*
 * Rebuilds the list of instance matrices, then draws the preview mesh once per matrix in a flat
 * grey, with the depth test on.
 */
#include "MC/render/CurveProfilePreview.h"

#include "MC/render/VolumeRenderHooks.h"
#include "MC/tool/CurveProfileImport.h"
#include "framework/core/cVec4.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"

void DrawTempCurvMesh() {
    if (TempCurvMesh == nullptr) return;
    rsEnableZ(true);
    TempCurvMeshInstances.Clear();
    // The offset is applied after the scaling, so it is not multiplied by 50 again: a `StepY` of 2
    // spaces the copies 100 apart, from -400 to 400.
    for (int o = -200; o <= 200; o += 50)
        TempCurvMeshInstances.Add(comms::cMat4().Scaling(50.0f) *
                                  comms::cMat4().Translation(0, static_cast<float>(o) * cuimp.StepY, 0));
    const int shader = TempCurvMesh->getShader();
    IRS->SetShader(shader);
    if (VolumeRenderHooks::SetShaderDefaults != nullptr) VolumeRenderHooks::SetShaderDefaults(shader, 1.0f);
    const int colour = IRS->GetShaderVarID(shader, "Color");
    if (colour != -1) IRS->SetShaderVar(shader, colour, comms::cVec4(0.5f, 0.5f, 0.5f, 1));
    for (int i = 0; i < TempCurvMeshInstances.NValues; ++i) {
        comms::cRender::SetWorldMatrix(TempCurvMeshInstances[i]);
        TempCurvMesh->render();
    }
    // The world matrix is shared state; without this, later drawing would inherit the last copy's
    // transform.
    comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
}
