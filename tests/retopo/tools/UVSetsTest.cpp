// The UV-set commands of both rooms through their real dialogs and prompts: the proposed texture
// sizes, what a new set brings with it, renaming on the paint mesh and on the retopology mesh with
// the names cut to the prompts' sizes, deleting unused sets and moving faces between sets.
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/ui/tools/PaintUndoSupport.h"

#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UVSets.h"
#include "retopo/tools/UVUndo.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/WidgetHooks.h"

#include <string>
#include <vector>

namespace {

using A = ModalAnswers;

TEST(UVTextureSizeIndex, ProposesTheFirstSizeThatHoldsTheTexture) {
    const int cases[][2] = {{0, 0}, {32, 0}, {64, 0}, {65, 1}, {1000, 4}, {2048, 5}, {3000, 6},
                            {4096, 6}, {8192, 7}, {20000, 7}};
    for (const auto& c : cases) EXPECT_EQ(UVTextureSizeIndex(c[0]), c[1]) << c[0];
    FillUVTextureSizes();
    FillUVTextureSizes();  // rebuilt, not appended to
    Enumerator* sizes = ENUM.Get("UVTEXTURE_SIZE_ENUM");
    ASSERT_EQ(sizes->GetAmount(), 8);
    EXPECT_STREQ(sizes->GetStr(0), "64");
    EXPECT_STREQ(sizes->GetStr(7), "8192");
    EXPECT_EQ(sizes->GetVal(4), 4u);
}

// The answer the next prompts give (empty: cancelled), and the texts they started from.
std::vector<std::string> g_Answers, g_Asked;
bool Answer(int, int, comms::cStr* text) {
    g_Asked.push_back(text->ToCharPtr());
    if (g_Answers.empty() || g_Answers.front().empty()) {
        if (!g_Answers.empty()) g_Answers.erase(g_Answers.begin());
        return false;
    }
    *text = g_Answers.front().c_str();
    g_Answers.erase(g_Answers.begin());
    return true;
}

class UVSets : public putest::PaintUndo {
protected:
    UV_map_Tool& t = m_RetopoTool;
    ClusteredMesh& m = m_RetopoTool.Mesh;
    void SetUp() override {
        PaintUndo::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        InitStdButtons();
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        ForgetLastFamilyTool();
        ASSERT_EQ(uvtool(), &m_RetopoTool);
        WidgetDialogHooks::InputString = Answer;
        g_Answers.clear();
        g_Asked.clear();
        PMS.Clear(false);
        // Clearing the scene runs the deletion pass of widgets an earlier test destroyed; the
        // program's next frame ends that pass before any box takes a key, and so does this.
        GlobalProcessWidgets();
    }
    void TearDown() override {
        A::Stop();
        WidgetDialogHooks::InputString = &comms::cIO::InputString;
        m.Clear();
        PMS.Clear(false);
        PaintUndo::TearDown();
    }
    // A paint mesh render target with its UV set and material of the same name.
    static void AddPaintSet(const char* name, int w, int h, const char* setName = nullptr) {
        auto* rt = new MRenderTarget;
        rt->Name.Assign(name);
        rt->rtSizeX = w;
        rt->rtSizeY = h;
        PMS.RenderTargets.Add(rt);
        auto* set = new RTUVSet;
        set->Name.Assign(setName != nullptr ? setName : name);
        auto* material = new OneMaterial;
        material->Name.Assign(name);
        auto* entry = new OneMtlInUVSet;
        entry->MtlIndex = PMS.AddMaterial(material);
        set->MtlsList.Add(entry);
        PMS.UVSets.Add(set);
    }
    void AddRetopoSets(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            auto* set = new RetopoUVSet;
            set->Name.Assign(name);
            m.UVSets.Add(set);
        }
    }
    std::vector<std::string> RetopoNames() {
        std::vector<std::string> out;
        for (int i = 0; i < m.UVSets.NValues; ++i) out.push_back(m.UVSets[i]->Name.GetText());
        return out;
    }
};

TEST_F(UVSets, TheNewSetDialogProposesSizesAndAddsTargetSetAndMaterial) {
    struct Case {
        int w, h;
        int wantX, wantY;
        int pickX;  // -1 keeps the proposal
        int width, height;
    };
    const Case cases[] = {
        {1000, 4096, 4, 6, -1, 1024, 4096},
        {64, 32, 0, 0, -1, 64, 64},
        {2048, 2048, 5, 5, 1, 128, 2048},
    };
    for (const Case& c : cases) {
        PMS.Clear(false);
        AddPaintSet("base", c.w, c.h);
        A::Script({{A::kEnter, [&](BaseClass* o) {
                        auto* p = dynamic_cast<UV_set_params*>(o);
                        ASSERT_NE(p, nullptr);
                        EXPECT_EQ(p->TEXTURE_SIZE_X, c.wantX) << c.w;
                        EXPECT_EQ(p->TEXTURE_SIZE_Y, c.wantY) << c.h;
                        if (c.pickX >= 0) p->TEXTURE_SIZE_X = c.pickX;
                        // The name field keeps Enter for itself: OK is pressed here.
                        BMG = 1;
                    }}});
        t.add_new_uvset();
        ASSERT_EQ(PMS.RenderTargets.NValues, 2);
        ASSERT_EQ(PMS.UVSets.NValues, 2);
        ASSERT_EQ(PMS.Materials.NValues, 2);
        // An empty name is taken as it is, by all three.
        EXPECT_STREQ(PMS.RenderTargets[1]->Name.GetText(), "");
        EXPECT_STREQ(PMS.UVSets[1]->Name.GetText(), "");
        EXPECT_STREQ(PMS.Materials[1]->Name.GetText(), "");
        EXPECT_EQ(PMS.RenderTargets[1]->rtSizeX, c.width);
        EXPECT_EQ(PMS.RenderTargets[1]->rtSizeY, c.height);
        EXPECT_EQ(PMS.UVSets[1]->uvTexSizeX, c.width);
        EXPECT_EQ(PMS.UVSets[1]->uvTexSizeY, c.height);
        ASSERT_EQ(PMS.UVSets[1]->MtlsList.NValues, 1);
        EXPECT_EQ(PMS.UVSets[1]->MtlsList[0]->MtlIndex, 1);
    }
    // Cancel adds nothing.
    A::Script({{A::kEscape, [](BaseClass*) { BMG = 2; }}});
    t.add_new_uvset();
    EXPECT_EQ(PMS.RenderTargets.NValues, 2);
    EXPECT_EQ(PMS.UVSets.NValues, 2);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

TEST_F(UVSets, RenamingThePaintSetFollowsTheNamesThatMatch) {
    AddPaintSet("skin", 512, 512);
    AddPaintSet("cloth", 512, 512, "fabric");  // the set was named apart from its target
    m.CurUVSet = 0;
    g_Answers = {"face"};
    t.rename_curr_uvset();
    ASSERT_EQ(g_Asked.size(), 1u);
    EXPECT_EQ(g_Asked[0], "skin");
    EXPECT_STREQ(PMS.RenderTargets[0]->Name.GetText(), "face");
    EXPECT_STREQ(PMS.UVSets[0]->Name.GetText(), "face");
    EXPECT_STREQ(PMS.Materials[0]->Name.GetText(), "face");
    m.CurUVSet = 1;
    g_Answers = {"coat"};
    t.rename_curr_uvset();
    EXPECT_STREQ(PMS.RenderTargets[1]->Name.GetText(), "coat");
    EXPECT_STREQ(PMS.UVSets[1]->Name.GetText(), "fabric");
    EXPECT_STREQ(PMS.Materials[1]->Name.GetText(), "cloth");
    // Cancelled, and out of range: nothing changes, nothing is asked beyond the range.
    g_Answers = {""};
    t.rename_curr_uvset();
    EXPECT_STREQ(PMS.RenderTargets[1]->Name.GetText(), "coat");
    m.CurUVSet = 2;
    t.rename_curr_uvset();
    EXPECT_EQ(g_Asked.size(), 3u);
}

TEST_F(UVSets, RetopologyNamesAreCutToThePromptsSizes) {
    AddRetopoSets({"A"});
    g_Answers = {std::string(300, 'x'), std::string(600, 'y'), ""};
    t.add_new_uvsetR();
    ASSERT_EQ(g_Asked.size(), 1u);
    EXPECT_EQ(g_Asked[0], "TypeNameThere");
    ASSERT_EQ(m.UVSets.NValues, 2);
    EXPECT_EQ(std::string(m.UVSets[1]->Name.GetText()), std::string(255, 'x'));
    EXPECT_EQ(m.CurUVSet, 0);
    t.rename_curr_uvsetR();
    EXPECT_EQ(g_Asked[1], "A");
    EXPECT_EQ(std::string(m.UVSets[0]->Name.GetText()), std::string(511, 'y'));
    t.add_new_uvsetR();  // cancelled
    EXPECT_EQ(m.UVSets.NValues, 2);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

TEST_F(UVSets, DeletingUnusedRetopologySetsRenumbersFacesAndKeepsTheCurrentSet) {
    struct Case {
        std::vector<int> faceSets;
        int current;
        std::vector<std::string> names;
        std::vector<int> after;
        int currentAfter;
    };
    const Case cases[] = {
        {{0, 2, 2}, 2, {"A", "C"}, {0, 1, 1}, 1},  // B unused: C moves down, still current
        {{1, 1}, 0, {"B"}, {0, 0}, 0},            // the current set A goes: the first takes over
        {{0, 1, 2}, 1, {"A", "B", "C"}, {0, 1, 2}, 1},
    };
    for (const Case& c : cases) {
        m.Clear();
        retopotest::Grid(m, 2);
        AddRetopoSets({"A", "B", "C"});
        for (size_t k = 0; k < c.faceSets.size(); ++k) m.Faces[int(k)].UVSet = c.faceSets[k];
        for (int k = int(c.faceSets.size()); k < m.Faces.NValues; ++k) m.Faces[k].UVSet = c.faceSets[0];
        m.CurUVSet = c.current;
        t.delete_unused_uvsetsR();
        EXPECT_EQ(RetopoNames(), c.names) << c.current;
        for (size_t k = 0; k < c.after.size(); ++k) EXPECT_EQ(m.Faces[int(k)].UVSet, c.after[k]) << k;
        EXPECT_EQ(m.CurUVSet, c.currentAfter);
    }
    m.Clear();
    t.delete_unused_uvsetsR();  // no sets at all
    EXPECT_EQ(m.UVSets.NValues, 0);
}

TEST_F(UVSets, DeletingPaintSetsWaitsForTheLayoutToBeApplied) {
    AddPaintSet("skin", 512, 512);
    AddPaintSet("spare", 512, 512);
    meshtest::BuildGrid(PMS, 2, 1, 0);
    for (int f = 0; f < 2; ++f) PMS.Faces[f].UVSetIdx = 0;
    // Never subdivided: every face is its own base face.
    PaintMeshHooks::CreateParentList = [](PolyMesh& mesh) {
        for (int k = mesh.ParentList.NValues; k < mesh.Faces.NValues; ++k) mesh.ParentList.Add(unsigned(k));
    };
    m.CreateFromPMS(&PMS, false);
    m.Faces[1].UVSet = 1;  // moved in the UV room, not applied
    A::Script({{A::kEnter}});
    t.delete_unused_uvsets();
    ASSERT_EQ(A::Texts().size(), 1u);
    EXPECT_NE(A::Texts()[0].find(TextManager::GetText("NEED_APPLY_UVSET")), std::string::npos);
    EXPECT_EQ(PMS.RenderTargets.NValues, 2);
    m.Faces[1].UVSet = 0;
    t.delete_unused_uvsets();
    EXPECT_EQ(A::Texts().size(), 1u);
    EXPECT_EQ(PMS.RenderTargets.NValues, 1);
    EXPECT_EQ(PMS.UVSets.NValues, 1);
    EXPECT_EQ(m.Faces.NValues, 2) << "the UV mesh is built again";
    PaintMeshHooks::CreateParentList = nullptr;
}

TEST_F(UVSets, MovingFacesIsOneStepWithSeamsRoundThemAndNothingOutOfRange) {
    retopotest::Grid(m, 2);
    AddRetopoSets({"A", "B", "C"});
    for (int i = 0; i < 3; ++i) AddPaintSet("t", 64, 64);
    m.SelFaces.Add(0);
    t.move_uv_faces(3);  // three render targets: no set 3
    t.move_uv_facesR(3);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_EQ(m.Faces[0].UVSet, 0);
    EXPECT_EQ(m.SelFaces.NValues, 1);
    t.move_uv_faces(2);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(m.Faces[0].UVSet, 2);
    EXPECT_EQ(m.SelFaces.NValues, 0);
    // Face 0 (the corner quad 0-1-4-3) meets faces 1 and 2 along edges 1-4 and 3-4.
    EXPECT_NE(m.SeamEdges.get(EdgeKey(1, 4), 0, false), nullptr);
    EXPECT_NE(m.SeamEdges.get(EdgeKey(3, 4), 0, false), nullptr);
    EXPECT_EQ(m.SeamEdges.get(EdgeKey(4, 5), 0, false), nullptr);
    t.move_uv_facesR(1);  // an empty selection
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
}

} // namespace
