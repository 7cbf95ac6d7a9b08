// The sculpt tool's per-vertex callbacks, the pass of the frame by mode, and its vocabulary:
// class masks, pen-radius use, enumerators, default hotkeys and work hints.
#include "SculptFixture.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ui/options/OneHotKey.h"

using namespace sculpttest;

namespace {

using SM = SurfaceModificator;

// Checks the sculpt callbacks first one by one on a single point, then through the tool's Apply on
// a small grid, and last the tool's tables of modes, hotkeys and hints. Callbacks take a position
// in mesh units, measure in world units (position times Scale) and write back in mesh units. Pen
// position, radius, strength and mode are static state shared by all tests, so they are set before
// a call, and the mode is put back afterwards.
class Callbacks : public SculptScene {
protected:
    void SetUp() override {
        SculptScene::SetUp();
        PMS.Scale = 2;
        SM::SetPoints = true;  // the stroke path is the pen centre
        SM::CurrPos = comms::cVec3::Zero;
        SM::PrevPos = comms::cVec3(-1, 0, 0);
        SM::Radius = 2;
        GeneralPen::DeepDegree = 0.5f;
        GeneralPen::CurrentShapePtr = nullptr;
        SculptTool::CommonDegree = 1;
        GL_T = comms::cVec3(1, 0, 0);
        GL_B = comms::cVec3(0, 1, 0);
    }
    // The base fixture does not reset SetPoints, so it is cleared here, or later tests would
    // inherit it.
    void TearDown() override {
        SM::SetPoints = false;
        SculptScene::TearDown();
    }
    const comms::cVec3 up{0, 0, 1};
};

} // namespace

TEST_F(Callbacks, OutsideThePenNothingMovesAndTheWeightIsZero) {
    using F = float (*)(comms::cVec3&, float&, comms::cVec3, PolyMesh*);
    const F callbacks[] = {SculptTool::Modify,         SculptTool::ModifySmooth,  SculptTool::ModifyMove,
                           SculptTool::ModifyCollapse, SculptTool::ModifyTangent, SculptTool::ModifyPlanar};
    for (F f : callbacks) {
        comms::cVec3 p(1.5f, 0, 0);  // world 3, beyond the radius 2
        // Starts at 1 so that the zero the callback writes can be told from a weight it never
        // touched.
        float w = 1;
        EXPECT_EQ(f(p, w, up, &PMS), 0);
        EXPECT_EQ(w, 0);
        ExpectNear(p, comms::cVec3(1.5f, 0, 0), 0);
    }
}

TEST_F(Callbacks, EachModeMovesAsItsFalloffSays) {
    // World distance 1 of radius 2: k = 0.75, K = k^2 = 0.5625.
    const float K = 0.5625f;
    comms::cVec3 p(0.5f, 0, 0);
    float w = 1;
    EXPECT_FLOAT_EQ(SculptTool::ModifySmooth(p, w, comms::cVec3::Zero, &PMS), 0.75f);
    EXPECT_FLOAT_EQ(w, K);
    // The callback only reports weights and leaves the position alone.
    ExpectNear(p, comms::cVec3(0.5f, 0, 0), 0);

    p = comms::cVec3(0.5f, 0, 0);
    SculptTool::ModifyMove(p, w, up, &PMS);  // along CurrPos - PrevPos = (1, 0, 0)
    // The motion 1 times DeepDegree 0.5 times K is 0.28125 in the world, and dividing by Scale 2
    // adds 0.140625 to x.
    ExpectNear(p, comms::cVec3(0.5f + K * 0.5f / 2, 0, 0));

    SM::PrevPos = comms::cVec3(0, 0, -1);  // the motion along the normal is dropped
    p = comms::cVec3(0.5f, 0, 0);
    SculptTool::ModifyTangent(p, w, up, &PMS);
    ExpectNear(p, comms::cVec3(0.5f, 0, 0));

    p = comms::cVec3(0.5f, 0, 0);
    // The weight (1 - K) * K is about 0.246 here and falls to 0 both at the pen centre (K = 1) and
    // at the rim (K = 0).
    EXPECT_FLOAT_EQ(SculptTool::ModifyCollapse(p, w, up, &PMS), (1 - K) * K);
    // The factors after the weight are radius 2, DeepDegree 0.5 and a fixed 0.1, divided by Scale
    // 2. A positive DeepDegree moves the point away from the pen centre.
    ExpectNear(p, comms::cVec3(0.5f + (1 - K) * K * 2 * 0.5f * 0.1f / 2, 0, 0));

    p = comms::cVec3(0, 0, 0.5f);  // world height 1 above the pen's plane
    EXPECT_FLOAT_EQ(SculptTool::ModifyPlanar(p, w, up, &PMS), K);
    EXPECT_FLOAT_EQ(w, 0.2f * K);
    // K / 2 = 0.28125 of the world height 1 is taken off; the remaining 0.71875 is 0.359375 in
    // mesh units.
    EXPECT_NEAR(p.z, (1 - K / 2) / 2, 1e-6);

    p = comms::cVec3(0.5f, 0, 0);
    // The planar call left 0.2 * K in w, so it is set again; Modify is expected to keep the weight
    // it is given.
    w = 1;
    const float drawn = SculptTool::Modify(p, w, up, &PMS);
    EXPECT_GT(drawn, 0);
    EXPECT_FLOAT_EQ(w, 1);
    // The rise along the normal is the returned weight times radius 2, DeepDegree 0.5 and 0.2,
    // over Scale 2: a tenth of that weight.
    EXPECT_NEAR(p.z, drawn * 2 * 0.5f * 0.2f / 2, 1e-6);
}

TEST_F(Callbacks, DragMovesByTheDegreeAndTheMirroredVectorForNegativeDegrees) {
    SculptTool::DragDist = comms::cVec3(2, 0, 0);
    SculptTool::DragDistN = comms::cVec3(-2, 0, 0);
    comms::cVec3 p;
    SculptTool::ModifyDrag(p, comms::cVec3(1, 1, 1), 0.5f, &PMS);
    // 1 + 2 * 0.5 = 2: the drag vector is already in mesh units and is not divided by Scale.
    ExpectNear(p, comms::cVec3(2, 1, 1));
    SculptTool::ModifyDrag(p, comms::cVec3(1, 1, 1), -0.5f, &PMS);
    // DragDistN is scaled by the size of the degree, 1 - 2 * 0.5 = 0. The result starts from the
    // position passed in, so the 2 left in p by the first call does not count.
    ExpectNear(p, comms::cVec3(0, 1, 1));
}

TEST_F(SculptScene, CollapseAndExpandPullOppositeWays) {
    Grid(2, 2);
    SM::SetPoints = true;
    SM::CurrPos = comms::cVec3(1, 1, 0);
    // Vertex 5 lies at distance 1 of 3, between centre and rim, where the collapse weight is not
    // 0: K is about 0.79 and (1 - K) * K about 0.166.
    SM::Radius = 3;
    SM::Pressure = 1;
    GeneralPen::DeepDegree = 1;
    const int mode = SculptTool::CurrentMode;
    float x[2];
    for (int pass = 0; pass < 2; ++pass) {
        // Position, pen lists and backup are rebuilt for each pass, so that expanding starts from
        // the same state as collapsing and not from its result.
        Pool().Enter();
        SetVertexPosition(PMS, 5, comms::cVec3(2, 1, 0));
        SM::InsideVerts.NValues = 0;
        SM::InsideVerts.Add(5);
        SM::NearVerts.NValues = 0;
        SM::NearVerts.Add(NearVertInfo{5, 0, 5, comms::cVec3(2, 1, 0), comms::cVec3(0, 0, 1), 0});
        SM::Backup.reset();
        SculptTool::CurrentMode = pass == 0 ? 4 : 5;
        m_SculptTool.Apply();
        x[pass] = Pos(5).x;
    }
    SculptTool::CurrentMode = mode;
    SM::SetPoints = false;
    EXPECT_LT(x[0], 2);  // collapse: towards the pen
    EXPECT_GT(x[1], 2);  // expand: away from it
    EXPECT_FLOAT_EQ(GeneralPen::DeepDegree, 1);  // restored after the pass
}

TEST_F(SculptScene, GrabDragMovesTheSelectionFromItsDragStart) {
    Grid(2, 2);
    const int mode = SculptTool::CurrentMode;
    SculptTool::CurrentMode = 0;
    SculptTool::EnableDrag = true;
    Pool().SelDegree[4] = 0.5f;
    // The lists come from the degrees, so they are built after the degree is written and before
    // the drag starts.
    Pool().CreateSelLists();
    Pool().StartDrag();
    SculptTool::DragDist = comms::cVec3(0, 0, 4);
    m_SculptTool.Apply();
    // The second pass repeats the same DragDist: z stays 4 * 0.5 = 2, while adding to the current
    // position would give 4.
    m_SculptTool.Apply();
    SculptTool::EnableDrag = false;
    SculptTool::CurrentMode = mode;
    ExpectNear(Pos(4), comms::cVec3(1, 1, 2));
    ExpectNear(Pos(0), comms::cVec3(0, 0, 0));
}

TEST(SculptToolVocabulary, ClassMasksAndPenRadiusByMode) {
    const int mode = SculptTool::CurrentMode;
    // Both tables are indexed by mode. Modes 0, 1 and 2 have a bit of their own, and the others
    // share bit 0 with mode 0.
    const unsigned masks[10] = {1, 2, 4, 1, 1, 1, 1, 1, 1, 1};
    const bool ignores[10] = {true, false, true, false, true, true, true, true, false, false};
    for (int m = 0; m < 10; ++m) {
        m_SculptTool.ActivateEnumMode(m);
        EXPECT_EQ(m_SculptTool.GetActiveEnumMode(), m);
        EXPECT_EQ(m_SculptTool.GetClassMask(), masks[m]) << m;
        EXPECT_EQ(m_SculptTool.IgnorePenRadius(), ignores[m]) << m;
    }
    SculptTool::CurrentMode = mode;
    EXPECT_STREQ(m_SculptTool.GetClassName(), "SculptTool");
    EXPECT_EQ(m_SculptTool.GetPriory(), 14);
    EXPECT_TRUE(m_SculptTool.RequiresChannel(0));
    EXPECT_FALSE(m_SculptTool.RequiresChannel(1));
}

TEST(SculptToolVocabulary, EnumeratorsHotkeysAndHintsAreBuiltOnce) {
    const int mode = SculptTool::CurrentMode, sel = SculptTool::SelMode;
    SculptTool::CurrentMode = 3;  // a mode without a tool panel
    Enumerator* modes = m_SculptTool.GetSubModesEnum();
    m_SculptTool.GetSubModesEnum();
    ASSERT_NE(modes, nullptr);
    // One heading plus ten modes; filling the list again on the second call would raise the count.
    ASSERT_EQ(modes->GetAmount(), 11);
    EXPECT_STREQ(modes->GetStr(0), "*Sculpt");
    // The heading takes entry 0, so a mode sits one place after its number: mode 8 is entry 9.
    EXPECT_STREQ(modes->GetStr(9), "SCULP_PLANE");
    m_SculptTool.CreateInterface(nullptr);
    m_SculptTool.CreateInterface(nullptr);
    EXPECT_EQ(ENUM.Get("SCULPT_MODE")->GetAmount(), 10);
    EXPECT_EQ(ENUM.Get("SELTRANSFORM_MODE")->GetAmount(), 5);
    EXPECT_EQ(ENUM.Get("DRAGPOINT_MODE")->GetAmount(), 3);
    char text[64];
    EXPECT_TRUE(CommandHotkeyText("SCULP_PLANE", false, text, sizeof(text)));
    EXPECT_TRUE(CommandHotkeyText("SELTRANSFORM_SELECT", false, text, sizeof(text)));
    // Not every mode has a default key, so a missing one has to be reported as false.
    EXPECT_FALSE(CommandHotkeyText("SCULP_SMOOTH", false, text, sizeof(text)));

    SculptTool::CurrentMode = 8;
    EXPECT_STREQ(m_SculptTool.GetWorkHint(), "SCULP_PLANE_HINT");
    SculptTool::CurrentMode = 1;
    // In mode 1 the hint follows SelMode instead of the mode itself.
    SculptTool::SelMode = 3;
    EXPECT_STREQ(m_SculptTool.GetWorkHint(), "SELTRANSFORM_ROTATE_HINT");
    SculptTool::CurrentMode = mode;
    SculptTool::SelMode = sel;
}
