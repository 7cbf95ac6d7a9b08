/*
 * Runs the whole frame step, TestObj(), against a recording render device, a fake clock and hooks
 * that stand in for the rest of the program. A test sets keys, mouse, options and hooks, runs
 * frames, and reads the results back from shared static state. The first frame of a test does the
 * set-up and runs a nested frame through the backup question, so tests that count calls often run
 * one frame beforehand. The hook lambdas capture nothing and share data with the test through
 * static variables, which keep their values until they are set again.
 */
#include "ToolTestSupport.h"

#include "framework/platform/CompatFiles.h"
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetPaint.h"
#include "tests/support/TempFolder.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "FrameStateSupport.h"
#include "tests/support/ProcessFolder.h"

using ttest::Input;
using ttest::LogTool;
using ttest::ToolTest;
namespace fs = std::filesystem;

namespace {

// One user folder for the whole test program, removed when it ends; made the work folder again
// in every test, since other tests of the program may have chosen their own.
fs::path UserFolder() {
    static const TempFolder folder("morv_frame");
    cMain_WorkPath = folder.Path().c_str();
    return folder.Path();
}

// The folder the autosaves go to, resolved as the frame resolves it: the user folder is fixed
// by whichever test of the program asks for it first.
fs::path UserData() {
    // The work path must be set before the lookup below, which may be the one that fixes the user
    // folder for the whole program.
    UserFolder();
    return fs::path(comms::cIO::EnsureAbsolutePath(GetSafeUserFolder("UserData\\autosave.hrb")).m_Str).parent_path();
}

// Index 0 is the newest save, autosave.hrb; higher numbers are older, so 2 is autosave2.hrb.
fs::path Autosave(int i) {
    return UserData() / (i == 0 ? std::string("autosave.hrb") : "autosave" + std::to_string(i) + ".hrb");
}

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::string text;
    std::getline(in, text);
    return text;
}

// SetUp removes the autosave folder, so it is made again here. The temporary stream closes at the
// end of its statement, so the text is in the file before the caller goes on.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// Changing this between saves lets a file's text tell which save it came from.
std::string NextContent = "scene";
int SaveCalls = 0;

bool SaveScene(const char* path) {
    SaveCalls++;
    std::ofstream out(path);
    out << NextContent;
    return bool(out);
}

bool FailingSave(const char* path) {
    std::ofstream(path) << "half";  // a save that breaks off after writing part of the file
    return false;
}

// The frame hooks of a scene with an interface, a fake clock and a recorded title.
struct Frame {
    static inline int FirstFrameRuns = 0;
    // How many backup questions are open at once; above 0 the question must not start another
    // nested frame.
    static inline int Depth = 0;
    static inline std::string Title;
    static inline int LastAutosave = 0;
    static inline BaseWidget RootWidget;
};

} // namespace

class FrameTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // The frame writes the text table (text.xml) beside the program: the program folder is
        // the process's own here, never the build tree.
        program = comms::cIO::GetDefaultSourceFolder().m_Str;
        comms::cIO::SetDefaultSourceFolder(testsupport::ProcessFolder());
        // The frame draws: a recording device stands in for the screen.
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        // An 800 x 600 window watched by the orbit camera.
        viewer = std::make_unique<comms::cFreeViewer>();
        viewer->Viewport = comms::cRect(0, 0, 800, 600);
        // A raw pointer to the viewer that the fixture owns; TearDown clears it before the viewer
        // is destroyed.
        comms::cRender::s_Viewer = viewer.get();
        // The viewer, InitVP and the render system hold the window size separately, so all three
        // are set together, here and in FrameAt.
        InitVP = Rct{0, 0, 800, 600};
        IRS->SetViewPort(InitVP);
        comms::s_RsLines3D.m_Count = 0;
        ResetFrameState();
        Frame::FirstFrameRuns = 0;
        UserFolder();
        // The folder is shared by the whole program, so saves of earlier tests would take part in
        // the rotation.
        fs::remove_all(UserData());
        LastMeshName[0] = 0;
        SaveCalls = 0;
        NextContent = "scene";
        UndoMaster::Changed = false;
        AppOptionsFrameState::NumAutosaves = 3;
        // Counting starts at the present clock, so no autosave is due until a test moves the clock
        // by more than 60000 ms.
        Frame::LastAutosave = Input::Clock;
        using H = FrameStepHooks;
        H::InitClassList = [] { Frame::FirstFrameRuns++; };
        // The crash-backup question opens a modal box, whose nested frame runs the step again.
        H::TestAutoBackup = [] {
            // The outer call sees 0 and runs one nested frame; a question asked inside that frame
            // sees 1 and returns, which ends the recursion.
            if (Frame::Depth++ == 0) TestObj();
            Frame::Depth--;
        };
        H::Root = [] { return &Frame::RootWidget; };
        H::SetWindowTitle = [](const char* t) { Frame::Title = t; };
        H::BuildTitle = "Morvane 3.0 (test)";
        H::SceneHasVertices = [] { return true; };
        // Autosave every 60 s of the application clock.
        H::AutosaveDue = [] {
            // The limit itself is not yet due, so tests step by 60001. Saying yes restarts the
            // period, so a second call at the same clock says no.
            if (Input::Clock - Frame::LastAutosave <= 60000) return false;
            Frame::LastAutosave = Input::Clock;
            return true;
        };
        H::SaveScene = SaveScene;
    }
    // The viewer pointer is cleared before the renderer is freed, and the base class, set up
    // first, is torn down last.
    void TearDown() override {
        comms::cIO::SetDefaultSourceFolder(program.c_str());
        FrameStepHooks::SaveScene = nullptr;
        FrameStepHooks::AutosaveDue = nullptr;
        FrameStepHooks::TestAutoBackup = nullptr;
        comms::cRender::s_Viewer = nullptr;
        comms::cRender::Free(true);
        ResetFrameState();
        ToolTest::TearDown();
    }

    /// A frame in a window of that size.
    void FrameAt(float width, float height) {
        viewer->Viewport = comms::cRect(0, 0, width, height);
        InitVP = Rct{0, 0, width, height};
        IRS->SetViewPort(InitVP);
        TestObj();
    }

    std::unique_ptr<comms::cFreeViewer> viewer;
    std::string program;
};

// The scene path wins over the model path, and only the name after the last slash is shown. The
// star belongs to the name, so with neither path the title is the build title alone, even with
// unsaved changes.
TEST_F(FrameTest, WindowTitleNamesTheFileAndMarksUnsavedChanges) {
    struct Case {
        const char* last;
        const char* model;
        bool changed;
        const char* title;
    } cases[] = {
        {"", nullptr, false, "B"},
        {"", "", true, "B"},
        {"/home/u/scenes/ship.hrb", "/models/other.obj", false, "ship.hrb - B"},
        {"/home/u/scenes/ship.hrb", nullptr, true, "ship.hrb* - B"},
        {"", "/models/other.obj", true, "other.obj* - B"},
    };
    for (const Case& c : cases) {
        char title[256];
        BuildWindowTitle(c.last, c.model, c.changed, "B", title, sizeof(title));
        EXPECT_STREQ(title, c.title) << c.last << " | " << (c.model ? c.model : "null");
    }
}

TEST_F(FrameTest, EveryFrameRebuildsTheTitle) {
    TestObj();
    EXPECT_EQ(Frame::Title, "Morvane 3.0 (test)");
    std::snprintf(LastMeshName, sizeof(LastMeshName), "%s", "/data/robot.hrb");
    UndoMaster::Changed = true;
    TestObj();
    EXPECT_EQ(Frame::Title, "robot.hrb* - Morvane 3.0 (test)");
    UndoMaster::Changed = false;
    TestObj();
    EXPECT_EQ(Frame::Title, "robot.hrb - Morvane 3.0 (test)");
}

// The first call contains a nested frame, so the step runs three times in all and the set-up must
// still count 1. This needs the first frame to be marked as done before the backup question is
// asked; otherwise the nested frame would start the set-up again.
TEST_F(FrameTest, FirstFrameSetUpRunsOnceEvenWhenItsModalBoxReentersTheFrame) {
    TestObj();
    TestObj();
    EXPECT_EQ(Frame::FirstFrameRuns, 1);
    ASSERT_NE(Bkgr, nullptr);
    ASSERT_NE(Bkgr1, nullptr);
    EXPECT_FLOAT_EQ(Bkgr1->Width, 1e8f);
}

// Each round moves the clock 30000 + 30001 = 60001 ms, so only its second frame saves. With three
// autosaves kept, the fourth save pushes "first" out.
TEST_F(FrameTest, AutosavesRotateAsTheClockPassesTheAutosaveTime) {
    const char* contents[] = {"first", "second", "third", "fourth"};
    for (const char* content : contents) {
        NextContent = content;
        Input::Clock += 30000;
        TestObj();  // not yet due
        Input::Clock += 30001;
        TestObj();
    }
    EXPECT_EQ(SaveCalls, 4);
    EXPECT_EQ(Read(Autosave(0)), "fourth");
    EXPECT_EQ(Read(Autosave(1)), "third");
    EXPECT_EQ(Read(Autosave(2)), "second");
    EXPECT_FALSE(fs::exists(Autosave(3)));
}

// A count of 0 or below is raised to 1 and written back to the option. With one file kept, the old
// save is replaced and not moved on to autosave1.hrb.
TEST_F(FrameTest, AutosaveCountBelowOneKeepsOnlyTheNewest) {
    struct Case {
        int count;
    } cases[] = {{0}, {-4}, {1}};
    for (const Case& c : cases) {
        fs::remove_all(UserData());
        Write(Autosave(0), "old");
        AppOptionsFrameState::NumAutosaves = c.count;
        NextContent = "new";
        Input::Clock += 60001;
        TestObj();
        EXPECT_EQ(AppOptionsFrameState::NumAutosaves, 1) << c.count;
        EXPECT_EQ(Read(Autosave(0)), "new");
        EXPECT_FALSE(fs::exists(Autosave(1)));
    }
}

TEST_F(FrameTest, NothingIsAutosavedForAnEmptyUnchangedScene) {
    FrameStepHooks::SceneHasVertices = [] { return false; };
    Input::Clock += 60001;
    TestObj();
    EXPECT_EQ(SaveCalls, 0);
    UndoMaster::Changed = true;
    // A full period again, since AutosaveDue restarts its period whenever it says yes. This time
    // the unsaved change is enough, although the scene still has no vertices.
    Input::Clock += 60001;
    TestObj();
    EXPECT_EQ(SaveCalls, 1);
}

// FailingSave leaves "half" in the path it is given, so the new save must be written beside the
// old ones, and the rotation may begin only after it has succeeded. The last check makes sure that
// no partial .new file stays behind.
TEST_F(FrameTest, FailedAutosaveKeepsEveryEarlierAutosave) {
    Write(Autosave(0), "newest");
    Write(Autosave(1), "older");
    Write(Autosave(2), "oldest");
    EXPECT_FALSE(RotateAutosaves(3, FailingSave));
    EXPECT_EQ(Read(Autosave(0)), "newest");
    EXPECT_EQ(Read(Autosave(1)), "older");
    EXPECT_EQ(Read(Autosave(2)), "oldest");
    EXPECT_FALSE(fs::exists(Autosave(0).string() + ".new"));
}

// The newest moves into the gap at autosave1 and the shifting ends there. Moving autosave2 on
// regardless would drop it off the end of the three kept files, though nothing needs its place.
TEST_F(FrameTest, MissingMiddleAutosaveDoesNotRemoveAnOlderOne) {
    Write(Autosave(0), "newest");
    Write(Autosave(2), "oldest");
    NextContent = "fresh";
    EXPECT_TRUE(RotateAutosaves(3, SaveScene));
    EXPECT_EQ(Read(Autosave(0)), "fresh");
    EXPECT_EQ(Read(Autosave(1)), "newest");
    EXPECT_EQ(Read(Autosave(2)), "oldest");
}

// Locked is worked out anew in each frame: it is set while Alt is held and drops in the first
// frame without it.
TEST_F(FrameTest, PickRecordTakesTheMouseAndTheHitFlagAndNavigationLocksTheTools) {
    ToolSelectionHooks::PickPoint = [](comms::cVec3& p) {
        p = comms::cVec3(1, 2, 3);
        return true;
    };
    Widgets::MouseX = 12;
    Widgets::MouseY = 34;
    Input::HeldVK.insert(18);  // Alt navigates
    TestObj();
    EXPECT_EQ(BasicTool::Pick.X, 12);
    EXPECT_EQ(BasicTool::Pick.Y, 34);
    EXPECT_TRUE(BasicTool::Pick.Hit);
    EXPECT_TRUE(BasicTool::Locked);
    Input::HeldVK.clear();
    TestObj();
    EXPECT_FALSE(BasicTool::Locked);
}

TEST_F(FrameTest, NegativePenPressureLevelsAreUsedAsTheirAbsoluteValue) {
    AppOptionsFrameState::PenPressureLevels = -1024;
    TestObj();
    EXPECT_EQ(AppOptionsFrameState::PenPressureLevels, 1024);
}

// A changed PenOpType takes effect within the same frame: the new tool becomes active, is
// processed once and drawn once, and the old one is no longer active.
TEST_F(FrameTest, ToolPanelChoiceSwitchesTheActiveToolAndRunsIt) {
    struct Counting : LogTool {
        using LogTool::LogTool;
        void Process() override { Processed++; }
        void Draw() override { Drawn++; }
        int Processed = 0, Drawn = 0;
    } pen(0), fill(1);
    TestObj();  // the first frame (with its nested frame) is behind us
    BasicTool::InstallTool(&pen, "StdPen");
    BasicTool::InstallTool(&fill, "FillTool");
    PenSelectionState::PenOpType = 1;
    TestObj();
    EXPECT_EQ(BasicTool::ActiveTool(), &fill);
    EXPECT_EQ(fill.Processed, 1);
    EXPECT_EQ(fill.Drawn, 1);
    DrawToolDone = true;  // another part already drew the tool in this frame
    TestObj();
    EXPECT_EQ(fill.Drawn, 1);
    EXPECT_FALSE(DrawToolDone);
    PenSelectionState::PenOpType = 0;
    TestObj();
    EXPECT_EQ(BasicTool::ActiveTool(), &pen);
    EXPECT_FALSE(fill.Active);
}

// The overlay hook reads the length of the line batch: 0 means that the tool's line was flushed
// before the overlays began.
TEST_F(FrameTest, WhatTheToolQueuedIsDrawnWithTheBatchShadersBeforeTheOverlays) {
    struct Queuing : LogTool {
        void Draw() override {
            comms::s_RsCustomShader = true;  // the tool drew with a shader of its own
            comms::rsLine(comms::cVec3(0, 0, 0), comms::cVec3(1, 1, 1), 0xFFFFFFFF);
        }
    } tool;
    BasicTool::InstallTool(&tool, "tool");
    PenSelectionState::PenOpType = 0;
    static int queuedAtOverlay;
    // -1 tells a hook that never ran from one that found an empty batch.
    queuedAtOverlay = -1;
    FrameStepHooks::DrawLayersInterface = [] { queuedAtOverlay = comms::s_RsLines3D.Count(); };
    TestObj();
    FrameStepHooks::DrawLayersInterface = nullptr;
    // If another tool were active, no line would have been queued and the 0 below would prove
    // nothing.
    ASSERT_EQ(BasicTool::ActiveTool(), &tool);
    EXPECT_EQ(queuedAtOverlay, 0);
    EXPECT_FALSE(comms::s_RsCustomShader);
}

TEST_F(FrameTest, ChangedToolHashesRebuildTheirPanels) {
    static int toolsets;
    toolsets = 0;
    static BaseWidget toolset;
    ToolRegistryHooks::Toolset = [] { return &toolset; };
    struct Hashing : LogTool {
        int GetToolsetHash() override { return Hash; }
        void CreateToolset() override { toolsets++; }
        int Hash = 0;
    } tool;
    BasicTool::InstallTool(&tool, "tool");
    PenSelectionState::PenOpType = 0;
    TestObj();
    // The first frame may already have built the toolset, so only the growth from here on is
    // compared: none for an unchanged hash, one for the change from 0 to 5, none after that.
    const int before = toolsets;
    TestObj();
    EXPECT_EQ(toolsets, before);
    tool.Hash = 5;
    TestObj();
    EXPECT_EQ(toolsets, before + 1);
    TestObj();
    EXPECT_EQ(toolsets, before + 1);
}

// The child lies over its parent, so it is asked first. Returning false from OnDrop refuses the
// file and passes it on, hence the order 2, 1.
TEST_F(FrameTest, DroppedFileGoesToTheTopmostWidgetUnderThePointerThatTakesIt) {
    struct Target {
        std::vector<int>* Order;
        int Id;
        bool Takes;
        bool OnDrop() {
            Order->push_back(Id);
            return Takes;
        }
    };
    std::vector<int> order;
    Target lowTarget{&order, 1, true}, highTarget{&order, 2, false};
    BaseWidget* low = new BaseWidget;
    BaseWidget* high = new BaseWidget;
    for (BaseWidget* w : {low, high}) {
        w->X = w->Y = w->ScreenX = w->ScreenY = 0;  // laid out at the origin
        w->Width = w->Height = 100;
    }
    low->AddCallback(EV_DROP_FILE, new wpcallback<Target>(&lowTarget, &Target::OnDrop), true);
    high->AddCallback(EV_DROP_FILE, new wpcallback<Target>(&highTarget, &Target::OnDrop), true);
    low->AddSubWidget(high);
    Widgets::AddActiveWidget(low);
    Widgets::MouseX = Widgets::MouseY = 50;
    Widgets::SomethingDropped = true;
    TestObj();
    EXPECT_FALSE(Widgets::SomethingDropped);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    low->Visible = false;  // out of the way of later tests; the widget system frees its roots at exit
}

// A new window size rebuilds both the interface and the render targets, while NeedRecreate
// rebuilds the interface alone. Each request is served once: a further frame at the same size
// builds nothing.
TEST_F(FrameTest, ResizeRebuildsTheInterfaceRecreatesRenderTargetsAndKeepsTheActiveTool) {
    static int interfaces, resources;
    bool& recreate = PenInterfaceFrameState::NeedRecreate;
    interfaces = resources = 0;
    recreate = false;
    FrameStepHooks::CreatePenInterface = [] { interfaces++; };
    FrameStepHooks::CreateMultiRenderTargets = [](int) { resources++; };
    LogTool pen(0);
    BasicTool::InstallTool(&pen, "StdPen");
    auto frame = [this](float width, float height) { FrameAt(width, height); };
    frame(800, 600);
    frame(800, 600);
    const int built = interfaces, recreated = resources;  // an earlier size may have counted
    EXPECT_EQ(BasicTool::ActiveTool(), &pen);
    frame(1024, 600);
    EXPECT_EQ(interfaces, built + 1);
    EXPECT_EQ(resources, recreated + 1);
    EXPECT_EQ(BasicTool::ActiveTool(), &pen);
    EXPECT_EQ(pen.Log.back(), "Activate");
    recreate = true;  // the interface asks for a rebuild: no new render targets
    frame(1024, 600);
    EXPECT_EQ(interfaces, built + 2);
    EXPECT_EQ(resources, recreated + 1);
    EXPECT_FALSE(recreate);
    frame(1024, 600);
    EXPECT_EQ(interfaces, built + 2);
    FrameStepHooks::CreatePenInterface = nullptr;
    FrameStepHooks::CreateMultiRenderTargets = nullptr;
}

namespace {

// The pointer is over the model at this point.
void PickAt(float x, float y, float z) {
    // Static, because the lambda below captures nothing and reads the point in later frames, after
    // PickAt has returned.
    static comms::cVec3 point;
    point = comms::cVec3(x, y, z);
    ToolSelectionHooks::PickPoint = [](comms::cVec3& p) {
        p = point;
        return true;
    };
}

} // namespace

// Three lines give six vertices, and each arm reaches 2 from the centre (1, 2, 3), so the x line
// runs from -1 to 3. The two ends of a line have complementary colours, which is what shades it.
TEST_F(FrameTest, NavigationCrossIsShadedAlongEachAxisAroundTheRotationCentre) {
    AppOptionsFrameState::PivotType = 3;  // no box: the centre stays where it is
    TestObj();
    WorldCenter[0] = 1;
    WorldCenter[1] = 2;
    WorldCenter[2] = 3;
    // Lines stay counted in the batch after a frame, so the count is set to zero to see only what
    // the next frame adds.
    comms::s_RsLines3D.m_Count = 0;
    TestObj();
    EXPECT_EQ(comms::s_RsLines3D.Count(), 0);  // no navigation, no cross
    Input::HeldVK.insert(18);                  // Alt navigates
    TestObj();
    struct End {
        float x, y, z;
        unsigned colour;
    } ends[] = {{-1, 2, 3, 0xff00ffff}, {3, 2, 3, 0xffff0000}, {1, 0, 3, 0xffffff00},
                {1, 4, 3, 0xff0000ff}, {1, 2, 1, 0xffff00ff}, {1, 2, 5, 0xff00ff00}};
    ASSERT_EQ(comms::s_RsLines3D.Count(), 6);
    for (int i = 0; i < 6; i++) {
        const auto& v = comms::s_RsLines3D[i];
        EXPECT_FLOAT_EQ(v.Pos.x, ends[i].x) << i;
        EXPECT_FLOAT_EQ(v.Pos.y, ends[i].y) << i;
        EXPECT_FLOAT_EQ(v.Pos.z, ends[i].z) << i;
        EXPECT_EQ(v.Color, comms::rsVertexColor(ends[i].colour)) << i;
    }
}

// The full viewport has to be put back after the drawing hooks, or the clip that one of them left
// would carry over into the next frame.
TEST_F(FrameTest, FrameEndsWithTheWholeWindowAsViewport) {
    FrameStepHooks::DrawDbgPoints = [] { IRS->SetViewPort(Rct{10, 20, 100, 50}); };  // a panel clipped
    FrameAt(800, 600);
    FrameStepHooks::DrawDbgPoints = nullptr;
    const Rct r = IRS->GetViewPort();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.width, 800);
    EXPECT_FLOAT_EQ(r.height, 600);
}

// PrevPR and PrevPD carry the rule from frame to frame. Going from radius 10 to 20 halves the
// depth once, 0.5 x 10 / 20 = 0.25; the third frame finds the radius unchanged and must not halve
// it again.
TEST_F(FrameTest, LockedDepthKeepsTheAbsoluteDepthAcrossFrames) {
    PenFrameState::LockAbsDepth = true;
    PenFrameState::PenRadius = 10;
    PenFrameState::DeepDegree = 0.5f;
    TestObj();
    EXPECT_FLOAT_EQ(PenFrameState::DeepDegree, 0.5f);  // the first frame has no earlier radius
    PenFrameState::PenRadius = 20;
    TestObj();
    EXPECT_FLOAT_EQ(PenFrameState::DeepDegree, 0.25f);
    EXPECT_FLOAT_EQ(PrevPR, 20);
    EXPECT_FLOAT_EQ(PrevPD, 0.25f);
    TestObj();
    EXPECT_FLOAT_EQ(PenFrameState::DeepDegree, 0.25f);
}

// Tab counts only when more than 1500 ms have passed since the last frame with Alt, so switching
// windows with Alt+Tab does not move the centre. Symmetry type 1 opens only x, so y and z keep
// their 9.
TEST_F(FrameTest, TabPlacesTheSymmetryCentreButNotRightAfterAlt) {
    struct Case {
        bool ctrl, lock;
        int sinceAlt;  // ms between releasing Alt and the Tab frame
        float x, y, z;
    } cases[] = {
        {false, false, 2000, 3, 9, 9},
        {false, false, 1500, 9, 9, 9},
        {false, false, 1501, 3, 9, 9},
        {true, false, 2000, 0, 9, 9},
        {false, true, 2000, 9, 9, 9},
    };
    PickAt(3, 4, 5);
    PenFrameState::SymmetryType = 1;
    TestObj();
    for (const Case& c : cases) {
        AppOptionsFrameState::LockSymmetry = c.lock;
        PenFrameState::SymmCenter = comms::cVec3(9, 9, 9);
        // This frame records when Alt was last held. The set is replaced below, not added to, so
        // Alt is up in the Tab frame.
        Input::HeldVK = {18};
        TestObj();
        Input::HeldVK = {9};
        if (c.ctrl) Input::HeldVK.insert(17);
        Input::Clock += c.sinceAlt;
        TestObj();
        EXPECT_EQ(PenFrameState::SymmetryMask, 1);
        EXPECT_FLOAT_EQ(PenFrameState::SymmCenter.x, c.x) << c.sinceAlt << " ctrl " << c.ctrl << " lock " << c.lock;
        EXPECT_FLOAT_EQ(PenFrameState::SymmCenter.y, c.y);
        EXPECT_FLOAT_EQ(PenFrameState::SymmCenter.z, c.z);
    }
}

// Keys 86, 71 and 72 are V, G and H, and 17 is Ctrl, which cancels all three picks. A pick also
// uses up the mouse press, so lPressed is set again for each row.
TEST_F(FrameTest, PickKeysPickColourDepthOrLayerButNotWithCtrl) {
    static std::string picked;
    static bool allLayers;
    FrameStepHooks::DoPick = [] {
        picked += "V";
        // Read inside the hook, because the option is on while DoPick runs and off again when the
        // frame ends.
        allLayers = AppOptionsFrameState::PickFromAllLayers;
    };
    FrameStepHooks::DoPickDepth = [] { picked += "G"; };
    FrameStepHooks::DoPickLayer = [] { picked += "H"; };
    PickAt(1, 1, 1);
    TestObj();
    struct Case {
        std::set<int> keys;
        const char* picks;
    } cases[] = {{{86}, "V"}, {{71}, "G"}, {{72}, "H"}, {{86, 72}, "VH"}, {{17, 86}, ""}, {{17, 71, 72}, ""}, {{}, ""}};
    for (const Case& c : cases) {
        picked.clear();
        allLayers = false;
        Input::HeldVK = c.keys;
        Widgets::lPressed = true;
        TestObj();
        EXPECT_EQ(picked, c.picks);
        if (picked.find('V') != std::string::npos) {
            EXPECT_TRUE(allLayers);
        }
        EXPECT_FALSE(AppOptionsFrameState::PickFromAllLayers);
        if (c.picks[0]) {
            EXPECT_FALSE(Widgets::lPressed) << c.picks;
        }
    }
}

// The seed is 2 x 377 + 3 = 757. The pivot goes to WorldCenter and to the viewer's centre alike,
// and with type 1 it returns to the origin although the mouse still hits the model.
TEST_F(FrameTest, StrokeSeedAndPivotFollowTheMouse) {
    PickAt(1, 2, 3);
    Widgets::MouseX = 3;
    Widgets::MouseY = 2;
    TestObj();
    EXPECT_EQ(StartRandom, 757);
    EXPECT_FLOAT_EQ(WorldCenter[0], 1);
    EXPECT_FLOAT_EQ(WorldCenter[1], 2);
    EXPECT_FLOAT_EQ(WorldCenter[2], 3);
    EXPECT_FLOAT_EQ(viewer->Center.x, 1);
    EXPECT_FLOAT_EQ(viewer->Center.z, 3);
    AppOptionsFrameState::PivotType = 1;
    TestObj();
    EXPECT_FLOAT_EQ(WorldCenter[0], 0);
    EXPECT_FLOAT_EQ(viewer->Center.y, 0);
}

TEST_F(FrameTest, APivotFollowingTheMouseFrameAfterFrameLeavesTheEyeWhereItWas) {
    // Far out, as the program's view starts: the eye's coordinates are large, and placing it
    // again from each new centre would move it by rounding steps that add up.
    viewer->Distance = 1000;
    viewer->Update();
    const comms::cVec3 eye = viewer->Pos;
    for (int i = 0; i < 50; ++i) {
        PickAt(0, 100 * std::sin(float(i) * 0.37f), 100 * std::cos(float(i) * 0.61f));
        TestObj();
        // The comparison is exact, since a tolerance would hide the small rounding steps until
        // they had added up.
        ASSERT_EQ(viewer->Pos, eye) << "frame " << i;
    }
    EXPECT_TRUE(viewer->Shifted);
    EXPECT_FALSE(viewer->IsOrtho);
}

// The radius becomes the distance from the start of the drag to the pick, |4 - 1| = 3, plus 0.001.
// The radius of 7 and the rotation of 0.3 from before the drag come back on release, even though
// that frame has no hit.
TEST_F(FrameTest, DragModePinsThePenAndGivesTheRadiusBackAfterwards) {
    static int sets;
    static float lastSet;
    sets = 0;
    FrameStepHooks::SurfaceModificatorSet = [](float r) {
        sets++;
        lastSet = r;
    };
    PenFrameState::PenPressureType = 6;
    PenFrameState::PenRadius = 7;
    PenFrameState::PenRotation = 0.3f;
    SurfaceModificatorState::CurrPos = comms::cVec3(1, 0, 0);
    SurfaceModificatorState::PrevPos = comms::cVec3(1, 0, 0);
    PickAt(4, 0, 0);
    TestObj();
    Input::HeldVK = {1};
    Widgets::lPressed = true;
    sets = 0;
    TestObj();
    EXPECT_NEAR(PenFrameState::PenRadius, 3.001f, 1e-5f);
    EXPECT_EQ(sets, 1);
    EXPECT_NEAR(lastSet, 3.001f, 1e-5f);
    EXPECT_FLOAT_EQ(BasicTool::Pick.Point[0], 1);  // pinned where the drag began
    Input::HeldVK.clear();
    Widgets::lPressed = false;
    ToolSelectionHooks::PickPoint = nullptr;  // released off the model
    TestObj();
    EXPECT_FLOAT_EQ(PenFrameState::PenRadius, 7);
    EXPECT_FLOAT_EQ(PenFrameState::PenRotation, 0.3f);
}

// The first press frame sets the modificator three times and the tool does not yet see the press;
// each later frame sets it once and shows the press to the tool. With the pick standing still the
// count stays at 1.
TEST_F(FrameTest, AccumulatedStrokeRunsTheToolWithTheButtonPressed) {
    static int sets;
    sets = 0;
    FrameStepHooks::SurfaceModificatorSet = [](float) { sets++; };
    struct Pressing : LogTool {
        void Process() override { Seen.push_back(Widgets::lPressed); }
        std::vector<bool> Seen;
    } tool;
    BasicTool::InstallTool(&tool, "tool");
    PenFrameState::PenPressureType = 4;
    PickAt(1, 1, 1);
    TestObj();
    tool.Seen.clear();
    struct Frame {
        int sets;
        bool pressedInTool;
        int count;
    } frames[] = {{3, false, 1}, {1, true, 1}, {1, true, 1}};
    for (const Frame& f : frames) {
        sets = 0;
        Input::HeldVK = {1};
        Widgets::lPressed = true;
        TestObj();
        EXPECT_EQ(sets, f.sets);
        ASSERT_FALSE(tool.Seen.empty());
        EXPECT_EQ(tool.Seen.back(), f.pressedInTool);
        EXPECT_EQ(PenFrameState::NumAccumulatedPoints, f.count);
    }
    Input::HeldVK = {27};  // Escape drops the accumulated points
    TestObj();
    EXPECT_EQ(PenFrameState::NumAccumulatedPoints, 0);
}

// A 9 left in CurrColor1 means that the colour rule did not run. During a press it runs only for a
// shape that draws by spots, so another shape keeps its colours through the stroke.
TEST_F(FrameTest, StrokeColoursAreChosenWhenTheShapeDrawsBySpotsOrTheButtonIsUp) {
    static PenShapeFrameState shape;
    PenFrameState::CurrentShapePtr = &shape;
    PenFrameState::Color = comms::cVec4(0.5f, 0.5f, 0.5f, 1);
    struct Case {
        bool spots, pressed, chosen;
    } cases[] = {{false, false, true}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        shape.DrawBySpots = c.spots;
        PenFrameState::CurrColor1 = comms::cVec4(9, 9, 9, 9);
        Widgets::lPressed = c.pressed;
        Input::HeldVK.clear();
        if (c.pressed) Input::HeldVK.insert(1);
        TestObj();
        EXPECT_EQ(PenFrameState::CurrColor1.x == 0.5f, c.chosen) << c.spots << c.pressed;
    }
}

// The option is copied to the viewer in both directions, so switching it off has to bring the
// perspective view back.
TEST_F(FrameTest, OrthographicOptionSwitchesTheFreeViewersProjection) {
    PenInterfaceFrameState::isOrthoCamera = true;
    TestObj();
    EXPECT_TRUE(viewer->IsOrtho);
    PenInterfaceFrameState::isOrthoCamera = false;
    TestObj();
    EXPECT_FALSE(viewer->IsOrtho);
}

// The tool's own hint wins even in an empty scene. Without one, a scene with no faces gives the
// welcome text whatever else is set, and Shift changes the default hint to one of two texts,
// depending on whether the pen has an enabled pattern.
TEST_F(FrameTest, StatusHintTellsWhatThePenWouldDo) {
    static bool faces, pattern;
    FrameStepHooks::HasFaces = [] { return faces; };
    FrameStepHooks::PenHasEnabledPattern = [] { return pattern; };
    struct Hinting : LogTool {
        const char* GetWorkHint() override { return Work; }
        const char* Work = "";
    } tool;
    BasicTool::InstallTool(&tool, "tool");
    PenSelectionState::PenOpType = 0;
    TestObj();
    struct Case {
        bool faces, pattern, shift;
        const char* work;
        const char* hint;
    } cases[] = {
        {false, true, true, "", "WELCOME"},
        {true, false, false, "", "DEFAULT_HINT"},
        {true, false, true, "", "DEFAULT_SHIFT_HINT"},
        {true, true, true, "", "DEFAULT_MTL_HINT"},
        {true, false, false, "TOOL_HINT", "TOOL_HINT"},
        {false, false, false, "TOOL_HINT", "TOOL_HINT"},
    };
    for (const Case& c : cases) {
        faces = c.faces;
        pattern = c.pattern;
        tool.Work = c.work;
        Input::HeldVK.clear();
        if (c.shift) Input::HeldVK.insert(16);
        TestObj();
        EXPECT_STREQ(Bkgr1->Hint.GetText(), TextManager::GetText(c.hint)) << c.hint;
    }
    FrameStepHooks::HasFaces = nullptr;
    FrameStepHooks::PenHasEnabledPattern = nullptr;
}

// Two things block the pen: a hidden layer, or a state of 0 for the picked face. Either gives
// cursor 6, and the blocked face does so even with Caps Lock (key 20) on.
TEST_F(FrameTest, CursorShowsWhetherThePenCanPaintUnderTheMouse) {
    static bool hidden;
    static int faceState;
    BaseWidget screen;
    PenInterfaceFrameState::WholeScreen = &screen;
    FrameStepHooks::CurrentLayerHidden = [] { return hidden; };
    FrameStepHooks::PickedFaceIndex = [] { return 4; };
    // Faces other than the picked one report 1, so asking about the wrong face would miss the
    // blocked case.
    FrameStepHooks::FaceState2 = [](int face) { return face == 4 ? faceState : 1; };
    struct Case {
        bool over, caps, hidden;
        int faceState, cursor;
    } cases[] = {{true, false, false, 1, 9}, {true, true, false, 1, -2}, {true, false, true, 1, 6},
                 {true, true, false, 0, 6},  {false, false, false, 1, -1}};
    for (const Case& c : cases) {
        if (c.over)
            PickAt(1, 1, 1);
        else
            ToolSelectionHooks::PickPoint = nullptr;
        hidden = c.hidden;
        faceState = c.faceState;
        Input::HeldVK.clear();
        if (c.caps) Input::HeldVK.insert(20);
        TestObj();
        EXPECT_EQ(screen.Cursor, c.cursor) << c.over << c.caps << c.hidden << c.faceState;
    }
    // The widget is a local of this test, so the pointer must be dropped before it goes.
    PenInterfaceFrameState::WholeScreen = nullptr;
    FrameStepHooks::CurrentLayerHidden = nullptr;
    FrameStepHooks::PickedFaceIndex = nullptr;
    FrameStepHooks::FaceState2 = nullptr;
}

TEST_F(FrameTest, ChannelPanelsFollowWhatTheActiveToolRequires) {
    static std::map<int, bool> panels;
    FrameStepHooks::EnableChannelInterface = [](int channel, bool on) { panels[channel] = on; };
    TestObj();  // the idle tool: every panel
    EXPECT_EQ(panels, (std::map<int, bool>{{0, true}, {1, true}, {3, true}, {4, true}, {5, true}}));
    struct Picky : LogTool {
        bool RequiresChannel(int channel) override { return channel != 1; }
        // Panel 4 follows this answer: RequiresChannel says yes to channel 4, yet the panel is
        // expected to be off.
        bool RequiresStrips() override { return false; }
    } tool;
    BasicTool::InstallTool(&tool, "tool");
    PenSelectionState::PenOpType = 0;
    TestObj();
    TestObj();
    EXPECT_EQ(panels, (std::map<int, bool>{{0, true}, {1, false}, {3, true}, {4, false}, {5, true}}));
    FrameStepHooks::EnableChannelInterface = nullptr;
}

// A frame takes at most 30 pending points: of 40 it takes 30, so the pick stands at x = 30 and 10
// are left. It stops early at a point close to the pen: 99.8 is 0.2 from the mouse at 100, so 1 of
// 20 is taken and 19 stay.
TEST_F(FrameTest, SoftStrokeCatchesUpAtMostThirtyPointsAndStopsNearThePen) {
    static std::vector<OneSoftStrokePoint> pending;
    FrameStepHooks::GetNextStrokePoint = [](OneSoftStrokePoint& p) {
        if (pending.empty()) return false;
        p = pending.front();
        pending.erase(pending.begin());
        return true;
    };
    PenFrameState::SoftStrokeMode = true;
    PenFrameState::SoftStrokeDegree = 0.5f;
    PickAt(100, 0, 0);
    TestObj();  // the first frame (with its nested frame) is behind us
    struct Case {
        int points;
        float nearAt;  // x of a point close to the pen, or 0 for none
        float pickX;
        int left;
    } cases[] = {{40, 0, 30, 10}, {5, 0, 5, 0}, {20, 99.8f, 99.8f, 19}};
    for (const Case& c : cases) {
        pending.clear();
        for (int i = 1; i <= c.points; i++) {
            OneSoftStrokePoint p;
            p.Pos = comms::cVec3(c.nearAt != 0 && i == 1 ? c.nearAt : float(i), 0, 0);
            p.LMB = true;
            pending.push_back(p);
        }
        PenFrameState::LMB = false;
        TestObj();
        EXPECT_FLOAT_EQ(BasicTool::Pick.Point[0], c.pickX) << c.points;
        EXPECT_EQ(int(pending.size()), c.left) << c.points;
    }
    pending.clear();
    TestObj();
    EXPECT_FLOAT_EQ(BasicTool::Pick.Point[0], 100);  // nothing pending: the mouse's own point
    EXPECT_EQ(PenFrameState::SoftStrokes.NValues, 0);  // the button is up
}

// Radius x scale is kept constant: 8 x 1 = 4 x 2 = 2 x 4. A point with scale 0 gives no usable
// ratio, so the radius stays 4 and the scale of 2 is still the one remembered; x = 4 then gives 4
// x 2 / 4 = 2. The rows depend on this order.
TEST_F(FrameTest, ScreenLockedRadiusKeepsItsSizeOnTheScreen) {
    PenFrameState::PenRadius = 8;
    // The screen scale grows with x, so a point further along x shows the pen larger.
    FrameStepHooks::GetPointScale = [](const comms::cVec3& p, const comms::cMat4&) { return p.x; };
    PickAt(1, 0, 0);
    TestObj();  // remembers the point
    PenFrameState::LockScrRadius = true;
    struct Case {
        float x, radius;
    } cases[] = {{1, 8}, {2, 4}, {0, 4}, {4, 2}, {1, 8}};
    for (const Case& c : cases) {
        PickAt(c.x, 0, 0);
        TestObj();
        EXPECT_FLOAT_EQ(PenFrameState::PenRadius, c.radius) << c.x;
        EXPECT_FLOAT_EQ(BasicTool::Pick.Radius, c.radius) << c.x;
    }
}
