// Frame time of the volume render pass with the software OpenGL renderer on a sculpt of about
// two million triangles (six instances of a 256^3 sphere layer): a full redraw, and an
// incremental redraw of a brush-sized dirty rectangle through the back buffer. Reports
// the time per frame in milliseconds. Needs a display (run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1).
#include "MC/render/VoxShaderParams.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "bench/SphereVolume.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "framework/render/cViewer.h"
#include "tests/support/GlTestContext.h"

// The macro takes effect only when it is defined before the GL header is read, so it has to stay
// above the include.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#ifndef MORV_DATA_FOLDER
// Used only when the build defines no folder; being relative, it is resolved against the directory
// the benchmark is started from.
#define MORV_DATA_FOLDER "data"
#endif

namespace {

constexpr int kWidth = 1024, kHeight = 768, kCopies = 6;

// The scene, made once: the GL context, the device, the sphere volume and its six layers.
struct Scene {
    std::unique_ptr<morv_test::GlTestContext> context;
    std::unique_ptr<comms::cViewer> viewer;
    VolumeObject* volume = nullptr;
    bool ready = false;
    int triangles = 0;

    // Each early return leaves `ready` false, and both benchmarks test that flag before they draw
    // anything.
    Scene() {
        context = std::make_unique<morv_test::GlTestContext>(kWidth, kHeight);
        if (!context->IsValid()) return;
        comms::cIO::SetDefaultSourceFolder(MORV_DATA_FOLDER);
        comms::cRender::SetInstance(new comms::cRenderGL);
        if (!comms::cRender::Init(nullptr, 0)) return;
        InstallSurfaceHooks();
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(comms::cVec3(128, 128, 1100), comms::cVec3(128 * 2, 128, 0), 60,
                                        comms::cRect(0, 0, kWidth, kHeight), 1, 5000);
        comms::cRender::SetViewer(viewer.get());
        SetupVPTM();
        // The unique_ptr gives up ownership here, because the volume tree, all six layers and
        // `CurVObj` hold the same raw pointer until the program ends.
        volume = bench::MakeSphere(true).release();
        VTree.Add(volume);
        volume->UpdateMesh(false);
        RootVTree.SetMatrix(comms::cMat4::Identity);
        for (int i = 0; i < kCopies; ++i) {
            auto* layer = new VoxTreeBranch;
            comms::cMat4 m;
            // Three columns and two rows, 260 apart, which leaves 4 voxels between the 256-wide
            // volumes. Layer 4, for example, has column 1 and row 1 and so lands at (130, 130).
            m.Translation(float((i % 3) * 260 - 130), float((i / 3) * 260 - 130), 0);
            layer->SetMatrix(m);
            layer->Parent = &RootVTree;
            layer->Volume = volume;
            // The first layer counts as the original; the other five are marked as instances of
            // the volume it shows.
            layer->Instance = i > 0;
            RootVTree.ChildObjects.Add(layer);
        }
        CurVObj = volume;
        VoxelSculptToolState::ShadersState = 7;
        ActivateMCubes(false, false);
        // The polygon count is that of the single shared volume, hence the factor for its six
        // copies.
        triangles = volume->GetPolycount() * kCopies;
        VolumeObject::BackBufferTextureID =
            comms::cRender::AddRenderTarget(1024, 1024, comms::cFormat::Rgba8, GetNearestSID(), false, 0);
        VolumeObject::BackBufferDepthID = comms::cRender::AddRenderDepth(VolumeObject::BackBufferTextureID);
        ready = VolumeObject::BackBufferTextureID != -1;
    }
};

// Built on the first call and shared by both benchmarks; a setup that failed is not tried again.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// The mode is static state of VolumeObject, so it is set before each render. `glFinish` waits
// until the GL has executed the frame; without it the timer could stop while commands are still
// queued.
void Frame(bool incremental) {
    VolumeObject::Incremental = incremental;
    if (incremental) VolumeObject::DirtRect = Rct{480, 350, 64, 64};
    comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 1), 1);
    CurVObj->Render(false, false);
    glFinish();
}

void BM_FullRedraw(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ready) {
        state.SkipWithError("no GL context (run under xvfb-run)");
        return;
    }
    for (auto _ : state) Frame(false);
    state.counters["triangles"] = scene.triangles;
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IncrementalRedraw(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ready) {
        state.SkipWithError("no GL context (run under xvfb-run)");
        return;
    }
    // One full redraw outside the timed loop, so that the incremental frames start from a complete
    // picture.
    Frame(false);
    for (auto _ : state) Frame(true);
    VolumeObject::Incremental = false;
    state.counters["triangles"] = scene.triangles;
}
BENCHMARK(BM_IncrementalRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
