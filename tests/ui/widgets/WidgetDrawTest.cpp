/*
 * Draws widget trees on a device that records its calls, then checks drawing order, clip
 * rectangles, filled rectangles and text geometry from the record. Painted widgets log their id
 * and fill their own rectangle, so one DrawWidgets call yields both an order list and matching
 * quads. The same fixture covers popups, tooltips and the bottom hint bar, where hooks replace the
 * surrounding application. Hooks and widget options are global, so a test that changes them has to
 * think of the tests after it. Hint text and rectangle pushing are checked without a device.
 */
#include "WidgetTestSupport.h"

#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/GlyphFonts.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cVertex.h"
#include "tests/support/GlyphFontFile.h"
#include "ui/widgets/IntfWidget.h"
#include "ui/widgets/TextManager.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace wtest;

namespace {

// Widgets drawn on a recording device; draw callbacks fill their widget's rectangle.
class DrawTest : public WidgetTest {
protected:
    // The recording device must be installed before cRender::Init, which then works on it. The
    // calls are cleared last, so that a test sees just what it draws itself.
    void SetUp() override {
        WidgetTest::SetUp();
        TextManager::Init();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        WidgetPaint::SetViewPort(WidgetPaint::InitVP);
        FreeUniTbl();
        std::filesystem::create_directories(folder + "/Unicode");
        device->ClearCalls();
    }
    // The widgets are torn down while the recording device is still installed; the renderer goes
    // last.
    void TearDown() override {
        FreeUniTbl();
        WidgetTest::TearDown();
        comms::cRender::Free(true);
    }
    // Shares the fixture's order list through a pointer, so the copies of the id arrive there in
    // the sequence in which the draw callbacks run.
    struct Painter {
        std::vector<int>* order;
        bool Paint(int id) {
            order->push_back(id);
            // The callback is not handed its widget; CurrentWidget names the one being drawn at
            // that moment.
            BaseWidget* w = BaseWidget::CurrentWidget;
            WidgetPaint::FillRect({w->ScreenX, w->ScreenY, w->Width, w->Height}, 0xFF0000FF);
            return false;
        }
    };
    // Returns the widget it was given, so that it can wrap Box in a declaration.
    BaseWidget* Painted(BaseWidget* w, int id) {
        w->AddCallback(EV_DRAW, new wpcallback<Painter>(&painter, &Painter::Paint, id), true);
        return w;
    }
    // Gives the recorded clip rectangles in call order, in device coordinates, where y runs up.
    std::vector<comms::cRect> Clips() const {
        std::vector<comms::cRect> out;
        for (const auto* c : device->CallsNamed("SetClipRect")) {
            out.push_back(comms::cRect(static_cast<float>(c->Args[0]), static_cast<float>(c->Args[1]),
                                       static_cast<float>(c->Args[2]), static_cast<float>(c->Args[3])));
        }
        return out;
    }
    // Corner and size of the quads filled, in drawing order. A fill is one flush of two screen
    // triangles (bottom-left, top-left, top-right, ...) whose y the painter's shader takes down.
    std::vector<WidgetPaint::Rect> Quads() const {
        std::vector<WidgetPaint::Rect> out;
        for (const auto* c : device->CallsNamed("DrawArraysFromMemory")) {
            // A fill has exactly six vertices of this type; draws of another size are not fills
            // and are skipped.
            if (c->Vertices.size() != 6 * sizeof(comms::cVertex::PositionColoredTextured2)) continue;
            comms::cVertex::PositionColoredTextured2 v[6];
            std::memcpy(v, c->Vertices.data(), sizeof(v));
            // Vertex 1 is the top-left corner. Vertex 2 gives the width and vertex 0 the height.
            out.push_back({v[1].Pos.x, v[1].Pos.y, v[2].Pos.x - v[1].Pos.x, v[0].Pos.y - v[1].Pos.y});
        }
        return out;
    }
    // A glyph font in which every printable character advances 8 pixels.
    void EightPixelGlyphs() {
        // The stream is a temporary, so the file is written out and closed by the end of the
        // statement, before a test draws text. The Unicode directory comes from SetUp.
        std::ofstream(folder + "/Unicode/Font00.bf", std::ios::binary) << morv_test::GlyphRecords(33, 7, 12, 8);
    }
    comms::cRecordingDevice* device = nullptr;
    std::vector<int> order;
    Painter painter{&order};
};

TEST_F(DrawTest, TreesDrawInListOrderWithTopmostWidgetsLast) {
    BaseWidget* a = Painted(Box(0, 0, 100, 100), 1);
    BaseWidget* menu = Painted(Box(10, 10, 50, 50, a), 2);
    menu->Topmost = true;
    Painted(Box(0, 0, 5, 5, menu), 3);
    Painted(Box(20, 20, 10, 10, a), 4);
    Painted(Box(200, 0, 10, 10), 5);
    BaseWidget* hidden = Painted(Box(0, 0, 10, 10), 6);
    hidden->Visible = false;
    Painted(Box(0, 0, 1, 1, hidden), 7);
    Widgets::DrawWidgets();
    // Widget 2 and its child wait until the ordinary widgets of both trees are done, so 5 precedes
    // them although its tree comes later. The hidden widget takes its child 7 with it.
    EXPECT_EQ(order, (std::vector<int>{1, 4, 5, 2, 3}));
    ASSERT_EQ(Quads().size(), 5u);
    // The second quad belongs to the second id drawn, widget 4 at (20, 20).
    const WidgetPaint::Rect q = Quads()[1];
    EXPECT_EQ((std::vector<float>{q.x, q.y, q.width, q.height}), (std::vector<float>{20, 20, 10, 10}));
}

TEST_F(DrawTest, OpenPopupsDrawOverTheTopmostWindowsOfLaterTrees) {
    BaseWidget* bar = Painted(Box(0, 0, 300, 20), 1);
    BaseWidget* holder = Painted(Box(0, 20, 100, 100, bar), 2);
    holder->Topmost = holder->Modal = true;
    BaseWidget* submenu = Painted(Box(100, 0, 50, 50, holder), 3);  // a menu opened from a line
    submenu->Topmost = submenu->Modal = true;
    Painted(Box(0, 0, 10, 10, submenu), 4);
    Painted(Box(0, 0, 100, 20, holder), 5);
    BaseWidget* window = Painted(Box(0, 50, 200, 200), 6);
    window->Topmost = true;
    Painted(Box(0, 0, 20, 20, window), 7);
    BaseWidget* pinned = Painted(Box(0, 0, 20, 20, window), 8);  // a floating window's own child window
    pinned->Topmost = true;
    Painted(Box(400, 0, 10, 10), 9);
    Widgets::DrawWidgets();
    // There are three layers: ordinary widgets (1, 9), topmost windows (6, 7, 8), then widgets
    // both topmost and modal (2, 5, 3, 4). In the last two layers a nested topmost widget follows
    // its parent's ordinary children, so 5 comes before the submenu 3.
    EXPECT_EQ(order, (std::vector<int>{1, 9, 6, 7, 8, 2, 5, 3, 4}));
}

TEST_F(DrawTest, ClippedChildrenDrawInsideTheClientAreaAndUnclippedOnesInTheFullView) {
    BaseWidget* panel = Box(10, 20, 100, 80);
    panel->ClipChildren = true;
    panel->MarginLeft = 2;
    panel->MarginRight = 3;
    panel->MarginTop = 4;
    panel->MarginBottom = 5;
    Painted(Box(0, 0, 500, 500, panel), 1);
    BaseWidget* free = Painted(Box(0, 0, 5, 5, panel), 2);
    free->Unclipped = true;
    Widgets::DrawWidgets();
    const std::vector<comms::cRect> clips = Clips();
    ASSERT_EQ(clips.size(), 4u);
    // Client area: screen corner plus margins (the root's own margins shift it once more),
    // handed to the device with y up from the bottom of the 800-pixel window.
    EXPECT_EQ((std::vector<float>{clips[0].left, clips[0].top, clips[0].right, clips[0].bottom}),
              (std::vector<float>{14, 800 - 28 - 71, 14 + 95, 800 - 28}));
    EXPECT_EQ(clips[1].right, 1000);  // the unclipped child draws in the full view
    // After the unclipped child the client clip is set again, so that a following sibling would be
    // clipped as before.
    EXPECT_EQ(clips[2].right, 14 + 95);
    EXPECT_EQ(clips[3].right, 1000);  // and the client clip is undone afterwards
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(DrawTest, HoverDrawingAndLButtonDownFollowTheHoverState) {
    BaseWidget* w = Painted(Box(0, 0, 10, 10), 1);
    w->AddCallback(EV_DRAW_HOVER, new wpcallback<Painter>(&painter, &Painter::Paint, 9), true);
    w->LButtonDown = true;
    Widgets::DrawWidgets();
    EXPECT_EQ(order, (std::vector<int>{1}));
    // Drawing a widget that the pointer is not over drops its pressed state; with MouseOver set,
    // the flag survives the draw.
    EXPECT_FALSE(w->LButtonDown);
    w->MouseOver = true;
    w->LButtonDown = true;
    order.clear();
    Widgets::DrawWidgets();
    EXPECT_EQ(order, (std::vector<int>{1, 9}));
    EXPECT_TRUE(w->LButtonDown);
}

TEST_F(DrawTest, FloatingPopupClosesWhenThePointerHasLeftAndTheButtonIsUp) {
    BaseWidget* popup = Painted(Box(0, 0, 50, 50), 1);
    popup->Floating = true;
    popup->FloatX = popup->FloatY = 10;
    // Key 1 is the left button. The pointer is never moved onto the popup, so from here on the
    // held button, KeepOpen or a dock is what keeps it open.
    Input::HeldVK = {1};
    Widgets::DrawWidgets();
    EXPECT_TRUE(popup->Visible);  // the button is held: it stays open
    Input::HeldVK.clear();
    popup->KeepOpen = true;
    Widgets::DrawWidgets();
    EXPECT_TRUE(popup->Visible);
    popup->KeepOpen = false;
    static BaseWidget* docked = nullptr;
    // The hook's lambda captures nothing, so it reaches the popup through a static.
    docked = popup;
    WidgetInterfaceHooks::InDock = [](BaseWidget* w) { return w == docked; };
    Widgets::DrawWidgets();
    EXPECT_TRUE(popup->Visible);  // in a dock it only stops floating
    EXPECT_FALSE(popup->Floating);
    WidgetInterfaceHooks::InDock = nullptr;
    // The dock step has cleared Floating, and without it the popup would not be closed by the next
    // draw.
    popup->Floating = true;
    order.clear();
    Widgets::DrawWidgets();
    EXPECT_FALSE(popup->Visible);
    EXPECT_TRUE(order.empty());
    // The stamp is set back a full second, so the pointer counts as long gone for delays measured
    // from it.
    EXPECT_EQ(popup->LastOverTime, Input::Clock - 1000);
}

TEST_F(DrawTest, HiddenInterfaceDrawsNoWidget) {
    Painted(Box(0, 0, 10, 10), 1);
    IntfWidget2 bridge;
    WidgetInterfaceHooks::HideInterface = true;
    // The flag is tested on each render: the same bridge draws the widget again once it is
    // cleared.
    bridge.OnRender();
    EXPECT_TRUE(order.empty());
    WidgetInterfaceHooks::HideInterface = false;
    bridge.OnRender();
    EXPECT_EQ(order, (std::vector<int>{1}));
}

class HintTextTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        WidgetOptionsHooks::CommandHotkey = [](const char* command, bool quoted, char* text, int size) {
            if (std::strcmp(command, "FILL") != 0) return false;
            std::snprintf(text, static_cast<size_t>(size), "%s", quoted ? "'F'" : "[F]");
            return true;
        };
    }
};

TEST_F(HintTextTest, HotkeyPlaceholdersAndTheirSeparator) {
    struct Case {
        const char* hint;
        const char* shown;
    };
    const Case cases[] = {
        {"Press #UNKNOWN to fill## and more", "Press [???] to fill"},
        {"Press #FILL to fill ## and more", "Press 'F' to fill and more"},
        {"A##B and ## C", "AB and C"},
        {"Line #1 #_ #FILL.", "Line #1 [???] 'F'."},
        {"no placeholders", "no placeholders"},
    };
    // With an unknown hotkey the text from ## on is dropped; otherwise the mark goes, along with
    // one of the blanks around it. A # before a digit is ordinary text, while #_ counts as a
    // placeholder. A name ends at punctuation, so the full stop after #FILL stays.
    for (const Case& c : cases) {
        _str hint(c.hint);
        PrepareHintText(hint);
        EXPECT_STREQ(hint.GetText(), c.shown) << c.hint;
    }
}

TEST(PushRectTest, RectanglesLeaveObstaclesTheCheapWay) {
    // No fixture runs here, so the view is set by hand; the push has to know its edges.
    WidgetPaint::SetViewPort({0, 0, 1000, 800});
    struct Case {
        WidgetPaint::Rect obstacle, rect, expected;
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, {200, 200, 50, 50}, {200, 200, 50, 50}},     // apart: unchanged
        {{0, 0, 100, 800}, {90, 500, 50, 50}, {100, 500, 50, 50}},      // left toolset: pushed right
        {{0, 0, 1000, 30}, {400, 20, 50, 50}, {400, 30, 50, 50}},       // top menu: pushed down
        {{1000, 0, 10000, 100000}, {980, 600, 50, 50}, {950, 600, 50, 50}},  // right of the view: left
    };
    // The rectangle takes a short way out that keeps it in the view. At x 90 against an obstacle
    // ending at 100 it moves 10 to the right, since leaving on the left would put it at -50. At x
    // 980 with width 50 it moves 30 to the left, to end at 1000.
    for (const Case& c : cases) {
        WidgetPaint::Rect r = c.rect;
        PushRectOf(c.obstacle, r);
        EXPECT_EQ((std::vector<float>{r.x, r.y, r.width, r.height}),
                  (std::vector<float>{c.expected.x, c.expected.y, c.expected.width, c.expected.height}))
            << c.rect.x << "," << c.rect.y;
    }
}

TEST_F(DrawTest, PainterTextsAreTheFacadesInThePaintersColourOrder) {
    EightPixelGlyphs();
    float width = 1000;
    // The width goes in as the limit and comes back as the measured width; the return value is the
    // height, 16 for one line.
    EXPECT_EQ(WidgetPaint::DrawMultilineText(10, 20, "hello", 12, 0xFF0000FF, width, false), 16);
    EXPECT_EQ(width, 40) << "five glyphs of 8 pixels";
    // Missing text and a zero font size both give a height of 0.
    EXPECT_EQ(WidgetPaint::DrawMultilineText(10, 20, nullptr, 12, 0xFF0000FF, width, false), 0);
    EXPECT_EQ(WidgetPaint::DrawMultilineText(10, 20, "hello", 0, 0xFF0000FF, width, false), 0);
    // Two lines end at the bottom: 16 + 2 + 16 pixels above it.
    EXPECT_EQ(WidgetPaint::DrawBottomAlignedText(10, 500, "one\ntwo", 12, 0xFF0000FF, 1000, false), -34);
    device->ClearCalls();
    EXPECT_EQ(WidgetPaint::DrawBottomAlignedText(10, 500, "one\ntwo", 12, 0xFF0000FF, 1000, true), -34);
    const auto draws = device->CallsNamed("DrawIndexedFromMemory");
    ASSERT_FALSE(draws.empty()) << "the glyphs are drawn before the call returns";
    // Glyphs go through indexed draws with their own vertex type, unlike the fills that Quads
    // reads.
    const auto* v = reinterpret_cast<const comms::cVertex::PositionColoredTextured*>(draws[0]->Vertices.data());
    EXPECT_EQ(v[0].Color, 0xFF0000FFu) << "red stays in the lowest byte";
    // The text starts at 500 - 34 = 466 and the glyph's top lies one pixel below that, at 467.
    EXPECT_EQ(v[0].Pos.y, 500 - 34 + 1) << "the first line's glyph top, y down";
}

TEST_F(DrawTest, FillsAreBatchedQuadsInThePaintersColourAndTextureRange) {
    // The last four arguments are the texture range as left, top, right, bottom; the corner checks
    // below tell top from bottom.
    WidgetPaint::FillRect({10, 20, 30, 40}, 0xFF0000FF, 3, 0, 0.25f, 1, 0.75f);
    ASSERT_EQ(Quads().size(), 1u);
    const WidgetPaint::Rect q = Quads()[0];
    EXPECT_EQ((std::vector<float>{q.x, q.y, q.width, q.height}), (std::vector<float>{10, 20, 30, 40}));
    const auto* v = reinterpret_cast<const comms::cVertex::PositionColoredTextured2*>(
        device->LastCall("DrawArraysFromMemory")->Vertices.data());
    EXPECT_EQ(v[0].Color, 0xFF0000FFu);
    EXPECT_EQ(v[1].TexCoord0.y, 0.25f) << "the top edge";
    EXPECT_EQ(v[0].TexCoord0.y, 0.75f) << "the bottom edge";
    // A fill must not stay queued, or it could be drawn after something meant to cover it.
    EXPECT_EQ(comms::s_RsPoly2D.Count(), 0) << "drawn at once";
    EXPECT_FALSE(comms::s_RsCustomShader) << "the batches' own shaders are back";
}

TEST_F(DrawTest, TooltipWaitsThenOpensUpAndLeftNearTheCorner) {
    WidgetInterfaceHooks::LeftToolsetWidth = 40;
    WidgetInterfaceHooks::MenuHeight = 30;
    EightPixelGlyphs();
    BaseWidget* w = Box(880, 760, 100, 30);
    // The widget has a hint but no painter, so the one quad found later is the tooltip's
    // background.
    w->Hint.Assign("A tooltip text");
    Layout();
    Send(EV_MOUSEMOVE, 900, 780);
    ASSERT_TRUE(Widgets::LocalHint);
    Widgets::DrawWidgets();  // starts the timer
    EXPECT_TRUE(Quads().empty());
    // The first draw only notes the time; 401 ms later the tooltip is due.
    Input::Clock += 401;
    Widgets::DrawWidgets();
    ASSERT_EQ(Quads().size(), 1u);
    const WidgetPaint::Rect r = Quads()[0];
    // Ends at the pointer (grown by the 2-pixel border), 14 characters of 8 pixels wide.
    EXPECT_FLOAT_EQ(r.x + r.width, 902);
    EXPECT_FLOAT_EQ(r.y + r.height, 782);
    EXPECT_FLOAT_EQ(r.width, 14 * 8 + 4);
    EXPECT_FLOAT_EQ(r.height, 16 + 4);
    WidgetInterfaceHooks::LeftToolsetWidth = 0;
    WidgetInterfaceHooks::MenuHeight = 0;
}

TEST_F(DrawTest, TooltipAvoidsTheLeftToolsetAndTheTopMenu) {
    WidgetInterfaceHooks::LeftToolsetWidth = 40;
    WidgetInterfaceHooks::MenuHeight = 30;
    EightPixelGlyphs();
    BaseWidget* w = Box(0, 0, 100, 100);
    w->Hint.Assign("Top-left hint");
    Layout();
    // The pointer is inside both reserved strips, the 40-pixel toolset and the 30-pixel menu, so
    // the tooltip has to move on both axes.
    Send(EV_MOUSEMOVE, 10, 5);
    Widgets::DrawWidgets();
    Input::Clock += 500;
    Widgets::DrawWidgets();
    ASSERT_EQ(Quads().size(), 1u);
    const WidgetPaint::Rect r = Quads()[0];
    EXPECT_GE(r.x, 40);
    EXPECT_GE(r.y, 30);
    // These sizes are global; left set, they would shift the tooltips of later tests.
    WidgetInterfaceHooks::LeftToolsetWidth = 0;
    WidgetInterfaceHooks::MenuHeight = 0;
}

TEST_F(DrawTest, BottomBarGetsACloseButtonThatTurnsItOff) {
    static BaseWidget* root = nullptr;
    // Static because the Root hook's lambda captures nothing; it is assigned anew on each run,
    // like the counters below.
    root = Box(0, 0, 1000, 800);
    WidgetInterfaceHooks::Root = [] { return root; };
    WidgetOptionsHooks::ShowBottomHints = true;
    static int messages = 0, writes = 0;
    messages = writes = 0;
    WidgetInterfaceHooks::ShowOkMessage = [](const char*) { messages++; };
    WidgetOptionsHooks::Write = [](bool) { writes++; };
    BaseWidget* wide = Box(0, 0, 1000, 800, root);
    wide->Hint.Assign("A hint as wide as the view");
    Layout();
    Send(EV_MOUSEMOVE, 500, 400);
    // A hint on a widget as large as the view goes to the bottom bar, not to a tooltip at the
    // pointer.
    ASSERT_FALSE(Widgets::LocalHint);
    Widgets::DrawWidgets();
    BaseWidget* close = root->Find("HelpCloseBtn", false);
    ASSERT_NE(close, nullptr);
    EXPECT_FLOAT_EQ(close->X, 1000 - 16);
    Widgets::DrawWidgets();
    // The two children are the wide widget and the close button, so the second draw has found the
    // existing button and added none.
    EXPECT_EQ(root->SubWidgets.NValues, 2);  // made once while it lives
    // Runs the button's callback directly. One press marks the button dead, turns the bar off,
    // shows one message and writes the options once.
    EXPECT_TRUE(close->CallCallbacks(EV_LBUTTONDOWN));
    EXPECT_TRUE(close->Dead);
    EXPECT_FALSE(WidgetOptionsHooks::ShowBottomHints);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(writes, 1);
    WidgetInterfaceHooks::Root = nullptr;
    WidgetInterfaceHooks::ShowOkMessage = nullptr;
}

} // namespace
