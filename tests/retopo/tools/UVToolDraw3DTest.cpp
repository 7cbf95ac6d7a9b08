// The 3D view step of the UV and retopology tools: the far corners of the quad preview by each
// extrusion method, the selected edges and drag list it prepares from the pick, the selection
// kinds of the operate mode, and no 3D picking while the pointer is over the UV preview.
#include "tests/paint/texels/TexelFixture.h"

#include "framework/render/AppVertexFormats.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVToolDraw3D.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "ui/widgets/BaseWidget.h"

#include <algorithm>
#include <vector>

using comms::cVec3;

namespace {

void ExpectNear(const cVec3& a, const cVec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(QuadFarCorners, EachMethodPlacesTheFarEdgeTowardsThePenPoint) {
    // Base edge from (0, 0, 0) to (2, 0, 0), midpoint (1, 0, 0); pen point (1.5, 3, 0).
    const cVec3 p0(0, 0, 0), p1(2, 0, 0), P(1.5f, 3, 0);
    struct Case {
        const char* name;
        int method, phase;
        float scale;
        cVec3 p2, p3;
        int phaseAfter;
    };
    const Case cases[] = {
        {"parallel", 2, 0, 1, cVec3(2.5f, 3, 0), cVec3(0.5f, 3, 0), 0},
        {"parallel, pen radius doubled", 2, 0, 2, cVec3(3.5f, 3, 0), cVec3(-0.5f, 3, 0), 0},
        {"two points, both at the pen", 3, 0, 1, P, P, 0},
        {"two points, p3 follows", 3, 1, 1, cVec3(2, 5, 0), P, 1},
    };
    for (const Case& c : cases) {
        int phase = c.phase;
        cVec3 p2(2, 5, 0), p3(0, 5, 0);
        ASSERT_TRUE(QuadFarCorners(p0, p1, P, c.method, phase, c.scale, p2, p3)) << c.name;
        ExpectNear(p2, c.p2, c.name);
        ExpectNear(p3, c.p3, c.name);
        EXPECT_EQ(phase, c.phaseAfter) << c.name;
    }
    // Direct: the far edge centred on the pen point, as long as the base across the pull.
    int phase = 0;
    cVec3 p2, p3;
    ASSERT_TRUE(QuadFarCorners(p0, p1, P, 1, phase, 1, p2, p3));
    ExpectNear((p2 + p3) * 0.5f, P, "direct centre");
    const cVec3 w = (P - cVec3(1, 0, 0)) * (1.0f / (P - cVec3(1, 0, 0)).Length());
    EXPECT_NEAR(cVec3::Dot(p2 - p3, w), 0, 1e-5f) << "perpendicular to the pull";
    // Trapezoid: the base corners reflected across the plane half-way to the pen point.
    ASSERT_TRUE(QuadFarCorners(p0, p1, cVec3(1, 2, 0), 0, phase, 1, p2, p3));
    ExpectNear(p2, cVec3(2, 2, 0), "trapezoid p2");
    ExpectNear(p3, cVec3(0, 2, 0), "trapezoid p3");
    // A twisted two-point quad is turned back and the phase follows the swap.
    phase = 2;
    p3 = cVec3(2.2f, 3, 0);  // kept, but lies next to p1
    ASSERT_TRUE(QuadFarCorners(p0, p1, cVec3(-0.2f, 3, 0), 3, phase, 1, p2, p3));
    ExpectNear(p2, cVec3(2.2f, 3, 0), "untwisted p2");
    ExpectNear(p3, cVec3(-0.2f, 3, 0), "untwisted p3");
    EXPECT_EQ(phase, 1);
    // The pen on the base's midpoint gives no direction.
    EXPECT_FALSE(QuadFarCorners(p0, p1, cVec3(1, 0, 0), 2, phase, 1, p2, p3));
}

class UVToolDraw3D : public ::testing::Test {
protected:
    UV_map_Tool& t = m_uv_map_Tool;
    ClusteredMesh& m = m_uv_map_Tool.Mesh;
    void SetUp() override {
        InstallUV_map_Tool();
        retopotest::Grid(m, 3);
        m.CurPick.SetNone();
    }
    void TearDown() override {
        m.Clear();
        m.RetopoMode = false;
        t.UV_WorkMode = 1;
        t.TweakVerts = t.TweakEdges = t.TweakFaces = false;
        t.UvPreview = nullptr;
    }
    std::vector<std::pair<unsigned, unsigned>> Edges() {
        std::vector<std::pair<unsigned, unsigned>> out;
        for (int i = 0; i < m.SelEdges.NValues; ++i) out.emplace_back(m.SelEdges[i].a, m.SelEdges[i].b);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(UVToolDraw3D, SeamModeTakesThePickedEdgeAndLoopModeItsLoop) {
    m.CurPick.Edge = EdgeKey(1, 5);  // a vertical inner edge of the 4 x 4 vertex grid
    t.UV_WorkMode = 1;
    t.FillSelectedEdges();
    EXPECT_EQ(Edges().size(), 1u);
    t.UV_WorkMode = 2;
    m.RetopoMode = true;  // shown without a paint mesh behind it: loops walk shown edges only
    t.FillSelectedEdges();
    EXPECT_EQ(Edges().size(), 3u) << "the whole column 1-5-9-13";
    for (const auto& e : Edges()) EXPECT_EQ(e.second - e.first, 4u);
}

TEST_F(UVToolDraw3D, TheDragListHoldsEdgeEndsAndThePickedFaceOnce) {
    m.SelEdges.Add(EdgeKey(0, 1));
    m.SelEdges.Add(EdgeKey(1, 2));
    m.CurPick.Face = 0;  // corners 0, 1, 5, 4
    t.RebuildDragList();
    std::vector<unsigned> verts(m.SelVerts.GetValues(), m.SelVerts.GetValues() + m.SelVerts.NValues);
    std::sort(verts.begin(), verts.end());
    EXPECT_EQ(verts, (std::vector<unsigned>{0, 1, 2, 4, 5}));
    ASSERT_EQ(m.SelVertWeights.NValues, 5);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(m.SelVertWeights[i], 1.0f);
    m.SelEdges.Clear();
    m.CurPick.Face = -1;
    m.CurPick.Vert = 7;
    t.RebuildDragList();
    ASSERT_EQ(m.SelVerts.NValues, 1);
    EXPECT_EQ(m.SelVerts[0], 7u);
}

TEST_F(UVToolDraw3D, WithNoSelectionKindTheOperateModeSwitchesEdgesOn) {
    t.TweakVerts = t.TweakEdges = t.TweakFaces = false;
    t.UpdateSelectionKinds();
    EXPECT_TRUE(t.TweakEdges);
    // Faces switched on (edges off) converts the selection to the faces along it.
    m.SelEdges.Add(EdgeKey(0, 1));
    m.SelEdges.Add(EdgeKey(1, 5));
    m.SelEdges.Add(EdgeKey(4, 5));
    m.SelEdges.Add(EdgeKey(0, 4));
    t.TweakEdges = false;
    t.TweakFaces = true;
    t.UpdateSelectionKinds();
    std::vector<unsigned> faces(m.SelFaces.GetValues(), m.SelFaces.GetValues() + m.SelFaces.NValues);
    std::sort(faces.begin(), faces.end());
    EXPECT_EQ(faces, (std::vector<unsigned>{0, 1, 3}));
}

TEST_F(UVToolDraw3D, OverTheUVPreviewThe3DPickKeepsItsLastAnswer) {
    texeltest::RecordingRender render;
    comms::RegisterAppVertexFormats();
    BaseWidget preview;
    preview.Visible = true;
    preview.ScreenX = preview.ScreenY = 0;
    preview.Width = preview.Height = 100;
    t.UvPreview = &preview;
    BasicTool::Pick.X = BasicTool::Pick.Y = 50;
    m.CurPick.Vert = 6;
    m.CurPick.Face = 2;
    t.UV_WorkMode = 1;
    t.DrawMesh();
    EXPECT_EQ(m.CurPick.Vert, 6);
    EXPECT_EQ(m.CurPick.Face, 2);
    EXPECT_EQ(m.SelEdges.NValues, 0) << "no picked edge: no selected edge";
    // Outside the window the pick runs (and finds nothing without a viewer).
    BasicTool::Pick.X = 500;
    t.DrawMesh();
    EXPECT_EQ(m.CurPick.Vert, -1);
    t.UvPreview = nullptr;
}

} // namespace
