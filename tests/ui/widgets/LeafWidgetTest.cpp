// Text, frame, picture and panel widgets: check boxes, radio groups, icon cells and the icon
// helpers, drawn on a recording device.
#include "DeviceTestSupport.h"

#include "framework/render/ImmediateBatches.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetIcons.h"

using namespace wtest;

namespace {

class LeafWidgetTest : public DeviceTest {
public:
    int changes = 0;
    // Counts value-change notifications. Every widget wired to it shares the one counter, so a
    // test can tell how many widgets reported a change but not which.
    bool Changed() {
        changes++;
        return false;
    }
    // Builds a 100 x 20 check box bound to the caller's bool, which must outlive it. Y comes from
    // the number of children already in the parent, so it has to be read before AddSubWidget:
    // three calls in a row give 0, 20 and 40, and a click hits just one box.
    TextWidget* Check(BaseWidget* parent, bool* target, int group) {
        auto* t = new TextWidget;
        t->CheckTarget = target;
        t->RadioGroup = group;
        t->Width = 100;
        t->Height = 20;
        t->Y = static_cast<float>(parent->SubWidgets.NValues * 20);
        t->AddCallback(EV_VALUE_CHANGED, new wpcallback<LeafWidgetTest>(this, &LeafWidgetTest::Changed), true);
        parent->AddSubWidget(t);
        return t;
    }
    // Adds up both memory draw calls, so a test need not know which one a widget uses. The total
    // runs from the last ClearCalls.
    int Draws() const { return device->CountCalls("DrawIndexedFromMemory") + device->CountCalls("DrawArraysFromMemory"); }
};

TEST_F(LeafWidgetTest, SetIconPicksTheCellOfTheGrid) {
    // Cells are numbered along the rows. Index 5 in a 4 x 2 grid is column 5 % 4 = 1 and row 5 / 4
    // = 1, so x = 1/4 and y = 1/2. Index 7 in 8 x 8 is the last cell of the first row, x = 7/8.
    struct Case {
        int index, columns, rows;
        float x, y, w, h;
    } cases[] = {{5, 4, 2, 0.25f, 0.5f, 0.25f, 0.5f}, {0, 4, 2, 0, 0, 0.25f, 0.5f}, {3, 4, 2, 0.75f, 0, 0.25f, 0.5f},
                 {7, 8, 8, 0.875f, 0, 0.125f, 0.125f}};
    for (const Case& c : cases) {
        DrawTexRect pic(7, c.index, c.columns, c.rows);
        EXPECT_EQ(pic.Textures[0], 7);
        EXPECT_FLOAT_EQ(pic.uv.x, c.x) << c.index;
        EXPECT_FLOAT_EQ(pic.uv.y, c.y) << c.index;
        EXPECT_FLOAT_EQ(pic.uv.w, c.w) << c.index;
        EXPECT_FLOAT_EQ(pic.uv.h, c.h) << c.index;
        EXPECT_EQ(pic.Color, 0xFFFFFFFFu);
    }
}

TEST_F(LeafWidgetTest, SetIcon2TakesTheGridFromTheCellSize) {
    DrawTexRect pic;
    comms::cRender::GetTextureID("first.tga", -1);  // id 0 would stand for the base icons
    const int texture = comms::cRender::GetTextureID("icons.tga", -1);  // 256 x 256
    ASSERT_GT(texture, 0);
    // Cell 9 with 8 columns is column 1, row 1, hence x = 1/8 and y = 1/4.
    pic.SetIcon2(texture, 9, 32, 64);  // 8 columns, 4 rows
    EXPECT_FLOAT_EQ(pic.uv.x, 0.125f);
    EXPECT_FLOAT_EQ(pic.uv.y, 0.25f);
    EXPECT_FLOAT_EQ(pic.uv.w, 0.125f);
    EXPECT_FLOAT_EQ(pic.uv.h, 0.25f);
    DrawTexRect untouched;
    untouched.SetIcon2(-1, 9, 32, 64);  // no size: nothing changes
    EXPECT_EQ(untouched.Textures[0], -1);
    EXPECT_FLOAT_EQ(untouched.uv.w, 1);
}

TEST_F(LeafWidgetTest, BaseIconsAtlasStandsForTextureZero) {
    // With no columns or rows given the grid is worked out from the atlas: index 10 with 8 columns
    // is column 2, row 1.
    DrawTexRect pic(0, 10, 0, 0);  // 256 x 256: 8 x 8 cells of 32
    EXPECT_GE(pic.Textures[0], 0);
    EXPECT_FLOAT_EQ(pic.uv.x, 2 / 8.0f);
    EXPECT_FLOAT_EQ(pic.uv.y, 1 / 8.0f);
}

TEST_F(LeafWidgetTest, IsqrtCountsUpToOneHundred) {
    // Results are rounded down, as 15 gives 3, up to 98. From 9801 the answer is the ceiling of
    // 100, though 9801 is 99 squared; a library square root would give 99 there and 316 for
    // 100000.
    const int cases[][2] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {15, 3}, {16, 4}, {9800, 98}, {9801, 100}, {100000, 100}};
    for (const auto& c : cases) EXPECT_EQ(isqrt(c[0]), c[1]) << c[0];
}

TEST_F(LeafWidgetTest, ModColorKeepsAlphaAndTakesTheFontColour) {
    WidgetOptionsHooks::FontColor = 0xFF112233;
    // Only the top byte of the argument survives: 0x80 stays and the rest becomes 112233. The
    // second case shows that the argument's own colour is dropped even when alpha is zero.
    EXPECT_EQ(ModColor(0x80FFFFFF), 0x80112233u);
    EXPECT_EQ(ModColor(0x00ABCDEF), 0x00112233u);
    // The hook is static and outlives this test, so opaque white is put back for whatever runs
    // next.
    WidgetOptionsHooks::FontColor = 0xFFFFFFFF;
}

TEST_F(LeafWidgetTest, CheckBoxFlipsAndRadioGroupsClearTheirSiblings) {
    BaseWidget* parent = Box(0, 0, 200, 200);
    // b and c start checked so that a clearing shows; a starts unchecked so that the click turns
    // it on.
    bool a = false, b = true, c = true;
    TextWidget* first = Check(parent, &a, 1);
    Check(parent, &b, 1);
    Check(parent, &c, 0);
    Layout();
    // Screen positions are read after Layout, and the offset of 5 lands inside the first box.
    Send(EV_LBUTTONDOWN, first->ScreenX + 5, first->ScreenY + 5);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);  // same group
    EXPECT_TRUE(c);   // group 0 affects nobody
    // All three boxes report to the same counter, so a total of one means that clearing b sent no
    // notification of its own.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Widgets::lPressed);
}

TEST_F(LeafWidgetTest, RadioButtonWritesItsValueOnce) {
    BaseWidget* parent = Box(0, 0, 200, 200);
    int mode = 0;
    auto* radio = new TextWidget;
    radio->Width = 100;
    radio->Height = 20;
    // A radio target is an int that receives RadioValue, unlike the bool that CheckTarget flips.
    // It starts at 0, so the 3 can only come from the click.
    radio->RadioTarget = &mode;
    radio->RadioValue = 3;
    radio->AddCallback(EV_VALUE_CHANGED, new wpcallback<LeafWidgetTest>(this, &LeafWidgetTest::Changed), true);
    parent->AddSubWidget(radio);
    Layout();
    Send(EV_LBUTTONDOWN, 5, 5);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(changes, 1);
}

TEST_F(LeafWidgetTest, ALabelWithoutTargetIgnoresClicks) {
    BaseWidget* parent = Box(0, 0, 200, 200);
    auto* label = new TextWidget;
    label->Width = 100;
    label->Height = 20;
    label->Text.Assign("Label");
    parent->AddSubWidget(label);
    Layout();
    // Send returns false although the label records the press, so Pressed alone does not mean that
    // a click was claimed.
    EXPECT_FALSE(Send(EV_LBUTTONDOWN, 5, 5));
    EXPECT_TRUE(label->Pressed);
}

TEST_F(LeafWidgetTest, EmptyTextDrawsNothingButACheckBoxDrawsItsBox) {
    TextWidget empty;
    device->ClearCalls();
    empty.draw();
    EXPECT_EQ(Draws(), 0);
    bool on = true;
    empty.CheckTarget = &on;
    // No ClearCalls is needed in between: the count was still 0, so anything above it comes from
    // the box.
    empty.draw();
    EXPECT_GT(Draws(), 0);
}

TEST_F(LeafWidgetTest, RealSizeMakesRoomForTheBoxAndTheIcon) {
    TextWidget t;
    t.Text.Assign("Abc");
    const float text = t.GetRealWidth();
    const float line = t.GetRealHeight();
    bool on = false;
    t.CheckTarget = &on;
    // The box is a square as high as the text line, with a gap of 2 after it.
    EXPECT_FLOAT_EQ(t.GetRealWidth(), text + line + 2);
    // The box has to go first, or its width would be mixed into the icon's figures.
    t.CheckTarget = nullptr;
    t.AssignIcon(5, 24, 40);
    // The icon adds its width of 24 and the same gap of 2. The height becomes the icon's 40, not
    // the line's height.
    EXPECT_FLOAT_EQ(t.GetRealWidth(), text + 26);
    EXPECT_FLOAT_EQ(t.GetRealHeight(), 40);
}

TEST_F(LeafWidgetTest, FrameWithZeroAlphaDrawsOnlyItsText) {
    FrameWidget frame;
    frame.Width = 80;
    frame.Height = 20;
    // There is no Layout call here, so the screen position is set by hand.
    frame.ScreenX = frame.ScreenY = 10;
    frame.Text.Assign("Go");
    frame.Color = 0x00FFFFFF;
    device->ClearCalls();
    frame.draw();
    // The text is set, yet neither counted call appears, so Draws tells of the frame's own drawing
    // here.
    EXPECT_EQ(Draws(), 0);
    frame.Color = 0xFF808080;
    frame.draw();
    EXPECT_GT(Draws(), 0);
    EXPECT_EQ(frame.FrameStyle, -2);  // a text with the default skin
}

TEST_F(LeafWidgetTest, HoverColourRecoloursTheButton) {
    FrameWidget frame;
    frame.HoverColor = 0xFF909090;
    frame.MouseOver = true;
    frame.draw();
    EXPECT_EQ(frame.TextColor, WidgetOptionsHooks::FontHighlightColor);
    EXPECT_TRUE(frame.TextColorSet);
    // The second draw must replace the highlight colour that the first one stored, or a button
    // would stay lit after the mouse has left.
    frame.MouseOver = false;
    frame.draw();
    EXPECT_EQ(frame.TextColor, WidgetOptionsHooks::FontColor);
}

TEST_F(LeafWidgetTest, FrameWidgetsComeFromTheirPoolAndGoBack) {
    auto* frame = new FrameWidget;
    auto* text = new TextWidget;
    EXPECT_EQ(frame->PoolSize, 440);
    EXPECT_EQ(text->PoolSize, 400);
    FrameWidget onStack;
    EXPECT_EQ(onStack.PoolSize, 0);  // not a pool block
    // Taken after both allocations and before either delete. The frame pool must then grow by one,
    // not two, because the text widget belongs to another pool.
    const int freeFrames = FrameWidget_Pool.GetFreeCount();
    delete frame;
    delete text;
    EXPECT_EQ(FrameWidget_Pool.GetFreeCount(), freeFrames + 1);
}

TEST_F(LeafWidgetTest, UserIconNeedsAWholeCell) {
    const int texture = comms::cRender::GetTextureID("cells.tga", -1);
    device->ClearCalls();
    DrawUserIcon(0, 0, texture, 512, 0, 0xFFFFFFFF);
    EXPECT_EQ(Draws(), 0);
    DrawUserIcon(0, 0, texture, 16, 3, 0xFFFFFFFF);
    EXPECT_GT(Draws(), 0);
}

TEST_F(LeafWidgetTest, AnIconDrawsTheLinesBatchedBeforeItUnderTheirOwnShader) {
    const int texture = comms::cRender::GetTextureID("cells.tga", -1);
    // A tree row draws its expander's minus sign, then its icons.
    comms::rsLine(2, 6, 7, 6, 0, 0xFFFFFFFFu);
    // The line is batched before this clearing and still has to show up among the later calls,
    // since batched vertices reach the device only at a flush.
    device->ClearCalls();
    DrawUserIcon(20, 0, texture, 16, 3, 0xFFFFFFFF);
    comms::rsFlush(true, true, true, true);
    // The shader under which each draw ran, by topology.
    int shader = -1, lines = 0, triangles = 0;
    // Calls are walked in the order they were made, keeping the last shader set, so each draw is
    // judged by the shader in force at that moment.
    for (const comms::cRecordingDevice::Call& c : device->Calls) {
        if (c.Name == "SetShader") shader = int(c.Args[0]);
        if (c.Name != "DrawArraysFromMemory") continue;
        // Stops when a draw comes before any SetShader; the index -1 would otherwise be used for
        // the lookup below.
        ASSERT_GE(shader, 0);
        const std::string& name = device->Shaders.at(size_t(shader)).Name;
        if (int(c.Args[0]) == comms::cTopology::LineList) {
            ++lines;
            EXPECT_EQ(name, "LinesPointsUI") << "the line drawn as the icon's vertices";
            EXPECT_EQ(int(c.Args[1]), 2);
        } else {
            ++triangles;
            EXPECT_EQ(name, "hud_smooth");
        }
    }
    // One draw of each kind: the line is neither lost, nor repeated, nor merged into the icon's
    // triangles.
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(triangles, 1);
}

TEST_F(LeafWidgetTest, PanelAndPictureDrawOneRectangle) {
    PanelWidget panel;
    panel.Width = panel.Height = 10;
    device->ClearCalls();
    panel.draw();
    EXPECT_EQ(Draws(), 1);
    // A default picture has texture -1, and without a texture it must issue no draw.
    DrawTexRect nothing;
    device->ClearCalls();
    nothing.draw();
    EXPECT_EQ(Draws(), 0);
}

} // namespace

namespace {

// Collects the member ids in index order, so comparing the lists checks order and number as well
// as spelling.
std::vector<std::string> MemberNames(BaseClass& object) {
    std::vector<std::string> names;
    for (int i = 0; i < object.GetAmountOfElements(); i++) names.push_back(object.GetElementID(i));
    return names;
}

TEST_F(LeafWidgetTest, ReflectedMembersAreTheEditableFields) {
    TextWidget text;
    EXPECT_EQ(MemberNames(text), (std::vector<std::string>{"Text", "Align"}));
    FrameWidget frame;
    // The frame is also a text widget, but its list holds only its own members and not Text or
    // Align.
    EXPECT_EQ(MemberNames(frame), (std::vector<std::string>{"FrameTexture", "uv.x", "uv.y", "uv.w", "uv.h"}));
    DrawTexRect pic;
    EXPECT_EQ(MemberNames(pic), (std::vector<std::string>{"uv.x", "uv.y", "uv.w", "uv.h", "Textures[0]", "Textures[1]",
                                                          "Textures[2]", "Textures[3]", "Shader"}));
}

} // namespace
