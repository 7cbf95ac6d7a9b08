// Puts the neighbours' frame state (pen, pen shape, modificator, options, interface) and the
// frame step's hooks back to their start values, so that every frame test starts alike.
#pragma once

#include "framework/platform/cLinuxMain.h"
#include "framework/render/cWidgets.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/PenFrameState.h"

// The state is static, so a field missing here keeps its value into the next test; frame state
// added to these classes needs a line here as well. Hooks that this function does not clear, such
// as CreatePenInterface, are left to the test that sets them.
inline void ResetFrameState() {
    using Pen = PenFrameState;
    Pen::PenRadius = Pen::DeepDegree = Pen::PenRotation = 0;
    Pen::LockAbsDepth = Pen::LockScrRadius = false;
    Pen::PenPressureType = 0;
    Pen::AllowRadiusVariation = true;
    Pen::SymmetryType = Pen::SymmetryMask = 0;
    Pen::SymmCenter = comms::cVec3::Zero;
    Pen::NumAccumulatedPoints = 0;
    Pen::SoftStrokeMode = false;
    Pen::SoftStrokes.Clear();
    Pen::SoftStrokeDegree = 0;
    Pen::ColorUsage = 0;
    Pen::Color = comms::cVec4(1, 1, 1, 1);
    Pen::Color2 = comms::cVec4(0, 0, 0, 1);
    Pen::CurrColor1 = Pen::CurrColor2 = comms::cVec4(1, 1, 1, 1);
    Pen::LMB = Pen::RMB = Pen::OpSign = false;
    Pen::MappingType = Pen::DepthOnColorDependence = 0;
    // Only borrowed: a test may have pointed it at a shape of its own.
    Pen::CurrentShapePtr = nullptr;
    using SM = SurfaceModificatorState;
    // 1 is a full press, the pressure that also counts while no pen touches the tablet, so the
    // history starts as if no pen were in use.
    SM::Pressure = SM::RealPressure = SM::PrevPressure = SM::PrevPrevPressure = 1;
    SM::PrevR = SM::Radius = 0;
    SM::CurrPos = SM::PrevPos = SM::LastNormal = comms::cVec3::Zero;
    AppOptionsFrameState::PenPressureLevels = 1024;
    // Not the linear setting: at 1 the pressure curve has the exponent 1.6, and tests that want
    // linear pressure set 1.75.
    AppOptionsFrameState::PenSensivity = 1;
    AppOptionsFrameState::SmallInterface = false;
    AppOptionsFrameState::PivotType = 0;
    AppOptionsFrameState::LockSymmetry = false;
    AppOptionsFrameState::ShowSymmtryPlane = AppOptionsFrameState::ShowHints = true;
    AppOptionsFrameState::PickFromAllLayers = AppOptionsFrameState::ShowGrid2D = false;
    AppOptionsFrameState::Grid2DSize = 0;
    AppOptionsFrameState::Grid2DSub = 0;
    AppOptionsFrameState::NumAutosaves = 3;
    PenInterfaceFrameState::NeedRecreate = false;
    PenInterfaceFrameState::MtlNavyType = 0;
    PenInterfaceFrameState::TextureFiltering = 1;
    PenInterfaceFrameState::isOrthoCamera = false;
    PenInterfaceFrameState::WholeScreen = PenInterfaceFrameState::ConditionsPreview = nullptr;
    PenInterfaceFrameState::GridNavy = nullptr;
    PenPressed = EraserUsed = false;
    CurPressure = 0;
    // An earlier radius of 0 means that none is known yet, so the depth lock leaves the first
    // frame's depth alone.
    PrevPR = PrevPD = 0;
    FrameStepHooks::SurfaceModificatorSet = nullptr;
    FrameStepHooks::GetPointScale = nullptr;
    FrameStepHooks::DoPick = FrameStepHooks::DoPickDepth = FrameStepHooks::DoPickLayer = nullptr;
    FrameStepHooks::PickFromVolume = nullptr;
    FrameStepHooks::RenderOnPen = nullptr;
    FrameStepHooks::DrawLayersInterface = nullptr;
    FrameStepHooks::GetNextStrokePoint = nullptr;
    FrameStepHooks::PutPointOnSurface = nullptr;
    FrameStepHooks::GetTNB = nullptr;
    // The widgets a first frame added (the scene widget among them) go with the frame, and the
    // next frame makes them anew.
    comms::cWidgets::FreeAll();
    // Without this only the first test of the program would see the first-frame set-up, and the
    // freed widgets would not be made again.
    RestartFirstFrame();
}
