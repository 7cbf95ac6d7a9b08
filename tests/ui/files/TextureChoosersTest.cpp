// The texture space, material and object choosers and the sub-patch settings box, answered as a
// user would: which lists they show, when they ask at all, what they remember and select.
#include "ClassEngine/reflection/Enumerators.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "ui/files/TextureChoosers.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/StdButtons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using A = ModalAnswers;
using UI = PenInterface;

// Picks entry `index` in the box's chooser before the key.
template <class Chooser>
std::function<void(BaseClass*)> Pick(int Chooser::*member, int index) {
    // The member pointer and index are captured by value because the script calls this after Pick
    // has returned. A box of another type fails the assertion before anything is written.
    return [member, index](BaseClass* o) {
        auto* chooser = dynamic_cast<Chooser*>(o);
        ASSERT_NE(chooser, nullptr);
        chooser->*member = index;
    };
}

// Reads the list as it stands at the call, in index order. An unknown name gives the same empty
// result as an empty list.
std::vector<std::string> Entries(const char* name) {
    std::vector<std::string> out;
    Enumerator* e = ENUM.Get(name);
    for (int i = 0; e != nullptr && i < e->GetAmount(); ++i) out.push_back(e->GetStr(i));
    return out;
}

class Choosers : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves only SetUp and the test body; TearDown still runs, so A::Stop is also
        // called after a failed start.
        if (!A::Start()) GTEST_SKIP() << "no display";
        InitStdButtons();
        PMS.Clear(true);
        A::Script({});
    }
    void TearDown() override {
        A::Stop();
        PMS.Clear(true);
    }
    // Replaces the whole scene. Each set's size follows from its position, 256 for the first, 512
    // for the second and 768 for the third, so a test can tell from TexWidth which set was chosen.
    static void Scene(std::initializer_list<const char*> uvSets) {
        PMS.Clear(true);
        meshtest::BuildGrid(PMS, 2, 1, 0);
        for (const char* name : uvSets) {
            auto* set = new RTUVSet;
            set->Name.Assign(name);
            set->uvTexSizeX = set->uvTexSizeY = 256 * (PMS.UVSets.NValues + 1);
            PMS.UVSets.Add(set);
        }
    }
    // Appends to the objects already there while the names restart at part0, so index and name
    // agree only when the list was empty.
    static void Objects(int count) {
        for (int i = 0; i < count; ++i) {
            auto* o = new OneSubObject;
            o->Name.Assign(("part" + std::to_string(i)).c_str());
            PMS.SubObjects.Add(o);
        }
    }
};

TEST_F(Choosers, OneUVSetIsChosenWithoutAsking) {
    Scene({"skin"});
    // 5 is out of range for a single set, so the 0 expected below can only come from the call.
    PMS.CurrRT = 5;
    EXPECT_TRUE(UI::SelectCurrentUVSet(true));
    EXPECT_EQ(PMS.CurrRT, 0);
    EXPECT_EQ(PMS.TexWidth, 256);
    EXPECT_EQ(PMS.CurrMtl, -2);
    EXPECT_TRUE(A::Texts().empty());
}

TEST_F(Choosers, TheExportListOffersAllAndRemembersTheChoiceTheImportListStartsAtTheFirst) {
    Scene({"a", "b", "c"});
    // Index 3 is one past the three sets, which is the "SAVEALL" entry; it is stored as -2 and not
    // as 3.
    A::Script({{A::kEnter, Pick(&SelUV::UVSET, 3)}});
    EXPECT_TRUE(UI::SelectCurrentUVSet(true));
    EXPECT_EQ(Entries("UVLIST"), (std::vector<std::string>{"#a", "#b", "#c", "SAVEALL"}));
    EXPECT_EQ(PMS.CurrRT, -2);

    // The second answer picks nothing, so it accepts whatever the chooser offers and shows that
    // index 2 was remembered from the first.
    A::Script({{A::kEnter, Pick(&SelUV::UVSET, 2)}, {A::kEnter}});
    EXPECT_TRUE(UI::SelectCurrentUVSet(false));
    EXPECT_EQ(PMS.CurrRT, 2);
    EXPECT_EQ(PMS.TexWidth, 768);
    EXPECT_TRUE(UI::SelectCurrentUVSet(false));  // offered the third again
    EXPECT_EQ(PMS.CurrRT, 2);

    // A new scene does not reset the remembered index 2, which no longer fits two sets, so a plain
    // Enter accepts index 1.
    Scene({"x", "y"});
    A::Script({{A::kEnter}, {A::kEnter}});
    EXPECT_TRUE(UI::SelectCurrentUVSet(false));  // beyond the list: the last
    EXPECT_EQ(PMS.CurrRT, 1);
    EXPECT_TRUE(UI::SelectCurrentUVSetToImport(true));  // the first; never "SAVEALL"
    EXPECT_EQ(PMS.CurrRT, 0);
    EXPECT_EQ(Entries("UVLIST"), (std::vector<std::string>{"#x", "#y"}));
}

TEST_F(Choosers, CancelLeavesAllTexturesAndAllMaterials) {
    Scene({"a", "b"});
    A::Script({{A::kEscape}});
    EXPECT_FALSE(UI::SelectCurrentUVSet(true));
    // Cancel leaves the same -2 as choosing "SAVEALL", so only the return value tells the two
    // apart.
    EXPECT_EQ(PMS.CurrRT, -2);
    EXPECT_EQ(PMS.CurrMtl, -2);
}

TEST_F(Choosers, TheObjectChooserAsksUnlessThereIsExactlyOneObject) {
    Scene({"a"});
    Objects(1);
    EXPECT_EQ(UI::SelectSomeObject("MENU_FREEZE_OBJECT"), 0);
    EXPECT_TRUE(A::Texts().empty());

    // Rebuilding the scene drops the object. With none left the question is still asked, over an
    // empty list, and Escape gives -1.
    Scene({"a"});
    A::Script({{A::kEscape}});
    EXPECT_EQ(UI::SelectSomeObject("MENU_FREEZE_OBJECT"), -1);
    EXPECT_EQ(A::Texts().size(), 1u);
    EXPECT_TRUE(Entries("OBJSLIST").empty());

    Objects(3);
    A::Script({{A::kEnter, Pick(&SelObj::OBJECT, 2)}});
    EXPECT_EQ(UI::SelectSomeObject("MENU_FREEZE_OBJECT"), 2);
    EXPECT_EQ(Entries("OBJSLIST"), (std::vector<std::string>{"#part0", "#part1", "#part2"}));
}

TEST_F(Choosers, SubpatchSettingsChangeOnlyTheEditedTexture) {
    Scene({"a"});
    for (const char* name : {"t0", "t1"}) {
        auto* rt = new MRenderTarget;
        rt->Name.Assign(name);
        PMS.RenderTargets.Add(rt);
    }
    // The box edits an array with one entry per render target, in the same order. The count is
    // asserted before entry 1 is indexed.
    A::Script({{A::kEnter, [](BaseClass* o) {
                    auto* list = dynamic_cast<ClassArray<OnePatchInfo>*>(o);
                    ASSERT_NE(list, nullptr);
                    ASSERT_EQ(list->NValues, 2);
                    EXPECT_STREQ((*list)[1]->UVSetName.GetText(), "t1");
                    (*list)[1]->SubpatchLevel = 3;
                    (*list)[1]->ShowPolygonesAsIs = true;
                }}});
    // The result is false even though the box was accepted, so it does not report whether settings
    // changed. ShowPolygonesAsIs arrives in the target as DrawMicrovertices.
    EXPECT_FALSE(UI::SetupSubpatches());
    EXPECT_EQ(PMS.RenderTargets[0]->SubPatchLevel, 0);
    EXPECT_FALSE(PMS.RenderTargets[0]->DrawMicrovertices);
    EXPECT_EQ(PMS.RenderTargets[1]->SubPatchLevel, 3);
    EXPECT_TRUE(PMS.RenderTargets[1]->DrawMicrovertices);

    // The level is set to 9 before Escape closes the box. Target 0 staying at 0 shows that edits
    // reach the targets only when the box is accepted.
    A::Script({{A::kEscape, [](BaseClass* o) { (*dynamic_cast<ClassArray<OnePatchInfo>*>(o))[0]->SubpatchLevel = 9; }}});
    UI::SetupSubpatches();
    EXPECT_EQ(PMS.RenderTargets[0]->SubPatchLevel, 0);
}

TEST_F(Choosers, ThePatchInfoOffersTheLevelWhileSubdividedAndTheNormalMapSwitchOtherwise) {
    OnePatchInfo info;
    info.ShowPolygonesAsIs = false;
    // 6 is binary 110 and 5 is 101: bit 2 is set in both states, while the flag swaps bit 1 for
    // bit 0.
    EXPECT_EQ(info.GetClassMask(), 6u);
    info.ShowPolygonesAsIs = true;
    EXPECT_EQ(info.GetClassMask(), 5u);
}

} // namespace

namespace {

// The material chooser a tool asks with its caption: the scene's materials by name, the last
// one offered first, the previous choice kept after a Cancel.
TEST_F(Choosers, TheMaterialChooserKeepsTheLastChoiceAcrossACancel) {
    Scene({"a"});
    // Unlike the object chooser, an empty list raises no question here, yet the result is the same
    // -1 that a Cancel gives.
    EXPECT_EQ(UI::SelectSomeMaterial("MENU_FREEZE_MTL"), -1) << "no material to offer";
    EXPECT_TRUE(A::Texts().empty()) << "and no question";
    for (const char* name : {"skin", "cloth", "metal"}) {
        auto* m = new OneMaterial;
        m->Name.Assign(name);
        PMS.Materials.Add(m);
    }
    int offered = -1;
    A::Script({{A::kEnter, [&offered](BaseClass* o) {
                    auto* chooser = dynamic_cast<SelMtl*>(o);
                    ASSERT_NE(chooser, nullptr);
                    // The offered index must be read before the next line overwrites it with the
                    // answer.
                    offered = chooser->MATERIAL;
                    chooser->MATERIAL = 1;
                }}});
    EXPECT_EQ(UI::SelectSomeMaterial("MENU_FREEZE_MTL"), 1);
    EXPECT_EQ(offered, 2) << "the last material first";
    EXPECT_EQ(Entries("MTLLIST"), (std::vector<std::string>{"#skin", "#cloth", "#metal"}));
    // The cancelled call uses another caption, and the next call still offers 1, so the remembered
    // choice survives both the -1 result and the change of caption.
    A::Script({{A::kEscape}});
    EXPECT_EQ(UI::SelectSomeMaterial("MENU_HIDE_MTL"), -1);
    // Nothing is picked here, so the offered index comes back as the result and both checks expect
    // 1.
    A::Script({{A::kEnter, [&offered](BaseClass* o) { offered = dynamic_cast<SelMtl*>(o)->MATERIAL; }}});
    EXPECT_EQ(UI::SelectSomeMaterial("MENU_FREEZE_MTL"), 1);
    EXPECT_EQ(offered, 1) << "the choice before the Cancel";
}

} // namespace
