// Message boxes: the layout of the builder, the keys of the buttons, and modal runs driven by
// scripted frames (the per-frame function of the modal loop sends the input of each frame).
#include "DeviceTestSupport.h"

#include "framework/platform/cLinuxMain.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/VScroller.h"

#include <glib.h>

#include <functional>
#include <string>

using namespace wtest;

namespace {

// The list is static and shared: a call empties it and fills it again, so a reference returned
// earlier shows the labels of the latest call. Pass the result straight to the builder rather than
// holding two of them.
ClassArray<_str>& Labels(std::initializer_list<const char*> labels) {
    static ClassArray<_str> list;
    list.reset_class(&list);
    for (const char* l : labels) {
        auto* s = new _str;
        s->Assign(l);
        list.Add(s);
    }
    return list;
}

// Buttons are recognised by their hover colour, which tells them from other frames among the box's
// children. Only direct children are searched, and the result keeps their order, so the tests can
// index it in the order of the labels.
std::vector<FrameWidget*> Buttons(BaseWidget* box) {
    std::vector<FrameWidget*> out;
    for (int i = 0; i < box->SubWidgets.NValues; i++) {
        auto* f = dynamic_cast<FrameWidget*>(box->SubWidgets[i]);
        if (f != nullptr && f->HoverColor == 0xFF909090) out.push_back(f);
    }
    return out;
}

// The frames of a modal run: each call of the per-frame function runs the next step.
struct Script {
    // Static, because the modal loop is given Run as a plain function, which has no object to
    // carry the steps.
    static inline std::vector<std::function<void()>> Steps;
    static inline int Frame = 0;
    static void Run(int) {
        // The count goes up after the step, so a step that reads Frame sees its own index. Frames
        // past the last step do nothing but still count, which is why the tests expect at least a
        // number of frames and not an exact one.
        if (Frame < static_cast<int>(Steps.size())) Steps[Frame]();
        Frame++;
        // A run that never ends would hang the test; end it as the program's exit would.
        ASSERT_LT(Frame, 200) << "the modal loop did not end";
    }
};

class MessageBoxTest : public DeviceTest {
protected:
    // All of this is static or global and outlives a test. A lastKey of 27 left behind, for one,
    // would make the next box go without its Escape shortcut.
    void SetUp() override {
        DeviceTest::SetUp();
        Script::Steps.clear();
        Script::Frame = 0;
        BMG = 0;
        Widgets::lastKey = 0;
    }
    // Hands a key press straight to the widgets, with no window or event queue between. The result
    // tells whether the key was taken.
    static bool Key(unsigned vk) {
        tagMSG msg;
        msg.message = EV_KEYDOWN;
        msg.param = vk;
        return Widgets::ProcessWindowsMessages(&msg);
    }
};

// Each of the two buttons is centred in its half of the box: 533 / 4 = 133.25 and 3 * 533 / 4 =
// 399.75, without their fractions. The long text checks that wrapping adds no width.
TEST_F(MessageBoxTest, OkCancelBoxIs533WideWithButtonsCentredAt133And399) {
    for (const char* text : {"Short.", "A long message that wraps over several lines of the box because it is far "
                                       "wider than the box itself could ever be on one line of text, really."}) {
        FrameWidget* box = CreateMessageBox(text, "Caption", Labels({"Ok", "Cancel"}), 0, nullptr, nullptr, 0, nullptr);
        EXPECT_EQ(box->Width, 533) << text;
        const auto buttons = Buttons(box);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->Width, 64);
        EXPECT_EQ(buttons[1]->Width, 64);
        EXPECT_EQ(buttons[0]->X + buttons[0]->Width / 2, 133);
        EXPECT_EQ(buttons[1]->X + buttons[1]->Width / 2, 399);
        // Centred in the 1000 x 800 viewport.
        EXPECT_EQ(box->X, static_cast<int>((1000 - 533) * 0.5f));
        // The box was only built, not made active, so the test still owns it.
        delete box;
    }
}

// The icon's column adds to the plain 533: 32 for kind 1, 40 for kind 2 and 64 for kind 3. The
// last case adds 0x100 to kind 2 and must change neither the width nor the icon. A negative cell
// marks the kind without an icon.
TEST_F(MessageBoxTest, IconKindsWidenTheBoxByTheirColumn) {
    struct Case {
        unsigned flags;
        float width;
        int cell;
    } cases[] = {{0, 533, -1}, {1, 565, 53}, {2, 573, 54}, {3, 597, 0}, {0x100 | 2, 573, 54}};
    for (const Case& c : cases) {
        FrameWidget* box = CreateMessageBox("Text", "", Labels({"Ok"}), c.flags, nullptr, nullptr, 0, nullptr);
        EXPECT_EQ(box->Width, c.width) << c.flags;
        DrawTexRect* icon = nullptr;
        for (int i = 0; i < box->SubWidgets.NValues; i++)
            if (auto* d = dynamic_cast<DrawTexRect*>(box->SubWidgets[i])) icon = d;
        EXPECT_EQ(icon != nullptr, c.cell >= 0) << c.flags;
        delete box;
    }
}

TEST_F(MessageBoxTest, EmptyCaptionHasNoBarAndABlankCaptionAnEmptyOne) {
    auto bars = [](BaseWidget* box) {
        int n = 0;
        // The caption bar is known by its place: it lies above the top edge of the box, so its Y
        // is negative.
        for (int i = 0; i < box->SubWidgets.NValues; i++) n += box->SubWidgets[i]->Y < 0 ? 1 : 0;
        return n;
    };
    FrameWidget* none = CreateMessageBox("Text", "", Labels({"Ok"}), 0, nullptr, nullptr, 0, nullptr);
    FrameWidget* blank = CreateMessageBox("Text", " ", Labels({"Ok"}), 0, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(bars(none), 0);
    EXPECT_EQ(bars(blank), 1);
    delete none;
    delete blank;
}

// Forty lines are too tall for a plain body, so the text goes into a scrolled one and the box
// grows from 533 to 553.
TEST_F(MessageBoxTest, ATallMessageGetsAScrolledBody) {
    std::string text;
    for (int i = 0; i < 40; i++) text += "line\n";
    FrameWidget* box = CreateMessageBox(text.c_str(), "", Labels({"Ok"}), 0, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(box->Width, 553);  // the scroller's 20 pixels
    bool scrolled = false;
    for (int i = 0; i < box->SubWidgets.NValues; i++) {
        BaseWidget* body = box->SubWidgets[i];
        // The scroller is not a child of the box itself but of its body, so the search goes one
        // level deeper.
        for (int j = 0; j < body->SubWidgets.NValues; j++) scrolled |= dynamic_cast<VScroller*>(body->SubWidgets[j]) != nullptr;
    }
    EXPECT_TRUE(scrolled);
    delete box;
}

// One key press on a fresh box. The result is the value BMG holds afterwards, where buttons count
// from 1.
struct KeyCase {
    const char* name;
    std::vector<const char*> labels;
    unsigned flags;
    unsigned key;
    int result;  // 0: the key does not close the box
};

// With a single button the first is also the last, so both keys answer 1. Flag 0x100 leaves the
// buttons in place but takes their keys away, so BMG stays 0.
TEST_F(MessageBoxTest, EnterChoosesTheFirstButtonAndEscapeTheLast) {
    const KeyCase cases[] = {
        {"single ok, enter", {"Ok"}, 0, 13, 1},
        {"single ok, escape", {"Ok"}, 0, 27, 1},
        {"yes/no, enter", {"Yes", "No"}, 0, 13, 1},
        {"yes/no, escape", {"Yes", "No"}, 0, 27, 2},
        {"no keys, enter", {"Yes", "No"}, 0x100, 13, 0},
        {"no keys, escape", {"Yes", "No"}, 0x100, 27, 0},
        {"other key", {"Yes", "No"}, 0, 'A', 0},
    };
    for (const KeyCase& c : cases) {
        // The box of the case before is still active, since an answer does not kill a modal box.
        // Without the reset it could take the key meant for the new one.
        ResetWidgets();
        BMG = 0;
        Widgets::lastKey = 0;
        // Labels() takes an initializer_list, which cannot be made from the vector of the case, so
        // the list is filled here.
        ClassArray<_str> list;
        for (const char* l : c.labels) {
            auto* s = new _str;
            s->Assign(l);
            list.Add(s);
        }
        FrameWidget* box = CreateMessageBox("Question?", "Caption", list, c.flags, nullptr, nullptr, 0, nullptr);
        // Set by hand, because the box is shown without the modal loop. With it the key only
        // writes BMG; a box that is not modal also dies when its button is pressed.
        box->Modal = true;
        Widgets::AddActiveWidget(box);
        Key(c.key);
        EXPECT_EQ(BMG, c.result) << c.name;
        EXPECT_FALSE(box->Dead) << c.name << ": a modal box is freed by the loop that shows it";
    }
}

TEST_F(MessageBoxTest, ABoxOpenedByEscapeHasNoEscapeShortcut) {
    // Must be set before the box is built, as the builder decides then whether the last button
    // gets Escape. Enter is not affected and still answers 1.
    Widgets::lastKey = 27;
    FrameWidget* box = CreateMessageBox("Text", "", Labels({"Yes", "No"}), 0, nullptr, nullptr, 0, nullptr);
    box->Modal = true;
    Widgets::AddActiveWidget(box);
    Key(27);
    EXPECT_EQ(BMG, 0);
    Key(13);
    EXPECT_EQ(BMG, 1);
}

// A button answers idBase plus its place counted from 1: with a base of 10, A is 11, B is 12 and C
// is 13.
TEST_F(MessageBoxTest, ButtonsCountFromIdBaseAndTellTheChoice) {
    static int told = 0;
    // The initialiser of a static runs only once, so a repeated run of the test needs this reset.
    told = 0;
    FrameWidget* box = CreateMessageBox("Text", "", Labels({"A", "B", "C"}), 0, nullptr, nullptr, 10,
                                        [](int v) { told = v; });
    Widgets::AddActiveWidget(box);
    // The press below is aimed by screen coordinates, so the layout has to run first.
    Layout();
    FrameWidget* b = Buttons(box)[1];
    Send(EV_LBUTTONDOWN, b->ScreenX + 2, b->ScreenY + 2);
    EXPECT_EQ(BMG, 12);
    EXPECT_EQ(told, 12);
    EXPECT_TRUE(box->Dead);
}

TEST_F(MessageBoxTest, ModalBoxReturnsTheButtonPressedInALaterFrame) {
    // Two idle frames come first, so the answer arrives while the loop is already running. Escape
    // in the third frame picks the last button, 2.
    Script::Steps = {[] {}, [] {}, [] { Key(27); }};
    const int result =
        ShowModalMessageBox("Save changes?", "Caption", Labels({"Yes", "No"}), 0, nullptr, nullptr, &Script::Run);
    EXPECT_EQ(result, 2);
    EXPECT_GE(Script::Frame, 3);
    EXPECT_EQ(BMG, 0);  // reset before returning
    EXPECT_EQ(GlobalModalMsgBoxPtr, nullptr);
    GlobalProcessWidgets();
    EXPECT_EQ(Widgets::ActiveWidgets.NValues, 0);
}

TEST_F(MessageBoxTest, AModalBoxAnsweredInAFrameThatFreesDeadWidgetsIsFreedOnceByItsLoop) {
    static BaseWidget* other = nullptr;
    static bool keptThroughTheFrame = false;
    other = new BaseWidget;
    Widgets::AddActiveWidget(other);
    keptThroughTheFrame = false;
    // The answer comes in a frame in which another widget goes: that frame's pass over dead
    // widgets must leave the answered box to the loop, which still holds it.
    Script::Steps = {[] {}, [] {
                         // Taken before the key is sent. Afterwards it serves only for comparing
                         // addresses and is not read through.
                         BaseWidget* box = GlobalModalMsgBoxPtr;
                         Key(13);
                         // Gives the pass in the next line a dead widget to free, in the same
                         // frame as the answer.
                         other->Destroy();
                         GlobalProcessWidgets();
                         for (int i = 0; i < Widgets::ActiveWidgets.NValues; ++i)
                             keptThroughTheFrame |= Widgets::ActiveWidgets[i] == box;
                     }};
    EXPECT_EQ(ShowModalMessageBox("Save changes?", "Caption", Labels({"Yes", "No"}), 0, nullptr, nullptr, &Script::Run),
              1);
    EXPECT_TRUE(keptThroughTheFrame);
    GlobalProcessWidgets();
    EXPECT_EQ(Widgets::ActiveWidgets.NValues, 0);
}

// What a frame that runs while the answered box closes sees (timers and tools read the pointer
// in those frames, and the box is freed in them).
struct ClosingFrame {
    static inline bool Ran = false, NamedAClosedBox = false, Shown = false;
    static inline BaseWidget* Named = nullptr;
    // Returning FALSE makes GLib drop the idle source after this one call, so the fields keep what
    // the first closing frame saw.
    static gboolean Look(gpointer) {
        Ran = true;
        Named = GlobalModalMsgBoxPtr;
        NamedAClosedBox = GlobalModalMsgBoxPtr != nullptr && GlobalModalMsgBoxPtr->Dead;
        Shown = ModalBoxShown();
        return FALSE;
    }
};

// While the box closes, the pointer already names what it named before the run, null or the outer
// box, yet ModalBoxShown() stays true. So the pointer alone does not tell whether input is still
// held.
TEST_F(MessageBoxTest, TheClosingFramesNameNoClosedBoxButStillHoldTheInput) {
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "shown over another box" : "alone");
        ClosingFrame::Ran = ClosingFrame::NamedAClosedBox = ClosingFrame::Shown = false;
        ClosingFrame::Named = nullptr;
        BaseWidget* outer = nested ? new BaseWidget : nullptr;
        GlobalModalMsgBoxPtr = outer;
        // Without this the second round would start past the end of the steps, and no frame would
        // send the answer.
        Script::Frame = 0;
        Widgets::lastKey = 0;  // a box built while Escape is down takes no Escape
        // The answer's frame queues a look at the next frames, which are the closing ones.
        Script::Steps = {[] {}, [] {
                             g_idle_add(&ClosingFrame::Look, nullptr);
                             Key(27);
                         }};
        EXPECT_EQ(ShowModalMessageBox("Save changes?", "Caption", Labels({"Yes", "No"}), 0, nullptr, nullptr,
                                      &Script::Run),
                  2);
        // Checked first: if the look never ran, the fields would still hold their reset values and
        // some checks below would pass for nothing.
        ASSERT_TRUE(ClosingFrame::Ran);
        EXPECT_FALSE(ClosingFrame::NamedAClosedBox);
        EXPECT_EQ(ClosingFrame::Named, outer);
        EXPECT_TRUE(ClosingFrame::Shown);
        EXPECT_EQ(GlobalModalMsgBoxPtr, outer);
        EXPECT_EQ(ModalBoxShown(), nested);
        // Cleared before the outer box is deleted, so that the global never points to freed
        // memory.
        GlobalModalMsgBoxPtr = nullptr;
        delete outer;
    }
    EXPECT_FALSE(ModalBoxShown());
}

TEST_F(MessageBoxTest, ToolsGetNoKeysWhileAModalBoxAsks) {
    // A tool that takes every key, as the selection tools take Escape.
    static std::vector<int> toolKeys;
    toolKeys.clear();
    // Returning true claims the key. The list therefore stays empty only if the modal box keeps
    // keys from the tool, even 'Z', which is no shortcut of the box.
    WidgetToolHooks::OnKeyDown = [](int vk) {
        toolKeys.push_back(vk);
        return true;
    };
    Script::Steps = {[] { Key('Z'); }, [] { Key(27); }};
    const int result =
        ShowModalMessageBox("Save changes?", "Caption", Labels({"Yes", "No"}), 0, nullptr, nullptr, &Script::Run);
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(toolKeys.empty());
    EXPECT_TRUE(Key('Z'));  // the box is gone: the tool has its keys back
    EXPECT_EQ(toolKeys, (std::vector<int>{'Z'}));
}

// With no buttons Enter has nothing to choose, so the run goes on to the third frame. Escape ends
// it with 0, a value no button gives here.
TEST_F(MessageBoxTest, ModalBoxWithoutButtonsClosesByEscape) {
    Script::Steps = {[] {}, [] { Key(13); }, [] { Key(27); }};
    ClassArray<_str> none;
    const int result = ShowModalMessageBox("Working...", "", none, 0, nullptr, nullptr, &Script::Run);
    EXPECT_EQ(result, 0);
    EXPECT_GE(Script::Frame, 3);
}

// An object whose shape (its number of editable elements) a frame can change.
class ShapedObject : public BaseClass {
public:
    int Elements = 1;
    // Both arguments are ignored: the count is whatever the running step has put into Elements.
    int GetAmountOfEditableElements(void*, unsigned) override { return Elements; }
};

// Frames 0, 2 and 4 note the current box, and frames 1 and 3 change the count from 1 to 2 and then
// to 3. Each note must therefore find a different box, while the extra widget lives on through
// both rebuilds until Enter answers in frame 5.
TEST_F(MessageBoxTest, ModalBoxIsRebuiltWhenItsObjectChangesShape) {
    static ShapedObject object;
    object.Elements = 1;
    static std::vector<BaseWidget*> boxes;
    boxes.clear();
    auto* extra = new BaseWidget;
    extra->Width = 100;
    extra->Height = 30;
    static BaseWidget* extraWidget = nullptr;
    extraWidget = extra;
    auto note = [] { boxes.push_back(GlobalModalMsgBoxPtr); };
    Script::Steps = {note, [] { object.Elements = 2; }, note, [] { object.Elements = 3; }, note,
                     [] { EXPECT_FALSE(extraWidget->Dead); Key(13); }};
    const int result =
        ShowModalMessageBox("Options", "Caption", Labels({"Ok", "Cancel"}), 0, &object, extra, &Script::Run);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(boxes[0], boxes[1]);  // one rebuild per change
    EXPECT_NE(boxes[1], boxes[2]);
    EXPECT_EQ(CurBCC, nullptr);
}

TEST_F(MessageBoxTest, ModalLoopEndsOnceTheProgramExits) {
    // The frame that sees the exit state ends the program; the loop must not wait for a button.
    EXPECT_FALSE(WhenEndModalCycle());
    IsInExitState = true;
    EXPECT_TRUE(WhenEndModalCycle());
    // The state is global; left set, it would end the modal loops of later tests at once.
    IsInExitState = false;
}

// A comma becomes a point only where the text reads as a number: "1,5" turns into "1.5", and
// "-2,25 " keeps its sign and trailing space, but "a,b" is left alone. A refused prompt leaves the
// buffer at its old "7".
TEST_F(MessageBoxTest, InputTextTurnsADecimalCommaIntoAPoint) {
    struct Case {
        const char* typed;
        bool accept;
        const char* expected;
    } cases[] = {{"1,5", true, "1.5"}, {"a,b", true, "a,b"}, {"-2,25 ", true, "-2.25 "}, {"3,5", false, "7"}};
    // Static, because the hook is a plain function pointer and its lambda can capture nothing.
    static const char* typed = nullptr;
    static bool accept = false;
    static int seenY = 0;
    auto* platformEntry = WidgetDialogHooks::InputString;
    WidgetDialogHooks::InputString = [](int, int y, comms::cStr* text) {
        seenY = y;
        if (!accept) return false;
        *text = comms::cStr(typed);
        return true;
    };
    for (const Case& c : cases) {
        typed = c.typed;
        accept = c.accept;
        char buffer[512] = "7";
        EXPECT_EQ(InputText(10, 100, buffer), c.accept) << c.typed;
        EXPECT_STREQ(buffer, c.expected) << c.typed;
        // The prompt gets its height counted from the opposite edge of the 800 pixel viewport: 100
        // becomes 700.
        EXPECT_EQ(seenY, 800 - 100);
    }
    // With no prompt installed the call must fail and leave the buffer as it was. The platform's
    // own function is put back at the end.
    WidgetDialogHooks::InputString = nullptr;
    char buffer[512] = "keep";
    EXPECT_FALSE(InputText(0, 0, buffer));
    EXPECT_STREQ(buffer, "keep");
    WidgetDialogHooks::InputString = platformEntry;
}

// The returned cell is BMG itself. The box looks at it when it is drawn, so -2 takes effect at the
// next DrawWidgets(), which also sets the cell back to 0.
TEST_F(MessageBoxTest, NonModalBoxClosesWhenTheProgramWritesMinusTwo) {
    int* cell = ShowNormalMessageBox("Text", "", Labels({"Ok"}), 0, nullptr, nullptr);
    ASSERT_EQ(cell, &BMG);
    BaseWidget* box = Widgets::ActiveWidgets[0];
    Widgets::DrawWidgets();
    EXPECT_FALSE(box->Dead);
    *cell = -2;
    Widgets::DrawWidgets();
    EXPECT_TRUE(box->Dead);
    EXPECT_EQ(BMG, 0);
}

// The caller polls the returned cell for the answer; Enter acts as the Next button and writes 1.
TEST_F(MessageBoxTest, WizardBoxSitsAt85AndNextAnswersOne) {
    int* cell = ShowWizardBox("#Step", "#Wizard", nullptr, nullptr, nullptr);
    BaseWidget* box = Widgets::ActiveWidgets[0];
    EXPECT_EQ(box->Y, 85);
    Key(13);
    EXPECT_EQ(*cell, 1);
}

// The old content is replaced by "1" and the call succeeds without any scripted input.
TEST_F(MessageBoxTest, PleaseEnterString1AlwaysGivesOne) {
    char buffer[16] = "abc";
    EXPECT_TRUE(PleaseEnterString1("#Prompt", "#Caption", buffer, 16));
    EXPECT_STREQ(buffer, "1");
}

} // namespace
