// The occlusion tool as the user reaches it: its place among the tools, its dialog (answered
// through the real box) with the layer it adds by default, and the menu command end to end.
#include "OcclusionFixture.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "paint/layers/LayerToolInstall.h"

#include <string>

namespace {

using A = ModalAnswers;

// Opens the settings box through AskAboutLights with scripted keys and checks both the values that
// come back and the layer that may be added. Ask gathers the output parameters in an Answer, and
// Shown finds the settings object of a given box among the recorded ones. The box keeps its values
// from one call to the next, so TearDown resets them through that object, and does so before the
// base class stops the answers that list it.
class OcclusionDialog : public OcclusionScene {
protected:
    void TearDown() override {
        // The box's record lives for the run: the next test starts from the defaults again.
        if (AskAboutLights_class* shown = Shown(0)) shown->reset_class(shown);
        OcclusionScene::TearDown();
    }
    struct Answer {
        bool ok;
        int spread, count, passes;
    };
    static Answer Ask() {
        // Zeroed first, so the numbers are defined even if a cancelled call writes none of them.
        Answer a{};
        a.ok = AskAboutLights(a.spread, a.count, a.passes);
        return a;
    }
    static AskAboutLights_class* Shown(size_t i) {
        // The result is null both when fewer boxes were opened and when the object is of another
        // type, so callers test it before use.
        return i < A::Objects().size() ? dynamic_cast<AskAboutLights_class*>(A::Objects()[i]) : nullptr;
    }
};

TEST_F(OcclusionDialog, TheToolIsAnInactiveCommandAtTheEndOfTheTexturesMenu) {
    InstallOcclusionTool();
    BasicTool* t = BasicTool::GetTool("OcclusionTool");
    // The cast checks that the name leads to an object of the right class, not merely that
    // something is registered under it.
    ASSERT_NE(dynamic_cast<OcclusionTool*>(t), nullptr);
    EXPECT_EQ(t->GetPriory(), 100000.0f);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(t->GetNumCommands(), 1);
    EXPECT_EQ(t->GetMenuItemCategoty(0), 2);
    EXPECT_STREQ(t->GetCommandMessage(0), "OCCLUSION_TOOL");
    EXPECT_STREQ(t->GetCommandHint(0), "OCCLUSION_TOOL_HINT");
}

TEST_F(OcclusionDialog, OkWithTheDefaultsAddsACurrentMultiplyLayerAsAStepOfItsOwn) {
    const std::vector<int> stack = StackIDs();
    A::Script({{A::kEnter}});
    const Answer a = Ask();
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.spread, 2) << "MIDDLE";
    EXPECT_EQ(a.count, 16);
    EXPECT_EQ(a.passes, 0);
    ASSERT_NE(Shown(0), nullptr) << "the box shows the settings";
    ASSERT_EQ(PMS.Layers.NValues, int(stack.size()) + 1);
    const OneLayerInfo* added = PMS.Layers[PMS.Layers.NValues - 1];
    EXPECT_EQ(PMS.CurrLayer, added->LayerID);
    EXPECT_EQ(added->ColorOp, 3);
    EXPECT_EQ(std::string(added->Name.GetText()), "Layer " + std::to_string(added->LayerID));
    // Adding the layer is a step by itself, so Undo can take it back here although no bake has
    // run.
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    UndoMaster::Undo();
    EXPECT_EQ(StackIDs(), stack);
    // The lists of the box's choices, filled once.
    const Enumerator* type = ENUM.Get("OCCLUSION_TYPE_ENUM");
    const Enumerator* target = ENUM.Get("RENDER_TARGET_ENUM");
    // The lists are found through the global ENUM and outlive the box. Filling them again at each
    // opening would double the counts to 6 and 4.
    EXPECT_EQ(type->GetAmount(), 3);
    EXPECT_EQ(target->GetAmount(), 2);
}

TEST_F(OcclusionDialog, CancelAddsNothingAndTheBoxKeepsTheLastChoice) {
    const std::vector<int> stack = StackIDs();
    // Each entry of the script answers one box: the first changes the settings and accepts, the
    // second cancels. RENDER_TARGET 1 chooses the current layer, so no layer is added and the undo
    // level stays 0.
    A::Script({{A::kEnter,
                [](BaseClass* o) {
                    auto* p = static_cast<AskAboutLights_class*>(o);
                    p->OCCLUSION_TYPE = 0;
                    p->RENDER_TARGET = 1;
                    p->LIGHTS_COUNT = 20;
                    p->POST_SMOOTHING = 3;
                }},
               {A::kEscape}});
    const Answer chosen = Ask();
    EXPECT_TRUE(chosen.ok);
    EXPECT_EQ(chosen.spread, 0);
    EXPECT_EQ(chosen.count, 20);
    EXPECT_EQ(chosen.passes, 3);
    EXPECT_EQ(StackIDs(), stack) << "the current layer takes the bake";
    const Answer cancelled = Ask();
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(StackIDs(), stack);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    ASSERT_NE(Shown(1), nullptr);
    EXPECT_EQ(Shown(1)->LIGHTS_COUNT, 20) << "the second box showed the first one's choice";
    EXPECT_EQ(Shown(1)->RENDER_TARGET, 1);
    // Puts the defaults back in the same object, which is what TearDown relies on to keep the
    // tests independent of each other.
    Shown(1)->reset_class(Shown(1));
    EXPECT_EQ(Shown(1)->OCCLUSION_TYPE, 2);
    EXPECT_EQ(Shown(1)->LIGHTS_COUNT, 16);
    EXPECT_EQ(Shown(1)->RENDER_TARGET, 0);
    EXPECT_EQ(Shown(1)->POST_SMOOTHING, 0);
}

TEST_F(OcclusionDialog, TheMenuCommandBakesIntoTheNewLayerAndOneUndoTakesItAllBack) {
    TexelL();
    // Brings the faces up to date before the bytes are taken. The same call comes before the
    // comparison at the end, so both snapshots are made in the same state.
    PMS.UpdateDirtyFaces(false, -1);
    const std::vector<unsigned char> before = StoreBytes();
    const std::vector<int> stack = StackIDs();
    // Only the spread is changed; the target keeps its default, so the command adds a layer for
    // the bake.
    A::Script({{A::kEnter, [](BaseClass* o) { static_cast<AskAboutLights_class*>(o)->OCCLUSION_TYPE = kSphere; }}});
    tool.PerformCommand(0);
    // The command leaves its new layer current, which is how the test learns the identifier.
    const int added = PMS.CurrLayer;
    ASSERT_EQ(PMS.Layers.NValues, int(stack.size()) + 1);
    // The corner by the wall has to be more than 40 grey levels darker than the far edge of the
    // floor: with 100 in the corner, the edge needs at least 141.
    EXPECT_LT(Grey(Colour(0, 16, added)) + 40, Grey(Colour(31, 16, added)));
    EXPECT_EQ(Colour(0, 16, 1), 0xDEADu) << "layer 1 untouched: it held nothing there";
    EXPECT_EQ(UndoMaster::UndoLevel, 2) << "the new layer, then the bake";
    // One call has to take back the bake and the new layer together. As separate steps they would
    // leave the level at 1 and the added layer still in the stack.
    UndoMaster::Undo();
    EXPECT_EQ(UndoMaster::UndoLevel, 0) << "both records are one step";
    PMS.UpdateDirtyFaces(false, -1);
    EXPECT_EQ(StackIDs(), stack);
    EXPECT_EQ(StoreBytes(), before);
}

} // namespace
