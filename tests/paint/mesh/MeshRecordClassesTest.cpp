// The reflected records: solo and lock toggles of materials and sub-objects, the default
// material, the "MTLTYPE" enumerator, UV-set material lists and reference targets.
#include "MeshFixture.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "paint/mesh/PaintMeshHooks.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The virtual key codes that count as held. It is global because the key hook is a plain function
// pointer and cannot capture the fixture.
std::set<int> g_Held;

// A row of three faces, each with its own material and all sharing sub-object 0, so a material
// change shows on one face and a sub-object change on all.
class RecordClasses : public ::testing::Test {
protected:
    void SetUp() override {
        KeyStateHooks::IsDown = [](int code) { return g_Held.count(GetVKByCode(code)) > 0; };
        meshtest::BuildGrid(m, 3, 1, 0);
        for (int k = 0; k < 3; ++k) {
            m.Materials.Add(new OneMaterial);
            m.Faces[k].MtlIdx = (unsigned short)k;
        }
        m.SubObjects.Add(new OneSubObject);
        // The records are told of a change without being given a mesh; they act on the one CPMS
        // points to. TearDown points it back at the scene mesh before this one is destroyed.
        CPMS = &m;
    }
    void TearDown() override {
        CPMS = &PMS;
        KeyStateHooks::IsDown = nullptr;
        g_Held.clear();
    }
    // The member is flipped first and the record notified afterwards, so OnChangeMember already
    // sees the new value. Key 18 is Alt, held only for this one notification.
    void Toggle(int k, bool alt) {
        if (alt) g_Held.insert(18);
        m.Materials[k]->Visible = !m.Materials[k]->Visible;
        EXPECT_TRUE(m.Materials[k]->OnChangeMember(nullptr, nullptr, nullptr, "Visible"));
        g_Held.clear();
    }
    std::vector<bool> Visible() {
        std::vector<bool> v;
        // True only if the material's flag and its face's flag agree on visible, so a change that
        // never reached the faces is noticed.
        for (int k = 0; k < 3; ++k) v.push_back(m.Materials[k]->Visible && m.Faces[k].Visible);
        return v;
    }
    PolyMesh m;
};

TEST_F(RecordClasses, AltTogglesSoloAndRestore) {
    // The flip alone would hide material 2; with Alt it ends up as the only visible one. The
    // second Alt toggle brings the others back.
    Toggle(2, true);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true}));
    Toggle(2, true);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true}));
    // From an all-hidden start the second Alt toggle must not show everything: materials 0 and 2
    // were hidden before the solo and stay so.
    for (int k = 0; k < 3; ++k) m.Materials[k]->Visible = false;
    Toggle(1, true);
    Toggle(1, true);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false}));
    Toggle(0, false);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, true, false}));
}

TEST_F(RecordClasses, LockingChangesOnlyEditableOfItsFaces) {
    // Lowered first, so that the check below proves a lock does not mark the geometry as changed.
    PolyMesh::GeoChanged = false;
    m.Materials[1]->Locked = true;
    m.Materials[1]->OnChangeMember(nullptr, nullptr, nullptr, "Locked");
    EXPECT_TRUE(m.Faces[0].Editable);
    EXPECT_FALSE(m.Faces[1].Editable);
    EXPECT_FALSE(PolyMesh::GeoChanged);
    // Material 0 is not locked, yet its face becomes uneditable: a lock on either the material or
    // the sub-object is enough.
    m.SubObjects[0]->Locked = true;
    m.SubObjects[0]->OnChangeMember(nullptr, nullptr, nullptr, "Locked");
    EXPECT_FALSE(m.Faces[0].Editable);
    // A material that is in no list still accepts the notification.
    OneMaterial stranger;
    EXPECT_TRUE(stranger.OnChangeMember(nullptr, nullptr, nullptr, "Locked"));
}

TEST_F(RecordClasses, VisibilityCombinesMaterialAndSubObject) {
    m.SubObjects[0]->Visible = false;
    m.RefineObjectsVisibility();
    EXPECT_FALSE(m.Faces[0].Visible);
    EXPECT_TRUE(PolyMesh::GeoChanged);
    m.SubObjects[0]->Visible = true;
    m.Materials[0]->Visible = false;
    m.RefineObjectsVisibility();
    EXPECT_FALSE(m.Faces[0].Visible);
    EXPECT_TRUE(m.Faces[1].Visible);
}

TEST_F(RecordClasses, DefaultMaterialIsTheFirstTextured) {
    m.Materials[1]->TexName.Assign("a.png");
    m.Materials[2]->TexName.Assign("b.png");
    m.SetDefaultCurrMtl();
    EXPECT_EQ(m.CurrMtl, 1);
    EXPECT_EQ(m.CurrRT, -2);
    PolyMesh empty;
    // An index that an empty mesh cannot satisfy falls back to 0.
    empty.CurrMtl = 5;
    empty.SetDefaultCurrMtl();
    EXPECT_EQ(empty.CurrMtl, 0);
}

TEST_F(RecordClasses, MaterialEnumeratorListsHashedNames) {
    m.Materials[0]->Name.Assign("Skin");
    m.Materials[1]->Name.Assign("Eyes");
    CreateMTLEnum(&m);
    Enumerator* e = ENUM.Get("MTLTYPE");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->GetAmount(), 3);
    EXPECT_STREQ(e->GetStr(0), "#Skin");
    // The third material has no name, so only the hash sign remains. The value of an entry is the
    // material's index.
    EXPECT_STREQ(e->GetStr(2), "#");
    EXPECT_EQ(e->GetVal(1), 1u);
}

TEST_F(RecordClasses, UVSetMaterialListsAddAndDelete) {
    RTUVSet set;
    EXPECT_EQ(set.AddMaterial(), 1);
    EXPECT_EQ(set.AddMaterial(), 2);
    EXPECT_EQ(set.MtlsList[1]->MtlIndex, 0);
    // The entry removes itself from the set that lists it. The loose one below is in no set, and
    // its call just has to return.
    set.MtlsList[0]->DeleteUVMtl();
    EXPECT_EQ(set.MtlsList.NValues, 1);
    OneMtlInUVSet loose;
    loose.DeleteUVMtl();
}

TEST_F(RecordClasses, ReferenceTargetsShowAnImageAndHoldNoPaint) {
    MRenderTarget rt;
    EXPECT_FALSE(rt.IsRef());
    rt.UseExternalTexture = true;
    EXPECT_TRUE(rt.IsRef());
    // A reference target needs the external texture and no size of its own; one nonzero dimension
    // already ends that.
    rt.rtSizeX = 4;
    EXPECT_FALSE(rt.IsRef());
    OneMaterial mtl;
    mtl.LimitAngle = 90;
    EXPECT_FLOAT_EQ(mtl.LimitAngleRadians(), 1.5707964f);
}

TEST_F(RecordClasses, LayerEditsRecomposeTheLayerUnlessOnlyTheNameChanged) {
    static std::vector<int> invalidated;
    invalidated.clear();
    PaintMeshHooks::InvalidateLayer = [](int layer) { invalidated.push_back(layer); };
    OneLayerInfo layer;
    layer.LayerID = 7;
    EXPECT_FALSE(layer.OnChangeMember(nullptr, nullptr, nullptr, "Name"));
    // Both edits return false, so the difference shows only in the hook: the rename adds nothing,
    // the transparency adds layer 7.
    EXPECT_FALSE(layer.OnChangeMember(nullptr, nullptr, nullptr, "ColorTransparency"));
    // TearDown leaves this hook alone, so the test resets it itself.
    PaintMeshHooks::InvalidateLayer = nullptr;
    EXPECT_EQ(invalidated, (std::vector<int>{7}));
    EXPECT_EQ(layer.LinkedLayer, -1);
    EXPECT_EQ(layer.DepthTransparency, 1.0f);
}

TEST_F(RecordClasses, ClassesRegisterByName) {
    InitClassList();
    for (const char* name : {"CtrlFSlider", "OneMaterial", "OneLayerInfo", "RTUVSet", "OneMtlInUVSet"}) {
        EXPECT_NE(_getClassFromPalette(name), nullptr) << name;
    }
}

} // namespace
