/*
 * Fills three hook tables with captureless lambdas that reach the global tool only when called, so
 * installing reads none of its state and later calls see its current boxes.
 */
#include "MC/tool/VoxelCurveInstall.h"

#include "MC/tool/VoxelCurveStep.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/tool/VoxelToolOptionHooks.h"

void InstallVoxelCurveHooks() {
    VoxelFrameStepHooks::CurveStep = [](int mode) { CurveModeStep(m_VoxelSculptTool, mode); };
    VoxelToolHooks::ClearSplineBoxes = [] {
        m_VoxelSculptTool.SplineStrokeBox.Clear();
        m_VoxelSculptTool.TextBox.Clear();
    };
    VoxelToolOptionHooks::CurvesBoxCurrentCurve = [] { return m_VoxelSculptTool.CurvesBox.CurrCurve; };
}
