/*
 * Renders the scene many times, each time with one light direction and small random shifts of the
 * camera and scene, and averages the results into soft shadows, sky light, depth of field and
 * smooth edges. Each ray is drawn into an 8-bit target, added to a floating-point sum, and the sum
 * divided by the ray count goes to a display target and the screen. Progressive calls keep adding
 * to the same sum, while final renders start a new one for each tile and write image files.
 * `RenderFrames` changes the global light, shadow, camera and guide settings as it works and puts
 * them back at its end, so leaving it early would leak them into normal drawing.
 */
#include "MC/render/AORenderer.h"

#include "MC/render/CameraTracker.h"
#include "MC/render/RenderFolders.h"
#include "MC/render/RenderGlobals.h"
#include "MC/render/RenderImageFiles.h"
#include "MC/render/RenderKeys.h"
#include "MC/render/RenderParams.h"
#include "MC/render/RenderRoomHooks.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cMath.h"
#include "framework/images/cImage.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cMessageBox.h"
#include "framework/platform/cTimer.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/SkipFrame.h"
#include "framework/render/TextHelpers.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/CommandLine.h"
#include "ui/tools/OptionsState.h"
#include "ui/widgets/ScreenshotUpload.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

AORenderer AOR;

namespace {

constexpr float kPi = 3.1415927f;

// A guide switch saved at the start of a render and put back at its end; absent switches are skipped.
struct SavedSwitch {
    bool* Switch;
    bool Value;
    // The value is read on construction, so the object must be made before the switch is changed.
    explicit SavedSwitch(bool* s) : Switch(s), Value(s != nullptr && *s) {}
    void Set(bool v) const {
        if (Switch != nullptr) *Switch = v;
    }
    // Writes the saved value back even when `Set` was not called, so `RenderFrames` can restore
    // all its switches without knowing which ones it turned off.
    void Restore() const {
        if (Switch != nullptr) *Switch = Value;
    }
};

struct BlendStates {
    int Alpha = -1, Additive = -1, Premultiplied = -1;
};

// State ids belong to one device. The generation starts at -1, so the first call fetches them, and
// a later call fetches them again once the device has been recreated.
const BlendStates& Blends() {
    static BlendStates b;
    static int generation = -1;
    if (generation != comms::cRender::GetDeviceGeneration()) {
        generation = comms::cRender::GetDeviceGeneration();
        using F = comms::cBlendFactor;
        b.Alpha = comms::cRender::GetBlendStateID(F::SrcAlpha, F::InvSrcAlpha, comms::cBlendMode::Add, 15);
        // Adds a ray to the sum without weakening what is already there.
        b.Additive = comms::cRender::GetBlendStateID(F::One, F::One, comms::cBlendMode::Add, 15);
        // For colours already weighted by their alpha: the background shows through by one minus
        // the alpha, and the colour itself is not multiplied again.
        b.Premultiplied = comms::cRender::GetBlendStateID(F::One, F::InvSrcAlpha, comms::cBlendMode::Add, 15);
    }
    return b;
}

// An id of -1 means the shader has no such variable; the drawing code then skips setting it.
struct ScreenShaders {
    int Div = -1, SmoothA = -1, DivSampler = -1, SmoothASampler = -1;
    int MulF = -1, MulFactor = -1, MulFactorAlpha = -1;
};

const ScreenShaders& Screens() {
    static ScreenShaders s;
    static int generation = -1;
    if (generation != comms::cRender::GetDeviceGeneration()) {
        generation = comms::cRender::GetDeviceGeneration();
        // The shaders are looked up before their samplers and variables, which are found through
        // the shader ids.
        s.Div = IRS->GetScreenShader("hud_div");
        s.SmoothA = IRS->GetScreenShader("hud_smoothA");
        s.DivSampler = comms::cRender::GetSamplerID(s.Div, "s_Sampler0");
        s.SmoothASampler = comms::cRender::GetSamplerID(s.SmoothA, "s_Sampler0");
        s.MulF = IRS->GetShaderVarID(s.SmoothA, "MulF");
        s.MulFactor = IRS->GetShaderVarID(s.Div, "MulFactor");
        s.MulFactorAlpha = IRS->GetShaderVarID(s.Div, "MulFactorAlpha");
    }
    return s;
}

// A screen rectangle of the whole target drawn with a whole texture through a screen shader;
// render targets hold their rows from the bottom up, so the texture is taken from its top row down.
void DrawTargetRect(int shader, int sampler, int texture, int width, int height) {
    rsSetShader(shader);
    rsSetTexture(texture, sampler);
    rsRect(Rct{0, 0, static_cast<float>(width), static_cast<float>(height)}, Rct{0, 1, 1, -1}, 0.0f, 0xFFFFFFFF);
    // The rectangle is only queued until this flush. It has to be drawn while the shader is still
    // set and before the caller changes the blend state or the target.
    rsFlush(true, true, true, true);
    rsRestoreShader();
}

// Resetting the id makes a second call harmless and lets `Init` see that the target must be
// created again.
void DeleteTarget(int& id) {
    if (id != -1) IRS->DeleteTexture(id);
    id = -1;
}

// The frames of a final render: which files, how many, along which path.
struct FramePlan {
    int Frames = 1;
    bool Single = true;
    // The frames run from `First` up to but not including `Last`.
    int First = 0, Last = 1;
    int RaysPerFrame = 1;
    std::string Folder;
    CameraTracker Tracker;
    bool Sequence = false;  // the camera follows the tracker
};

// Leaves the plan at one still image unless a sequence is asked for in a final render. If no path
// can be built from the tracker, it falls back to one frame but keeps the sequence's ray count.
void PlanFrames(FramePlan& plan, bool progressive) {
    if (!RParam.RenderFramesSeq || progressive) return;
    plan.Frames = RParam.NumFinalFrames;
    plan.RaysPerFrame = RParam.MaxRenederSteps;
    comms::cViewer* viewer = GetViewer();
    if (RParam.UseCameraShortcuts && viewer != nullptr && RenderRoomHooks::CameraViewCount != nullptr &&
        RenderRoomHooks::CameraView != nullptr) {
        for (int i = 0; i < RenderRoomHooks::CameraViewCount(); ++i) {
            // The live viewer serves as scratch space to turn each stored view into a position and
            // directions. `RenderFrames` must have copied the camera before this runs.
            RenderRoomHooks::CameraView(i, *viewer);
            viewer->Update();
            plan.Tracker.Positions.Add(viewer->Pos);
            plan.Tracker.Forwards.Add(viewer->Forward);
            plan.Tracker.Ups.Add(viewer->Up);
        }
    }
    if (!plan.Tracker.SetupSplines(RParam.ClosedSpline)) {
        plan.Frames = 1;
        return;
    }
    plan.Sequence = true;
    // A sequence of one frame still takes its camera from the path, but is named and saved like a
    // single image.
    plan.Single = plan.Frames == 1;
}

// The progress line of final renders.
std::string ProgressText(const FramePlan& plan, int frame, int raysShown, float startMs, int counted) {
    char text[160];
    if (plan.Frames < 2) {
        std::snprintf(text, sizeof(text), "Press ESC to stop. Rays: %d", raysShown);
        return text;
    }
    const double planned = double(plan.Last - plan.First) * plan.RaysPerFrame;
    const double elapsedMin = (comms::cTimer::GetTimeMs() - startMs) / 1000.0 / 60.0;
    // The time left is scaled from the time per ray so far: 250 of 1000 planned rays in 5 minutes
    // gives 5 * (1000 / 250 - 1) = 15 minutes. Before the first ray there is nothing to divide by,
    // so 0 is shown.
    const int left = counted > 0 ? static_cast<int>(elapsedMin * (planned / counted - 1)) : 0;
    std::snprintf(text, sizeof(text), "Frame %04d/%d (%d min left). Press ESC to stop. Rays: %d", frame + 1, plan.Frames,
                  left, raysShown);
    return text;
}

// The single image: a relative name lies in the user's render folder; the name asked for is
// kept unless that file exists and overwriting is off, when the first free variant is used.
std::string SingleImagePath() {
    std::string path = RParam.RenderResult.GetText();
    // An empty name stays empty, and `RenderFrames` then saves no file under it.
    if (path.empty()) return path;
    if (!comms::cIO::PathIsAbsolute(path.c_str())) path = std::string(GetSafeUserFolder("RenderedImages/")) + path;
    return RParam.DontOverwriteFiles ? FreeFileName(path) : path;
}

// Compares the text after the last dot without regard to case, so "Shot.JPG" matches "jpg"; a name
// without a dot matches nothing.
bool ExtensionIs(const char* path, const char* ext) {
    const char* dot = std::strrchr(path, '.');
    return dot != nullptr && strcasecmp(dot + 1, ext) == 0;
}

} // namespace

// Helpers shared with the tests.

int RenderDraw() { return static_cast<int>(std::floor(32768.0f * comms::cMath::Rand01() + 0.5f)); }

comms::cVec3 FastNormalize(const comms::cVec3& v) {
    const float s = v.LengthSq();
    // A zero or NaN length returns the vector as it came instead of dividing by it.
    if (!(s > 0)) return v;
    return v * FastInvSqrt(s);
}

comms::cVec3 RandomUnitVector() {
    comms::cVec3 v;
    // Points are drawn in a cube from -1 to 1 and those outside the unit ball are thrown away.
    // Normalizing every point of the cube would favour the directions of its corners.
    do {
        v = comms::cVec3(float(RenderDraw() - 16384), float(RenderDraw() - 16384), float(RenderDraw() - 16384)) *
            (1.0f / 16384);
    } while (v.LengthSq() > 1);
    return FastNormalize(v);
}

// The angles are in degrees and the result has length 1: (0, 0) gives +Z, (90, 0) gives -X and (0,
// 90) gives -Y.
comms::cVec3 LightDirection(float xDeg, float yDeg) {
    const float x = xDeg * kPi / 180, y = yDeg * kPi / 180;
    return comms::cVec3(-std::sin(x) * std::cos(y), -std::sin(y), std::cos(x) * std::cos(y));
}

// Spreads the lights over 256 entries in proportion to their power, so a uniformly random entry
// picks a light by its share. `First` is the light for the very first ray. Without any power the
// table keeps its default entries.
ExtraLightTable MakeLightTable(const ExtraLight* const* lights, int count, int editedLight) {
    ExtraLightTable table;
    float sum = 0;
    for (int i = 0; i < count; ++i) sum += lights[i]->Power;
    if (sum != 0) {
        float running = 0;
        int from = 0;
        for (int i = 0; i < count; ++i) {
            running += lights[i]->Power;
            // Powers 1 and 3 give bounds 64 and 256, so light 0 fills entries 0 to 63 and light 1
            // entries 64 to 255. The extra 0.01 keeps a rounding loss in the running sum from
            // leaving the last entry unfilled, and the cap holds the bound inside the table.
            const int to = std::min(static_cast<int>(running * 256.01f / sum), 256);
            for (int k = from; k < to; ++k) table.Entries[k] = i;
            from = std::max(from, to);
        }
    }
    float best = 0;
    for (int i = 0; i < count; ++i) {
        // The strict comparison keeps the earlier of two equally strong lights.
        if (lights[i]->Power > best) {
            best = lights[i]->Power;
            table.First = i;
        }
    }
    // The light being edited takes over the first ray, so its effect shows up at once.
    if (editedLight >= 0 && editedLight < count) table.First = editedLight;
    return table;
}

// AORenderer.

AORenderer::~AORenderer() {
    // `AOR` is a global, destroyed at program exit when the render device may already be gone;
    // textures are deleted only while it still exists.
    if (comms::cRender::GetInstance() != nullptr) FreeTextures();
    AODirections.Clear();
}

void AORenderer::FreeTextures() {
    DeleteTarget(AccumTextureID);
    DeleteTarget(RayTextureID);
    DeleteTarget(DisplayTextureID);
    DeleteTarget(RayDepthID);
    // The collected rays vanish with the sum, so the count has to start again too; otherwise the
    // next picture would be divided by too many rays.
    NumRays = 0;
}

// Starts the average again. With `freeTextures` there is no target left to clear, and the next
// `Init` creates and clears a new one.
void AORenderer::Reset(bool freeTextures) {
    if (freeTextures) FreeTextures();
    if (AccumTextureID != -1) {
        comms::cRender::PushRenderTarget(&AccumTextureID, 1, -1, nullptr, false);
        comms::cRender::Clear(true, false, comms::cColor(0, 0, 0, 0), 1.0f);
        comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
        comms::cRender::PopRenderTarget();
    }
    NumRays = 0;
    AODirections.Clear();
}

// Creates only what is missing, at the current `Width` and `Height`, which must be set first. An
// existing target keeps its size and format until `FreeTextures` deletes it.
void AORenderer::Init() {
    if (AccumTextureID == -1) {
        const int sampler = GetNearestSID();
        if (RParam._32bitRendering) {
            MaxRays = 10000000;
            AccumTextureID = comms::cRender::AddRenderTarget(Width, Height, comms::cFormat::Rgba32f, sampler, false, 0);
        } else {
            // Half floats carry 11 significant bits, so small contributions get lost once the sum
            // is large. The 16-bit sum is therefore kept far shorter than the 32-bit one.
            MaxRays = 320;
            AccumTextureID = comms::cRender::AddRenderTarget(Width, Height, comms::cFormat::Rgba16f, sampler, false, 0);
            static bool told = false;
            if (!told) {
                told = true;
                if (AccumTextureID != -1) comms::cLog::Message("16-bit render target created successfully");
                else comms::cLog::Message("Unable to create 16-bit render target");
            }
        }
        // A new target has no defined content, so it is cleared before rays are added to it.
        Reset(false);
        if (AccumTextureID == -1) return;
    }
    const int sampler = GetNearestSID();
    if (RayTextureID == -1) RayTextureID = comms::cRender::AddRenderTarget(Width, Height, comms::cFormat::Rgba8, sampler, false, 0);
    if (DisplayTextureID == -1)
        DisplayTextureID = comms::cRender::AddRenderTarget(Width, Height, comms::cFormat::Rgba8, sampler, false, 0);
    // The depth buffer is made for the ray texture and so has to come after it.
    if (RayDepthID == -1 && RayTextureID != -1) RayDepthID = comms::cRender::AddRenderDepth(RayTextureID);
}

// A progressive call adds `raysPerCall` rays to the running sum and shows it. A final render loops
// over frames, tiles and rays, and writes files. In a final render `raysPerCall` only sets how
// many rays pass before the first picture is shown.
void AORenderer::RenderFrames(int raysPerCall, bool progressive, bool withPaintMesh) {
    rsEnableZ(true);
    InRender = true;
    const RenderHotKey* uploadKey =
        !progressive && RenderRoomHooks::GetHotKey != nullptr ? RenderRoomHooks::GetHotKey("UPLOAD_SCREENSHOT") : nullptr;
    const SavedSwitch naviZone(RenderRoomHooks::DisplayNaviZone), grid(RenderRoomHooks::ShowGrid),
        axis(RenderRoomHooks::ShowAxis), symmetry(&AppOptionsFrameState::ShowSymmtryPlane);
    const bool allowBB = VolumeObject::AllowBB;
    naviZone.Set(false);
    VolumeObject::AllowBB = false;
    if (!progressive && RParam.HideGuides) {
        grid.Set(false);
        axis.Set(false);
        symmetry.Set(false);
    }
    // Written before `Lightness` and `StoreAlphaChannel` are changed for this run, so the file
    // holds the user's own values.
    RParam.WriteToFile(GetSafeUserFolder("rparam.xml"));
    if (!progressive) RP_PlanePos = nullptr;
    const comms::cVec3 mainLight = GlobalLightList[0];
    Width = static_cast<int>(InitVP.width);
    Height = static_cast<int>(InitVP.height);
    Init();
    const float startMs = static_cast<float>(static_cast<int>(comms::cTimer::GetTimeMs()));
    comms::cViewer* viewer = GetViewer();
    // Only the state part of the viewer is copied. Camera paths and stored views overwrite the
    // live viewer during the render, and this copy is assigned back at the end.
    const comms::cViewerState camera = viewer != nullptr ? static_cast<const comms::cViewerState&>(*viewer) : comms::cViewerState();
    // A `RenderSize` of 0 gives one tile, 2 gives a 3 by 3 grid of nine.
    const int n = static_cast<int>(RParam.RenderSize) + 1;
    const bool storeAlpha = RParam.StoreAlphaChannel;
    const float lightness = RParam.Lightness;

    // The lights of this call, with their directions.
    ClassArray<ExtraLight> lights;
    RParam.Lights.Copy(&lights, false);
    for (int i = 0; i < lights.NValues; ++i) lights[i]->Dir = LightDirection(lights[i]->xPos, lights[i]->yPos);
    if (lights.NValues == 0) {
        // Guarantees at least one light for the lookups in the ray loop; it takes its direction
        // from the current main light.
        AddDefaultLight(lights);
        lights[0]->Dir = mainLight;
    }
    const ExtraLightTable table = MakeLightTable(lights.GetValues(), lights.NValues, RParam.EditedLight);
    float lightScale = mainLight.Length();
    // A `Lightness` below 1 moves out of the final division into the strength of the light: 0.5
    // halves the light vector and the division then uses 1. The user's value comes back at the
    // end.
    if (RParam.Lightness < 1) {
        lightScale *= RParam.Lightness;
        RParam.Lightness = 1;
    }

    // When a target could not be created the frame loop is skipped, but the restoring code at the
    // end still runs.
    const bool ready = AccumTextureID != -1 && RayTextureID != -1 && DisplayTextureID != -1 && RayDepthID != -1;
    // Tiles get a fixed number of rays, below the 320 that the 16-bit sum can take. A single
    // untiled image gets a million, which in practice means until the user stops it.
    int raysPerFrame = progressive ? raysPerCall : n > 1 ? (RParam._32bitRendering ? 256 : 220) : 1000000;
    FramePlan plan;
    plan.RaysPerFrame = raysPerFrame;
    if (ready) {
        PlanFrames(plan, progressive);
        raysPerFrame = plan.RaysPerFrame;
        if (!progressive && plan.Single && RParam.RenderResult.GetLength() > 0 &&
            (ExtensionIs(RParam.RenderResult.GetText(), "bmp") || ExtensionIs(RParam.RenderResult.GetText(), "jpg"))) {
            // These formats are written without transparency, so the picture is drawn over the
            // background instead.
            RParam.StoreAlphaChannel = false;
        }
        if (plan.Frames > 1 && RParam.RenderSubSequence) {
            plan.First = RParam.StartSubFrame;
            plan.Last = RParam.EndSubFrame;
        } else {
            plan.First = 0;
            plan.Last = plan.Frames;
        }
        if (plan.Sequence || !plan.Single) plan.Folder = SequenceFolder(RParam.SequenceName.GetText());
    }

    const ScreenShaders& sh = ready ? Screens() : ScreenShaders();
    const BlendStates& blend = Blends();
    bool stop = false;
    int counted = 0;
    std::string progress;
    const int tiles = n * n;
    for (int f = ready ? plan.First : 0; ready && f < plan.Last && !stop; ++f) {
        std::string frameFile;
        if (!progressive) {
            frameFile = plan.Single ? SingleImagePath()
                                    : SequenceFrameFile(plan.Folder, f, RParam.StoreAlphaChannel, RParam.SaveAsBMP);
            // An existing frame of a sequence is kept; a single image goes to a free name instead.
            if (!plan.Single && RParam.DontOverwriteFiles && FileReadable(frameFile)) continue;
        }
        int countdown = raysPerCall;
        // Cleared when the tile loop is left early, so that no large image is put together from
        // tiles that were not written.
        bool tilesDone = true;
        for (int t = 0; t < tiles; ++t) {
            // Each tile of a final render needs its own average; a progressive render keeps the
            // sum of earlier calls.
            if (!progressive) {
                comms::cRender::PushRenderTarget(&AccumTextureID, 1, RayDepthID, nullptr, false);
                comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 0), 1.0f);
                comms::cRender::PopRenderTarget();
                NumRays = 0;
            }
            if (BreakRender()) stop = true;
            if (CheckSCR(uploadKey)) {
                UploadScreenshot();
                UploadScreenshotProcess();
                stop = true;
            }
            if (stop || ExitState) {
                tilesDone = false;
                break;
            }
            // Every tile and frame of one call starts from the same seed. Their noise is then
            // alike, which avoids visible steps between tiles and flicker between frames.
            comms::cMath::Randomize(static_cast<unsigned>(startMs));
            // Frame 5 of 10 sits at 0.5 of the path, and 1 itself is not reached. Dividing by the
            // full frame count keeps each frame in its place when only part of the sequence is
            // rendered.
            if (!progressive && plan.Sequence) plan.Tracker.PlaceCamera(float(f) / float(plan.Frames));
            for (int l = 0; l < raysPerFrame; ++l) {
                if (BreakRender()) stop = true;
                if (CheckSCR(uploadKey)) {
                    UploadScreenshot();
                    UploadScreenshotProcess();
                    stop = true;
                }
                const int r = RenderDraw();
                // With `AO_Percent` at 25 the limit is 8192 of 32768, so about a quarter of the
                // rays are sky light. The first ray is excluded so that a picture begins with a
                // real light.
                const bool sky = RParam.AO_Percent * 32768 / 100 > r && NumRays > 0;
                ActivateMCubes(!RParam.WithoutShadow, !RParam.WithoutShadow);
                comms::cVec3 light;
                unsigned colour;
                if (sky) {
                    // Sky directions come in sets of six: a random one, two at right angles to it,
                    // and their opposites. Using up a whole set before drawing the next covers the
                    // sphere more evenly than independent draws.
                    if (AODirections.NValues == 0) {
                        const comms::cVec3 d = RandomUnitVector();
                        const comms::cVec3 fw = viewer != nullptr ? viewer->Forward : comms::cVec3::AxisZ;
                        const comms::cVec3 e1 = FastNormalize(comms::cVec3::Cross(fw, -d));
                        const comms::cVec3 e2 = FastNormalize(comms::cVec3::Cross(e1, -d));
                        for (const comms::cVec3& v : {d, -d, e1, -e1, e2, -e2}) AODirections.Add(v);
                    }
                    light = FastNormalize(AODirections.pop_back());
                    Global_Shadow_Value = 0;
                    // 0x80 divided by 128 is 1, so sky light has no tint and full strength.
                    colour = 0xFF808080;
                } else {
                    comms::cVec3 g = RandomUnitVector();
                    int index = table.First;
                    // Drawn even when the first ray does not use it, so the number of draws does
                    // not depend on that case.
                    const int pick = RenderDraw();
                    if (NumRays > 0) index = table.Entries[pick % 256];
                    else g = comms::cVec3::Zero;
                    const ExtraLight* chosen = lights[index];
                    // The random offset grows with `Light_Scatter`, so a larger value spreads the
                    // rays of one light wider and softens its shadows.
                    light = FastNormalize(g * chosen->Light_Scatter + chosen->Dir);
                    colour = chosen->Color;
                    Global_Shadow_Value = RParam.ShadowPercent / 100;
                }
                GlobalLightList[0] = light * lightScale;
                VolumeObject::LightColor = comms::cVec4(((colour >> 16) & 0xFF) / 128.0f, ((colour >> 8) & 0xFF) / 128.0f,
                                                        (colour & 0xFF) / 128.0f, 1);
                ++counted;
                RenderDraw();  // the first of the three depth-of-field draws is not used
                const float b = float(RenderDraw() - 16384), c = float(RenderDraw() - 16384);
                comms::cMat4 tilt = comms::cMat4::Identity;
                if (viewer != nullptr) {
                    const comms::cVec3 axisDir = FastNormalize(viewer->Up * b + viewer->Right * c);
                    // The draw maps to -1 to 1, so the scene tilts by at most `DOF_Degree` either
                    // way about an axis in the screen plane. What lies near the pivot hardly moves
                    // between rays and stays sharp, while the rest blurs.
                    const float angle = (RenderDraw() / 16384.0f - 1) * RParam.DOF_Degree;
                    tilt.RotationAt(viewer->Forward * RParam.DOF_Shift, axisDir, angle);
                }
                comms::cRender::SetWorldMatrix(tilt);
                comms::cRender::Clear(false, true, comms::cColor(0, 0, 0, 0), 1.0f);
                comms::cRender::PushRenderTarget(&RayTextureID, 1, RayDepthID, nullptr, false);
                comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 0), 1.0f);
                const float jx = RenderDraw() / 16384.0f - 1, jy = RenderDraw() / 16384.0f - 1;
                if (viewer != nullptr) {
                    if (n == 1) {
                        if (RParam.Use_AA) viewer->SetDXY(jx, jy);
                    } else {
                        // The jitter span of 2 is split into n steps of 2 / n, so neighbouring
                        // cells meet without a gap. With n = 3, column 0 covers -1/3 to 1/3 and
                        // column 1 covers 1/3 to 1. The jitter applies here whatever `Use_AA`
                        // says.
                        viewer->SetDXY(((t % n) * 2 + jx) / n, ((t / n) * 2 + jy) / n);
                    }
                }
                // Past `MaxRays` nothing is drawn and the cleared ray target adds zero. The
                // divisor below stops at the same limit, so the picture keeps its brightness.
                if (NumRays < MaxRays && CurVObj != nullptr) CurVObj->Render(withPaintMesh, RParam.ShowRetopoMesh);
                // The shift belongs to this ray; left in place it would offset later drawing with
                // this camera.
                if (viewer != nullptr) viewer->SetDXY(0, 0);
                comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
                comms::cRender::PopRenderTarget();

                // The sum is not cleared here: additive blending puts the new ray on top of the
                // earlier ones, alpha included.
                comms::cRender::PushRenderTarget(&AccumTextureID, 1, -1, nullptr, false);
                rsSetShader(sh.SmoothA);
                if (sh.MulF != -1) IRS->SetShaderVar(sh.SmoothA, sh.MulF, 1.0f);
                comms::cRender::SetBlendState(blend.Additive);
                DrawTargetRect(sh.SmoothA, sh.SmoothASampler, RayTextureID, Width, Height);
                comms::cRender::SetBlendState(blend.Alpha);
                comms::cRender::PopRenderTarget();

                const bool last = l == raysPerFrame - 1;
                bool endLoop = false;
                // The first picture comes once `raysPerCall` rays have passed and then on every
                // tenth. The last ray is shown in any case, so the display target is complete when
                // it is saved.
                if (countdown == 0 || last) {
                    // `NumRays` goes up only after the picture is drawn, so the ray just added is
                    // counted here by the + 1.
                    const float m = static_cast<float>(std::min(NumRays + 1, MaxRays));
                    // Pass 0 fills the display target that is saved to file, pass 1 draws the same
                    // picture on the screen. When alpha is stored, pass 0 leaves the background
                    // out and starts from full transparency, while the screen still gets it.
                    for (int pass = 0; pass < 2; ++pass) {
                        if (pass == 0) {
                            comms::cRender::PushRenderTarget(&DisplayTextureID, 1, -1, nullptr, false);
                            if (RParam.StoreAlphaChannel) comms::cRender::Clear(true, false, comms::cColor(0, 0, 0, 0), 1.0f);
                        }
                        if (pass == 1 || !RParam.StoreAlphaChannel) {
                            if (SurfaceHooks::DrawBackground != nullptr)
                                SurfaceHooks::DrawBackground(Rct{0, 0, float(Width), float(Height)}, 0);
                        }
                        rsSetShader(sh.Div);
                        // With `Lightness` at 100 and 50 rays the factor is 1/50, a plain average.
                        // Alpha is divided by the count alone, so brightness does not change
                        // coverage.
                        if (sh.MulFactor != -1) IRS->SetShaderVar(sh.Div, sh.MulFactor, RParam.Lightness / 100 / m);
                        if (sh.MulFactorAlpha != -1) IRS->SetShaderVar(sh.Div, sh.MulFactorAlpha, 1 / m);
                        comms::cRender::SetBlendState(blend.Premultiplied);
                        DrawTargetRect(sh.Div, sh.DivSampler, AccumTextureID, Width, Height);
                        comms::cRender::SetBlendState(blend.Alpha);
                        if (pass == 0) comms::cRender::PopRenderTarget();
                    }
                    if (!progressive) {
                        if (!last) progress = ProgressText(plan, f, std::min(l, MaxRays), startMs, counted);
                        DrawSmallText(0, 0, 0x80FFFFFF, progress.c_str());
                        FlushText();
                    }
                    IgnoreSystemPause = true;
                    BasicTool::IgnoreRender = true;
                    if (!progressive) SkipFrame();
                    IgnoreSystemPause = false;
                    BasicTool::IgnoreRender = false;
                    // Asked again after the frame step, so that a stop ends the rays while the
                    // picture just drawn is still current.
                    if (BreakRender()) stop = true;
                    endLoop = stop || ExitState;
                    countdown = endLoop ? 10 : 9;
                } else {
                    --countdown;
                    endLoop = stop;
                }
                ++NumRays;
                if (endLoop) break;
            }
            // A progressive call writes no files; its sum stays in the target for the next call.
            if (progressive) continue;
            // The tile's picture: cut to the output size and written.
            IRS->SetViewPort(InitVP);
            comms::cImage image;
            if (!comms::cRender::SaveRenderTarget(DisplayTextureID, &image)) continue;
            CropImageRGBA(image, RParam.ViewSizeX, RParam.ViewSizeY);
            // The averaged colours are weighted by coverage, which would darken soft edges in a
            // file that stores plain colour beside alpha. Without alpha the channel is dropped.
            if (RParam.StoreAlphaChannel) Unpremultiply(image);
            else image.ToFormat(comms::cFormat::Rgb8);
            if (n == 1) {
                if (!frameFile.empty()) comms::cIO::SaveImage(frameFile.c_str(), image);
                if (!plan.Single) {
                    char title[32];
                    // Counted within the rendered range: with frames 10 to 20, frame 12 shows as
                    // 3/10.
                    std::snprintf(title, sizeof(title), "%d/%d", f - plan.First + 1, plan.Last - plan.First);
                    comms::cMain_SetWindowTitle(title);
                }
            } else {
                // Tiles are stored by their running number, row by row, and `AssembleTiles` joins
                // them once all are done.
                comms::cIO::SaveImage(TileFile(t).c_str(), image);
            }
        }
        if (!progressive && n > 1 && tilesDone) {
            comms::cImage big;
            if (AssembleTiles(n, big)) {
                if (!RParam.StoreAlphaChannel) big.ToFormat(comms::cFormat::Rgb8);
                if (!frameFile.empty()) comms::cIO::SaveImage(frameFile.c_str(), big);
            }
        }
    }

    // The light colour and shadow value go back to fixed values, not to what they were before the
    // call. The other settings come from the copies taken at the start.
    VolumeObject::LightColor = comms::cVec4(1, 1, 1, 1);
    comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
    Global_Shadow_Value = 0.25f;
    GlobalLightList[0] = mainLight;
    VolumeObject::AllowBB = allowBB;
    if (viewer != nullptr) {
        static_cast<comms::cViewerState&>(*viewer) = camera;
        // Assigning the state alone leaves what the viewer derives from it at the last rendered
        // position, so it is updated here.
        viewer->Update();
    }
    RParam.Lightness = lightness;
    naviZone.Restore();
    grid.Restore();
    axis.Restore();
    symmetry.Restore();
    RParam.StoreAlphaChannel = storeAlpha;
    InRender = false;
}

// Deletes the shared depth, shadow and back buffer textures and marks each id as empty with -1;
// ids already at -1 are passed over.
void DeleteTempTextures() {
    for (int* id : {&DepthTexureID, &DepthBufferID, &ShadowTextureID, &ShadowDepthID, &VolumeObject::BackBufferTextureID,
                    &VolumeObject::BackBufferDepthID}) {
        DeleteTarget(*id);
    }
}
