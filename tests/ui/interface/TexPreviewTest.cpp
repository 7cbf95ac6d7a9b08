// The texture preview window: its layout from the window's size, the texel scale kept across a
// resize, the zoom keys, the tool row and its render-target list, the handlers its parts run
// and the undo tag of UV tweaks.
#include "tests/ui/interface/InterfaceFixture.h"

#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/UVReference.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/interface/TexPreview.h"
#include "ui/interface/TexPreviewMapping.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetIcons.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using UI = PenInterface;

// Fixture for the preview window. The preview keeps its scale, shift, view choice and size in
// globals, and its handlers act on the current widget, so the helpers push a widget, call the
// handler and pop it again. Tests usually add targets first, then build the window, then resize it
// or fire events and read the globals and the widget tree.
class TexPreview : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        Build();
        // Reset after the build, so that each test starts from scale 1, no shift, the first target
        // and no wireframe, whatever the previous test left in these globals.
        BadWidgetsState = false;
        ScaleUV = 1;
        TexPreviewL = TexPreviewH = 0;
        CurTexView = CurViewRT = DrawWF = 0;
        ShiftU = ShiftV = 0;
    }
    void TearDown() override {
        // The targets belong to the global mesh and would still be there for the next test, where
        // even the case without any target would find one.
        PMS.RenderTargets.reset_class(&PMS.RenderTargets);
        UI::ColorTexturePreview = nullptr;
        InterfaceFixture::TearDown();
    }
    static void AddTarget(const char* name, int w, int h) {
        auto* rt = new MRenderTarget;
        rt->Name.Assign(name);
        rt->rtSizeX = w;
        rt->rtSizeY = h;
        // Made-up texture ids, different from each other so that the tests can tell the colour
        // slot from the normal slot.
        rt->ColorTexture = 11;
        rt->NormalTexture = 12;
        PMS.RenderTargets.Add(rt);
    }
    static BaseWidget* NewPreview() {
        // Starts as null and is written only when a window is built, so without a render target
        // this returns null. The static handle is set as well, because the rebuild works on the
        // window stored there.
        BaseWidget* window = nullptr;
        UI::instance()->CreateTexPreview(5, "DIFFUSE_PREVIEW", 3, &window);
        UI::ColorTexturePreview = window;
        return window;
    }
    // Resizes the window as the user would and runs its resize handler.
    static void Resize(BaseWidget* window, float w, float h) {
        window->Width = w;
        window->Height = h;
        // The handler finds the window through the current widget, so the new size must be in
        // place and the window pushed before the call.
        window->PushCurrentWidget();
        UI::instance()->OnTexResize();
        BaseWidget::PopCurrentWidget();
    }
    static BaseWidget* Content(BaseWidget* window) {
        // A rebuild marks the old content as dead but may leave it in the list, so the first live
        // child is the one in use.
        for (int i = 0; i < window->SubWidgets.NValues; ++i)
            if (!window->SubWidgets[i]->Dead) return window->SubWidgets[i];
        return nullptr;
    }
    static DrawTexRect* View(BaseWidget* content) {
        for (int i = 0; i < content->SubWidgets.NValues; ++i)
            if (auto* view = dynamic_cast<DrawTexRect*>(content->SubWidgets[i])) return view;
        return nullptr;
    }
    // Whether the widget's callbacks of the event call exactly these targets, in this order.
    static void ExpectHandlers(BaseWidget* w, unsigned event, std::vector<bool (PenInterface::*)()> targets) {
        std::vector<const WBaseCallback*> got;
        for (int i = 0; i < w->Callbacks.NValues; ++i)
            if (w->Callbacks[i]->EventID == event) got.push_back(w->Callbacks[i]);
        // Guards the indexing below. A failed ASSERT leaves only this helper, not the calling
        // test.
        ASSERT_EQ(got.size(), targets.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // A throwaway callback for the same method, built only to be compared and freed by the
            // unique_ptr.
            std::unique_ptr<WBaseCallback> expected(UiCall(targets[i]));
            EXPECT_TRUE(got[i]->SameTarget(*expected)) << "handler " << i;
        }
    }
    // A button keeps the press handlers of its kind; the action comes last.
    static void ExpectLastHandler(BaseWidget* w, unsigned event, bool (PenInterface::*target)()) {
        const WBaseCallback* last = nullptr;
        // Each match overwrites the one before, so the last one registered remains.
        for (int i = 0; i < w->Callbacks.NValues; ++i)
            if (w->Callbacks[i]->EventID == event) last = w->Callbacks[i];
        ASSERT_NE(last, nullptr);
        std::unique_ptr<WBaseCallback> expected(UiCall(target));
        EXPECT_TRUE(last->SameTarget(*expected));
    }
};

} // namespace

TEST_F(TexPreview, WithoutRenderTargetNothingIsBuilt) {
    // A marker that is never dereferenced. If the call wrote anything to the out parameter, even
    // null, the comparison would fail.
    auto* sentinel = reinterpret_cast<BaseWidget*>(0x1234);
    BaseWidget* window = sentinel;
    UI::instance()->CreateTexPreview(5, "DIFFUSE_PREVIEW", 3, &window);
    EXPECT_EQ(window, sentinel);
    EXPECT_EQ(UI::Root->Find("TEXTURE_EDITOR", true), nullptr);
}

TEST_F(TexPreview, NewWindowShowsTheWholeTextureWidth) {
    AddTarget("Color", 2048, 1024);
    BaseWidget* window = NewPreview();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->Name.GetText(), "TEXTURE_EDITOR");
    EXPECT_EQ(GlobalRTX, 2048);
    EXPECT_EQ(GlobalRTY, 1024);
    // ScaleUV counts texels per screen pixel, so the full 2048 texels spread over the window's
    // width.
    EXPECT_FLOAT_EQ(ScaleUV, 2048 / window->Width);
    EXPECT_EQ(TexPreviewL, window->Width);
    // The content starts 16 pixels down and is 21 shorter than the window, which leaves 5 pixels
    // free below it.
    EXPECT_EQ(TexPreviewH, window->Height - 21);

    BaseWidget* content = Content(window);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->X, 0);
    EXPECT_EQ(content->Y, 16);
    EXPECT_EQ(content->Width, TexPreviewL);
    EXPECT_EQ(content->Height, TexPreviewH);
    DrawTexRect* view = View(content);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Width, TexPreviewL);
    EXPECT_EQ(view->Height, TexPreviewH);
    EXPECT_EQ(view->Color, 0xFF00FFFFu);
    // The 5 and the 3 are the first and third arguments that NewPreview passes to
    // CreateTexPreview.
    EXPECT_EQ(view->Textures[0], 5) << "until the first frame picks the target's textures";
    EXPECT_EQ(view->Shader, 3);

    // The window's own clicks are gone; its resize rebuilds the preview.
    ExpectHandlers(window, EV_RESIZED, {&PenInterface::OnTexResize});
    for (unsigned event : {EV_LBUTTONDOWN, EV_RBUTTONDOWN, EV_RBUTTONUP}) EXPECT_EQ(CountCallbacks(window, event), 0);
    // The exact list and order are compared, so an extra handler or a swapped pair fails too.
    ExpectHandlers(content, EV_LBUTTONDOWN,
                   {&PenInterface::TPOnLMB, &PenInterface::ActivateTexPrv, &PenInterface::OnLMB_TexView});
    ExpectHandlers(content, EV_RBUTTONDOWN, {&PenInterface::ActivateTexPrv});
    ExpectHandlers(content, EV_MBUTTONDOWN, {&PenInterface::ActivateTexPrv});
    EXPECT_EQ(CountCallbacks(content, EV_RBUTTONUP), 0);
    ExpectHandlers(content, EV_KEYDOWN, {&PenInterface::TexPreviewKeydown});
    // The view picks its texture before it draws, then sets the shown part and its place.
    std::vector<const WBaseCallback*> draws;
    for (int i = 0; i < view->Callbacks.NValues; ++i)
        if (view->Callbacks[i]->EventID == EV_DRAW) draws.push_back(view->Callbacks[i]);
    ASSERT_EQ(draws.size(), 4u);
    // The wires are drawn before the preview is moved. The cast gives both pairs the same type, as
    // the loop's list requires; the texture handler takes an argument and is compared separately
    // below.
    for (auto [at, target] : {std::pair{2, &PenInterface::DrawWires}, std::pair{3, static_cast<bool (PenInterface::*)()>(&PenInterface::MoveTexPreview)}}) {
        std::unique_ptr<WBaseCallback> expected(UiCall(target));
        EXPECT_TRUE(draws[at]->SameTarget(*expected)) << "draw handler " << at;
    }
    std::unique_ptr<WBaseCallback> assign(UiCall(&PenInterface::AssignTexture, 0));
    EXPECT_TRUE(draws[0]->SameTarget(*assign));
}

TEST_F(TexPreview, WindowOf519By559LaysOutViewAndToolRow) {
    AddTarget("Color", 1024, 1024);
    BaseWidget* window = NewPreview();
    ASSERT_NE(window, nullptr);
    Resize(window, 519, 559);
    EXPECT_EQ(BASETF, nullptr) << "set only while the resize runs";
    EXPECT_EQ(UI::ColorTexturePreview, window) << "rebuilt inside the same window";
    BaseWidget* content = Content(window);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Width, 519);
    EXPECT_EQ(content->Height, 538);
    DrawTexRect* view = View(content);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Width, 519);
    EXPECT_EQ(view->Height, 538);

    // c = 125 and r = 126: "?", two buttons, the view kind box and the render-target box.
    struct Part {
        float x, y, width, height;
        bool box;
    };
    // The "?" takes 18 pixels, and the remaining 519 - 18 = 501 are split in four: 125 each,
    // rounded down. The last box starts at 18 + 3 * 125 = 393 and takes what is left, 126, so the
    // row ends exactly at 519. The boxes are one pixel taller and start one pixel higher, so all
    // five parts end at y = 0, directly above the content.
    const Part parts[] = {{0, -18, 18, 18, false},
                          {18, -18, 125, 18, false},
                          {143, -18, 125, 18, false},
                          {268, -19, 125, 19, true},
                          {393, -19, 126, 19, true}};
    std::vector<BaseWidget*> row;
    // The view is a child of the same content, so it is skipped; the rest keep the order in which
    // they were added, which here is left to right.
    for (int i = 0; i < content->SubWidgets.NValues; ++i)
        if (content->SubWidgets[i] != view) row.push_back(content->SubWidgets[i]);
    ASSERT_EQ(row.size(), 5u);
    for (size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row[i]->X, parts[i].x);
        EXPECT_EQ(row[i]->Y, parts[i].y);
        EXPECT_EQ(row[i]->Width, parts[i].width);
        EXPECT_EQ(row[i]->Height, parts[i].height);
        EXPECT_EQ(dynamic_cast<ComboBox*>(row[i]) != nullptr, parts[i].box);
    }
    EXPECT_STREQ(dynamic_cast<TextWidget*>(row[0])->Text.GetText(), "?");
    ExpectLastHandler(row[0], EV_LBUTTONDOWN, &PenInterface::ShowHowtoUseTP);
    ExpectLastHandler(row[1], EV_LBUTTONDOWN, &PenInterface::TexPreviewReset);
    ExpectLastHandler(row[2], EV_LBUTTONDOWN, &PenInterface::TexPreviewWire);
    // Hung on the draw event, so the list of targets is brought up to date as the box is drawn.
    ExpectLastHandler(row[4], EV_DRAW, &PenInterface::ChooseRT);
    EXPECT_EQ(dynamic_cast<ComboBox*>(row[3])->GetElmCount(), 4);
    // The boxes are bound to the globals themselves, which is why a test can make a choice by
    // assigning CurTexView or CurViewRT.
    EXPECT_EQ(dynamic_cast<ComboBox*>(row[3])->Target, &CurTexView);
    EXPECT_EQ(dynamic_cast<ComboBox*>(row[4])->Target, &CurViewRT);
}

TEST_F(TexPreview, ResizeKeepsTheSpanOfTexelsInView) {
    AddTarget("Color", 2048, 2048);
    BaseWidget* window = NewPreview();
    ASSERT_NE(window, nullptr);
    Resize(window, 519, 559);
    // The whole width of 2048 texels in 519 pixels, about 3.95 texels per pixel.
    ScaleUV = 2048.0f / 519;
    // Twice the width at the same span halves the scale: 2048 / 519 * 519 / 1038 = 1024 / 519,
    // about 1.97.
    Resize(window, 1038, 559);
    EXPECT_FLOAT_EQ(ScaleUV, 1024.0f / 519);
    EXPECT_FLOAT_EQ(ScaleUV * TexPreviewL, 2048) << "the same texels across";
    // The reset fits the whole width again.
    ShiftU = ShiftV = 0.25f;
    EXPECT_TRUE(UI::instance()->TexPreviewReset());
    // The whole width was already in view, so the scale comes out the same as before; the shifts
    // are what the reset changes here.
    EXPECT_FLOAT_EQ(ScaleUV, 2048.0f / 1038);
    EXPECT_EQ(ShiftU, 0);
    EXPECT_EQ(ShiftV, 0);
}

TEST_F(TexPreview, PlusAndMinusKeysZoom) {
    AddTarget("Color", 512, 512);
    BaseWidget* window = NewPreview();
    ASSERT_NE(window, nullptr);
    BaseWidget* content = Content(window);
    ASSERT_NE(content, nullptr);
    struct Case {
        int key, presses;
        double factor;
    };
    // Each press multiplies or divides the scale by 1.1. Zooming in lowers it, since fewer texels
    // then fall on a pixel: three presses of 107 give 2 / 1.331, two of 109 give 2 * 1.21. Key 65
    // leaves it alone.
    const Case cases[] = {{107, 3, 1 / 1.331}, {187, 1, 1 / 1.1}, {109, 2, 1.21}, {189, 1, 1.1}, {65, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ScaleUV = 2;
        // The key handler reads the key from this global, so it must be set before the event is
        // fired.
        Widgets::lastKey = c.key;
        for (int i = 0; i < c.presses; ++i) content->CallCallbacks(EV_KEYDOWN);
        EXPECT_NEAR(ScaleUV, 2 * c.factor, 1e-5);
    }
    Widgets::lastKey = 0;
}

TEST_F(TexPreview, RenderTargetListFollowsTheMeshAndKeepsTheChoiceInRange) {
    AddTarget("Color", 512, 512);
    AddTarget("Detail", 256, 256);
    ComboBox box;
    // Out of range for two targets, so filling the list must bring it back to 0.
    CurViewRT = 5;
    box.PushCurrentWidget();
    EXPECT_FALSE(UI::instance()->ChooseRT());
    BaseWidget::PopCurrentWidget();
    ASSERT_EQ(box.GetElmCount(), 2);
    EXPECT_EQ(CurViewRT, 0);
    std::vector<std::string> lines;
    // The box keeps its lines as text widgets inside Holder, not as its own direct children.
    for (int i = 0; i < box.Holder->SubWidgets.NValues; ++i)
        if (auto* line = dynamic_cast<TextWidget*>(box.Holder->SubWidgets[i])) lines.push_back(line->Text.GetText());
    EXPECT_EQ(lines, (std::vector<std::string>{"#Color", "#Detail"})) << "target names as they stand";
    // A second frame with the same targets keeps the list.
    box.PushCurrentWidget();
    UI::instance()->ChooseRT();
    BaseWidget::PopCurrentWidget();
    // The handler runs again on later frames, so appending without a check would give 4 lines
    // here.
    EXPECT_EQ(box.GetElmCount(), 2);

    // The view draws the chosen target's textures.
    CurViewRT = 1;
    DrawTexRect view;
    view.PushCurrentWidget();
    UI::instance()->AssignTexture(0);
    BaseWidget::PopCurrentWidget();
    // Slot 0 takes the target's colour texture, slot 1 its normal texture and slot 2 the checker.
    EXPECT_EQ(view.Textures[0], 11);
    EXPECT_EQ(view.Textures[1], 12);
    // Transparent texels show the paint mesh's checker texture, not the check boxes' icons.
    EXPECT_EQ(view.Textures[2], IRS->GetTextureID("textures\\chess.dds", false));
    EXPECT_NE(view.Textures[2], GetCheckersTexture());
    EXPECT_EQ(CurViewRT, 1);
}

TEST_F(TexPreview, AViewOfARemovedTargetFallsBackToTheFirstOnTheNextFrame) {
    AddTarget("Color", 512, 512);
    AddTarget("Detail", 256, 256);
    // One past the end: with two targets the valid indices are 0 and 1.
    CurViewRT = 2;
    DrawTexRect view;
    view.ScreenX = 40;
    view.ScreenY = 30;
    // A value no target uses, so any write to the slots would show.
    view.Textures[0] = view.Textures[1] = -7;
    view.PushCurrentWidget();
    UI::instance()->AssignTexture(0);
    // The first call only corrects the index and leaves the textures alone; the second call, with
    // a valid index, assigns them.
    EXPECT_EQ(CurViewRT, 0);
    EXPECT_EQ(view.Textures[0], -7) << "nothing drawn in that frame";
    // The view's screen position is stored even in the frame that assigns no texture.
    EXPECT_EQ(BaseUVX, 40);
    EXPECT_EQ(BaseUVY, 30);
    UI::instance()->AssignTexture(0);
    BaseWidget::PopCurrentWidget();
    EXPECT_EQ(view.Textures[0], 11) << "the first target's colour texture";
}

TEST_F(TexPreview, WireframeStepsThroughThreeModes) {
    // SetUp leaves the mode at 0, so the presses give 1, 2 and back to 0; the fourth shows that
    // the cycle starts over.
    for (int expected : {1, 2, 0, 1}) {
        EXPECT_TRUE(UI::instance()->TexPreviewWire());
        EXPECT_EQ(DrawWF, expected);
    }
}

TEST_F(TexPreview, PreviewShadersShip) {
    // Checks only that the four files exist in the shipped data folder, whose path comes from a
    // build macro; nothing is compiled.
    for (const char* name : {"tex_preview", "tex_preview_nrm", "tex_preview_alpha", "tex_preview_all"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(MORV_SHIPPED_DATA) / "Shaders" / (std::string(name) + ".glsl")));
    }
}

// The tag is four ASCII letters packed with the first in the highest byte: 0x55 U, 0x56 V, 0x54 T,
// 0x57 W.
TEST(UVTweakUndo, TagIsUVTW) { EXPECT_EQ(UVTweak_Undo().GetMagic(), 0x55565457u); }

// The scene mesh asks for the rebuild when the target on view was dropped as unused.
class TexPreviewRebuild : public TexPreview {
protected:
    void SetUp() override {
        TexPreview::SetUp();
        PaintMeshHooks::RecreateTexPreview = RecreateTexPreview;
    }
    void TearDown() override {
        // Unhooked before the base fixture drops the render targets, so that no rebuild can be
        // asked for during or after the cleanup.
        PaintMeshHooks::RecreateTexPreview = nullptr;
        PMS.Faces.Clear();
        TexPreview::TearDown();
    }
    // One face painting on the first target.
    static void AddFaceOnFirstTarget() {
        OneFace face{};
        // A target counts as used when a face refers to its index, so this face keeps target 0
        // alive through DeleteUnused.
        face.RTIdx = 0;
        PMS.Faces.Add(face);
    }
};

TEST_F(TexPreviewRebuild, DroppingTheTargetOnViewRebuildsTheWindowWhereItStood) {
    AddTarget("Kept", 1024, 512);
    AddTarget("Unused", 256, 256);
    AddFaceOnFirstTarget();
    BaseWidget* old = NewPreview();
    ASSERT_NE(old, nullptr);
    // Registers the address of the handle, not the window, so the handle is set to null when the
    // window it points to is destroyed. The last check of this test relies on it.
    BaseWidget::AddImportantWidget(&UI::ColorTexturePreview);
    old->X = 40;
    old->Y = 70;
    old->Visible = false;
    // Index 1 is "Unused", the target about to be dropped. Only one target remains afterwards, so
    // the index is out of range and the rebuild is triggered.
    CurViewRT = 1;
    // The rebuilt view takes its first texture from here, so the 9 checked below tells it from the
    // 5 of the first window.
    PMS.PreviewTexB = 9;

    PMS.DeleteUnused();

    EXPECT_EQ(PMS.RenderTargets.NValues, 1);
    EXPECT_EQ(CurViewRT, 0);
    // The old window is only marked dead at this point, not yet freed, so it can still be read.
    EXPECT_TRUE(old->Dead);
    BaseWidget* window = UI::ColorTexturePreview;
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window, old);
    EXPECT_FALSE(window->Dead);
    EXPECT_EQ(window->X, 40);
    EXPECT_EQ(window->Y, 70);
    EXPECT_FALSE(window->Visible) << "a hidden preview is not popped open";
    // The size follows the target now on view: 1024 from "Kept", not 256 from the dropped one.
    EXPECT_EQ(GlobalRTX, 1024);
    BaseWidget* content = Content(window);
    ASSERT_NE(content, nullptr);
    ASSERT_NE(View(content), nullptr);
    EXPECT_EQ(View(content)->Textures[0], 9);
    // The handle follows the new window's life as it did the old one's.
    window->Destroy();
    EXPECT_EQ(UI::ColorTexturePreview, nullptr);
}

TEST_F(TexPreviewRebuild, TheWindowStaysWhenNoTargetIsLeftToShow) {
    AddTarget("Unused", 256, 256);
    BaseWidget* window = NewPreview();
    ASSERT_NE(window, nullptr);
    CurViewRT = 0;

    // No face refers to the only target, so it goes too. A new preview cannot be built without a
    // target, so the existing window must not be destroyed first.
    PMS.DeleteUnused();

    EXPECT_EQ(PMS.RenderTargets.NValues, 0);
    EXPECT_EQ(UI::ColorTexturePreview, window);
    EXPECT_FALSE(window->Dead);
}

TEST_F(TexPreviewRebuild, AViewStillInRangeLeavesTheWindowAlone) {
    AddTarget("Kept", 1024, 512);
    AddTarget("Unused", 256, 256);
    AddFaceOnFirstTarget();
    BaseWidget* window = NewPreview();
    // Index 0 is still valid after "Unused" is removed from index 1, so there is no reason to
    // rebuild, even though a target was dropped.
    CurViewRT = 0;

    PMS.DeleteUnused();

    EXPECT_EQ(UI::ColorTexturePreview, window);
    EXPECT_FALSE(window->Dead);
}
