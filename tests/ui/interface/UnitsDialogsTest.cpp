// The small modal boxes of the interface answered as a user answers them (Enter presses OK,
// Escape Cancel, after an edit of the members their panel shows): the units box takes the
// edited unit and voxels per unit into the measure tool only on OK, the scale box edits the
// scene mesh's placement in place, the displacement boxes shape their
// panel before it shows and report OK, and the UV set manager undoes every edit on Cancel.
#include "ui/interface/SceneUnits.h"
#include "ui/interface/PenInterface.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/MeasureTool.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using A = ModalAnswers;

// The member of a reflected object shown in its panel, by the name the panel shows; null when
// the object registers no such member.
template <class T> T* Member(BaseClass* object, const char* name) {
    for (int i = 0; i < object->GetAmountOfElements(); ++i)
        if (std::string(object->GetElementID(i)) == name) return static_cast<T*>(object->GetElementPtr(i, object));
    return nullptr;
}

bool Shows(const std::string& texts, const char* textId) {
    return texts.find(TextManager::GetText(textId)) != std::string::npos;
}

class UnitsDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        if (!A::Start()) GTEST_SKIP() << "no display";
        m_MeasureTool.DstValues = 2;
        GeneralPen::MeasureScale = 0.25f;
        PenInterface::NeedRecreate = false;
    }
    void TearDown() override {
        A::Stop();
        m_MeasureTool.DstValues = savedUnit;
        GeneralPen::MeasureScale = savedScale;
        PenInterface::NeedRecreate = false;
    }
    const int savedUnit = m_MeasureTool.DstValues;
    const float savedScale = GeneralPen::MeasureScale;
};

// What the units box's panel showed when it opened, and what the edit then wrote into it.
int shownUnit = -1;
float shownCount = -1;
int editUnit = 0;
float editCount = 0;
void EditUnits(BaseClass* object) {
    int* unit = Member<int>(object, "Units");
    float* count = Member<float>(object, "VoxelsPerUnit");
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(count, nullptr);
    shownUnit = *unit;
    shownCount = *count;
    *unit = editUnit;
    *count = editCount;
}

// OK takes the edited unit and voxels per unit into the measure tool and rebuilds the
// interface; Cancel leaves the tool as it was after any edit. A count of zero, below zero or
// not a number gives no measure scale: OK then says so and keeps the tool as it was rather
// than make its scale infinite or negative.
TEST_F(UnitsDialogs, OkTakesTheEditedUnitAndVoxelsPerUnitIntoTheMeasureToolAndCancelChangesNothing) {
    struct Answer {
        unsigned key;
        int unit;
        float count;
        float scale;  // the measure scale afterwards
        bool refused; // the message box follows
    };
    const Answer answers[] = {
        {A::kEnter, 1, 8, 0.125f, false},
        {A::kEnter, 5, 20, 0.05f, false},
        {A::kEscape, 3, 100, 0.25f, false},
        {A::kEnter, 1, 0, 0.25f, true},
        {A::kEnter, 1, -2, 0.25f, true},
        {A::kEnter, 1, std::numeric_limits<float>::quiet_NaN(), 0.25f, true},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(std::string(answer.key == A::kEnter ? "OK" : "Cancel") + " with " + std::to_string(answer.count));
        SetUp();
        editUnit = answer.unit;
        editCount = answer.count;
        if (answer.refused)
            A::Script({{answer.key, &EditUnits}, {A::kEnter}});
        else
            A::Script({{answer.key, &EditUnits}});
        DefineSceneUnits();
        ASSERT_EQ(A::Objects().size(), answer.refused ? 2u : 1u);
        EXPECT_EQ(A::Objects()[0], &SceneUnits);
        EXPECT_TRUE(Shows(A::Texts()[0], "SceneUnitDesc")) << A::Texts()[0];
        if (answer.refused) {
            EXPECT_TRUE(Shows(A::Texts()[1], "WRONG_VOXELS_PER_UNIT")) << A::Texts()[1];
        }
        EXPECT_EQ(shownUnit, 2) << "the box opens on the measure tool's unit";
        EXPECT_FLOAT_EQ(shownCount, 4) << "voxels per unit is 1 / the measure scale";
        const bool taken = answer.key == A::kEnter && !answer.refused;
        EXPECT_EQ(m_MeasureTool.DstValues, taken ? answer.unit : 2);
        EXPECT_FLOAT_EQ(GeneralPen::MeasureScale, answer.scale);
        EXPECT_EQ(PenInterface::NeedRecreate, taken);
        TearDown();
    }
}

// The scale box shows the scene mesh's shift and scale themselves: an edit moves the mesh at
// once, OK rebuilds the interface. A scale not above zero would break every conversion to the
// model file's coordinates and is put back.
TEST_F(UnitsDialogs, TheScaleBoxEditsTheSceneMeshPlacementInPlace) {
    struct Case {
        unsigned key;
        float scale, kept;
    };
    const Case cases[] = {{A::kEnter, 3, 3}, {A::kEscape, 5, 5}, {A::kEnter, 0, 2}, {A::kEnter, -1, 2}};
    const comms::cVec3 shift = PMS.Shift;
    const float scale = PMS.Scale;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale));
        PenInterface::NeedRecreate = false;
        PMS.Shift = comms::cVec3(1, 2, 3);
        PMS.Scale = 2;
        A::Objects().clear();
        A::Texts().clear();
        static float edit;
        edit = c.scale;
        A::Script({{c.key, [](BaseClass* object) {
                        const char* names[] = {"Shift_X", "Shift_Y", "Shift_Z", "SceneScale"};
                        float* values[4];
                        for (int i = 0; i < 4; ++i) {
                            values[i] = Member<float>(object, names[i]);
                            ASSERT_NE(values[i], nullptr) << names[i];
                        }
                        EXPECT_FLOAT_EQ(*values[0], 1);
                        EXPECT_FLOAT_EQ(*values[2], 3);
                        EXPECT_FLOAT_EQ(*values[3], 2);
                        *values[1] = 7;
                        *values[3] = edit;
                    }}});
        DefineScaleCorrespondence();
        ASSERT_EQ(A::Objects().size(), 1u);
        EXPECT_EQ(A::Objects()[0], &ScaleCorrespondence);
        EXPECT_TRUE(Shows(A::Texts()[0], "DefineScaleCorrespondenceDesc")) << A::Texts()[0];
        EXPECT_FLOAT_EQ(PMS.Shift.y, 7);
        EXPECT_FLOAT_EQ(PMS.Scale, c.kept);
        EXPECT_EQ(PenInterface::NeedRecreate, c.key == A::kEnter);
    }
    PMS.Shift = shift;
    PMS.Scale = scale;
}

// Which options the displacement boxes show: the space only when asked, the scale only on
// import of values that are not zero-based, the value mapping always.
TEST_F(UnitsDialogs, TheDisplacementPanelShowsTheMembersItsBoxNeeds) {
    struct Case {
        bool space, import;
        int mapping;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {true, true, 0, {"SpaceType", "VMapType", "ScaleCoef"}},
        {false, true, 2, {"VMapType", "ScaleCoef"}},
        {true, true, 1, {"SpaceType", "VMapType"}},
        {true, false, 0, {"SpaceType", "VMapType"}},
        {false, false, 3, {"VMapType"}},
    };
    const int savedMapping = VDispParams::VMapType;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.space) + std::to_string(c.import) + std::to_string(c.mapping));
        VDispParams::ShowSpace = c.space;
        VDispParams::OnImport = c.import;
        VDispParams::VMapType = c.mapping;
        std::vector<std::string> shown;
        for (int i = 0; i < VDPM.GetAmountOfElements(); ++i) shown.push_back(VDPM.GetElementID(i));
        EXPECT_EQ(shown, c.shown);
    }
    Enumerator* spaces = ENUM.Get("SPACETYPE");
    ASSERT_EQ(spaces->GetAmount(), 3);
    EXPECT_STREQ(spaces->GetStr(1), "TANGENTSPACE");
    EXPECT_EQ(ENUM.Get("VMAPTYPE")->GetAmount(), 4);
    VDispParams::VMapType = savedMapping;
    VDispParams::ShowSpace = true;
    VDispParams::OnImport = false;
}

// The displacement boxes: the statics that shape the panel as the panel showed them, and the
// mapping chosen in it.
bool shownSpace = false, shownImport = false;
void EditDisplacement(BaseClass* object) {
    shownSpace = VDispParams::ShowSpace;
    shownImport = VDispParams::OnImport;
    int* mapping = Member<int>(object, "VMapType");
    ASSERT_NE(mapping, nullptr);
    *mapping = 2;
}

TEST_F(UnitsDialogs, TheDisplacementBoxesShapeTheirPanelAndReportOk) {
    struct Case {
        bool (*open)(bool);
        bool showSpace, import;
        const char* captionId;
        unsigned key;
        bool ok;
    };
    const Case cases[] = {
        {&GetVDispExportOptions, true, false, "VDispExportHdr", A::kEnter, true},
        {&GetVDispExportOptions, false, false, "VDispExportHdr", A::kEscape, false},
        {&GetVDispImportOptions, true, true, "VDispImportHdr", A::kEscape, false},
        {&GetVDispImportOptions, false, true, "VDispImportHdr", A::kEnter, true},
    };
    const int savedMapping = VDispParams::VMapType;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.captionId) + (c.showSpace ? " with the space" : " without the space"));
        A::Objects().clear();
        A::Texts().clear();
        VDispParams::ShowSpace = !c.showSpace;
        VDispParams::OnImport = !c.import;
        VDispParams::VMapType = 0;
        A::Script({{c.key, &EditDisplacement}});
        EXPECT_EQ(c.open(c.showSpace), c.ok);
        ASSERT_EQ(A::Objects().size(), 1u);
        EXPECT_EQ(A::Objects()[0], &VDPM);
        EXPECT_TRUE(Shows(A::Texts()[0], c.captionId)) << A::Texts()[0];
        EXPECT_EQ(shownSpace, c.showSpace);
        EXPECT_EQ(shownImport, c.import);
        // The commands read the options from the statics the panel edits.
        EXPECT_EQ(VDispParams::VMapType, 2);
    }
    VDispParams::VMapType = savedMapping;
    VDispParams::ShowSpace = true;
    VDispParams::OnImport = false;
}

// The UV set manager over a mesh with one material and two UV sets.
class UVSetsManager : public UnitsDialogs {
protected:
    void SetUp() override {
        UnitsDialogs::SetUp();
        if (IsSkipped()) return;
        InitClassList();
        PMS.Clear(true);
        auto* skin = new OneMaterial;
        skin->Name.Assign("skin");
        PMS.Materials.Add(skin);
        for (const char* name : {"front", "back"}) {
            auto* set = new RTUVSet;
            set->Name.Assign(name);
            set->uvTexSizeX = 1024;
            set->AddMaterial();
            PMS.UVSets.Add(set);
        }
        ENUM.Get("MTLTYPE")->Clear();
    }
    void TearDown() override {
        PMS.Clear(true);
        UnitsDialogs::TearDown();
    }
    // The sets as the scene file keeps them, their materials named after the mesh's.
    static std::string Sets() {
        CreateMTLEnum(&PMS);
        xmlQuote xml("UVSets");
        PMS.UVSets.Save(xml, &PMS.UVSets);
        DString text;
        xml.GetXMLSource(&text, 0);
        return text.GetText();
    }
};

// What the manager's panel showed of the materials, and its edits: a renamed and resized first
// set, the second deleted, a third added.
std::string shownMaterial;
void EditSets(BaseClass* object) {
    Enumerator* materials = ENUM.Get("MTLTYPE");
    shownMaterial = materials != nullptr && materials->GetAmount() == 1 ? materials->GetStr(0) : "";
    auto* sets = static_cast<ClassArray<RTUVSet>*>(object);
    ASSERT_EQ(sets->NValues, 2);
    (*sets)[0]->Name.Assign("renamed");
    (*sets)[0]->uvTexSizeY = 64;
    (*sets)[0]->AddMaterial();
    sets->DelElement(1);
    sets->Add(new RTUVSet);
}

TEST_F(UVSetsManager, CancelRestoresTheSetsExactlyAsTheyWere) {
    const std::string before = Sets();
    ENUM.Get("MTLTYPE")->Clear();
    A::Script({{A::kEscape, &EditSets}});
    ShowUVSetsManager();
    ASSERT_EQ(A::Objects().size(), 1u);
    EXPECT_EQ(A::Objects()[0], static_cast<BaseClass*>(&PMS.UVSets));
    EXPECT_TRUE(Shows(A::Texts()[0], "UVSET_MANAGER")) << A::Texts()[0];
    EXPECT_EQ(shownMaterial, "#skin") << "the panel's material list is the mesh's";
    EXPECT_EQ(Sets(), before);
    ASSERT_EQ(PMS.UVSets.NValues, 2);
    EXPECT_STREQ(PMS.UVSets[0]->Name.GetText(), "front");
    EXPECT_EQ(PMS.UVSets[0]->MtlsList.NValues, 1);
    EXPECT_STREQ(PMS.UVSets[1]->Name.GetText(), "back");
}

// Two materials of one name: the second set's material is the second one, and stays so.
TEST_F(UVSetsManager, CancelKeepsWhichOfTwoLikeNamedMaterialsASetUses) {
    auto* twin = new OneMaterial;
    twin->Name.Assign("skin");
    PMS.Materials.Add(twin);
    PMS.UVSets[1]->MtlsList[0]->MtlIndex = 1;
    A::Script({{A::kEscape}});
    ShowUVSetsManager();
    ASSERT_EQ(PMS.UVSets.NValues, 2);
    EXPECT_EQ(PMS.UVSets[0]->MtlsList[0]->MtlIndex, 0);
    EXPECT_EQ(PMS.UVSets[1]->MtlsList[0]->MtlIndex, 1);
}

TEST_F(UVSetsManager, OkKeepsTheEdits) {
    A::Script({{A::kEnter, &EditSets}});
    ShowUVSetsManager();
    ASSERT_EQ(A::Objects().size(), 1u);
    ASSERT_EQ(PMS.UVSets.NValues, 2);
    EXPECT_STREQ(PMS.UVSets[0]->Name.GetText(), "renamed");
    EXPECT_EQ(PMS.UVSets[0]->uvTexSizeY, 64);
    EXPECT_EQ(PMS.UVSets[0]->MtlsList.NValues, 2);
    EXPECT_EQ(PMS.UVSets[1]->Name.GetText() == nullptr ? std::string() : PMS.UVSets[1]->Name.GetText(), "");
}

} // namespace
