// The File menu: its lines, sub-menus and default hotkeys by the kind of scene and the active
// tool, the recent files and exchange lines, clicks that reach the file commands' handlers with
// their fixed arguments, and the polygon counts of the high-polygon export lines.
#include "MenuFixture.h"
#include "TestToolRegistry.h"

#include "MC/volume/VolumeObject.h"
#include "framework/render/TextHelpers.h"
#include "ui/options/OneHotKey.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

using UI = PenInterface;
using F = FileCommands;
using Lines_t = std::vector<std::string>;

// A tool that is active, with the name and room page it is given.
class RoomTool : public BasicTool {
public:
    // The page is kept as a bare pointer, so the string must outlive the tool. The tests pass
    // literals, which do.
    RoomTool(const char* name, const char* page) : m_Page(page) { ToolName.Assign(name); }
    bool IsActive() override { return true; }
    const char* GetPageID() override { return m_Page; }

private:
    const char* m_Page;
};

// Each installed handler notes its name and argument.
std::vector<std::pair<std::string, long long>> g_Calls;
// The hint of the widget that was current when OpenElement ran. That handler takes no argument, so
// the clicked recent file's path reaches it this way.
std::string g_ClickedHint;

// Returns true so that a recorder can pass the result straight on as its own.
bool Note(const char* name, long long argument) {
    g_Calls.emplace_back(name, argument);
    return true;
}

// Points the command slots at recorders. Handlers without an argument note -1, which keeps them
// apart from those that are called with a real 0.
void InstallRecorders() {
    F::ClearScene = [] { return Note("ClearScene", -1); };
    F::OpenMesh = [] { return Note("OpenMesh", -1); };
    F::OpenElement = [] {
        g_ClickedHint = BaseWidget::CurrentWidget->Hint.GetText();
        return Note("OpenElement", -1);
    };
    F::SaveMeshIncrementally = [] { return Note("SaveMeshIncrementally", -1); };
    F::OpenObj = [](long long a) { return Note("OpenObj", a); };
    F::OpenDPObj = [](long long a) { return Note("OpenDPObj", a); };
    F::OpenRefObj = [](long long a) { return Note("OpenRefObj", a); };
    F::SaveHiPolyMesh = [](long long a) { return Note("SaveHiPolyMesh", a); };
    F::SaveLoPolyObj = [](long long a) { return Note("SaveLoPolyObj", a); };
    F::SaveChangedFilesEx = [](long long a) { return Note("SaveChangedFilesEx", a); };
    F::SaveChangedVoxelFilesEx = [](long long a) { return Note("SaveChangedVoxelFilesEx", a); };
}

enum class Scene { Empty, Volume, PaintMesh };

// Builds the File menu for a chosen scene and active tool. Tests call Prepare first, because the
// lines are decided while the menu is built, and then look lines up by their identifiers.
class FileMenu : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        g_Calls.clear();
        g_ClickedHint.clear();
    }
    void TearDown() override {
        // The registry is restored only if Prepare replaced its tools. The flag is cleared because
        // Fresh reuses this same object, and the next TearDown must not restore a second time.
        if (used) registry.Restore();
        used = false;
        MenuFixture::TearDown();
    }
    /// The next case of a table starts from a fresh fixture.
    void Fresh() {
        TearDown();
        SetUp();
    }
    // The scene, and the active tool by its name and page ("" for none).
    void Prepare(Scene scene, const char* tool, const char* page) {
        if (scene == Scene::Volume) CurVObj = &volume;
        if (scene == Scene::PaintMesh) AddFaces(3000);
        // The assignment frees the tool of the previous case, so Fresh has to restore the registry
        // before Prepare runs again.
        tools[0] = std::make_unique<RoomTool>(tool, page);
        // An empty name leaves the registry as the base fixture set it up, which stands for no
        // active tool of the test's own.
        if (tool[0] != 0) registry.Use(tools);
        used = tool[0] != 0;
    }
    TextMenu* Build() {
        UI::instance()->CreateFileMenu();
        return MenuAt(0);
    }
    // Finds the line by its identifier and returns the sub-menu that hangs on it.
    TextMenu* Sub(TextMenu* menu, const char* id) { return SubmenuOf(LineOf(menu, id)); }

    VolumeObject volume;
    std::unique_ptr<RoomTool> tools[1];
    TestToolRegistry registry;
    bool used = false;
};

TEST_F(FileMenu, LinesFollowTheSceneAndTheActiveTool) {
    struct Case {
        const char* name;
        Scene scene;
        const char* tool;
        const char* page;
        bool isNew;
        Lines_t lines, import, exports;
    };
    const Lines_t head = {"CLEARSCENE", "OPEN_FILE", "InstallExtension", "CreateExtension", "Browse", "-"};
    // These lines appear only once there is something to save. An empty scene has just Import and
    // EXIT after the common head.
    const Lines_t saves = {"SAVE_FILEFAST", "SAVE_FILE", "SAVE_INC", "-", "MERGEOBJ", "Import", "Export", "-", "EXIT"};
    const Lines_t imports = {"ImportDPMesh", "OPENOBJ", "OPENOBJ_PTEX", "IMPORT_FOR_RETOPO", "ImportRefMesh",
                             "IMPORT_HUGE_MESH", "IMPORT_PLANE", "IMPORT_SL_OBJECT"};
    // The raw voxel import depends on the active tool and not on a volume: the second case has an
    // empty scene and still expects it.
    Lines_t voxelImports = imports;
    voxelImports.push_back("ImportRawVoxelObject");
    // The first list is taken by value, so head stays unchanged and can be joined again for the
    // next case.
    auto join = [](Lines_t a, const Lines_t& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"empty scene", Scene::Empty, "", "", true, join(head, {"Import", "EXIT"}), imports, {}},
        {"empty scene, voxel tool", Scene::Empty, "VOX_SCULPT_TOOL", "Voxels", true, join(head, {"Import", "EXIT"}),
         voxelImports, {}},
        {"volume, voxel tool", Scene::Volume, "VOX_SCULPT_TOOL", "Voxels", false, join(head, saves), voxelImports,
         {"ExportScene", "ExportObject", "ExportDenseQuads", "ExportPatternForMerge", "ExportRawVoxelObject"}},
        {"paint mesh, paint tool", Scene::PaintMesh, "PAINT", "Paint", false, join(head, saves), imports,
         {"EXPORTOBJECT", "SAVEHIPOLYX4", "SAVEHIPOLYX16", "SAVEHIPOLYX64"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The address tells the first case from the others. The first runs on the fixture that
        // SetUp has just prepared, each later one needs a new start.
        if (&c != cases) Fresh();
        Prepare(c.scene, c.tool, c.page);
        TextMenu* menu = Build();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(UI::isNew, c.isNew);
        EXPECT_STREQ(menu->Holder->Name.GetText(), "FILEMENU");
        EXPECT_EQ(Lines(menu), c.lines);
        EXPECT_EQ(Lines(Sub(menu, "Import")), c.import);
        // An empty scene has no Export line at all, and the lookup is then expected to give an
        // empty list.
        EXPECT_EQ(Lines(Sub(menu, "Export")), c.exports);
        EXPECT_EQ(Lines(Sub(menu, "Browse")),
                  (Lines_t{"InstFolder", "PensFolder", "StripsFolder", "MasksFolder", "MaterialsFolder", "UserDataFolder",
                           "ObjSamplesFolder", "ObjPensSamplesFolder", "StoredStatesFolder", "PaletteFolder",
                           "ShadersFolder", "TempFolder"}));
    }
}

TEST_F(FileMenu, WithoutPtexTheImportLacksItsLine) {
    UI::AllowPtex = false;
    const Lines_t import = Lines(Sub(Build(), "Import"));
    // The switch is static and shared with other tests, so it is turned on again as soon as the
    // list has been read.
    UI::AllowPtex = true;
    EXPECT_EQ(std::count(import.begin(), import.end(), "OPENOBJ_PTEX"), 0);
    // The eight usual import lines less the Ptex one. The count also catches a second line
    // vanishing along with it.
    EXPECT_EQ(import.size(), 7u);
}

TEST_F(FileMenu, SaveKeysAreRegisteredOnlyWithTheSaveLines) {
    // The three keys share the letter S and differ only in their modifiers, so a lookup has to
    // compare every flag to tell them apart.
    const CommandKey saves[] = {{"SAVE_FILEFAST", 'S', false, true, false},
                         {"SAVE_FILE", 'S', false, true, true},
                         {"SAVE_INC", 'S', true, true, false}};
    Build();
    for (const CommandKey& k : saves) {
        SCOPED_TRACE(k.command);
        // Checked both by key combination and by command name, so a key registered under another
        // command would also be noticed.
        EXPECT_EQ(AppOpt.GetHotKey(k.code, k.shift, k.ctrl, k.alt), nullptr) << "an empty scene has no save line";
        EXPECT_EQ(AppOpt.GetHotKey(k.command), nullptr);
    }
    // Shows that building this menu does register keys, so the null results above are not due to
    // registration being skipped altogether.
    ExpectKey({"OPEN_FILE", 'O', false, true, false});

    Fresh();
    Prepare(Scene::Volume, "VOX_SCULPT_TOOL", "Voxels");
    Build();
    for (const CommandKey& k : saves) ExpectKey(k);
}

TEST_F(FileMenu, AClickRunsTheInstalledHandlerWithTheLinesArgument) {
    struct Case {
        Scene scene;
        const char* tool;
        const char* page;
        const char* submenu;  // "" for the menu itself
        const char* line;
        const char* handler;
        long long argument;
    };
    // The same line can lead to different handlers: MERGEOBJ calls OpenObj with 1 on a volume and
    // OpenRefObj with 1 on a paint mesh. The high-polygon argument falls as the factor rises: X4
    // passes 2, X16 passes 1 and X64 passes 0.
    const Case cases[] = {
        {Scene::Empty, "", "", "", "CLEARSCENE", "ClearScene", -1},
        {Scene::Empty, "", "", "", "OPEN_FILE", "OpenMesh", -1},
        {Scene::Empty, "", "", "Import", "ImportDPMesh", "OpenDPObj", 0},
        {Scene::Empty, "", "", "Import", "OPENOBJ", "OpenObj", 0},
        {Scene::Empty, "", "", "Import", "OPENOBJ_PTEX", "OpenObj", 2},
        {Scene::Empty, "", "", "Import", "ImportRefMesh", "OpenRefObj", 0},
        {Scene::Volume, "VOX_SCULPT_TOOL", "Voxels", "", "MERGEOBJ", "OpenObj", 1},
        {Scene::Volume, "VOX_SCULPT_TOOL", "Voxels", "", "SAVE_INC", "SaveMeshIncrementally", -1},
        {Scene::PaintMesh, "PAINT", "Paint", "", "MERGEOBJ", "OpenRefObj", 1},
        {Scene::PaintMesh, "PAINT", "Paint", "Export", "EXPORTOBJECT", "SaveLoPolyObj", 0},
        {Scene::PaintMesh, "PAINT", "Paint", "Export", "SAVEHIPOLYX4", "SaveHiPolyMesh", 2},
        {Scene::PaintMesh, "PAINT", "Paint", "Export", "SAVEHIPOLYX16", "SaveHiPolyMesh", 1},
        {Scene::PaintMesh, "PAINT", "Paint", "Export", "SAVEHIPOLYX64", "SaveHiPolyMesh", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        if (&c != cases) Fresh();
        Prepare(c.scene, c.tool, c.page);
        // Installed anew for each case, after Fresh has run.
        InstallRecorders();
        TextMenu* menu = Build();
        TextMenu* holder = c.submenu[0] != 0 ? Sub(menu, c.submenu) : menu;
        EXPECT_TRUE(Click(LineOf(holder, c.line)));
        // The whole list is compared, so a click that ran a second handler or the same one twice
        // fails as well.
        EXPECT_EQ(g_Calls, (std::vector<std::pair<std::string, long long>>{{c.handler, c.argument}}));
    }
}

TEST_F(FileMenu, ALineWithoutAHandlerOnlyConsumesTheClick) {
    TextMenu* menu = Build();
    // Installs everything first and then empties two slots, so a click that fell through to some
    // other handler would still be recorded.
    InstallRecorders();
    F::ClearScene = nullptr;
    F::OpenObj = nullptr;
    // The click counts as handled although nothing runs, because the line itself takes it.
    EXPECT_TRUE(Click(LineOf(menu, "CLEARSCENE")));
    EXPECT_TRUE(Click(LineOf(Sub(menu, "Import"), "OPENOBJ")));
    EXPECT_TRUE(g_Calls.empty());
    // The slot is read at the click: a handler installed after the build is reached.
    InstallRecorders();
    EXPECT_TRUE(Click(LineOf(menu, "CLEARSCENE")));
    EXPECT_EQ(g_Calls.size(), 1u);
}

TEST_F(FileMenu, RecentFilesListTheNewestFirstByNameAndOpenTheClickedPath) {
    // Added oldest first. The menu lists them in reverse, so the path added last, HEAD.HRB, comes
    // out on top.
    for (const char* path : {"/m/head.obj", "scene.hrb", "/x/y/HEAD.HRB"}) AppOptions::RecentFiles.Add(new _str(path));
    InstallRecorders();
    TextMenu* menu = Build();
    EXPECT_EQ(Lines(menu)[2], "RecentFiles");
    TextMenu* recent = Sub(menu, "RecentFiles");
    // A line's identifier is "#" followed by the file name without its folder. The case is kept,
    // so HEAD.HRB and head.obj remain distinct names.
    EXPECT_EQ(Lines(recent), (Lines_t{"#HEAD.HRB", "#scene.hrb", "#head.obj"}));
    TextWidget* bare = LineOf(recent, "#scene.hrb");
    EXPECT_STREQ(bare->Text.GetText(), "scene.hrb") << "a path without a folder shows whole";
    EXPECT_STREQ(LineOf(recent, "#HEAD.HRB")->Text.GetText(), "HEAD.HRB");
    EXPECT_TRUE(Click(LineOf(recent, "#head.obj")));
    // The line shows only "head.obj", so the full path has to travel in the widget's hint for the
    // handler to open the right file.
    EXPECT_EQ(g_ClickedHint, "/m/head.obj");
}

TEST_F(FileMenu, BringBackNeedsTheExchangeTargetAndExportToTheApplications) {
    // Two applications with names and otherwise default settings. No exchange target is set yet,
    // which rules out the bring-back line but not the export-to one.
    AppLinks.assign(2, AppLink{});
    AppLinks[0].Name = "Alpha";
    AppLinks[1].Name = "Beta";
    InstallRecorders();
    TextMenu* menu = Build();
    Lines_t lines = Lines(menu);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "BringBackToApp"), 0) << "no exchange target";
    EXPECT_EQ(Lines(Sub(menu, "ExportTo")), (Lines_t{"#Alpha", "#Beta"}));
    EXPECT_TRUE(Click(LineOf(Sub(menu, "ExportTo"), "#Beta")));
    // The argument is the application's index in AppLinks: Beta is the second entry and gives 1.
    EXPECT_EQ(g_Calls, (std::vector<std::pair<std::string, long long>>{{"SaveChangedFilesEx", 1}}));

    Fresh();
    Prepare(Scene::Volume, "VOX_SCULPT_TOOL", "Voxels");
    // Set before Build, since the menu decides on the bring-back line while it is created. With a
    // volume and a voxel tool that line is the voxel variant.
    PMS.ExchangePath = "/tmp/back.obj";
    lines = Lines(Build());
    EXPECT_EQ(Lines_t(lines.begin(), lines.begin() + 4),
              (Lines_t{"CLEARSCENE", "OPEN_FILE", "BringVoxelsBackToApp", "InstallExtension"}))
        << "no application: no export-to line";
}

TEST_F(FileMenu, HighPolygonLinesShowTheSubdividedCount) {
    AddFaces(3000);
    TextWidget line;
    struct Case {
        long long level;
        const char* suffix;
    };
    // Each level multiplies the 3000 faces by a further 4: 3000 * 4 is 12k, 3000 * 16 is 48k and
    // 3000 * 64 is 192k. This level counts the opposite way from the SaveHiPolyMesh argument,
    // where 2 belongs to X4.
    for (const Case& c : {Case{0, "(12k poly)"}, Case{1, "(48k poly)"}, Case{2, "(192k poly)"}}) {
        SCOPED_TRACE(c.suffix);
        // SetHPText takes no widget and writes to the current one, so the line is made current for
        // the call and popped afterwards.
        line.PushCurrentWidget();
        UI::instance()->SetHPText(c.level);
        BaseWidget::PopCurrentWidget();
        const std::string text = line.Text.GetText();
        // A text shorter than the suffix would make the unsigned subtraction below wrap around and
        // substr throw, so the test stops here first.
        ASSERT_GE(text.size(), std::string(c.suffix).size());
        EXPECT_EQ(text.substr(text.size() - std::string(c.suffix).size()), c.suffix);
        // The width has to follow the new text, because the count can change the length of the
        // line.
        EXPECT_EQ(line.Width, static_cast<float>(GetTextWidth(text.c_str())));
    }
}

TEST_F(FileMenu, TheExportLinesRecountWhenDrawn) {
    Prepare(Scene::PaintMesh, "PAINT", "Paint");
    TextWidget* x16 = LineOf(Sub(Build(), "Export"), "SAVEHIPOLYX16");
    ASSERT_NE(x16, nullptr);
    // The draw event refreshes the count: 3000 faces times 16 gives 48k.
    x16->CallCallbacks(EV_DRAW);
    EXPECT_NE(std::string(x16->Text.GetText()).find("(48k poly)"), std::string::npos) << x16->Text.GetText();
    // The faces are added to the existing ones and the menu is not rebuilt. The next draw alone
    // must give 4000 * 16, which is 64k.
    AddFaces(1000);
    x16->CallCallbacks(EV_DRAW);
    EXPECT_NE(std::string(x16->Text.GetText()).find("(64k poly)"), std::string::npos) << x16->Text.GetText();
}

} // namespace
