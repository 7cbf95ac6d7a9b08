// Handlers: topological distance maps, the soft selection an activation makes between handlers,
// additive activations, removal, and the treatment of handlers no other handler reaches.
#include "SculptFixture.h"

using namespace sculpttest;

namespace {

class Handlers : public SculptScene {
protected:
    // A strip of 6 x 1 quads (vertices 0-6 along y = 0, 7-13 along y = 1) and a separate quad.
    void SetUp() override {
        SculptScene::SetUp();
        meshtest::BuildGrid(PMS, 6, 1, 0);
        AddQuad({{20, 0, 0}, {21, 0, 0}, {21, 1, 0}, {20, 1, 0}});
        PMS.Scale = 1;
        Pool().Enter();
    }
    static int N() { return PMS.Verts.NValues; }
};

} // namespace

TEST_F(Handlers, DistanceMapFollowsEdgesAndLeavesOtherPiecesAtZero) {
    DynArray<float, 15> map;
    Pool().CreateTopDistMap(0, map);
    ASSERT_EQ(map.NValues, N());
    EXPECT_NEAR(map[0], 0, 1e-6);
    EXPECT_FLOAT_EQ(map[6], 6);   // along the bottom edge
    EXPECT_FLOAT_EQ(map[13], 7);  // along the edges, not across the quads
    for (int v = 14; v < 18; ++v) EXPECT_EQ(map[v], 0) << v;
}

TEST_F(Handlers, OneHandlerSelectsTheWholeMesh) {
    Pool().AddHandler(comms::cVec3(0.1f, 0.1f, 0), 1);
    ASSERT_EQ(Pool().HandlerList.NValues, 1);
    EXPECT_EQ(Pool().HandlerList[0].Vertex, 0);
    EXPECT_EQ(Pool().CurrHandler, 0);
    for (int v = 0; v < N(); ++v) EXPECT_FLOAT_EQ(Pool().SelDegree[v], 1) << v;
    EXPECT_EQ(Pool().SelVertList.NValues, N());
}

TEST_F(Handlers, TwoHandlersMeetAtTheMiddleDegree) {
    // A falloff this soft gives I = 0.5 everywhere, so smoothing keeps what the activation gave.
    SculptPool::Hardness = 1e-6f;
    Pool().AddHandler(comms::cVec3(0, 0, 0), 1);
    Pool().AddHandler(comms::cVec3(6, 0, 0), 1);
    for (int v = 0; v < 14; ++v) EXPECT_NEAR(Pool().SelDegree[v], 0.5625f, 1e-4) << v;
    // The piece no handler reaches is equally far (0) from both, whatever the hardness.
    SculptPool::Hardness = 1;
    Pool().ActivateHandler(1, false);
    for (int v = 14; v < 18; ++v) EXPECT_FLOAT_EQ(Pool().SelDegree[v], 0.5625f) << v;
    EXPECT_GT(Pool().SelDegree[6], Pool().SelDegree[0]);
    EXPECT_GT(Pool().SelDegree[6], 0.9f);
    EXPECT_LT(Pool().SelDegree[0], 0.1f);
}

TEST_F(Handlers, AdditiveActivationKeepsTheHigherDegrees) {
    Pool().AddHandler(comms::cVec3(0, 0, 0), 1);
    Pool().AddHandler(comms::cVec3(6, 0, 0), 1);
    Pool().ActivateHandler(0, false);
    const std::vector<float> first(Pool().SelDegree.Values, Pool().SelDegree.Values + N());
    Pool().ActivateHandler(1, true);
    for (int v = 0; v < N(); ++v) EXPECT_GE(Pool().SelDegree[v], first[size_t(v)]) << v;
    EXPECT_GT(Pool().SelDegree[6], first[6]);
    EXPECT_EQ(Pool().ActiveHandlers.NValues, 2);
}

TEST_F(Handlers, HandlerNoOtherReachesGetsDefinedDegrees) {
    Pool().AddHandler(comms::cVec3(0, 0, 0), 1);
    Pool().AddHandler(comms::cVec3(20, 0, 0), 1);  // on the separate quad: ratio 0
    for (int v = 0; v < N(); ++v) {
        EXPECT_TRUE(std::isfinite(Pool().SelDegree[v])) << v;
        EXPECT_GE(Pool().SelDegree[v], 0) << v;
        EXPECT_LE(Pool().SelDegree[v], 1) << v;
    }
    EXPECT_FLOAT_EQ(Pool().SelDegree[15], 1);  // its own piece
    EXPECT_FLOAT_EQ(Pool().SelDegree[3], 0);   // the other handler's piece
}

TEST_F(Handlers, RemovingTheCurrentHandlerLeavesNoneCurrent) {
    Pool().AddHandler(comms::cVec3(0, 0, 0), 1);
    Pool().AddHandler(comms::cVec3(6, 0, 0), 1);
    const float degree = Pool().SelDegree[3];
    SculptTool::CurrentMode = 2;
    EXPECT_TRUE(m_SculptTool.OnKey('.'));
    SculptTool::CurrentMode = 3;
    EXPECT_EQ(Pool().CurrHandler, -1);
    EXPECT_EQ(Pool().ActiveHandlers.NValues, 0);
    ASSERT_EQ(Pool().HandlerList.NValues, 1);
    EXPECT_EQ(Pool().HandlerList[0].Vertex, 0);
    EXPECT_FLOAT_EQ(Pool().SelDegree[3], degree);
    EXPECT_FALSE(m_SculptTool.AllowMoveHandler());
}
