// Rendering of a shader's preview: the preview object drawn with the shader under a fixed light and
// camera into a square target (after a depth pass the shader may read), saved as the big picture
// and as the sharpened small one. Every scene setting it changes is restored before it returns.
#include "MC/render/ShaderPreviews.h"

#include "MC/render/RenderGlobals.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/render/VolumeRenderHooks.h"
#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "framework/core/cColor.h"
#include "framework/images/cImage.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "framework/render/cViewer.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/PenFrameState.h"

#include <memory>

namespace {

// The scene settings a preview replaces, put back by the destructor.
struct SavedScene {
    // These initialisers read the live settings, so the object must be created before the first of
    // them is replaced; created later, it would save the preview's own values and put those back.
    int ShadersState = VoxelSculptToolState::ShadersState;
    Rct Viewport = InitVP;
    comms::cVec3 Light = GlobalLightList[0];
    comms::cVec4 PenColor = PenFrameState::Color;
    float Ambient = AppOptionsFrameState::LightAmbient;
    int Depth = DepthTexureID;
    ~SavedScene() {
        VoxelSculptToolState::ShadersState = ShadersState;
        InitVP = Viewport;
        GlobalLightList[0] = Light;
        PenFrameState::Color = PenColor;
        AppOptionsFrameState::LightAmbient = Ambient;
        DepthTexureID = Depth;
    }
};

// Called before each of the two passes, so the depth picture and the shaded picture share one view
// and match point for point.
void AimViewer(comms::cViewer& viewer) {
    const float s = static_cast<float>(PreviewSize);
    viewer.SetLookAtViewProjection(comms::cVec3(-550, 183.33333f, 0), comms::cVec3::Zero, 10,
                                   comms::cRect(0, 0, s, s), 0.1f, 2000);
}

// Uncovered pixels get zero colour and zero alpha, which `SharpenRgbaImage` relies on when it
// divides by the alpha sum. With two covered neighbours of value 200 and two cleared ones, the
// sums are 400 and 510, and 400 * 255 / 510 gives 200 again.
void ClearTarget() { comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 0), 1.0f); }

// The target as an RGBA picture (0xAARRGGBB words) of the given edge, its rows in the order read.
bool Picture(comms::cImage& image, int edge) {
    if (!comms::cRender::SaveRenderTarget(ShaderPreviewRT, &image)) return false;
    if (!image.ToFormat(comms::cFormat::Rgba8)) return false;
    ARGB2RGBA(image);
    return image.Resize(edge, edge);
}

} // namespace

void InitShaderPreview() {
    // The targets are made as a set and guarded by the shaded one alone, so repeated calls don't
    // create them again.
    if (ShaderPreviewRT == -1) {
        ShaderPreviewDB = IRS->AddRenderTargetRGBA(PreviewSize, PreviewSize, true);
        ShaderPreviewRT = IRS->AddRenderTargetRGBA(PreviewSize, PreviewSize, true);
        // One depth surface serves both targets, which works because they have the same edge.
        ShaderPreviewDP = ShaderPreviewRT != -1 ? comms::cRender::AddRenderDepth(ShaderPreviewRT) : -1;
    }
    // A failed load leaves the pointer null, so the next call tries the file again.
    if (MCVSphere == nullptr) {
        // The container is only needed while the render mesh is built from it and is freed at the
        // end of this block.
        std::unique_ptr<comms::cMeshConatainer> mesh(comms::cMeshIO::LoadMesh("ToolsPresets/PreviewObject.obj"));
        if (mesh != nullptr) MCVSphere = CreateStaticFromRawMeshMV(mesh.get());
    }
}

bool RenderShaderPreview(ShaderPreviewStrct& entry, int shader) {
    comms::cViewer* viewer = GetViewer();
    if (ShaderPreviewRT == -1 || MCVSphere == nullptr || shader == -1 || viewer == nullptr) return false;
    static int depthShader = -1, depthShaderOrtho = -1;
    static int generation = -1;
    // Shader ids are looked up again whenever the device generation changes; the initial -1 is
    // there to make the first call look them up.
    if (generation != comms::cRender::GetDeviceGeneration()) {
        generation = comms::cRender::GetDeviceGeneration();
        depthShader = IRS->GetShaderID("mcubes_rt", comms::cVertex::PositionNormal::FormatID, "");
        depthShaderOrtho = IRS->GetShaderID("mcubes_rto", comms::cVertex::PositionNormal::FormatID, "");
    }
    {
        // The block ends before the pictures are read back, so the failure returns further down
        // leave with the scene already restored.
        SavedScene saved;
        const float s = static_cast<float>(PreviewSize);
        VoxelSculptToolState::ShadersState = 0;
        InitVP = Rct{0, 0, s, s};
        GlobalLightList[0] = comms::cVec3(-0.40768138f, -0.40768138f, 0.81536275f);
        PenFrameState::Color = comms::cVec4(0.6f, 0.6f, 0.6f, 1);
        AppOptionsFrameState::LightAmbient = 0;
        // The viewer isn't part of `SavedScene`; its state is kept by this push and must be popped
        // before the block ends.
        viewer->PushState();
        viewer->Pos = comms::cVec3(-550, 0, 0);
        viewer->Update();
        AimViewer(*viewer);
        IRS->SetViewPort(Rct{0, 0, s, s});
        comms::cRender::SetViewer(viewer);

        comms::cRender::PushRenderTarget(&ShaderPreviewDB, 1, ShaderPreviewDP, nullptr, false);
        ClearTarget();
        MCVSphere->setShader(viewer->Ortho ? depthShaderOrtho : depthShader);
        MCVSphere->render();
        comms::cRender::PopRenderTarget();

        comms::cRender::PushRenderTarget(&ShaderPreviewRT, 1, ShaderPreviewDP, nullptr, false);
        AimViewer(*viewer);
        // The depth surface still holds the first pass's depths, and without this clear the object
        // would be tested against itself.
        ClearTarget();
        // Set only after the depth target has been popped, so the shader reads a finished picture
        // and not a target being drawn.
        DepthTexureID = ShaderPreviewDB;
        MCVSphere->setShader(shader);
        VoxShaderParams params;
        params.AssignShader(entry.Name.GetText());
        params.Activate();
        IRS->SetShader(shader);
        if (VolumeRenderHooks::SetShaderDefaults != nullptr) VolumeRenderHooks::SetShaderDefaults(shader, 1.0f);
        // The size of one target pixel in texture units, for example 1/256 with an edge of 256. A
        // shader without the variable reports -1 and is skipped.
        for (const char* name : {"du", "dv"}) {
            const int var = IRS->GetShaderVarID(shader, name);
            if (var != -1) IRS->SetShaderVar(shader, var, 1.0f / s);
        }
        const int light = IRS->GetShaderVarID(shader, "LightColor");
        if (light != -1) IRS->SetShaderVar(shader, light, comms::cVec4(1, 1, 1, 1));
        MCVSphere->render();
        comms::cRender::PopRenderTarget();
        viewer->PopState();
        // `InitVP` still holds the preview's rectangle here, as the destructor runs only at the
        // closing brace, so the viewport is taken from `saved`.
        IRS->SetViewPort(saved.Viewport);
        comms::cRender::SetViewer(viewer);
    }
    comms::cImage big, small;
    if (!Picture(big, 256)) return false;
    big.Flip();
    // The result is kept instead of returned, so the small picture is still attempted when the big
    // one can't be written.
    const bool bigSaved = SaveRgbaImage(big, entry.BigPreview.GetText());
    // The small picture is made from the flipped big one and flipped back.
    if (!small.Copy(big) || !small.Resize(128, 128) || !small.Resize(64, 64)) return false;
    // Sharpening comes after both halvings (256 to 128 to 64), so it acts on the pixels that are
    // actually shown.
    SharpenRgbaImage(small);
    small.Flip();
    // The save stands left of `&&` so that it runs even when `bigSaved` is false; success needs
    // both files.
    return SaveRgbaImage(small, entry.SmallPreview.GetText()) && bigSaved;
}
