// Member panels: the shape hash, the row delimiters, the layout of labels and fields, and the
// callbacks that show and edit a member's value.
#include "DeviceTestSupport.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/FileDialogs.h"
#include "framework/core/TextEncodings.h"
#include "framework/render/GlyphFonts.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MemberPanel.h"
#include "ui/widgets/MemberPanelButtons.h"
#include "ui/widgets/ObjBrowser.h"
#include "ui/widgets/TextWidget.h"

#include <string>
#include <vector>

namespace {

// Count carries mask 2 while Size takes the default mask, so setting Mask to 1 hides Count (1 & 2
// is 0) and leaves Size.
class Shape : public BaseClass {
public:
    float Size = 1;
    int Count = 3;
    unsigned Mask = 0xFFFFFFFF;
    REFLECTED_CLASS(Shape) {
        REG_MEMBER(_float, Size);
        REG_MEMBER_EX(_int, Count, "Count", nullptr, 2);
    }
    unsigned GetClassMask() override { return Mask; }
};

// The order of registration matters to the tests: they fetch Value as element 0 and Path as
// element 1.
class Notified : public BaseClass {
public:
    int Value = 7;
    _str Path;
    bool Flag = false;
    std::vector<std::string> Changes;
    REFLECTED_CLASS(Notified) {
        REG_MEMBER(_int, Value);
        REG_MEMBER(_str, Path);
        REG_MEMBER_EX(_bool, Flag, "Extrude::1", nullptr, 0xFFFFFFFF);
    }
    // Keeps the name of each reported member, so that a test can check how often and for what the
    // panel notified the object.
    bool OnChangeMember(BaseClass*, void*, void*, const char* name) override {
        Changes.push_back(name);
        return true;
    }
};

class LongLabel : public BaseClass {
public:
    int Value = 0;
    REFLECTED_CLASS(LongLabel) {
        REG_MEMBER_EX(_int, Value, "#A rather long label that cannot share its row", nullptr, 0xFFFFFFFF);
    }
};

class Row3 : public BaseClass {
public:
    int a = 0, b = 0, c = 0;
    REFLECTED_CLASS(Row3) {
        // The last digit is the number of cells, 3. The digits before it are weights read from
        // right to left: a gets 3, b gets 1 and c gets 2.
        REG_DELIMITER("2133");
        REG_MEMBER(_int, a);
        REG_MEMBER(_int, b);
        REG_MEMBER(_int, c);
    }
};

class Buttons : public BaseClass {
public:
    void Go() {}
    void Stop() {}
    void Again() {}
    REFLECTED_CLASS(Buttons) {
        // A delimiter with a count and no weights asks for three equal cells.
        REG_DELIMITER("3");
        REG_METHOD(Go);
        REG_METHOD_EX(Stop, "A caption far too long for its cell", 0xFFFFFFFF);
        REG_METHOD(Again);
    }
};

class Labels : public BaseClass {
public:
    int CurrentPolycount = 10, InitialPolycount = 20;
    float x = 0;
    // Three members, each with another prefix in its id. The prefix steers the row and is not part
    // of the text shown.
    REFLECTED_CLASS(Labels) {
        REG_MEMBER_EX(_int, CurrentPolycount, "^CurrentPolycount", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_int, InitialPolycount, "!InitialPolycount", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, x, "$Point_x", nullptr, 0xFFFFFFFF);
    }
};

// A combo whose lines mix a text id with names of the user's data, as the linked-layer list does.
class Linked : public BaseClass {
public:
    unsigned Link = 0;
    REFLECTED_CLASS(Linked) { REG_ENUM(_index, Link, "MEMBER_PANEL_LINK_TEST"); }
};

class MemberPanelTest : public wtest::DeviceTest {
protected:
    // The base sets up the device first, and TearDown goes the other way round, deleting the
    // widgets before the device is taken down.
    void SetUp() override {
        wtest::DeviceTest::SetUp();
        parent = new BaseWidget;
    }
    void TearDown() override {
        delete parent;
        // Both hooks are static and some tests replace them, so they are put back here even when a
        // test stops at a failed assertion.
        WidgetMemberHooks::ShowFileDialog = nullptr;
        WidgetMemberHooks::OpenWithDesktop = &comms::cIO::Explore;
        wtest::DeviceTest::TearDown();
    }
    // Builds the panel of `object` at width `width`; returns the height used.
    float Build(BaseClass* object, float width) {
        // The height starts at 0 and is filled in by the call below, which is how the caller
        // learns how much room the rows took.
        WidgetPaint::Rect rect{0, 0, width, 0};
        CreateControlWithBaseClass(parent, rect, nullptr, nullptr, object, object, nullptr);
        return rect.height;
    }
    // Frames derive from TextWidget, so this list holds labels and fields alike; callers tell them
    // apart with a second cast.
    std::vector<TextWidget*> Texts() {
        std::vector<TextWidget*> out;
        for (int i = 0; i < parent->SubWidgets.NValues; i++)
            if (auto* t = dynamic_cast<TextWidget*>(parent->SubWidgets[i])) out.push_back(t);
        return out;
    }
    // Finds a label by the translated text of its id. Frames are skipped because a field could
    // show the same words. Gives null when there is no such label, which some tests expect.
    TextWidget* LabelOf(const char* id) {
        for (TextWidget* t : Texts())
            if (dynamic_cast<FrameWidget*>(t) == nullptr && t->Text.GetText() == std::string(TextManager::GetText(id)))
                return t;
        return nullptr;
    }
    // Runs the drawing callbacks of `w` and returns its text.
    std::string Shown(TextWidget* w) {
        // A field's text is written by its draw callbacks, so it has to be refreshed before it is
        // read.
        w->CallCallbacks(EV_DRAW);
        return w->Text.GetText();
    }
    BaseWidget* parent = nullptr;
};

TEST_F(MemberPanelTest, HashIgnoresValuesButFollowsTheMask) {
    Shape s;
    const int before = GetClassHW(&s, &s);
    s.Size = 42.5f;
    s.Count = 99;
    EXPECT_EQ(GetClassHW(&s, &s), before);
    // The mask changes which members are visible, and that is part of the shape, unlike the values
    // changed above.
    s.Mask = 1;  // hides Count
    const int masked = GetClassHW(&s, &s);
    EXPECT_NE(masked, before);
    s.Mask = 0xFFFFFFFF;
    // With the mask restored the first hash comes back, so it depends on the present state alone
    // and not on what happened before.
    EXPECT_EQ(GetClassHW(&s, &s), before);
    EXPECT_EQ(GetClassHW(nullptr, nullptr), 0);
}

TEST_F(MemberPanelTest, OpeningAFolderOfTheTreeChangesItsHash) {
    FolderRoot folder;
    folder.IsFolder = true;
    const int closed = GetClassHW(&folder, &folder);
    folder.Name.Assign("renamed");
    EXPECT_EQ(GetClassHW(&folder, &folder), closed);
    // An open folder has a different shape from a closed one, so this flag must reach the hash
    // although the new name did not.
    folder.Open = true;
    EXPECT_NE(GetClassHW(&folder, &folder), closed);
}

// Needs no fixture, as the parser works on a plain string.
TEST(RowWeights, DigitsReadFromTheRight) {
    struct Case {
        const char* View;
        bool Row;
        std::vector<int> Weights;
    };
    // In "2133" the 3 is the cell count and 3, 1, 2 are the weights from right to left. "3" has
    // none, so each cell weighs 1. In "202" the zero weight is raised to 1. "10" is a row of no
    // cells, while zeros alone, an empty string or any letter make no row.
    const Case cases[] = {
        {"2133", true, {3, 1, 2}}, {"3", true, {1, 1, 1}}, {"212", true, {1, 2}}, {"202", true, {1, 2}},
        {"10", true, {}},          {"0", false, {}},       {"", false, {}},       {"2a", false, {}},
        {"D", false, {}},          {"000", false, {}},
    };
    for (const Case& c : cases) {
        // Nine entries are enough, because the count is a single digit.
        int weights[9] = {};
        int cells = -1;
        EXPECT_EQ(ParseRowWeights(c.View, weights, cells), c.Row) << c.View;
        // For text that is no row, only the return value is checked; the weights and the count are
        // left open.
        if (!c.Row) continue;
        EXPECT_EQ(std::vector<int>(weights, weights + cells), c.Weights) << c.View;
    }
}

TEST_F(MemberPanelTest, RowDelimiterSplitsTheWidthByWeight) {
    Row3 row;
    // The weights 3, 1 and 2 add up to 6, so one unit is 100 wide. The cells take 300, 100 and 200
    // and start at 0, 300 and 400.
    Build(&row, 600);
    TextWidget *a = LabelOf("a"), *b = LabelOf("b"), *c = LabelOf("c");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->X, 0);
    EXPECT_EQ(b->X, 300);
    EXPECT_EQ(c->X, 400);
}

TEST_F(MemberPanelTest, WideRowPutsTheFieldBesideTheLabel) {
    Notified n;
    const float height = Build(&n, 260);
    TextWidget* label = LabelOf("Value");
    ASSERT_NE(label, nullptr);
    // The label takes 60 percent of the row, 260 * 0.6 = 156. The field starts there and is 105
    // wide, one more than the 104 left over.
    EXPECT_EQ(label->Width, 156);
    FrameWidget* field = nullptr;
    for (TextWidget* t : Texts())
        if (auto* f = dynamic_cast<FrameWidget*>(t); f && f->Y == label->Y + 1) field = f;
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->X, 156);
    EXPECT_EQ(field->Width, 105);
    EXPECT_GT(height, 0);
}

TEST_F(MemberPanelTest, NarrowRowPutsALongLabelOnItsOwnCentredLine) {
    // A font with fixed measures keeps the label's width the same wherever the test runs.
    UseTenPixelFont();
    LongLabel l;
    const float height = Build(&l, 240);
    TextWidget* label = LabelOf("A rather long label that cannot share its row");
    ASSERT_NE(label, nullptr);
    // Checks the premise first: the label must be wider than half the row less 4, here 116, or it
    // would not need a line of its own.
    ASSERT_GT(label->GetRealWidth(), 240 / 2 - 4);
    EXPECT_EQ(label->Width, 240);
    EXPECT_EQ(label->Align, 1);
    FrameWidget* field = nullptr;
    for (TextWidget* t : Texts())
        if (auto* f = dynamic_cast<FrameWidget*>(t)) field = f;
    ASSERT_NE(field, nullptr);
    // The label fills the first line of 18 and the field the second, which also gives the total of
    // 36.
    EXPECT_EQ(field->Y, 18);
    EXPECT_EQ(field->X, 0);
    EXPECT_EQ(height, 36);
    FreeUniTbl();
}

TEST_F(MemberPanelTest, MethodRowWhoseCaptionDoesNotFitBecomesFullWidthLines) {
    UseTenPixelFont();
    Buttons b;
    const float height = Build(&b, 300);
    // Children marked Dead are left out, so that only the buttons in use are counted.
    std::vector<FrameWidget*> live;
    for (int i = 0; i < parent->SubWidgets.NValues; i++)
        if (auto* f = dynamic_cast<FrameWidget*>(parent->SubWidgets[i]); f && !f->Dead) live.push_back(f);
    ASSERT_EQ(live.size(), 3u);
    // Three cells of 100 cannot hold the middle caption, so the whole row gives way and not just
    // that button: the lines start at 0, 18 and 36 and end at 54.
    for (size_t i = 0; i < live.size(); i++) {
        EXPECT_EQ(live[i]->X, 0);
        EXPECT_EQ(live[i]->Width, 300);
        EXPECT_EQ(live[i]->Y, 18.0f * static_cast<float>(i));
    }
    EXPECT_STREQ(live[1]->Name.GetText(), "$A caption far too long for its cell");
    EXPECT_EQ(height, 54);
    FreeUniTbl();
}

TEST_F(MemberPanelTest, PrefixesHideTheLabelOrMakeTheFieldReadOnly) {
    Labels l;
    Build(&l, 300);
    // Only the ^ member keeps its label; the ! and $ members show a field alone.
    EXPECT_NE(LabelOf("CurrentPolycount"), nullptr);
    EXPECT_EQ(LabelOf("InitialPolycount"), nullptr);
    EXPECT_EQ(LabelOf("Point_x"), nullptr);
    int readOnly = 0, editable = 0;
    for (TextWidget* t : Texts()) {
        // Once empty widgets and the one label are skipped, the three fields remain. Those that
        // are frames can be edited, plain texts only show the value.
        if (t->Width == 0 || t == LabelOf("CurrentPolycount")) continue;
        if (dynamic_cast<FrameWidget*>(t) != nullptr) editable++;
        else readOnly++;
    }
    EXPECT_EQ(readOnly, 2);
    EXPECT_EQ(editable, 1);
}

TEST_F(MemberPanelTest, BoolWithGroupSuffixIsARadioButton) {
    Notified n;
    Build(&n, 300);
    TextWidget* box = nullptr;
    for (TextWidget* t : Texts())
        if (t->CheckTarget == &n.Flag) box = t;
    ASSERT_NE(box, nullptr);
    // The number after the double colon becomes the radio group, while the caption is looked up
    // with the whole id, suffix included.
    EXPECT_EQ(box->RadioGroup, 1);
    EXPECT_STREQ(box->Text.GetText(), TextManager::GetText("Extrude::1"));
}

TEST_F(MemberPanelTest, IntegersAreGroupedByThousandsFromOneThousandUp) {
    // Grouping starts at 1000 exactly. -5000 lies below that limit, so it stays without a space,
    // however large its magnitude.
    const std::pair<int, const char*> cases[] = {{1234567, "1 234 567"}, {-5000, "-5000"}, {999, "999"},
                                                 {1000, "1 000"},        {1000000, "1 000 000"}, {0, "0"}};
    Notified n;
    Build(&n, 300);
    TextWidget* field = nullptr;
    // The first frame belongs to Value, the member registered first.
    for (TextWidget* t : Texts())
        if (dynamic_cast<FrameWidget*>(t) != nullptr && field == nullptr) field = t;
    ASSERT_NE(field, nullptr);
    for (const auto& [value, text] : cases) {
        // The panel is not built again for each case: the field reads the member through its
        // address every time it is drawn.
        n.Value = value;
        EXPECT_EQ(Shown(field), text);
    }
}

TEST_F(MemberPanelTest, InvalidTypedNumberKeepsTheValueAndStillNotifies) {
    // Static because the hook is a plain function pointer, so the lambda below cannot capture a
    // local variable.
    static const char* typed = nullptr;
    WidgetDialogHooks::InputString = [](int, int, comms::cStr* text) {
        *text = typed;
        return true;
    };
    Notified n;
    n.GetAmountOfElements();
    BaseClass* intClass = n.GetElementClass(0);
    typed = "not a number";
    auto* w = new FrameWidget;
    parent->AddSubWidget(w);
    BaseWidget::CurrentWidget = w;
    MemberButtons.TypeMessage(&n, intClass, &n.Value, nullptr, "Value");
    EXPECT_EQ(n.Value, 7);
    typed = "12";
    MemberButtons.TypeMessage(&n, intClass, &n.Value, nullptr, "Value");
    EXPECT_EQ(n.Value, 12);
    // Two entries, one for each call: the rejected text left the value at 7 but was reported just
    // like the accepted one.
    EXPECT_EQ(n.Changes, (std::vector<std::string>{"Value", "Value"}));
    // Puts the real input dialog back, which the fixture's TearDown does not do.
    WidgetDialogHooks::InputString = &comms::cIO::InputString;
}

// Passes data to and from RecordDialog, which has no other way to reach the test. Chosen is set by
// the test beforehand; the other members are filled in by the dialog call.
struct DialogSeen {
    static inline bool Save = false;
    static inline std::vector<std::string> Filters;
    static inline std::string Extension;
    static inline const char* Chosen = nullptr;
};

bool RecordDialog(BasicFileDialog& dialog, const char*) {
    DialogSeen::Save = dynamic_cast<SaveFileDialog*>(&dialog) != nullptr;
    DialogSeen::Filters.clear();
    for (int i = 0; i < dialog.Filters.Count(); i++) DialogSeen::Filters.push_back(dialog.Filters[i].ToCharPtr());
    DialogSeen::Extension = dialog.DefaultExtension.ToCharPtr();
    // No chosen path plays the part of a user who cancels. The filters are recorded before this,
    // so they can be checked in that case too.
    if (DialogSeen::Chosen == nullptr) return false;
    dialog.FilePath = DialogSeen::Chosen;
    return true;
}

TEST_F(MemberPanelTest, FindFileReadsTheFilterText) {
    WidgetMemberHooks::ShowFileDialog = RecordDialog;
    Notified n;
    n.GetAmountOfElements();
    n.Path.Assign("old.obj");
    BaseClass* strClass = n.GetElementClass(1);
    // The word before the colon picks the kind of dialog. The rest is split at the semicolons and
    // loses its "*.", giving obj and lwo, and the first one becomes the default extension.
    char save[] = "save:*.obj;*.lwo";
    DialogSeen::Chosen = nullptr;
    MemberButtons.FindFile(strClass, &n.Path, save);
    EXPECT_TRUE(DialogSeen::Save);
    EXPECT_EQ(DialogSeen::Filters, (std::vector<std::string>{"obj", "lwo"}));
    EXPECT_EQ(DialogSeen::Extension, "obj");
    // A cancelled dialog must leave the old path alone.
    EXPECT_STREQ(n.Path.GetText(), "old.obj");
    char load[] = "load:*.tga";
    DialogSeen::Chosen = "/pics/new.tga";
    MemberButtons.FindFile(strClass, &n.Path, load);
    EXPECT_FALSE(DialogSeen::Save);
    EXPECT_EQ(DialogSeen::Extension, "tga");
    EXPECT_STREQ(n.Path.GetText(), "/pics/new.tga");
}

TEST_F(MemberPanelTest, OpenFileHandsThePathOverAsOneArgumentAndNeverRunsIt) {
    static std::vector<std::string> opened;
    // The list is static and would keep its entries if the test ran again in the same process.
    opened.clear();
    WidgetMemberHooks::OpenWithDesktop = [](const char* path) {
        opened.push_back(path);
        return true;
    };
    Notified n;
    n.GetAmountOfElements();
    BaseClass* strClass = n.GetElementClass(1);
    MemberButtons.OpenFile(strClass, &n.Path, nullptr);
    // An empty path must not reach the desktop at all.
    EXPECT_TRUE(opened.empty());
    // The spaces and the semicolon show that the path arrives whole, as one string, and is not
    // split or cut on the way.
    n.Path.Assign("/tmp/my file; rm -rf x.obj");
    MemberButtons.OpenFile(strClass, &n.Path, nullptr);
    MemberButtons.OpenFolder(strClass, &n.Path, nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"/tmp/my file; rm -rf x.obj", "/tmp"}));
}

TEST_F(MemberPanelTest, ClearedTextureShowsTheSelectText) {
    int texture = 5;
    auto* w = new FrameWidget;
    parent->AddSubWidget(w);
    // The handler gets only the texture's address, so the widget whose text it changes is found
    // through this static pointer.
    BaseWidget::CurrentWidget = w;
    MemberButtons.CancelTexture(&texture);
    EXPECT_EQ(texture, -1);
    MemberButtons.AssignTexName(&texture);
    EXPECT_STREQ(w->Text.GetText(), TextManager::GetText("SEL_TEXTURE"));
}

} // namespace

TEST_F(MemberPanelTest, ComboLinesShownAsTheyStandAskForNoHint) {
    Enumerator* e = ENUM.Get("MEMBER_PANEL_LINK_TEST");
    // The enumerator is found by name and shared, so old lines are removed before the four of this
    // test are added.
    e->Clear();
    e->Add("NO_LINK", 0xFFFFFFFFu);
    e->Add("Layer 0", 1);
    e->Add("2 x 2", 2);
    e->Add("#Base", 3);
    Linked object;
    Build(&object, 200);
    ComboBox* combo = nullptr;
    for (int i = 0; i < parent->SubWidgets.NValues && combo == nullptr; i++)
        combo = dynamic_cast<ComboBox*>(parent->SubWidgets[i]);
    ASSERT_NE(combo, nullptr);
    std::vector<std::pair<std::string, std::string>> lines;
    for (int i = 0; i < combo->Holder->SubWidgets.NValues; i++)
        if (auto* line = dynamic_cast<TextWidget*>(combo->Holder->SubWidgets[i]))
            lines.emplace_back(line->Name.GetText(), line->Hint.GetText());
    // Only NO_LINK is treated as a text id and gets a hint id, made by adding _HINT. The names
    // with small letters, spaces or a # are shown as they are and must have an empty hint. The $
    // in front belongs to the widget's name in all four.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"$NO_LINK", "NO_LINK_HINT"}, {"$Layer 0", ""}, {"$2 x 2", ""}, {"$#Base", ""}};
    EXPECT_EQ(lines, expected);
}
