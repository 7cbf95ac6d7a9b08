/*
 * Fills the hook tables through which the tool, volume, surface and frame code reach the render
 * room, so those parts need not include its headers. One function does the wiring and has to run
 * before the first hook call that expects an answer. The small functions above it adapt shared
 * state (the current volume, the lights, the frame settings) to the plain function pointers the
 * tables hold.
 */
#include "MC/render/RenderRoomInstall.h"

#include "MC/render/ColorEstimation.h"
#include "MC/render/IncrementalRenderVeto.h"
#include "MC/render/SmoothFloatField.h"
#include "MC/sculpt/SketchHooks.h"
#include "MC/render/RenderGlobals.h"
#include "MC/render/RenderRoomHooks.h"
#include "MC/render/VoxShaderHooks.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/render/VoxTreeStrip.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/surface/VoxelFrame.h"
#include "MC/tool/VoxTreePanelHooks.h"
#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/volume/LayerPanelState.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/ShaderEstimator.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/PenFrameState.h"

namespace {

// Runs as an attachment release of a volume. The pointer is cleared after the delete because other
// code here, such as the EditShader hook, takes a non-null ShaderParams as usable. Deleting null
// is harmless, so a volume without parameters passes through.
void DestroyShaderParams(VolumeObject& volume) {
    delete volume.ShaderParams;
    volume.ShaderParams = nullptr;
    ReleaseEstimationProxy(volume);
}

// The shader is activated before the null check, so it is switched even when there is no current
// volume to draw.
void DrawCurrentVolume() {
    ActivateMCubes(VoxelSculptToolState::CastShadows, false);
    if (CurVObj != nullptr) CurVObj->Render(false, false);
}

// The render settings whose change forces a whole redraw.
float SettingsHash() {
    // Only entry 0 of the light list counts. RenderTool::DrawMesh replaces that entry for one pass
    // and puts it back, so its temporary light does not linger in this sum.
    const comms::cVec3& light = GlobalLightList[0];
    float h = static_cast<float>(PenFrameState::SymmetryMask) + PenFrameState::SymmCenter.x + PenFrameState::SymmCenter.y +
              PenFrameState::SymmCenter.z + light.x + light.y + light.z;
    // Flags enter as 0 or 1, so turning CastShadows on raises the sum by 1.
    h += static_cast<float>(VoxelSculptToolState::IncrementalRender) + static_cast<float>(VoxelSculptToolState::TransformMode) +
         static_cast<float>(VoxelSculptToolState::CastShadows) + static_cast<float>(VoxelSculptToolState::Highlight);
    h += PenFrameState::Color.x + PenFrameState::Color.y + PenFrameState::Color.z;
    return h;
}

// No command has a hotkey until the options answer.
const RenderHotKey* NoHotKey(const char*) { return nullptr; }

// Both marks are set together, as at the end of VoxelSculptTool::ActivateShader.
void InvalidateVolumeRender() {
    ++VolumeObject::RenderStamp;
    VolumeObject::WholeDirty = true;
}

} // namespace

void InstallRenderRoomHooks() {
    VoxelToolHooks::DiasableIncRenderEx = DiasableIncRenderEx;
    // The lambdas capture nothing, which lets them convert to plain function pointers. The
    // counters are read at each call, not at installation.
    VoxelInterfaceHooks::RenderedTriangles = [](int& all, int& current) {
        all = NumRendTri;
        current = CurrObjTris;
    };
    VoxelInterfaceHooks::ShowVTree = [] { m_VoxelSculptTool.ShowVTree(); };
    VoxelInterfaceHooks::ShowShaders = [] { m_VoxelSculptTool.ShowShaders(); };
    SketchHooks::SmoothFloatField = SmoothFloatField;
    // A layer may have no volume, and a volume may have no shader parameters yet; the command then
    // does nothing.
    LayerPanelHooks::EditShader = [](VoxTreeBranch& layer) {
        if (layer.Volume != nullptr && layer.Volume->ShaderParams != nullptr) layer.Volume->ShaderParams->Edit(false);
    };
    VoxelFrameHooks::DrawCurrentVolume = DrawCurrentVolume;
    VoxTreePanelHooks::RedrawVtreeCmd = RedrawVtreeCmd;
    LayerTreeHooks::GetShader = GetLayerShader;
    LayerTreeHooks::SetShader = SetLayerShader;
    EstimateHooks::ReadShaderParams = ReadLayerShaderParams;
    VolumeHooks::ClearEstimateStructures = ReleaseEstimationProxy;
    VolumeHooks::AddAttachmentRelease(DestroyShaderParams);
    SurfaceHooks::MCubesShader = GlobalMCubesShaders;
    SurfaceHooks::SettingsHash = SettingsHash;
    FrameStepHooks::InvalidateVolumeRender = InvalidateVolumeRender;
    // Installed only into an empty entry, so an answer the options set earlier survives whichever
    // side starts first.
    if (RenderRoomHooks::GetHotKey == nullptr) RenderRoomHooks::GetHotKey = NoHotKey;
}
