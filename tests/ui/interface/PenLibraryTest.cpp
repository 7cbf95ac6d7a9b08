// The library panel scheme on the pen shape panel, and the choice and deletion of pen shapes,
// masks and strips: hashes, the grid filled from the right, rebuilds, item menus, index checks.
#include "InterfaceFixture.h"

#include "tests/MC/volume/ModalAnswers.h"

#include "framework/platform/cDialogScript.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/interface/PenLibraryScheme.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

using UI = PenInterface;

// The hash is key * 183456 plus the truncated sum of count, width, height, size and 1. The
// fractions are added before truncation: 5 + 100.7 + 50.6 + 1 + 1 = 158.3 gives 158, while cutting
// each number first would give 157. For key 20000 the product 3669120000 exceeds a 32-bit int and
// wraps to -625847296.
TEST(LibraryPanelScheme, HashSumsInSinglePrecisionAndWrapsTheProduct) {
    struct Case {
        int key, count;
        float width, height;
        int size, hash;
    } cases[] = {{2, 5, 100.7f, 50.6f, 1, 2 * 183456 + 158},
                 {0, 0, 0.9f, 0.0f, 0, 1},
                 {20000, 3, 10, 10, 2, static_cast<int>(20000LL * 183456 - 4294967296LL) + 26}};
    for (const Case& c : cases)
        EXPECT_EQ(LibraryPanelHash(c.key, c.count, c.width, c.height, c.size), c.hash) << c.key;
    int stored = -1;
    // A mismatch stores the new hash and reports a change, so the same hash passes the second time
    // without the caller storing it.
    EXPECT_FALSE(LibraryPanelUnchanged(stored, 7));
    EXPECT_TRUE(LibraryPanelUnchanged(stored, 7));
}

// Sixteen pixels of the width are kept free and the rest is shared by the columns: (100 - 16) / 2
// = 42, (216 - 16) / 6 = 33. The rows hold count + 1 cells because of the add button, so 7 items
// in 2 columns need 4 rows and an empty list still needs 1. A width of 20 keeps one column, with a
// cell of 4.
TEST(LibraryPanelScheme, GridFillsEachRowFromTheRightAndKeepsACellForTheAddButton) {
    struct Case {
        float width;
        int size, unit, count, columns, cell, rows;
    } cases[] = {{100, 1, 16, 7, 2, 42, 4},  {100, 0, 16, 0, 5, 16, 1}, {20, 3, 16, 2, 1, 4, 3},
                 {200, 2, 32, 4, 1, 184, 5}, {216, 1, 16, 6, 6, 33, 2}};
    for (const Case& c : cases) {
        const LibraryGrid g(c.width, c.size, c.unit, c.count);
        EXPECT_EQ(g.Columns, c.columns) << c.width << " " << c.size;
        EXPECT_EQ(g.Cell, c.cell) << c.width << " " << c.size;
        EXPECT_EQ(g.Rows, c.rows) << c.width << " " << c.size;
    }
    const LibraryGrid g(100, 1, 16, 7);
    // Index 0 takes the right column at (2 - 1) * 42, index 1 the left one at 0, and index 2
    // starts the second row at the right again.
    EXPECT_EQ(g.CellX(0), 42);
    EXPECT_EQ(g.CellX(1), 0);
    EXPECT_EQ(g.CellY(1), 0);
    EXPECT_EQ(g.CellX(2), 42);
    EXPECT_EQ(g.CellY(2), 42);
}

class PenLibrary : public InterfaceFixture {
protected:
    // The previous hashes are global and could match if an earlier test drew the same panel, so -1
    // forces the first build. Width 100 with icon size 1 is the first grid case above: 2 columns
    // of 42.
    void SetUp() override {
        InterfaceFixture::SetUp();
        GeneralPen::PFolder.InitItems();
        AppOptions::PenIconSize = 1;
        PrevPenHash = PrevStripHash = PrevMaskHash = -1;
        window = new BaseWidget;
        window->Width = 100;
        window->Height = 300;
        Widgets::AddActiveWidget(window);
    }
    // Tests fill the shape, strip and mask lists, so all three are reset, and the modal answers
    // are stopped before anything else.
    void TearDown() override {
        ModalAnswers::Stop();
        GeneralPen::PFolder.InitItems();
        GeneralPen::SFolder.InitItems();
        GeneralPen::MskFolder.InitItems();
        UI::MtlNavyType = 0;
        InterfaceFixture::TearDown();
    }
    // A pattern shape whose pattern and settings files exist in the user folder.
    PatternPen* AddPattern(const std::string& name) {
        // The pen is handed to RadialShapes and not deleted here. The temporary streams close at
        // the end of their statements, so both files are complete on disk when a deletion test
        // looks for them.
        auto* pen = new PatternPen;
        const std::string file = (root / "user") + "/" + name;
        std::ofstream(file + ".mclp") << "x";
        std::ofstream(file + ".xml") << "x";
        pen->Pattern.FileName.Assign((file + ".mclp").c_str());
        GeneralPen::RadialShapes.Add(pen);
        return pen;
    }
    bool Run(bool (UI::*builder)()) {
        // The builders draw into the current widget, so the window is pushed for the length of the
        // call and popped before the result is returned.
        window->PushCurrentWidget();
        const bool r = (UI::instance()->*builder)();
        BaseWidget::PopCurrentWidget();
        return r;
    }
    // The icons of the item container, by cell index (the add button last).
    std::vector<DrawTexRect*> Icons() const {
        std::vector<DrawTexRect*> icons;
        for (int i = 0; i < window->SubWidgets.NValues; ++i) {
            BaseWidget* container = window->SubWidgets[i];
            // The item container is told from the window's other children by ClipChildren; a dead
            // one belongs to an earlier build.
            if (container->Dead || !container->ClipChildren) continue;
            for (int k = 0; k < container->SubWidgets.NValues; ++k) {
                BaseWidget* w = container->SubWidgets[k];
                // An item is a panel with its icon as first child, while the add button sits in
                // the container directly, which is why the two are unwrapped differently.
                if (auto* panel = dynamic_cast<PanelWidget*>(w); panel != nullptr && panel->SubWidgets.NValues > 0)
                    icons.push_back(dynamic_cast<DrawTexRect*>(panel->SubWidgets[0]));
                else if (auto* button = dynamic_cast<DrawTexRect*>(w))
                    icons.push_back(button);
            }
        }
        return icons;
    }
    static bool HasItemMenu(const BaseWidget* icon) {
        for (int i = 0; i < icon->SubWidgets.NValues; ++i)
            if (std::strcmp(icon->SubWidgets[i]->Name.GetText(), "PROPPANEL") == 0) return true;
        return false;
    }

    std::string root_folder() const { return root / "user"; }
    BaseWidget* window = nullptr;
};

TEST_F(PenLibrary, ThePanelPlacesShapesFromTheRightWithHintsFlippedIconsAndMenusOnlyForPatterns) {
    AddPattern("Leaf");
    const int count = GeneralPen::RadialShapes.NValues;
    // Six built-in shapes come from InitItems and Leaf is the seventh, at index 6.
    ASSERT_EQ(count, 7);
    Run(&UI::DrawPenSubmenu);
    const std::vector<DrawTexRect*> icons = Icons();
    ASSERT_EQ(icons.size(), size_t(count) + 1);
    EXPECT_EQ(icons[0]->GetParentWidget()->X, 42);
    EXPECT_EQ(icons[1]->GetParentWidget()->X, 0);
    EXPECT_EQ(icons[2]->GetParentWidget()->Y, 42);
    EXPECT_EQ(icons[0]->Width, 41);
    EXPECT_EQ(icons[0]->GetParentWidget()->Color, 0xE0000000u);
    EXPECT_STREQ(icons[3]->Hint.GetText(), "@@@PEN3");
    // Starting at y = 1 with a height of -1 reads the texture from the other edge, which flips the
    // icon vertically.
    EXPECT_EQ(icons[3]->uv.y, 1);
    EXPECT_EQ(icons[3]->uv.h, -1);
    EXPECT_FALSE(HasItemMenu(icons[0])) << "a built-in shape cannot be deleted";
    EXPECT_TRUE(HasItemMenu(icons[6]));
    DrawTexRect* add = icons.back();
    EXPECT_EQ(add->X, 0) << "cell 7: the second of the fourth row";
    // 7 / 2 = 3 full rows above it give Y = 3 * 42 = 126, and the remainder 1 is the left column.
    EXPECT_EQ(add->Y, 126);
}

TEST_F(PenLibrary, OnlyWhatTheHashCoversRebuildsThePanel) {
    Run(&UI::DrawPenSubmenu);
    DrawTexRect* first = Icons()[0];
    UI::instance()->SelectPenShape(2);
    Run(&UI::DrawPenSubmenu);
    EXPECT_EQ(Icons()[0], first) << "another current shape keeps the widgets";
    // The changes pile up, since none is undone between rounds. Each round alters one input and
    // fetches the icon anew, so a dead icon points to that input alone.
    struct Change {
        const char* what;
        void (*apply)(BaseWidget*);
    } changes[] = {{"width", [](BaseWidget* w) { w->Width = 140; }},
                   {"icon size", [](BaseWidget*) { AppOptions::PenIconSize = 2; }},
                   {"pen preset", [](BaseWidget*) { GeneralPen::CurrentPen = 3; }},
                   {"shape count", [](BaseWidget*) { GeneralPen::RadialShapes.Add(new SimplePen); }}};
    for (const Change& c : changes) {
        DrawTexRect* before = Icons()[0];
        c.apply(window);
        Run(&UI::DrawPenSubmenu);
        EXPECT_TRUE(before->Dead) << c.what;
    }
    GeneralPen::CurrentPen = 0;
}

TEST_F(PenLibrary, WithNoShapesOnlyTheAddButtonShowsInTheRightmostCell) {
    for (int i = 0; i < GeneralPen::RadialShapes.NValues; ++i) delete GeneralPen::RadialShapes[i];
    GeneralPen::RadialShapes.Clear();
    // This pointer may refer to one of the shapes just deleted, so it is cleared along with the
    // list.
    GeneralPen::CurrentShapePtr = nullptr;
    Run(&UI::DrawPenSubmenu);
    const std::vector<DrawTexRect*> icons = Icons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->X, 42);
    EXPECT_EQ(icons[0]->Y, 0);
    EXPECT_TRUE(UI::instance()->DeletePen(0)) << "deleting from an empty list does nothing";
}

TEST_F(PenLibrary, ClicksWithoutModifiersLeaveASelectionOfOne) {
    UI::instance()->SelectPenShape(3);
    EXPECT_EQ(GeneralPen::CurrentShape, 3);
    EXPECT_EQ(GeneralPen::CurrentShapePtr, GeneralPen::RadialShapes[3]);
    ASSERT_EQ(GeneralPen::SelectedShapes.NValues, 1);
    EXPECT_EQ(GeneralPen::SelectedShapes[0], 3);
    UI::instance()->SelectPenShape(99);
    EXPECT_EQ(GeneralPen::CurrentShape, 3) << "an index past the list is ignored";
}

TEST_F(PenLibrary, DeletionChecksItsIndexAsksForNonNegativeOnesAndKeepsTheCurrentPosition) {
    PatternPen* leaf = AddPattern("Leaf");
    AddPattern("Stone");
    // Copied out now, because the pen and its file name are gone after the deletion.
    const std::string leafFile = leaf->Pattern.FileName.GetText();
    GeneralPen::CurrentShape = 8;
    // Out of range either way: nothing happens, and nothing is asked.
    if (!ModalAnswers::Start()) GTEST_SKIP() << "the question needs a display";
    // The list holds 8 shapes, indices 0 to 7. A negative index names the shape at its absolute
    // value, so -8 means 8 and is just as far out of range.
    for (long long bad : {8LL, 99LL, -8LL, -1000LL}) EXPECT_TRUE(UI::instance()->DeletePen(bad)) << bad;
    EXPECT_EQ(GeneralPen::RadialShapes.NValues, 8);
    EXPECT_TRUE(ModalAnswers::Texts().empty());
    // A no keeps the shape.
    ModalAnswers::Script({{ModalAnswers::kEscape}});
    EXPECT_TRUE(UI::instance()->DeletePen(6));
    EXPECT_EQ(GeneralPen::RadialShapes.NValues, 8);
    EXPECT_EQ(ModalAnswers::Texts().size(), 1u);
    // A yes deletes it with its files; the current index stays, now on the next shape.
    GeneralPen::CurrentShape = 7;
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    EXPECT_TRUE(UI::instance()->DeletePen(6));
    EXPECT_EQ(GeneralPen::RadialShapes.NValues, 7);
    EXPECT_FALSE(std::filesystem::exists(leafFile));
    EXPECT_FALSE(std::filesystem::exists(leafFile.substr(0, leafFile.size() - 5) + ".xml"));
    // Stone moved from 7 to 6; with 7 shapes left, index 7 would be past the end, so it becomes 6
    // and stays on Stone.
    EXPECT_EQ(GeneralPen::CurrentShape, 6) << "clamped to the last shape";
    // A negative index deletes without asking; deleting the current last makes the new last current.
    EXPECT_TRUE(UI::instance()->DeletePen(-6));
    // The -6 removed Stone, which was both the last and the current shape.
    EXPECT_EQ(GeneralPen::RadialShapes.NValues, 6);
    EXPECT_EQ(GeneralPen::CurrentShape, 5);
    EXPECT_EQ(GeneralPen::CurrentShapePtr, GeneralPen::RadialShapes[5]);
    GeneralPen::CurrentShape = 4;
    EXPECT_TRUE(UI::instance()->DeletePen(-1));
    // Shape 1 is gone and 5 are left, so index 4 is still valid, though it now means the shape
    // that was at 5.
    EXPECT_EQ(GeneralPen::CurrentShape, 4) << "a shape before the current one keeps the index";
}

TEST_F(PenLibrary, MaskEntryZeroIsNoMaskAndNeitherItNorAMissingEntryCanBeDeleted) {
    GeneralPen::MskFolder.InitItems();
    for (const char* name : {"a.tga", "b.tga"}) {
        auto* mask = new TextureMask;
        mask->FileName.Assign(((root / "user") + "/" + name).c_str());
        GeneralPen::Patterns.Add(mask);
    }
    UI::MtlNavyType = 0;
    UI::instance()->SelectPenMask(2);
    EXPECT_EQ(GeneralPen::CurrentPatternPtr, GeneralPen::Patterns[2]);
    EXPECT_EQ(UI::MtlNavyType, 1) << "navigation moves the mask";
    UI::instance()->SelectPenMask(0);
    // For masks no choice is a null pointer, whereas strips keep pointing at entry 0.
    EXPECT_EQ(GeneralPen::CurrentPatternPtr, nullptr);
    EXPECT_EQ(UI::MtlNavyType, 1) << "no mask keeps the navigation where it was";
    // Three entries are present, so -3 stands for the missing entry 3; 0 is a valid index but is
    // reserved for no mask.
    for (long long bad : {0LL, -3LL, 77LL}) UI::instance()->DeleteMask(bad);
    EXPECT_EQ(GeneralPen::Patterns.NValues, 3);
    UI::instance()->SelectPenMask(2);
    EXPECT_TRUE(UI::instance()->DeleteMask(-2));
    EXPECT_EQ(GeneralPen::Patterns.NValues, 2);
    EXPECT_EQ(GeneralPen::CurrentPattern, 1) << "the current last mask gives way to the new last";
    EXPECT_EQ(GeneralPen::CurrentPatternPtr, GeneralPen::Patterns[1]);
    UI::instance()->DisableMask();
    EXPECT_EQ(GeneralPen::CurrentPattern, 0);
}

TEST_F(PenLibrary, StripEntryZeroIsNoStripAndNeitherItNorAMissingEntryCanBeDeleted) {
    GeneralPen::SFolder.InitItems();
    GeneralPen::Strips.Add(new StripPen);
    GeneralPen::Strips.Add(new StripPen);
    UI::instance()->SelectPenStrip(2);
    EXPECT_EQ(GeneralPen::CurrentStripPtr, GeneralPen::Strips[2]);
    UI::instance()->SelectPenStrip(0);
    EXPECT_EQ(GeneralPen::CurrentStrip, 0);
    EXPECT_EQ(GeneralPen::CurrentStripPtr, GeneralPen::Strips[0]) << "entry 0 stands for no strip, never null";
    // -3 and -90 are taken as 3 and 90, both past the last strip at 2.
    for (long long bad : {0LL, -3LL, -90LL, 90LL}) UI::instance()->DeleteStrip(bad);
    EXPECT_EQ(GeneralPen::Strips.NValues, 3);
    UI::instance()->SelectPenStrip(2);
    UI::instance()->DeleteStrip(-2);
    EXPECT_EQ(GeneralPen::Strips.NValues, 2);
    EXPECT_EQ(GeneralPen::CurrentStrip, 1);
    EXPECT_EQ(GeneralPen::CurrentStripPtr, GeneralPen::Strips[1]);
}

TEST_F(PenLibrary, MaskAndStripPanelsShowEntryZeroWithoutTextureOrMenu) {
    GeneralPen::SFolder.InitItems();
    GeneralPen::Strips.Add(new StripPen);
    Run(&UI::DrawPenStripSubmenu);
    std::vector<DrawTexRect*> icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0]->GetParentWidget()->Color, 0u);
    EXPECT_EQ(icons[0]->Color, 0x80FFFFFFu);
    EXPECT_FALSE(HasItemMenu(icons[0]));
    EXPECT_STREQ(icons[1]->Hint.GetText(), "@@@STR1");
    EXPECT_TRUE(HasItemMenu(icons[1]));
    EXPECT_EQ(icons[1]->uv.h, 1) << "strips are not flipped";
    GeneralPen::MskFolder.InitItems();
    auto* mask = new TextureMask;
    mask->FileName.Assign("textures\\masks\\Cloud.tga");
    GeneralPen::Patterns.Add(mask);
    // This draws into the window that held the strip panel. Icons() skips dead containers, so a
    // count of 3 also shows that the strip widgets were replaced.
    Run(&UI::DrawPenMaskSubmenu);
    icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    // The hint opens with the file name stripped of folder and extension, followed by a line
    // break; rfind from position 0 tests only the beginning.
    EXPECT_EQ(std::string(icons[1]->Hint.GetText()).rfind("Cloud\n", 0), 0u) << icons[1]->Hint.GetText();
    EXPECT_FALSE(HasItemMenu(icons[0]));
    EXPECT_TRUE(HasItemMenu(icons[1]));
}

TEST_F(PenLibrary, FolderCommandsNameFoldersInTheBoxAndRebuildTheirOwnPanel) {
    FrameWidget line;
    const long long element = reinterpret_cast<long long>(&line);
    ItemsFolder& masks = GeneralPen::MskFolder;
    masks.ReadFolderInfo();
    masks.SetCurrentFolder(0);
    // The scripted text answers the name box, and the null entry further down plays the part of
    // cancelling it.
    comms::cDialogScript::ScriptAnswers({"Clouds"});
    PrevPenHash = PrevMaskHash = 5;
    EXPECT_TRUE(UI::instance()->AddPenFolder(3, element));
    ASSERT_EQ(masks.Folders.NValues, 2);
    EXPECT_EQ(masks.CurrentFolder, 1) << "the new folder becomes current";
    EXPECT_STREQ(masks.GetFolderShortName(1), "Clouds");
    comms::cDialogScript::ScriptAnswers({nullptr});
    UI::instance()->AddPenFolder(3, element);
    EXPECT_EQ(masks.Folders.NValues, 2) << "a cancelled box adds nothing";
    comms::cDialogScript::ScriptAnswers({"Skies"});
    UI::instance()->RenamePenFolder(3, element, 1);
    EXPECT_STREQ(masks.GetFolderShortName(masks.CurrentFolder), "Skies");
    // 5 is an arbitrary mark: a panel that must rebuild has its hash set to -1, while an untouched
    // one keeps the 5. Library 3 is the masks and library 0 the pen shapes.
    PrevPenHash = 5;
    UI::instance()->SelectPenFolder(3, 0);
    EXPECT_EQ(PrevPenHash, 5) << "another library's panel keeps its widgets";
    UI::instance()->SelectPenFolder(0, 0);
    EXPECT_EQ(PrevPenHash, -1) << "the pen shape panel rebuilds";
    comms::cDialogScript::ClearScript();
    masks.SetCurrentFolder(0);
}

TEST_F(PenLibrary, TheWindowMenuOffersFolderEditsAndPackingOnlyOutsideTheRoot) {
    // Gathers the line texts of the window's live PROPPANEL menu. Dead menus are skipped, or lines
    // of the root folder's menu could mix with those of the inner one after the second draw.
    auto lines = [this] {
        std::vector<std::string> texts;
        for (int i = 0; i < window->SubWidgets.NValues; ++i) {
            BaseWidget* menu = window->SubWidgets[i];
            if (menu->Dead || std::strcmp(menu->Name.GetText(), "PROPPANEL") != 0) continue;
            for (int k = 0; k < menu->SubWidgets.NValues; ++k)
                if (auto* line = dynamic_cast<FrameWidget*>(menu->SubWidgets[k])) texts.push_back(line->Text.GetText());
        }
        return texts;
    };
    // Ids are translated before the search because the lines hold the displayed text.
    auto has = [](const std::vector<std::string>& texts, const char* id) {
        return std::find(texts.begin(), texts.end(), TextManager::GetText(id)) != texts.end();
    };
    GeneralPen::PFolder.SetCurrentFolder(0);
    Run(&UI::DrawPenSubmenu);
    const std::vector<std::string> atRoot = lines();
    EXPECT_TRUE(has(atRoot, "ADD_FOLDER"));
    EXPECT_TRUE(has(atRoot, "Huge"));
    EXPECT_FALSE(has(atRoot, "RENAME_FOLDER"));
    EXPECT_FALSE(has(atRoot, "CREATE_PACKAGE"));
    std::filesystem::create_directories((root_folder() + "/textures/patterns/Leaves"));
    // The folder was made directly on disk, so the list is read again before index 1 can be
    // chosen.
    GeneralPen::PFolder.ReadFolderInfo();
    GeneralPen::PFolder.SetCurrentFolder(1);
    // SetCurrentFolder is called directly here, so the hash is reset by hand to be sure of a
    // rebuild with the new menu.
    PrevPenHash = -1;
    Run(&UI::DrawPenSubmenu);
    const std::vector<std::string> inner = lines();
    for (const char* id : {"RENAME_FOLDER", "DELETE_FOLDER", "CREATE_PACKAGE"}) EXPECT_TRUE(has(inner, id)) << id;
    GeneralPen::PFolder.SetCurrentFolder(0);
}

TEST_F(PenLibrary, ThePenOptionsPanelShowsTheCurrentShapeAndRebuildsWhenItChanges) {
    GeneralPen::CurrentShape = 2;
    GeneralPen::CurrentShapePtr = GeneralPen::RadialShapes[2];
    Run(&UI::DrawPenOptions);
    ASSERT_GE(window->SubWidgets.NValues, 2) << "the icon's panel and the controls' holder";
    BaseWidget* panel = window->SubWidgets[0];
    EXPECT_EQ(panel->Width, 40);
    ASSERT_EQ(panel->SubWidgets.NValues, 1);
    EXPECT_STREQ(panel->SubWidgets[0]->Hint.GetText(), "@@@PEN2");
    EXPECT_EQ(window->SubWidgets[1]->Y, 42);
    Run(&UI::DrawPenOptions);
    EXPECT_FALSE(panel->Dead) << "nothing changed";
    // Index and pointer move together, as SelectPenShape would do it. Unlike the library panel,
    // this one shows the current shape, so the choice alone must rebuild it.
    GeneralPen::CurrentShape = 3;
    GeneralPen::CurrentShapePtr = GeneralPen::RadialShapes[3];
    Run(&UI::DrawPenOptions);
    EXPECT_TRUE(panel->Dead);
    // The controls begin at 42, so 8 pixels are left for them and the icon's panel is the one
    // child that remains.
    window->Height = 50;
    Run(&UI::DrawPenOptions);
    int alive = 0;
    for (int i = 0; i < window->SubWidgets.NValues; ++i) alive += !window->SubWidgets[i]->Dead;
    EXPECT_EQ(alive, 1) << "no room for the controls";
}

} // namespace
