// The layer commands on the scene mesh's stack: where an added layer goes, which layer a delete
// leaves current, what the base layer and the stack's ends refuse, the solo view, merging with
// nothing to merge, the per-frame meeting of the controls' copies with the layer record and its
// undo steps, the drop of a row on another row, the rename, the look of menu lines and rows,
// and the fading warning line.
#include "tests/paint/layers/LayerFixture.h"

#include "tests/MC/volume/ModalAnswers.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cDialogScript.h"
#include "ui/interface/LayerCommands.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;

// Fixture for the layer commands: a stack over one painted face, with the Alt and Ctrl keys
// scripted. The commands work on globals, so both ends of a test reset them. Table tests call
// TearDown and SetUp by hand after each row, giving every row a fresh stack, fresh ids and no
// leftover undo steps to reason about; the last SetUp pairs with the TearDown the test framework
// runs itself.
class LayerCommands : public LayerStack {
protected:
    void SetUp() override {
        LayerStack::SetUp();
        // The face's base record makes the base layer, and stays bound to it.
        face = AddFace();
        Alt = Ctrl = false;
        // Key state comes from the two flags below instead of the keyboard. The incoming code is
        // first turned into a virtual key, where 18 is Alt and 17 is Ctrl; every other key reads
        // as up.
        KeyStateHooks::IsDown = [](int code) {
            const int vk = GetVKByCode(code);
            return (vk == 18 && Alt) || (vk == 17 && Ctrl);
        };
        // HidLay holds what a solo view has hidden. A leftover entry would make the next Alt-click
        // end a view instead of starting one, so it is emptied here and again in TearDown.
        HidLay.Free();
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        WidgetInputHooks::ClockMs = nullptr;
        // Tests point these at widgets on their own stack, so the pointers are dropped before
        // anything can follow them to a widget that is gone.
        BaseWidget::CurrentWidget = BaseWidget::DroppedWidget = nullptr;
        HidLay.Free();
        PMS.Layers.reset_class(&PMS.Layers);
        PMS.CurrLayer = 0;
        // -1 stands for a warning that was never raised.
        LastWarnTime = -1;
        LayerStack::TearDown();
    }
    // Layers with these ids above the base layer, each painted with its id as colour.
    void Stack(const std::vector<int>& ids, int current) {
        // The ids go in from bottom to top, so {1, 2, 3} gives the stack 0, 1, 2, 3. Layer 2 is
        // painted 0xFF000002, which lets a test tell whose paint it finds after a move, merge or
        // undo.
        for (int id : ids) {
            PMS.AddLayer(false, -1, id);
            Paint(face, id, 0xFF000000u + unsigned(id), 1);
        }
        // Selecting through the command, not by writing CurrLayer, also loads the controls' copies
        // from the layer, so a later frame step starts with nothing to report as changed.
        UI::instance()->SelectCurrentLayer(current);
    }
    // Reads the first point of face 0. A result of 0 means the layer has no record or no points
    // there; it cannot be mistaken for paint, since Stack's colours all have full alpha.
    static unsigned ColourOf(int id) {
        const OneFaceLayer* l = PMS.GetSomeLayer(0, id, false);
        return l != nullptr && l->Points != nullptr ? l->Points[0].Color : 0;
    }
    int face = 0;
    // Static, so that the key hook can be a lambda without captures and still read them.
    static inline bool Alt = false, Ctrl = false;
};

// A negative argument adds a layer: -65536 places it by the current layer, while another -n puts
// it at position n. So -3 on 0, 1, 2, 3 gives 0, 1, 2, 4, 3, with the new id 4 at index 3.
TEST_F(LayerCommands, AddingPutsTheNewLayerAboveTheGivenPositionAndMakesItCurrent) {
    struct Case {
        const char* what;
        int current;
        long long argument;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"the top layer current: on top", 3, -65536, {0, 1, 2, 3, 4}},
        {"the base layer current: position 1", 0, -65536, {0, 4, 1, 2, 3}},
        {"a middle layer current: above it", 1, -65536, {0, 1, 4, 2, 3}},
        {"a current layer outside the stack: on top", 9, -65536, {0, 1, 2, 3, 4}},
        {"-1: above the base layer", 3, -1, {0, 4, 1, 2, 3}},
        {"-3: above position 2", 0, -3, {0, 1, 2, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stack({1, 2, 3}, 0);
        // Written directly, because one row needs a current id, 9, that no layer in the stack has.
        PMS.CurrLayer = c.current;
        // A stale value in the control's copy. If adding did not reload the copies, the next frame
        // would take 0.25 for a user's change and write it into the new layer.
        UI::ColorOpacity = 0.25f;
        // The answer is false when a layer is added, whereas selecting an existing one answers
        // true.
        EXPECT_FALSE(UI::instance()->SelectCurrentLayer(c.argument));
        EXPECT_EQ(StackIDs(), c.after);
        EXPECT_EQ(PMS.CurrLayer, 4);
        EXPECT_EQ(UI::ColorOpacity, 1) << "the mirrors hold the new layer's settings";
        EXPECT_EQ(UI::ColorOpacity1, 1);
        TearDown();
        SetUp();
    }
}

TEST_F(LayerCommands, AnAddedLayerIsUndone) {
    Stack({1, 2}, 2);
    UI::instance()->SelectCurrentLayer(-65536);
    ASSERT_EQ(StackIDs(), (std::vector<int>{0, 1, 2, 3}));
    // One step takes back both effects of the command: the new layer 3 goes, and layer 2, current
    // before it, is current again.
    PMS.Undo();
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(PMS.CurrLayer, 2);
}

// Each layer setting has a copy that the controls edit and a twin, the one ending in 1, that
// remembers the value last agreed with the record. Selecting must load both, or the difference
// between them would look like an edit.
TEST_F(LayerCommands, SelectingLoadsEveryMirrorAndItsTwin) {
    Stack({1, 2}, 2);
    OneLayerInfo* l = PMS.GetLayer(1);
    l->Brightness = 0.1f;
    l->Contrast = 0.2f;
    l->SpecBrightness = 3;
    l->SpecContrast = 0.4f;
    l->EmbossPower = 0.5f;
    l->ColorTransparency = 0.6f;
    l->DepthTransparency = 1.7f;
    l->LockTransparency = true;
    l->ColorOp = 5;
    l->DepthOp = 2;
    l->LinkedLayer = 2;
    l->InverseLinkage = true;
    EXPECT_TRUE(UI::instance()->SelectCurrentLayer(1));
    EXPECT_EQ(PMS.CurrLayer, 1);
    // The pairs stand in the order of the expected values below. All seven values differ, so a
    // setting loaded into the wrong copy shows up; they are copied and not computed, so exact
    // comparison holds.
    const float floats[][2] = {{UI::LayerBrightness, UI::LayerBrightness1},   {UI::LayerContrast, UI::LayerContrast1},
                               {UI::LayerSpecBrightness, UI::LayerSpecBrightness1},
                               {UI::LayerSpecContrast, UI::LayerSpecContrast1}, {UI::EmbossPower, UI::EmbossPower1},
                               {UI::ColorOpacity, UI::ColorOpacity1},         {UI::GeometryModulator, UI::GeometryModulator1}};
    const float expected[] = {0.1f, 0.2f, 3, 0.4f, 0.5f, 0.6f, 1.7f};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(floats[i][0], expected[i]) << i;
        EXPECT_EQ(floats[i][1], expected[i]) << i;
    }
    EXPECT_TRUE(UI::LockLayerTransp && UI::LockLayerTransp1);
    EXPECT_EQ(UI::LayerColorOp, 5);
    EXPECT_EQ(UI::LayerColorOp1, 5);
    EXPECT_EQ(UI::LayerDepthOp1, 2);
    EXPECT_EQ(UI::LinkedLayer, 2);
    EXPECT_EQ(UI::LinkedLayer1, 2);
    EXPECT_TRUE(UI::InverseLinkage && UI::InverseLinkage1);
}

// -1 deletes the current layer, any other argument is an id. The next current layer is found from
// the old current position, not from the deleted one: with 2 current, deleting 3 makes 1 current
// although 2 is still there. A refused delete leaves the selection alone.
TEST_F(LayerCommands, DeletingChoosesTheLayerUnderTheCurrentPosition) {
    struct Case {
        const char* what;
        int current;
        long long argument;
        std::vector<int> after;
        int nowCurrent;
    };
    const Case cases[] = {
        {"the current middle layer: the one under it", 2, -1, {0, 1, 3}, 1},
        {"the current layer at position 1: the base layer", 1, -1, {0, 2, 3}, 0},
        {"the base layer current: nothing", 0, -1, {0, 1, 2, 3}, 0},
        {"the base layer by id: nothing", 3, 0, {0, 1, 2, 3}, 3},
        {"a layer above the current one: the one under the current position", 2, 3, {0, 1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stack({1, 2, 3}, c.current);
        EXPECT_FALSE(UI::instance()->DeleteLayer(c.argument));
        EXPECT_EQ(StackIDs(), c.after);
        EXPECT_EQ(PMS.CurrLayer, c.nowCurrent);
        TearDown();
        SetUp();
    }
}

TEST_F(LayerCommands, ADeletedLayerComesBackWithItsPaintOnUndo) {
    Stack({1, 2}, 2);
    UI::instance()->DeleteLayer(-1);
    ASSERT_EQ(StackIDs(), (std::vector<int>{0, 1}));
    // The layer is gone from the face as well as from the stack, so the colour found after the
    // undo really was brought back.
    EXPECT_EQ(ColourOf(2), 0u);
    PMS.Undo();
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ColourOf(2), 0xFF000002u);
}

TEST_F(LayerCommands, TheBaseLayerAndTheStacksEndsRefuseRestructuring) {
    struct Case {
        const char* what;
        // All these commands share one signature, so a pointer to member lets a single loop run
        // them.
        bool (UI::*command)(long long);
        long long layer;
    };
    const Case cases[] = {
        {"duplicate the base layer", &UI::DuplicateLayer, 0},
        {"move down the layer above the base", &UI::MoveLayerDown, 1},
        {"move down the base layer", &UI::MoveLayerDown, 0},
        {"move up the base layer", &UI::MoveLayerUp, 0},
        {"move up the top layer", &UI::MoveLayerUp, 3},
        {"merge up the top layer", &UI::MergeUp, 3},
        {"merge down the base layer", &UI::MergeDown, 0},
        {"clear the base layer", &UI::DeleteLayerContence, 0},
        {"apply the base layer's blending", &UI::ApplyBlending, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stack({1, 2, 3}, 2);
        // Gives the base layer a blend mode that applying its blending could use up; finding 3
        // again afterwards shows that the command refused.
        PMS.GetLayer(0)->ColorOp = 3;
        (UI::instance()->*c.command)(c.layer);
        EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2, 3}));
        // The order alone would not reveal a merge or clear that touched the paint but kept the
        // ids, so each layer's colour is checked too.
        for (int id : {1, 2, 3}) EXPECT_EQ(ColourOf(id), 0xFF000000u + unsigned(id)) << id;
        EXPECT_EQ(PMS.GetLayer(0)->ColorOp, 3);
        TearDown();
        SetUp();
    }
}

TEST_F(LayerCommands, MovingAndMergingActOnTheLayerAndFollowTheCurrentOne) {
    Stack({1, 2, 3}, 2);
    UI::instance()->MoveLayerUp(-1);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 3, 2}));
    UI::instance()->MoveLayerDown(2);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2, 3}));
    UI::instance()->MoveLayerDown(2);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 2, 1, 3})) << "down to position 1, not under it";
    UI::instance()->MoveLayerDown(-1);
    // -1 still means layer 2, which now lies right above the base, so the move is refused.
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 2, 1, 3}));
    // Merging up the current layer 2 takes layer 1 into it; the result stays current.
    UI::instance()->MergeUp(-1);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(PMS.CurrLayer, 2);
    UI::instance()->SelectCurrentLayer(3);
    // Layer 3 lies on layer 2 and the result keeps the lower id, 2. The current id 3 no longer
    // exists then, so the selection has to move to the result.
    UI::instance()->MergeDown(-1);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 2}));
    EXPECT_EQ(PMS.CurrLayer, 2) << "the merged layer was current: the result is";
}

TEST_F(LayerCommands, DuplicatingCopiesTheLayerAboveIt) {
    Stack({1, 2}, 1);
    UI::instance()->DuplicateLayer(-1);
    // The copy takes the next free id, 3, and goes directly over its source, not on top of the
    // stack.
    ASSERT_EQ(StackIDs(), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(ColourOf(3), 0xFF000001u);
}

TEST_F(LayerCommands, AltClickShowsOneLayerAloneAndTheNextBringsTheOthersBack) {
    Stack({1, 2, 3, 4}, 1);
    // Hidden before the solo view starts, to show that it is recorded all the same: the count of 3
    // below matches layers 1, 3 and 4, everything but the clicked layer and the base.
    PMS.SetVisible(4, false);
    Alt = true;
    EXPECT_TRUE(UI::instance()->ToggleLayerVisibility(2));
    const auto visible = [] {
        std::vector<int> out;
        for (int i = 0; i < PMS.Layers.NValues; ++i)
            if (PMS.Layers[i]->Visible) out.push_back(PMS.Layers[i]->LayerID);
        return out;
    };
    EXPECT_EQ(visible(), (std::vector<int>{0, 2}));
    EXPECT_EQ(HidLay.Count(), 3);
    // A plain click in between does not end the solo view.
    Alt = false;
    UI::instance()->ToggleLayerVisibility(3);
    EXPECT_EQ(visible(), (std::vector<int>{0, 2, 3}));
    Alt = true;
    // While HidLay is filled, an Alt-click on a different layer also ends the view instead of
    // starting a new one around that layer.
    UI::instance()->ToggleLayerVisibility(4);
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 4})) << "the three again, and the clicked one";
    EXPECT_EQ(HidLay.Count(), 0);
    // The base layer is never touched by a solo view.
    PMS.SetVisible(0, false);
    // Alt is still held and HidLay is empty, so this starts a new solo view. The base layer,
    // hidden beforehand, stays hidden, which leaves layer 1 alone.
    UI::instance()->ToggleLayerVisibility(1);
    EXPECT_EQ(visible(), (std::vector<int>{1}));
}

TEST_F(LayerCommands, AVisibilityClickIsUndone) {
    Stack({1}, 1);
    UI::instance()->ToggleLayerVisibility(1);
    ASSERT_FALSE(PMS.GetVisible(1));
    PMS.Undo();
    EXPECT_TRUE(PMS.GetVisible(1));
}

TEST_F(LayerCommands, MergingVisibleLayersWithNothingToMergeAddsNoLayer) {
    Stack({1, 2}, 2);
    PMS.SetVisible(1, false);
    PMS.SetVisible(2, false);
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    InitStdButtons();
    // The user agrees; with no visible layer above the base the merge answers -1.
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    // The question is asked inside this call, so its answer is scripted beforehand. The merge's -1
    // must not be used as a layer id: the stack and the current layer 2 stay as they were.
    UI::instance()->MergeVisible();
    ModalAnswers::Stop();
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(PMS.CurrLayer, 2);
}

TEST_F(LayerCommands, ChangedCopiesGoIntoTheRecordWithAnUndoStep) {
    Stack({1}, 1);
    OneLayerInfo* l = PMS.GetLayer(1);
    // Only the copy changes, while its twin and the record still hold 1. A copy that differs from
    // its twin is a user's edit, so it wins: 0.5 goes into the record and the twin follows.
    UI::ColorOpacity = 0.5f;
    UI::instance()->ControlLayerStateChange();
    EXPECT_EQ(l->ColorTransparency, 0.5f);
    EXPECT_EQ(UI::ColorOpacity1, 0.5f);
    // The frame's closing step comes last and restores nothing; the step before it gives the old
    // opacity back.
    PMS.Undo();
    EXPECT_EQ(PMS.GetLayer(1)->ColorTransparency, 0.5f);
    PMS.Undo();
    // The record is looked up again after the undo instead of relying on the earlier pointer.
    l = PMS.GetLayer(1);
    EXPECT_EQ(l->ColorTransparency, 1);
    // The next frame pulls the record's value into the copies and makes no step.
    UI::instance()->ControlLayerStateChange();
    // Copy and twin both held 0.5 and the record 1. As the two agree, there was no edit and the
    // record wins; had the copy won, the undo would have been reversed at the next frame.
    EXPECT_EQ(UI::ColorOpacity, 1);
    EXPECT_EQ(UI::ColorOpacity1, 1);
    // A record changed elsewhere reaches the copies.
    l->Contrast = 0.75f;
    l->ColorOp = 4;
    UI::instance()->ControlLayerStateChange();
    EXPECT_EQ(UI::LayerContrast, 0.75f);
    EXPECT_EQ(UI::LayerContrast1, 0.75f);
    EXPECT_EQ(UI::LayerColorOp, 4);
    EXPECT_EQ(l->Contrast, 0.75f);
}

TEST_F(LayerCommands, EveryCopyReachesItsField) {
    Stack({1}, 1);
    OneLayerInfo* l = PMS.GetLayer(1);
    // Only the copies are set and the twins keep the record's old values, so one frame must carry
    // every one of these edits across together.
    UI::LayerBrightness = 0.1f;
    UI::LayerContrast = 0.2f;
    UI::LayerSpecBrightness = 30;
    UI::LayerSpecContrast = -0.4f;
    UI::EmbossPower = 2;
    UI::GeometryModulator = 1.5f;
    UI::LockLayerTransp = true;
    UI::LayerColorOp = 7;
    UI::LayerDepthOp = 3;
    UI::LinkedLayer = 0;
    UI::InverseLinkage = true;
    UI::instance()->ControlLayerStateChange();
    EXPECT_EQ(l->Brightness, 0.1f);
    EXPECT_EQ(l->Contrast, 0.2f);
    EXPECT_EQ(l->SpecBrightness, 30);
    EXPECT_EQ(l->SpecContrast, -0.4f);
    EXPECT_EQ(l->EmbossPower, 2);
    EXPECT_EQ(l->DepthTransparency, 1.5f);
    EXPECT_TRUE(l->LockTransparency);
    EXPECT_EQ(l->ColorOp, 7);
    EXPECT_EQ(l->DepthOp, 3);
    EXPECT_EQ(l->LinkedLayer, 0);
    EXPECT_TRUE(l->InverseLinkage);
    // A NaN copy counts as a change, so it is not overwritten by the record the same frame.
    UI::EmbossPower = std::numeric_limits<float>::quiet_NaN();
    // NaN is unequal even to itself, so copy and twin count as different although both are NaN.
    // Treated as equal, they would be overwritten by the record's 2.
    UI::EmbossPower1 = std::numeric_limits<float>::quiet_NaN();
    UI::instance()->ControlLayerStateChange();
    EXPECT_TRUE(std::isnan(l->EmbossPower));
}

TEST_F(LayerCommands, TheFramesRepairRenumbersARepeatedIdentifierAndKeepsItsPaint) {
    Stack({1, 2}, 1);
    OneLayerInfo* upper = PMS.Layers[2];
    // The id is stored twice, in the stack's record and in each face's entry. The entries are
    // matched by their Layer pointer and both places get 1, which makes a consistent duplicate of
    // the lower layer's id.
    for (int k = 0; k < PMS.Faces[0].NumLayers; ++k)
        if (PMS.Faces[0].Layers[k].Layer == upper) PMS.Faces[0].Layers[k].LayerID = 1;
    upper->LayerID = 1;
    // The frame step also repairs ids: the lower layer keeps 1 and the upper one gets the free id
    // 2, in its face entry too, or its paint could no longer be found by id.
    UI::instance()->ControlLayerStateChange();
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ColourOf(1), 0xFF000001u);
    EXPECT_EQ(ColourOf(2), 0xFF000002u) << "the upper layer keeps its paint under its new id";
}

// The current layer, 1, is the one moved; the target is the number in the name of the row under
// the mouse. That row's middle is y 110, so 105 on row 2 puts layer 1 above 2, and 115 on row 3
// puts it below 3: both give 0, 2, 1, 3. On the base row 119 is the lower half, yet the layer goes
// above, as nothing may lie under the base.
TEST_F(LayerCommands, ARowDroppedOnAnotherPlacesTheCurrentLayerByTheHalfItLandedOn) {
    struct Case {
        const char* what;
        int target;
        float mouseY;
        bool alt;
        std::vector<int> after;
    };
    // The target row spans y 100 to 120 on screen.
    const Case cases[] = {
        {"upper half: above", 2, 105, false, {0, 2, 1, 3}},
        {"lower half: below", 3, 115, false, {0, 2, 1, 3}},
        {"on the base layer: always above", 0, 119, false, {0, 1, 2, 3}},
        {"on itself without Alt: nothing", 1, 105, false, {0, 1, 2, 3}},
        {"with Alt: a copy goes, the layer stays", 3, 105, true, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stack({1, 2, 3}, 1);
        PMS.PlaceLayer(1, 0, true);  // bring 1 right above the base, as the stack starts
        PanelWidget row, dragged;
        row.Name.Assign(("layer" + std::to_string(c.target)).c_str());
        dragged.Name.Assign("layer1");
        row.ScreenY = 100;
        row.Height = 20;
        Widgets::MouseY = int(c.mouseY);
        Alt = c.alt;
        BaseWidget::CurrentWidget = &row;
        BaseWidget::DroppedWidget = &dragged;
        UI::instance()->PlaceLayer();
        EXPECT_EQ(StackIDs(), c.after);
        // Run while both rows are still alive, so the widget pointers are cleared before the rows
        // go out of scope.
        TearDown();
        SetUp();
    }
}

TEST_F(LayerCommands, DropsThatAreNotLayerRowsAreIgnored) {
    Stack({1, 2}, 1);
    PanelWidget row, other;
    row.Name.Assign("layer2");
    // A name that ends in a number but lacks the layer prefix, so a check of the number alone
    // would let it through.
    other.Name.Assign("PEN7");
    BaseWidget::CurrentWidget = &row;
    BaseWidget::DroppedWidget = &other;
    UI::instance()->TrashLayer();
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2})) << "the bin takes layer rows only";
    other.Name.Assign("layer2");
    // The dropped row only has to be a layer row; its number is not used. Row 2 is dropped, but
    // the current layer 1 is deleted.
    UI::instance()->TrashLayer();
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 2})) << "a row on the bin deletes the current layer";
    BaseWidget::CurrentWidget = &other;
    row.Name.Assign("blob");
    BaseWidget::DroppedWidget = &row;
    // The delete left the base layer current. Layer 2 is selected so that the ignored drop has a
    // movable layer to leave alone.
    UI::instance()->SelectCurrentLayer(2);
    other.Name.Assign("blob");
    UI::instance()->PlaceLayer();
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 2}));
}

TEST_F(LayerCommands, ARenameKeepsThirtyTwoCharactersAndACancelKeepsTheName) {
    Stack({1}, 1);
    TextWidget text;
    // The rename is accepted only while the mouse is over the widget that asks for it.
    text.MouseOver = true;
    BaseWidget::CurrentWidget = &text;
    const std::string longName(40, 'n');
    comms::cDialogScript::ScriptAnswers({longName.c_str()});
    EXPECT_TRUE(UI::instance()->RenameLayer(1));
    EXPECT_EQ(std::string(PMS.Layers[1]->Name.GetText()), std::string(32, 'n'));
    // A null answer is a cancelled dialog, and the cut name from before must survive it.
    comms::cDialogScript::ScriptAnswers({nullptr});
    UI::instance()->RenameLayer(1);
    EXPECT_EQ(std::string(PMS.Layers[1]->Name.GetText()), std::string(32, 'n'));
    comms::cDialogScript::ClearScript();
    text.MouseOver = false;
    // An answer is ready, so a dialog opened without the mouse over the text would show as a
    // changed name. The script is cleared afterwards, so an unused answer cannot reach a later
    // dialog.
    comms::cDialogScript::ScriptAnswers({"other"});
    UI::instance()->RenameLayer(1);
    EXPECT_EQ(std::string(PMS.Layers[1]->Name.GetText()), std::string(32, 'n')) << "only under the mouse";
    comms::cDialogScript::ClearScript();
}

// Kind 0 needs a current layer other than the base, kind 1 also needs it higher than position 1,
// and kind -2 needs a layer with blending to apply.
TEST_F(LayerCommands, MenuLinesAreDimmedWhereTheCommandWouldDoNothing) {
    struct Case {
        const char* what;
        int current;
        long long kind;
        bool enabled;
    };
    const Case cases[] = {
        {"base layer current", 0, 0, false},
        {"another layer", 2, 0, true},
        {"merge down right above the base", 1, 1, false},
        {"merge down higher up", 2, 1, true},
        {"blending of a plain layer", 2, -2, false},
        {"blending of a blended layer", 1, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stack({1, 2}, c.current);
        // Half opacity makes layer 1 the blended one, while layer 2 stays plain for the opposite
        // case.
        PMS.GetLayer(1)->ColorTransparency = 0.5f;
        FrameWidget line;
        BaseWidget::CurrentWidget = &line;
        UI::instance()->ControlItemActivity(c.kind);
        EXPECT_EQ(bool(line.Flag1), c.enabled);
        if (c.kind != -2) {
            EXPECT_EQ(line.TextColor, c.enabled ? 0xFFFFFFFFu : 0x60FFFFFFu);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LayerCommands, TheMaskLineAndTheRowNameShowTheLayersState) {
    Stack({1, 2}, 2);
    // Only layer 2 has a link. It is also the current layer, so -1 gives a lit line, while layer
    // 1, without a link, gives a dimmed one.
    PMS.GetLayer(2)->LinkedLayer = 1;
    TextWidget line;
    BaseWidget::CurrentWidget = &line;
    UI::instance()->ControlLMask(-1);
    EXPECT_EQ(line.TextColor, 0xFFFFFFFFu);
    UI::instance()->ControlLMask(1);
    EXPECT_EQ(line.TextColor, 0x60FFFFFFu);
    UI::instance()->ControlLMask(9);
    EXPECT_EQ(line.TextColor, 0x60FFFFFFu) << "no such layer: dimmed";
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2})) << "and none is made";

    PanelWidget row;
    auto* name = new TextWidget;
    row.AddSubWidget(name);
    // The colour belongs to the row, but the command runs on the name inside it, so it must reach
    // the parent. Dragging replaces only the alpha, FF by 80, and the end of the drag puts FF
    // back.
    row.Color = 0xFF123456;
    BaseWidget::CurrentWidget = name;
    EXPECT_TRUE(UI::instance()->ControlLayerName(2));
    EXPECT_STREQ(name->Text.GetText(), PMS.Layers[2]->Name.GetText());
    EXPECT_EQ(name->TextColor, AppOptions::FontHighlightColor) << "the current layer";
    UI::instance()->ControlLayerName(1);
    EXPECT_EQ(name->TextColor, AppOptions::FontColor);
    MovingRoot = &row;
    UI::instance()->ControlLayerName(1);
    EXPECT_EQ(row.Color, 0x80123456u) << "half see-through while dragged";
    EXPECT_TRUE(row.DockDragging);
    MovingRoot = nullptr;
    UI::instance()->ControlLayerName(1);
    EXPECT_EQ(row.Color, 0xFF123456u);
    EXPECT_FALSE(row.DockDragging);
}

TEST_F(LayerCommands, TheWarningStaysOpaqueThenFadesOverASecond) {
    static int now = 0;
    WidgetInputHooks::ClockMs = [] { return now; };
    FrameWidget warn;
    BaseWidget::CurrentWidget = &warn;
    struct Case {
        int raised, now;
        bool visible;
        unsigned alpha;
    };
    // Opaque for 2000 ms, then fading over 1000 ms. At 12500 half of the fade is left, 127.5 of
    // 255, giving 128; at 12999 a last trace of 1 remains. Two rows guard the time test: -1 is not
    // a time, or 500 would count as 501 ms and show the line, and a strongly negative age must
    // hide it although it is below 2000.
    const Case cases[] = {
        {-1, 500, false, 0},       // never raised
        {10000, 10000, true, 255}, // just raised
        {10000, 12000, true, 255}, // the end of the opaque time
        {10000, 12500, true, 128}, // half way through the fade
        {10000, 12999, true, 1},
        {10000, 13000, false, 0},
        {10000 + 200000, 10000, false, 0}, // a clock far behind the raise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now - c.raised);
        LastWarnTime = c.raised;
        now = c.now;
        // The previous row may have hidden the line, so it is shown again and a hidden result can
        // only come from this call.
        warn.Visible = true;
        UI::instance()->ControlInvLayerWarning();
        EXPECT_EQ(bool(warn.Visible), c.visible);
        if (!c.visible) continue;
        EXPECT_EQ(warn.Color, (c.alpha << 24) | (AppOptions::InterfaceColor & 0xFFFFFFu));
        EXPECT_EQ(warn.TextColor, (c.alpha << 24) | (AppOptions::FontColor & 0xFFFFFFu));
    }
}

TEST_F(LayerCommands, PaintingAHiddenLayerRaisesTheWarningForTwoSeconds) {
    static int now = 5000;
    WidgetInputHooks::ClockMs = [] { return now; };
    UI::instance()->WarnPaintiongOnInvisibleLayer();  // no warning line: nothing
    EXPECT_EQ(LastWarnTime, -1);
    FrameWidget warn;
    // The warning needs a line to write into. It points at a local widget, so it is cleared right
    // after the call; the time stored is the clock's 5000, from which the fade is counted.
    UI::InvWarn = &warn;
    UI::instance()->WarnPaintiongOnInvisibleLayer();
    UI::InvWarn = nullptr;
    EXPECT_EQ(LastWarnTime, 5000);
    EXPECT_STREQ(warn.Text.GetText(), TextManager::GetText("PAINT_INVIS_LAYER"));
}

} // namespace
