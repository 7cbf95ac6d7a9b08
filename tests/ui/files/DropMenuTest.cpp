// The drop menu answered as a user would: which actions a dropped file is offered in each room
// and scene, how the menu is laid out, and that the chosen line runs its action.
#include "FileCommandsFixture.h"

#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/ui/files/OpenDropMenu.h"
#include "tests/ui/interface/TestToolRegistry.h"
#include "ui/files/DropMenu.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/PenLibraryCommands.h"
#include "framework/render/TextHelpers.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace filetest;
using A = ModalAnswers;
using UI = PenInterface;
using Names = std::vector<std::string>;

// An active tool whose page ID tells the code under test which room is open. The page pointer is
// kept, not copied, so the text must outlive the tool; the tests pass string literals.
class RoomTool : public BasicTool {
public:
    explicit RoomTool(const char* page) : m_Page(page) { ToolName.Assign("RoomTool"); }
    bool IsActive() override { return true; }
    const char* GetPageID() override { return m_Page; }

private:
    const char* m_Page;
};

// What the open menu showed and the line the responder pressed.
struct SeenMenu {
    bool shown = false;
    float x = 0, y = 0, w = 0, h = 0;
    std::vector<std::string> lines;
    std::vector<float> lineY;
};
// Globals rather than fixture members, because Respond is a plain GLib callback that gets no data
// pointer and keeps running from one test to the next.
SeenMenu g_Seen;
int g_Press = -1;  // the line to press, counted from 0; -1 the last ("Cancel")

// Plays the user while ShowDropMenu waits: the timer calls it, and it acts once CurDropItem is -2
// and a menu is open. It records the menu before pressing, since the press may end it. TRUE on
// every path keeps the timer alive for later menus.
gboolean Respond(gpointer) {
    if (CurDropItem != -2) return TRUE;
    FrameWidget* menu = OpenDropMenu();
    if (menu == nullptr) return TRUE;
    g_Seen = SeenMenu{true, menu->X, menu->Y, menu->Width, menu->Height, {}, {}};
    for (int i = 0; i < menu->SubWidgets.NValues; ++i) {
        // A line that is not a text widget is recorded as "?", so lines and lineY stay equal in
        // length and index.
        auto* line = dynamic_cast<TextWidget*>(menu->SubWidgets[i]);
        g_Seen.lines.push_back(line != nullptr ? line->Text.GetText() : "?");
        g_Seen.lineY.push_back(menu->SubWidgets[i]->Y);
    }
    const int n = menu->SubWidgets.NValues;
    // An index outside the menu falls back to the last line, as -1 does. The menu adds Cancel at
    // its end, so there is a last line even when no action is offered.
    BaseWidget* pressed = menu->SubWidgets[g_Press >= 0 && g_Press < n ? g_Press : n - 1];
    pressed->CallCallbacks(EV_LBUTTONDOWN);
    return TRUE;
}

// The added comma closes the last name, so no extra step is needed after the loop. Empty items are
// dropped: "" gives no names at all, which matches an offer with no codes.
Names Split(const std::string& list) {
    Names out;
    std::string one;
    for (char c : list + ",") {
        if (c == ',') {
            if (!one.empty()) out.push_back(one);
            one.clear();
        } else {
            one += c;
        }
    }
    return out;
}

Names Texts(const Names& ids) {
    Names out;
    for (const std::string& id : ids) out.push_back(TextManager::GetText(id.c_str()));
    return out;
}

// The library kinds handed to the pen action, in order of the calls; a test reads from it which
// action ran.
std::vector<long long> g_DroppedPens;

// Beyond the file fixture, this one swaps the pen action, the tool registry, the current volume
// and the drop choice, all of them global, and TearDown puts each back.
class DropMenu : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        A::Script({});
        // The static local adds the timer at the first SetUp and never again, so there is a single
        // responder however many tests run.
        static const guint timer = g_timeout_add(2, &Respond, nullptr);
        (void)timer;
        g_Seen = SeenMenu{};
        g_Press = -1;
        g_DroppedPens.clear();
        savedDropPen = LibraryCommands::OnDropPen;
        // The hook is a plain function pointer, so the lambda cannot capture and records into a
        // global.
        LibraryCommands::OnDropPen = [](long long kind) {
            g_DroppedPens.push_back(kind);
            return true;
        };
    }
    void TearDown() override {
        LibraryCommands::OnDropPen = savedDropPen;
        // CurVObj may point at the volume member, which dies with the fixture, so it is cleared
        // here.
        CurVObj = nullptr;
        registry.Restore();
        // Respond ignores menus while this holds anything but -2, so a choice left over would keep
        // the next test's menu from being answered.
        CurDropItem = -2;
        A::Stop();
        FileCommandTest::TearDown();
    }
    // Assigning tools[0] destroys the former tool, so a test that changes rooms restores the
    // registry before the next call, as the loop over the cases does.
    void Room(const char* page) {
        tools[0] = std::make_unique<RoomTool>(page);
        registry.Use(tools);
    }

    VolumeObject volume;
    std::unique_ptr<RoomTool> tools[1];
    // Declared after the tools, so it is destroyed before them.
    TestToolRegistry registry;
    bool (*savedDropPen)(long long) = nullptr;
};

// Mesh fills PMS, Volume sets CurVObj and leaves PMS empty, and Empty has neither.
enum class Scene { Empty, Mesh, Volume };

TEST_F(DropMenu, OffersTheActionsOfTheFilesKindInTheRoomAndScene) {
    struct Case {
        const char* file;
        const char* room;
        Scene scene;
        const char* offer;
    };
    // The picture offer without AddNewLayerWithImage, which takes both the Paint room and a mesh:
    // Paint with an empty scene and Voxels with a mesh each lack it.
    const char* picture = "CreateNewPen,CreateNewStrip,AddRefImage,CreateNewMtl,CreateNewMask,SetAsBackground";
    // A scene file gains MergeHRB once there is a mesh or a volume to merge into. For an object
    // file the room picks the merge actions, and Render offers none, leaving the pen and the
    // strip.
    const Case cases[] = {
        {"/d/stone.png", "Paint", Scene::Mesh,
         "CreateNewPen,CreateNewStrip,AddRefImage,AddNewLayerWithImage,CreateNewMtl,CreateNewMask,SetAsBackground"},
        {"/d/stone.png", "Paint", Scene::Empty, picture},
        {"/d/stone.PNG", "Voxels", Scene::Mesh, picture},
        {"/d/a.TGA", "Retopo", Scene::Empty, picture},
        {"/d/a.tif", "Paint", Scene::Mesh, "CreateNewPen,CreateNewStrip"},
        {"/d/a.TIF", "Paint", Scene::Mesh, "CreateNewPen,CreateNewStrip"},
        {"/d/a.exr", "Paint", Scene::Empty, "CreateNewPen,CreateNewStrip"},
        {"/d/a.mclp", "Paint", Scene::Empty, "CreateNewPen,CreateNewStrip"},
        {"/d/s.hrb", "Paint", Scene::Empty, "MergeHRBInNewScene"},
        {"/d/s.HRB", "Paint", Scene::Mesh, "MergeHRBInNewScene,MergeHRB"},
        {"/d/s.hrb", "Render", Scene::Volume, "MergeHRBInNewScene,MergeHRB"},
        {"/d/m.obj", "Paint", Scene::Empty, "MergePPInNewScene,MergeMVInNewScene,MergeRefInNewScene,CreateNewPen,CreateNewStrip"},
        {"/d/m.Obj", "Paint", Scene::Mesh,
         "MergePPInNewScene,MergeMVInNewScene,MergeRefInNewScene,MergeInCurrScene,CreateNewPen,CreateNewStrip"},
        {"/d/m.obj", "Retopo", Scene::Mesh, "MergeRetopoMesh,CreateNewPen,CreateNewStrip"},
        {"/d/m.obj", "Voxels", Scene::Volume, "MergeVoxelMesh,CreateNewPen,CreateNewStrip"},
        {"/d/m.obj", "Render", Scene::Mesh, "CreateNewPen,CreateNewStrip"},
        {"/d/p.penpack", "Paint", Scene::Empty, "UnpackToPens,UnpackToStrips"},
        // The kind is the extension of the last component alone.
        {"/d/a.hrb/readme.txt", "Paint", Scene::Mesh, ""},
        {"/d/a.png.txt", "Paint", Scene::Mesh, ""},
        {"/d/png", "Paint", Scene::Mesh, ""},
        {"/d/stone.", "Paint", Scene::Mesh, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " in " + c.room);
        // Both the mesh and the volume are reset, so no case inherits the scene of the one before
        // it.
        PMS.Clear(false);
        CurVObj = nullptr;
        if (c.scene == Scene::Mesh) meshtest::BuildGrid(PMS, 2, 1, 0);
        if (c.scene == Scene::Volume) CurVObj = &volume;
        Room(c.room);
        const DropOffer offer = BuildDropOffer(c.file);
        EXPECT_EQ(offer.Names, c.offer);
        // Names and Codes run in parallel: the chosen line's index picks the code, so a difference
        // in length would run the wrong action.
        EXPECT_EQ(offer.Codes.size(), Split(c.offer).size());
        registry.Restore();
    }
}

TEST_F(DropMenu, EachActionHasItsCode) {
    Room("Paint");
    meshtest::BuildGrid(PMS, 2, 1, 0);
    // The codes follow the order of the names, so AddNewLayerWithImage, fourth in the full picture
    // offer, is the 2. Pen and strip keep 301 and 302 for objects too.
    EXPECT_EQ(BuildDropOffer("x.png").Codes, (std::vector<int>{301, 302, 1, 2, 305, 306, 307}));
    EXPECT_EQ(BuildDropOffer("x.obj").Codes, (std::vector<int>{100, 101, 102, 103, 301, 302}));
    EXPECT_EQ(BuildDropOffer("x.hrb").Codes, (std::vector<int>{104, 105}));
    EXPECT_EQ(BuildDropOffer("x.penpack").Codes, (std::vector<int>{303, 304}));
}

TEST_F(DropMenu, TheMenuIsCentredSizedToItsWidestLineAndEndsWithCancel) {
    const Names ids = {"CreateNewPen", "AddNewLayerWithImage", "SetAsBackground"};
    g_Press = 1;
    EXPECT_EQ(UI::ShowDropMenu("CreateNewPen, AddNewLayerWithImage;\tSetAsBackground"), 1);
    ASSERT_TRUE(g_Seen.shown);
    Names expected = Texts(ids);
    expected.push_back(TextManager::GetText("Cancel"));
    EXPECT_EQ(g_Seen.lines, expected);
    int widest = 0;
    // The width is taken from the action lines alone; Cancel is not measured.
    for (const std::string& t : Texts(ids)) widest = std::max(widest, GetTextWidth(t.c_str()));
    EXPECT_EQ(g_Seen.w, float(widest + 36));
    // Each action adds 20 and the remaining 26 covers Cancel and the margins: three actions give
    // 86, with Cancel at 63.
    EXPECT_EQ(g_Seen.h, float(20 * 3 + 26));
    // The position is cut to a whole number, so the expected value goes through int as well.
    EXPECT_EQ(g_Seen.x, float(int((WidgetPaint::InitVP.width - g_Seen.w) * 0.5f)));
    EXPECT_EQ(g_Seen.y, float(int((WidgetPaint::InitVP.height - g_Seen.h) * 0.5f)));
    EXPECT_EQ(g_Seen.lineY, (std::vector<float>{3, 23, 43, 63}));
    EXPECT_EQ(OpenDropMenu(), nullptr) << "the menu is gone once answered";

    g_Press = -1;
    // Cancel is reported as -1, not as its line index, which would be 2 here.
    EXPECT_EQ(UI::ShowDropMenu("CreateNewPen,SetAsBackground"), -1) << "Cancel";
}

TEST_F(DropMenu, AFileOfNoKnownKindIsOfferedCancelAlone) {
    Room("Paint");
    Widgets::LastDroppedFile.Assign(Path("notes.txt").c_str());
    EXPECT_TRUE(UI::instance()->OnDropRef());
    ASSERT_TRUE(g_Seen.shown);
    EXPECT_EQ(g_Seen.lines, Names{TextManager::GetText("Cancel")});
    // The formula of 20 per action plus 26, with no actions.
    EXPECT_EQ(g_Seen.h, float(26));
}

TEST_F(DropMenu, ASingleActionIsChosenWithoutAMenu) {
    // The result is index 0, as if the line had been pressed, so callers need no special case.
    EXPECT_EQ(UI::ShowDropMenu("MergeHRBInNewScene"), 0);
    EXPECT_FALSE(g_Seen.shown);
}

TEST_F(DropMenu, ASceneDroppedOnAnEmptySceneOpensAtOnce) {
    BuildPainted(PMS);
    Saved("s.hrb");
    PMS.Clear(false);
    Room("Paint");
    Widgets::LastDroppedFile.Assign(Path("s.hrb").c_str());
    EXPECT_TRUE(UI::instance()->OnDropRef());
    // An empty scene offers a scene file one action, MergeHRBInNewScene, which ShowDropMenu
    // chooses without opening a menu.
    EXPECT_FALSE(g_Seen.shown);
    // PMS was cleared after saving, so these two faces can only have come from the dropped file.
    EXPECT_EQ(PMS.Faces.NValues, 2);
    EXPECT_EQ(SaveAsked(), 0);
}

TEST_F(DropMenu, TheChosenLineRunsItsActionAndCancelNothing) {
    Room("Paint");
    meshtest::BuildGrid(PMS, 2, 1, 0);
    Widgets::LastDroppedFile.Assign(Path("stone.png").c_str());
    const struct {
        int press;
        // The first line makes a pen and passes kind 0, the second a strip and passes 1; Cancel
        // must leave the list empty.
        std::vector<long long> pens;
    } cases[] = {{0, {0}}, {1, {1}}, {-1, {}}};
    for (const auto& c : cases) {
        g_DroppedPens.clear();
        g_Seen = SeenMenu{};
        g_Press = c.press;
        EXPECT_TRUE(UI::instance()->OnDropRef());
        EXPECT_TRUE(g_Seen.shown);
        // Seven picture actions, as Paint has a mesh here, plus Cancel.
        EXPECT_EQ(g_Seen.lines.size(), 8u);
        EXPECT_EQ(g_DroppedPens, c.pens) << c.press;
    }
    EXPECT_EQ(PMS.Faces.NValues, 2) << "the scene stays";
}

// The text after the last dot of the last component counts: "a.b.OBJ" is obj, and plain "obj" has
// no extension. A backslash also separates components, so "x.hrb\a.obj" is not hrb.
TEST_F(DropMenu, ExtensionsCompareInAnyCaseAndOnlyAsTheLastComponentsExtension) {
    const struct {
        const char* path;
        const char* list;
        bool kind;
    } cases[] = {
        {"a.TIF", "bmp,tif", true},   {"dir/a.Tif", "tif", true},      {"a.tiff", "tif", false},
        {"a.tif", "tiff", false},     {"x.hrb/a", "hrb", false},       {"x.hrb\\a.obj", "hrb", false},
        {"a.obj", "lwo;obj", true},   {"a.", "obj", false},            {"obj", "obj", false},
        {"", "obj", false},           {"a.obj", "", false},            {"a.b.OBJ", "obj", true},
    };
    for (const auto& c : cases) EXPECT_EQ(UI::CheckExtensions(c.path, c.list), c.kind) << c.path << " " << c.list;
    // A null path is answered with false rather than read.
    EXPECT_FALSE(UI::CheckExtensions(nullptr, "obj"));
}

} // namespace
