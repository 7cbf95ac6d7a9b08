// The folder tree browser on a scratch folder: reading and re-reading the tree, the shape its
// panel sees, and the file and folder operations of its callbacks.
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/core/MeshCodecLists.h"
#include "framework/platform/cIO.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/ObjBrowser.h"
#include "ui/widgets/WidgetHooks.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Codecs "obj" and "fbx" import, "stl" only exports.
class TestCodecs : public cMeshCodecRegistry {
public:
    int Count() override { return 3; }
    // The indices are tied to CanDecode: 1 is "stl", the one it refuses. Reordering the extensions
    // means changing that test too.
    const char* Ext(int i) override { return i == 0 ? "obj" : i == 1 ? "stl" : "fbx"; }
    bool CanEncode(int) override { return true; }
    bool CanDecode(int i) override { return i != 1; }
};

// The scripted answers of the dialogs. They are static because the lambdas installed as hooks
// capture nothing.
struct Script {
    // Answers for successive name prompts, used up from the front. An empty list acts as a
    // cancelled prompt.
    static inline std::vector<std::string> Names;
    // The path the file dialog returns. Unlike the names it is not used up, and while it is empty
    // the dialog counts as cancelled.
    static inline std::string Chosen;
};

// Each test gets its own scratch folder, the codecs above, and dialogs that answer from the script
// instead of opening.
class Browser : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("browser");
        ASSERT_FALSE(pattern.empty());
        root = pattern;
        // Points into the fixture, so TearDown has to clear it before the fixture is destroyed.
        cMeshCodecRegistry::Installed = &codecs;
        Script::Names.clear();
        Script::Chosen.clear();
        WidgetDialogHooks::InputString = [](int, int, comms::cStr* text) {
            if (Script::Names.empty()) return false;
            *text = Script::Names.front().c_str();
            Script::Names.erase(Script::Names.begin());
            return true;
        };
        FileDialogHooks::ShowFileDialog = [](const FileDialogRequest&, char*, int, bool, std::string& chosen) {
            if (Script::Chosen.empty()) return false;
            chosen = Script::Chosen;
            return true;
        };
    }
    void TearDown() override {
        cMeshCodecRegistry::Installed = nullptr;
        // The platform's prompt is put back rather than null, so that later tests find the usual
        // hook.
        WidgetDialogHooks::InputString = &comms::cIO::InputString;
        FileDialogHooks::ShowFileDialog = nullptr;
        fs::remove_all(root);
    }
    void File(const std::string& name) {
        // Missing parent folders are made too, so a name such as "inner/deeper/x.obj" sets up a
        // whole branch. The content is the same for every extension.
        fs::create_directories(fs::path(root + "/" + name).parent_path());
        std::ofstream(root + "/" + name) << "v 0 0 0\n";
    }
    // Paths as the file service joins them, with '/' for every separator.
    static std::string Slashed(const char* path) {
        std::string p = path;
        for (char& c : p) c = c == '\\' ? '/' : c;
        return p;
    }
    // The names of one level only, in the order of the tree, so a comparison checks the sorting as
    // well.
    static std::vector<std::string> Names(const FolderRoot& folder) {
        std::vector<std::string> names;
        for (int i = 0; i < folder.SubItems.NValues; ++i) names.push_back(folder.SubItems[i]->Name.GetText());
        return names;
    }
    TestCodecs codecs;
    std::string root;
};

} // namespace

// The folders are created in reverse and still come out sorted, ahead of the files. File names are
// compared without regard to case: by character code "MODEL.OBJ" would precede "a.fbx", but it
// comes last. The text file has no codec and "stl" cannot be read, so neither is listed.
TEST_F(Browser, ListsSortedFoldersThenSortedModelFiles) {
    fs::create_directories(root + "/zeta");
    fs::create_directories(root + "/alpha");
    File("b.obj");
    File("MODEL.OBJ");
    File("a.fbx");
    File("notes.txt");
    File("part.stl");
    ObjBrowser browser;
    browser.Read(root.c_str());
    EXPECT_EQ(Names(browser.Root), (std::vector<std::string>{"alpha", "zeta", "a.fbx", "b.obj", "MODEL.OBJ"}));
    // Only the root starts open; the folders below it are read but stay closed.
    EXPECT_TRUE(browser.Root.Open);
    EXPECT_TRUE(browser.Root.IsFolder);
    EXPECT_EQ(browser.Root.Name.GetText(), fs::path(root).filename().string());
    const FolderRoot* alpha = browser.Root.SubItems[0];
    EXPECT_TRUE(alpha->IsFolder);
    EXPECT_FALSE(alpha->Open);
    EXPECT_EQ(alpha->Depth, 1);
    EXPECT_EQ(alpha->Browser, &browser);
    const FolderRoot* model = browser.Root.SubItems[4];
    EXPECT_FALSE(model->IsFolder);
    EXPECT_EQ(Slashed(model->Path.GetText()), root + "/MODEL.OBJ");
}

// Depth counts from the root's own entries: inner is 1, deeper is 2 and the model is 3. The whole
// branch is read although its folders are closed.
TEST_F(Browser, ReadsSubFoldersRecursivelyWithTheirDepth) {
    File("inner/deeper/x.obj");
    ObjBrowser browser;
    browser.Read(root.c_str());
    ASSERT_EQ(browser.Root.SubItems.NValues, 1);
    const FolderRoot* inner = browser.Root.SubItems[0];
    ASSERT_EQ(inner->SubItems.NValues, 1);
    const FolderRoot* deeper = inner->SubItems[0];
    EXPECT_EQ(deeper->Depth, 2);
    ASSERT_EQ(deeper->SubItems.NValues, 1);
    EXPECT_EQ(deeper->SubItems[0]->Depth, 3);
}

TEST_F(Browser, ReReadKeepsEntriesAndOpenStateAndDropsVanishedOnes) {
    fs::create_directories(root + "/one");
    fs::create_directories(root + "/two");
    File("gone.obj");
    ObjBrowser browser;
    browser.Read(root.c_str());
    // The entries are one, two and gone.obj at this point, so index 1 is the folder "two".
    FolderRoot* two = browser.Root.SubItems[1];
    two->Open = true;
    File("added.obj");
    fs::remove(root + "/gone.obj");
    browser.Refresh();
    EXPECT_EQ(Names(browser.Root), (std::vector<std::string>{"one", "two", "added.obj"}));
    // A re-read must reuse the entry of anything still on disk, or the open state and pointers
    // held elsewhere would be lost.
    EXPECT_EQ(browser.Root.SubItems[1], two);  // the same object
    EXPECT_TRUE(two->Open);
}

// Opening a folder changes its count from 1 to 2, and that change of shape is how a panel can tell
// that it has to be rebuilt.
TEST_F(Browser, PanelShapeFollowsTheOpenState) {
    FolderRoot folder;
    EXPECT_EQ(folder.GetAmountOfEditableElements(&folder, 0xFFFFFFFF), 1);
    folder.Open = true;
    EXPECT_EQ(folder.GetAmountOfEditableElements(&folder, 0xFFFFFFFF), 2);
}

// The two callbacks mirror each other: the node click ignores files, and the name click ignores
// folders, so neither FileClicked nor the selected path changes for a folder.
TEST_F(Browser, NodeClickTogglesFoldersOnlyAndNameClickRecordsFilesOnly) {
    fs::create_directories(root + "/sub");
    File("m.obj");
    ObjBrowser browser;
    browser.Read(root.c_str());
    FolderRoot* sub = browser.Root.SubItems[0];
    FolderRoot* model = browser.Root.SubItems[1];
    EXPECT_TRUE(FolderTreeCallbacks::ClickTree(sub));
    EXPECT_TRUE(sub->Open);
    FolderTreeCallbacks::ClickTree(model);
    EXPECT_FALSE(model->Open);
    FolderTreeCallbacks::FileClick(sub);
    EXPECT_FALSE(browser.FileClicked);
    FolderTreeCallbacks::FileClick(model);
    EXPECT_TRUE(browser.FileClicked);
    EXPECT_EQ(Slashed(browser.SelectedFile.GetText()), root + "/m.obj");
}

TEST_F(Browser, TheTreeControlsRunTheirCallbacksWhenPressed) {
    fs::create_directories(root + "/sub");
    File("m.obj");
    ObjBrowser browser;
    browser.Read(root.c_str());
    FolderRoot* sub = browser.Root.SubItems[0];
    FolderRoot* model = browser.Root.SubItems[1];
    // Declared after the browser and so destroyed before it: the controls go before the entries
    // they point to.
    BaseWidget parent;
    AddFolderTreeNode(&parent, 0, 0, 0, sub);
    AddFolderEntryLine(&parent, 0, 20, 300, 0, model);
    ASSERT_GE(parent.SubWidgets.NValues, 2);
    // Child 0 is the node of the folder and child 1 the name of the file, so the order of the two
    // Add calls above matters.
    parent.SubWidgets[0]->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_TRUE(sub->Open);
    parent.SubWidgets[1]->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_TRUE(browser.FileClicked);
}

// For a file the new folder goes into the folder that holds the file, here the root.
TEST_F(Browser, NewFolderGoesIntoAFolderOrBesideAFile) {
    fs::create_directories(root + "/sub");
    File("m.obj");
    ObjBrowser browser;
    browser.Read(root.c_str());
    Script::Names = {"Inside", "Beside"};
    FolderTreeCallbacks::AddNewSubFolder(browser.Root.SubItems[0]);
    // The first call re-read the tree, but "Inside" lies a level deeper, so index 1 is still the
    // file m.obj.
    FolderTreeCallbacks::AddNewSubFolder(browser.Root.SubItems[1]);
    EXPECT_TRUE(fs::is_directory(root + "/sub/Inside"));
    EXPECT_TRUE(fs::is_directory(root + "/Beside"));
    EXPECT_EQ(Names(browser.Root), (std::vector<std::string>{"Beside", "sub", "m.obj"}));
    // Both names are used up, so the prompt reports a cancel. "Beside" now sorts first and is the
    // entry at index 0; it must stay empty.
    FolderTreeCallbacks::AddNewSubFolder(browser.Root.SubItems[0]);  // cancelled: nothing
    EXPECT_EQ(fs::directory_entry(root + "/Beside").exists(), true);
    EXPECT_TRUE(fs::is_empty(root + "/Beside"));
}

TEST_F(Browser, RemovingAFileNeedsNoConfirmation) {
    File("m.obj");
    ObjBrowser browser;
    browser.Read(root.c_str());
    // No answer is scripted for this. The call must delete the file and also re-read the tree, so
    // the entry goes with it.
    FolderTreeCallbacks::RemoveSubFolder(browser.Root.SubItems[0]);
    EXPECT_FALSE(fs::exists(root + "/m.obj"));
    EXPECT_EQ(browser.Root.SubItems.NValues, 0);
}

// AddSubObject copies just the chosen file, so chair.mtl stays behind. AddExFolder uses the choice
// only to find the folder and copies all that lies in it; the .mtl then exists on disk but is not
// listed, as no codec reads it.
TEST_F(Browser, AddingObjectsCopiesTheChosenFileOrItsWholeFolder) {
    const std::string other = MakeTempFolder("browsersrc");
    ASSERT_FALSE(other.empty());
    const std::string source = other;
    std::ofstream(source + "/chair.obj") << "v 1 1 1\n";
    std::ofstream(source + "/chair.mtl") << "newmtl a\n";
    fs::create_directories(root + "/sub");
    ObjBrowser browser;
    browser.Read(root.c_str());
    EXPECT_FALSE(FolderTreeCallbacks::AddSubObject(browser.Root.SubItems[0]));  // cancelled
    Script::Chosen = source + "/chair.obj";
    EXPECT_TRUE(FolderTreeCallbacks::AddSubObject(browser.Root.SubItems[0]));
    EXPECT_TRUE(fs::exists(root + "/sub/chair.obj"));
    EXPECT_FALSE(fs::exists(root + "/sub/chair.mtl"));
    EXPECT_TRUE(FolderTreeCallbacks::AddExFolder(&browser.Root));
    EXPECT_TRUE(fs::exists(root + "/chair.obj"));
    EXPECT_TRUE(fs::exists(root + "/chair.mtl"));  // every file, not only models
    EXPECT_EQ(Names(browser.Root), (std::vector<std::string>{"sub", "chair.obj"}));
    // This folder lies outside the root, so TearDown does not remove it.
    fs::remove_all(source);
}

// The whole extension must match, in any case: "a.objx" fails although it begins with "obj", and
// "obj" fails because it has no dot. "a.stl" fails because its codec only exports.
TEST_F(Browser, ImportableNamesFollowTheCodecsThatRead) {
    const std::pair<const char*, bool> cases[] = {{"a.obj", true}, {"A.OBJ", true}, {"a.Fbx", true}, {"a.stl", false},
                                                  {"a.txt", false}, {"obj", false},  {"a.objx", false}};
    for (const auto& [name, importable] : cases) EXPECT_EQ(IsImportableModel(name), importable) << name;
}

// Load reports success but leaves the fields as they are, so a browser inside a saved object does
// not disturb loading.
TEST_F(Browser, BrowserIsNotPersisted) {
    ObjBrowser browser;
    browser.FileClicked = true;
    xmlQuote element;
    browser.Save(element, &browser, nullptr);
    EXPECT_TRUE(browser.Load(element, &browser, nullptr, nullptr));
    EXPECT_TRUE(browser.FileClicked);
}
