// A drag across a sphere in the voxel room, in the program's own window on a display of the
// test's own: the start-up as the program's entry runs it, frames as its idle loop runs them,
// the pointer moved and the left button pressed through the X test extension. The tool picks
// the sphere under the cursor; where the build stroke edits the volume it gains density only
// within the pen's reach of the stroke and the picture changes; undo gives every density back
// bit for bit; the tool's scene chunks saved and loaded again hold the stroked volume.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cInput.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "tests/MC/tool/VoxelChunkBytes.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"
#include "tests/support/FramePixels.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBuildMode = 6;

using sculpttest::Key;
using Densities = std::map<Key, std::vector<unsigned short>>;

BaseWidget& MainWindow() {
    static BaseWidget root;
    return root;
}

// The paint mesh's pick state, while the paint mesh does not yet keep one of its own (its
// per-frame pick, which also moves the pen to the picked point, is stood in by `Frame`).
struct PickState {
    comms::cVec3 Point = comms::cVec3(0, 0, 0);
    bool Picked = false;
    int Face = -1;
    bool Missed = false;
};
PickState g_Pick;

using inprocess::LeftButton;
using inprocess::MoveTo;

// The distance from p to the polyline.
float DistanceToStroke(const comms::cVec3& p, const std::vector<comms::cVec3>& stroke) {
    float best = 1e30f;
    for (size_t i = 0; i < stroke.size(); ++i) {
        const comms::cVec3 a = stroke[i], b = stroke[i + 1 < stroke.size() ? i + 1 : i];
        const comms::cVec3 ab = b - a;
        const float len2 = ab.LengthSq();
        const float t = len2 > 0 ? std::clamp(comms::cVec3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (a + ab * t - p).Length());
    }
    return best;
}

class VoxelToolStroke : public ::testing::Test {
protected:
    void SetUp() override {
        inprocess::OpenWindow(display.Name(), scratch.Path(), window);
        if (IsSkipped() || HasFatalFailure()) return;
        FrameStepHooks::Root = [] { return &MainWindow(); };  // the main window has not landed
        if (VoxelPickHooks::PickPoint == nullptr) {
            VoxelPickHooks::PickPoint = &g_Pick.Point;
            VoxelPickHooks::Picked = &g_Pick.Picked;
            VoxelPickHooks::PickedFace = &g_Pick.Face;
            VoxelPickHooks::PickMissed = &g_Pick.Missed;
            VoxelFrameStepHooks::PickValid = [] { return g_Pick.Picked; };
            ownPickState = true;
        }
        inprocess::FinishStart();
        ASSERT_TRUE(inprocess::Focus(400, 300));
        Frame();  // the first frame's set-up starts a new scene
    }
    void TearDown() override {
        if (ownPickState) {
            VoxelPickHooks::PickPoint = nullptr;
            VoxelPickHooks::Picked = nullptr;
            VoxelPickHooks::PickedFace = nullptr;
            VoxelPickHooks::PickMissed = nullptr;
            VoxelFrameStepHooks::PickValid = nullptr;
        }
        if (window) {
            UndoMaster::RemoveAllFromDisk();
            m_VoxelSculptTool.OnClear();
            inprocess::Close();
        }
        comms::cIO::SetDefaultSourceWriteFolder("");
        if (chdir("/") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
    }

    // The window's pending input, then one frame as the idle loop runs it. The paint mesh's
    // per-frame pick is handed to the tool while the paint mesh does not run one; the pen
    // follows the last pick as the surface modificator will make it follow (its point, normal
    // and radius), while the modificator does not.
    void Frame() {
        morv_test::Pump();
        if (FrameStepHooks::PolyMeshPick == nullptr && ownPickState && VoxelSculptTool::Activated)
            m_VoxelSculptTool.OnPick(static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY));
        if (VoxelSculptTool::Activated && VoxelPickHooks::Picked != nullptr) {
            using SM = SurfaceModificatorState;
            SM::PrevPos = SM::CurrPos;
            SM::PrevR = SM::Radius;
            SM::PrevN = SM::LastNormal;
            if (*VoxelPickHooks::Picked) {
                SM::CurrPos = *VoxelPickHooks::PickPoint;
                SM::Radius = PenFrameState::PenRadius;
                SM::LastNormal = comms::cVec3(0, 0, 0) - GetViewer()->Forward;
            }
            // Where the pen is while the button is down, as the tool's stroke segments join them.
            if (Widgets::lPressed) {
                penPath.push_back(SM::PrevPos);
                penPath.push_back(SM::CurrPos);
            }
        }
        cLinuxMain_OnRender(nullptr);
    }

    // `Frame`s until `done` holds, up to the bound of a wait for an effect; whether it came (a
    // wait in vain names `what` on the error output).
    bool FramesUntil(const std::function<bool()>& done, const std::string& what) {
        return testsupport::WaitForEffect(what, done, [this] {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
    }
    // The pointer moved to window point (x, y), then frames until the widgets have it there.
    bool PointerTo(int x, int y) {
        MoveTo(x, y);
        return FramesUntil([x, y] { return Widgets::MouseX == x && Widgets::MouseY == y; },
                           "the pointer at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    }

    // The drawing area as the screen shows it (0xRRGGBB).
    std::vector<unsigned long> Pixels() { return inprocess::Pixels(); }

    TestDisplay display;
    TempFolder scratch{"morv_voxstroke"};
    bool window = false;
    bool ownPickState = false;
    std::vector<comms::cVec3> penPath;
};

TEST_F(VoxelToolStroke, ADragAcrossASphereBuildsWithinThePenUndoesAndSavesBack) {
    ASSERT_EQ(VTree.NValues, 0);
    VolumeObject* sphere = voltest::NewVolume("Sphere");
    voltest::NewLayer(&RootVTree, sphere);
    sphere->CreateSphere(comms::cVec3(32, 32, 32), 18, false, false);
    CurVObj = sphere;
    LastUsedVO = sphere;
    comms::cFreeViewer* viewer = GetFreeViewer();
    ASSERT_NE(viewer, nullptr) << "the start-up makes the free viewer";
    viewer->Center = comms::cVec3(32, 32, 32);
    viewer->Distance = 80;

    PenFrameState::Color = comms::cVec4(0.8f, 0.7f, 0.6f, 1);  // the colour the user paints with
    BasicTool::ActivateTool("VOX_SCULPT_TOOL");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_VoxelSculptTool);
    VoxelSculptTool::SetCurrentMode(kBuildMode, false);
    ASSERT_EQ(VoxelSculptTool::CurrentMode, kBuildMode);
    for (int i = 0; i < 3; ++i) Frame();
    // Making the sphere was an edit of its own, which the frames recorded; the stroke starts a
    // fresh history.
    UndoMaster::RemoveAllFromDisk();
    ASSERT_EQ(UndoMaster::UndoLevel, 0);
    const Densities before = sculpttest::Snapshot(*sphere);
    const std::vector<unsigned long> picture = Pixels();
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    ASSERT_EQ(picture.size(), size_t(w) * size_t(h));
    EXPECT_FALSE(Near(picture[size_t(h / 2) * w + w / 2], BackgroundAt(h / 2, h))) << "the sphere is drawn in the middle";
    // Away from the sphere, where no panel covers the view, the background shows.
    EXPECT_TRUE(Near(picture[size_t(h * 7 / 8) * w + w / 4], BackgroundAt(h * 7 / 8, h)));

    // Press left of the middle, drag across the sphere's face, release on its right.
    const int y = h / 2, x0 = w / 2 - 60, x1 = w / 2 + 60;
    std::vector<comms::cVec3> stroke;
    float reach = 0;
    ASSERT_TRUE(PointerTo(x0, y));
    LeftButton(true);
    FramesUntil([] { return Widgets::lPressed; }, "the press at the widgets");
    for (int x = x0; x <= x1; x += 10) {
        EXPECT_TRUE(PointerTo(x, y));
        ASSERT_TRUE(Widgets::lPressed) << "the press reaches the widgets";
        if (VoxelFrameStepHooks::PickValid != nullptr && VoxelFrameStepHooks::PickValid()) {
            comms::cVec3 p = *VoxelPickHooks::PickPoint;
            sphere->TransformPtInv(p);
            stroke.push_back(p);
            float r = SurfaceModificatorState::Radius;
            sphere->TransformScalarInv(r);
            reach = std::max(reach, r);
        }
    }
    LeftButton(false);
    FramesUntil([] { return !Widgets::lPressed; }, "the release at the widgets");
    if (VoxelFrameStepHooks::RunModeOperation != nullptr)
        FramesUntil([] { return UndoMaster::UndoLevel >= 1; }, "the stroke's undo step");
    Frame();
    EXPECT_FALSE(Widgets::lPressed);
    ASSERT_GE(stroke.size(), 5u) << "the tool picks the sphere under the cursor";
    for (comms::cVec3 p : penPath) {
        sphere->TransformPtInv(p);
        stroke.push_back(p);
    }

    const Densities after = sculpttest::Snapshot(*sphere);
    int gained = 0, farChanges = 0;
    for (const auto& [key, samples] : after) {
        const auto old = before.find(key);
        for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
            const unsigned short was = old != before.end() ? old->second[i] : 0;
            if (samples[i] == was) continue;
            if (samples[i] > was) ++gained;
            // A cell's 9 x 9 x 9 samples lie one voxel apart from its corner at 8 x its key.
            const comms::cVec3 at(8.0f * std::get<0>(key) + float(i % 9), 8.0f * std::get<1>(key) + float(i / 9 % 9),
                                  8.0f * std::get<2>(key) + float(i / 81));
            // The pen's soft edge leaves a trace of a few units of 65535 just past it.
            const bool trace = std::abs(int(samples[i]) - int(was)) < 256;
            if (!trace && DistanceToStroke(at, stroke) > reach + 2) ++farChanges;
        }
    }
    EXPECT_EQ(farChanges, 0) << "nothing changes farther than the pen reaches (" << reach << ")";
    if (VoxelFrameStepHooks::RunModeOperation != nullptr) {
        EXPECT_GT(gained, 0) << "the build stroke adds clay where it passed";
        const std::vector<unsigned long> now = Pixels();
        int changedPixels = 0;
        for (size_t i = 0; i < now.size() && i < picture.size(); ++i) changedPixels += Near(now[i], picture[i]) ? 0 : 1;
        EXPECT_GT(changedPixels, 0) << "the viewport shows the change";
        EXPECT_GE(UndoMaster::UndoLevel, 1) << "the edit recorded its undo step";
    } else {
        // The modes' stroke operations are not installed: the drag leaves the volume as it was.
        EXPECT_TRUE(after == before) << "without stroke operations nothing is edited";
    }

    // The tool's chunks hold the stroked volume.
    std::vector<voxchunks::Bytes> chunks;
    const int count = m_VoxelSculptTool.GetNumSaveChunks();
    for (int i = 0; i < count; ++i) chunks.push_back(voxchunks::Chunk(i));

    while (UndoMaster::UndoLevel > 0) {
        const int level = UndoMaster::UndoLevel;
        UndoMaster::Undo();
        if (UndoMaster::UndoLevel == level) break;
    }
    ASSERT_NE(CurVObj, nullptr);
    // A cell the stroke made holds only zeros after the undo: the same densities as no cell.
    EXPECT_TRUE(sculpttest::WithoutEmpty(sculpttest::Snapshot(*CurVObj)) == sculpttest::WithoutEmpty(before))
        << "undo gives every density back";

    m_VoxelSculptTool.OnClear();
    ASSERT_EQ(CurVObj, nullptr);
    for (int i = 0; i < count; ++i) voxchunks::Load(i, chunks[i]);
    ASSERT_NE(CurVObj, nullptr);
    EXPECT_TRUE(sculpttest::Snapshot(*CurVObj) == after) << "the loaded scene holds the stroke";
}

}  // namespace
