#include "ToolTestSupport.h"

#include "framework/platform/Main.h"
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
#include "ui/widgets/WidgetPaint.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FrameStateSupport.h"

using ttest::Input;
using ttest::LogTool;
using ttest::ToolTest;
namespace fs = std::filesystem;

namespace {

// One user folder for the whole test program (the user folder is fixed at its first use).
const fs::path& UserFolder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("morv_frame_" + std::to_string(getpid()));
        fs::create_directories(f);
        cMain_WorkPath = f.string().c_str();
        return f;
    }();
    return folder;
}

fs::path Autosave(int i) {
    return UserFolder() / "UserData" / (i == 0 ? std::string("autosave.hrb") : "autosave" + std::to_string(i) + ".hrb");
}

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::string text;
    std::getline(in, text);
    return text;
}

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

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
        // The frame draws: a recording device stands in for the screen.
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        // An 800 x 600 window watched by the orbit camera.
        viewer = std::make_unique<comms::cFreeViewer>();
        viewer->Viewport = comms::cRect(0, 0, 800, 600);
        comms::cRender::s_Viewer = viewer.get();
        InitVP = Rct{0, 0, 800, 600};
        IRS->SetViewPort(InitVP);
        comms::s_RsLines3D.m_Count = 0;
        ResetFrameState();
        UserFolder();
        fs::remove_all(UserFolder() / "UserData");
        LastMeshName[0] = 0;
        SaveCalls = 0;
        NextContent = "scene";
        UndoMaster::Changed = false;
        AppOptionsFrameState::NumAutosaves = 3;
        Frame::LastAutosave = Input::Clock;
        using H = FrameStepHooks;
        H::Init3DMouse = [] { Frame::FirstFrameRuns++; };
        // The crash-backup question opens a modal box, whose nested frame runs the step again.
        H::TestAutoBackup = [] {
            if (Frame::Depth++ == 0) TestObj();
            Frame::Depth--;
        };
        H::Root = [] { return &Frame::RootWidget; };
        H::SomeChanged = UndoMaster::SomeChanged;
        H::SetWindowTitle = [](const char* t) { Frame::Title = t; };
        H::BuildTitle = "Morvane 3.0 (test)";
        H::SceneHasVertices = [] { return true; };
        // Autosave every 60 s of the application clock.
        H::AutosaveDue = [] {
            if (Input::Clock - Frame::LastAutosave <= 60000) return false;
            Frame::LastAutosave = Input::Clock;
            return true;
        };
        H::SaveScene = SaveScene;
    }
    void TearDown() override {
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
};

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

TEST_F(FrameTest, FirstFrameSetUpRunsOnceEvenWhenItsModalBoxReentersTheFrame) {
    TestObj();
    TestObj();
    EXPECT_EQ(Frame::FirstFrameRuns, 1);
    ASSERT_NE(Bkgr, nullptr);
    ASSERT_NE(Bkgr1, nullptr);
    EXPECT_FLOAT_EQ(Bkgr1->Width, 1e8f);
}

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

TEST_F(FrameTest, AutosaveCountBelowOneKeepsOnlyTheNewest) {
    struct Case {
        int count;
    } cases[] = {{0}, {-4}, {1}};
    for (const Case& c : cases) {
        fs::remove_all(UserFolder() / "UserData");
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
    Input::Clock += 60001;
    TestObj();
    EXPECT_EQ(SaveCalls, 1);
}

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

TEST_F(FrameTest, MissingMiddleAutosaveDoesNotRemoveAnOlderOne) {
    Write(Autosave(0), "newest");
    Write(Autosave(2), "oldest");
    NextContent = "fresh";
    EXPECT_TRUE(RotateAutosaves(3, SaveScene));
    EXPECT_EQ(Read(Autosave(0)), "fresh");
    EXPECT_EQ(Read(Autosave(1)), "newest");
    EXPECT_EQ(Read(Autosave(2)), "oldest");
}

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
    queuedAtOverlay = -1;
    FrameStepHooks::DrawLayersInterface = [] { queuedAtOverlay = comms::s_RsLines3D.Count(); };
    TestObj();
    FrameStepHooks::DrawLayersInterface = nullptr;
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
    const int before = toolsets;
    TestObj();
    EXPECT_EQ(toolsets, before);
    tool.Hash = 5;
    TestObj();
    EXPECT_EQ(toolsets, before + 1);
    TestObj();
    EXPECT_EQ(toolsets, before + 1);
}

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
