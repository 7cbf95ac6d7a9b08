// The interactive collapse view: one frame's drawing as a recording device sees it, the collapses
// Enter asks for (and that they leave a sound surface), and the loaded model's round trip through
// the view into "<name>_simp.obj".
#include "TestMeshes.h"

#include "MC/surface/CollapseViewHooks.h"
#include "MC/surface/GlobalTCView.h"
#include "MC/surface/HalfEdgeMesh.h"
#include "MC/surface/TriangulationContext.h"
#include "framework/core/KeyCodes.h"
#include "framework/core/cMath.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/KeyState.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "tests/framework/render/RecordedGeometry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using surftest::AddTorus;
namespace fs = std::filesystem;

std::set<int> g_Held;        // virtual keys held
int g_MeshesBuilt = 0;
std::vector<std::pair<int, unsigned>> g_Colours;        // setShColor calls
std::vector<std::pair<comms::cVec3, unsigned>> g_Points; // DrawPt3D calls

// A render mesh of one triangle per container polygon head; enough to see it drawn.
StaticMesh* CountingMesh(comms::cMeshConatainer*) {
    ++g_MeshesBuilt;
    auto* m = new StaticMesh;
    m->create(3, 3, comms::cVertex::PositionNormalTextured::FormatID);
    std::memset(m->getVertexData(), 0, 3 * sizeof(comms::cVertex::PositionNormalTextured));
    unsigned short* i = m->getIndices();
    i[0] = 0, i[1] = 1, i[2] = 2;
    m->setNVert(3);
    m->setNInd(3);
    m->setNPri(1);
    m->unlock();
    return m;
}

void Hold(std::initializer_list<int> keys) { g_Held = keys; }

// Every live face's corners, and each undirected side with the number of faces on it.
struct Surface {
    explicit Surface(const TriangulationContext& ctx) {
        for (int f = 0; f + 2 < ctx.Faces.NValues; f += 3) {
            const int c[3] = {ctx.Faces[f], ctx.Faces[f + 1], ctx.Faces[f + 2]};
            ++faces;
            degenerate += c[0] == c[1] || c[1] == c[2] || c[2] == c[0];
            for (int k = 0; k < 3; ++k) {
                used.insert(c[k]);
                const int a = c[k], b = c[(k + 1) % 3];
                ++sides[{std::min(a, b), std::max(a, b)}];
            }
        }
    }
    // A closed surface: every side between exactly two faces, no face with a repeated corner.
    bool Closed() const {
        for (const auto& s : sides)
            if (s.second != 2) return false;
        return degenerate == 0;
    }
    int faces = 0, degenerate = 0;
    std::set<int> used;
    std::map<std::pair<int, int>, int> sides;
};

class CollapseView : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        comms::cRender::SetInstance(&recorder);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    }
    static void TearDownTestSuite() {
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
    }
    void SetUp() override {
        saved = {CollapseViewHooks::CreateStaticFromRawMesh2, CollapseViewHooks::setShColor, CollapseViewHooks::DrawPt3D,
                 CollapseViewHooks::TC_end, KeyStateHooks::IsDown};
        CollapseViewHooks::CreateStaticFromRawMesh2 = CountingMesh;
        CollapseViewHooks::setShColor = [](int shader, unsigned colour) { g_Colours.emplace_back(shader, colour); };
        CollapseViewHooks::DrawPt3D = [](comms::cVec3 p, unsigned colour) { g_Points.emplace_back(p, colour); };
        KeyStateHooks::IsDown = [](int code) {
            for (int vk : g_Held)
                if (GetCodeByVK(vk) == code) return true;
            return false;
        };
        g_Held.clear();
        g_MeshesBuilt = 0;
        g_Colours.clear();
        g_Points.clear();
        recorder.ClearCalls();
    }
    void TearDown() override {
        delete GlobalTCMesh;
        GlobalTCMesh = nullptr;
        GlobalTC = nullptr;
        GlobalHE = nullptr;
        GlobalTCVs = GlobalTCVd = -1;
        CollapseViewHooks::CreateStaticFromRawMesh2 = saved.mesh;
        CollapseViewHooks::setShColor = saved.colour;
        CollapseViewHooks::DrawPt3D = saved.point;
        CollapseViewHooks::TC_end = saved.end;
        KeyStateHooks::IsDown = saved.keys;
    }
    // Starts the view on the context as the loop would, without the loop.
    void Show(TriangulationContext& ctx, HalfEdgeMesh& he) {
        he.CreateFromTC(&ctx);
        GlobalTC = &ctx;
        GlobalHE = &he;
        GlobalTCVs = GlobalTCVd = -1;
    }

    struct Saved {
        StaticMesh* (*mesh)(comms::cMeshConatainer*);
        void (*colour)(int, unsigned);
        void (*point)(comms::cVec3, unsigned);
        bool (*end)();
        bool (*keys)(int);
    } saved{};
    static inline comms::cRecordingDevice recorder;
};

// Whether a recorded draw is the line a -> b with these end colours.
bool DrewLine(const comms::cRecordingDevice& d, const comms::cVec3& a, const comms::cVec3& b, unsigned ca, unsigned cb) {
    for (const auto* call : DrawsOf(d)) {
        const auto v = VerticesOf<comms::cVertex::PositionColored>(*call);
        for (std::size_t k = 0; k + 1 < v.size() && call->Vertices.size() % sizeof(v[0]) == 0; k += 2) {
            if (comms::cVec3::Distance(v[k].Pos, a) < 1e-4f && comms::cVec3::Distance(v[k + 1].Pos, b) < 1e-4f &&
                v[k].Color == comms::rsVertexColor(ca) && v[k + 1].Color == comms::rsVertexColor(cb))
                return true;
        }
    }
    return false;
}

} // namespace

TEST_F(CollapseView, NothingWithoutAContext) {
    GlobalTCRender();
    EXPECT_TRUE(recorder.Calls.empty());
    EXPECT_EQ(g_MeshesBuilt, 0);
    EXPECT_EQ(GlobalTCVs, -1);
}

TEST_F(CollapseView, FrameDrawsTheMeshAndProposesTheCheapestCollapse) {
    TriangulationContext ctx;
    AddTorus(ctx, 12, 8);
    HalfEdgeMesh he;
    Show(ctx, he);

    // The proposal is the cheapest half-edge, from its origin to the next corner.
    TriangulationContext same;
    AddTorus(same, 12, 8);
    HalfEdgeMesh reference;
    reference.CreateFromTC(&same);
    comms::cMath::Randomize(7);
    heEdge* cheapest = reference.GetVCheapest2();
    ASSERT_NE(cheapest, nullptr);
    comms::cMath::Randomize(7);
    GlobalTCRender();
    EXPECT_EQ(GlobalTCVs, int(cheapest->vertex->index));
    EXPECT_EQ(GlobalTCVd, int(cheapest->next->vertex->index));
    ASSERT_NE(GlobalTCVs, GlobalTCVd);

    // Solid in green over a chequer, then black wires, wireframe switched back off.
    ASSERT_EQ(g_MeshesBuilt, 1);
    ASSERT_NE(GlobalTCMesh, nullptr);
    ASSERT_EQ(g_Colours.size(), 2u);
    EXPECT_EQ(recorder.ShaderName(g_Colours[0].first), "raw_chess");
    EXPECT_EQ(g_Colours[0].second, 0xff60a060u);
    EXPECT_EQ(recorder.ShaderName(g_Colours[1].first), "raw");
    EXPECT_EQ(g_Colours[1].second, 0xff000000u);
    std::vector<std::string> order;
    for (const auto& c : recorder.Calls)
        if (c.Name == "SetWireframe" || c.Name == "DrawIndexed") order.push_back(c.Name + std::to_string(c.Args.empty() ? -1 : int(c.Args[0])));
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].rfind("DrawIndexed", 0), 0u);
    EXPECT_EQ(order[1], "SetWireframe1");
    EXPECT_EQ(order[2].rfind("DrawIndexed", 0), 0u);
    EXPECT_EQ(order[3], "SetWireframe0");

    // The proposed edge in cyan to blue with its end points, and again in white to red.
    const comms::cVec3 s = ctx.Verts[GlobalTCVs], d = ctx.Verts[GlobalTCVd];
    EXPECT_TRUE(DrewLine(recorder, s, d, 0xff00ffff, 0xff0000ff));
    EXPECT_TRUE(DrewLine(recorder, s, d, 0xffffffff, 0xffff0000));
    ASSERT_EQ(g_Points.size(), 2u);
    EXPECT_EQ(comms::cVec3::Distance(g_Points[0].first, s), 0);
    EXPECT_EQ(g_Points[0].second, 0xff00ffffu);
    EXPECT_EQ(comms::cVec3::Distance(g_Points[1].first, d), 0);
    EXPECT_EQ(g_Points[1].second, 0xff0000ffu);

    // Without Enter the next frame keeps the proposal and the render mesh.
    const int vs = GlobalTCVs;
    GlobalTCRender();
    EXPECT_EQ(GlobalTCVs, vs);
    EXPECT_EQ(g_MeshesBuilt, 1);
    EXPECT_EQ(ctx.Faces.NValues, 576);
}

TEST_F(CollapseView, EnterCollapses) {
    // Closed tori: every collapse removes two faces and one vertex. Enter alone performs the
    // proposal, with Shift 99 more, with Ctrl and Shift 9999 more.
    const struct Case {
        std::initializer_list<int> keys;
        int nu, nv, collapses;
    } cases[] = {{{13}, 40, 30, 1}, {{13, 16}, 40, 30, 100}, {{13, 16, 17}, 120, 100, 10000}};
    for (const Case& c : cases) {
        const int vertices = c.nu * c.nv;
        TriangulationContext ctx;
        AddTorus(ctx, c.nu, c.nv);
        HalfEdgeMesh he;
        Show(ctx, he);
        GlobalTCRender();
        const int from = GlobalTCVs, to = GlobalTCVd;
        const int built = g_MeshesBuilt;
        Hold(c.keys);
        GlobalTCRender();
        Hold({});
        const Surface after(ctx);
        EXPECT_EQ(after.faces, 2 * vertices - 2 * c.collapses) << c.collapses;
        EXPECT_EQ(int(after.used.size()), vertices - c.collapses) << c.collapses;
        EXPECT_EQ(ctx.Verts.NValues, vertices) << "every vertex keeps its number";
        EXPECT_TRUE(after.Closed());
        // Still a torus: V - E + F = 0.
        EXPECT_EQ(int(after.used.size()) - int(after.sides.size()) + after.faces, 0);
        EXPECT_EQ(after.used.count(from), 0u) << "the proposed vertex went first";
        if (c.collapses == 1) {
            EXPECT_EQ(after.used.count(to), 1u);
        }
        // The next frame proposes anew over a rebuilt render mesh.
        EXPECT_EQ(GlobalTCVs, -1);
        EXPECT_EQ(GlobalTCMesh, nullptr);
        GlobalTCRender();
        EXPECT_NE(GlobalTCVs, -1);
        EXPECT_EQ(g_MeshesBuilt, built + 1);
        delete GlobalTCMesh;
        GlobalTCMesh = nullptr;
    }
}

namespace {

// The end key of the loop: on its first question it runs two frames, the second with Enter and
// Shift held, then ends the view; it notes what the view showed.
struct LoopSeen {
    int asked = 0;
    TriangulationContext* context = nullptr;
    int proposedBefore = 0;
};
LoopSeen g_Loop;

bool EndAfterOneEdit() {
    if (g_Loop.asked++ == 0) {
        g_Loop.context = GlobalTC;
        g_Loop.proposedBefore = GlobalTCVs;
        GlobalTCRender();
        Hold({13, 16});
        GlobalTCRender();
        Hold({});
    }
    return true;
}

} // namespace

TEST_F(CollapseView, LoadedModelIsEditedAndSavedBesideIt) {
    const fs::path dir = fs::temp_directory_path() / ("collapseview" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        TriangulationContext torus;
        AddTorus(torus, 40, 30);
        comms::cMeshConatainer model;
        torus.ToRawMesh(&model);
        ASSERT_TRUE(comms::cMeshIO::SaveMesh(model, (dir / "model.obj").c_str()));
    }
    g_Loop = LoopSeen{};
    CollapseViewHooks::TC_end = EndAfterOneEdit;
    TriangulationContext ctx;
    ctx.CollapseInteractive((dir / "model.obj").c_str());
    EXPECT_EQ(g_Loop.asked, 1);
    EXPECT_EQ(g_Loop.context, &ctx);
    EXPECT_EQ(g_Loop.proposedBefore, -1);
    EXPECT_EQ(GlobalTC, nullptr);
    EXPECT_EQ(GlobalHE, nullptr);
    EXPECT_EQ(GlobalTCMesh, nullptr);

    comms::cMeshConatainer* saved = comms::cMeshIO::LoadMesh((dir / "model_simp.obj").c_str());
    ASSERT_NE(saved, nullptr);
    TriangulationContext back;
    back.FromRawMesh(saved);
    delete saved;
    EXPECT_EQ(back.Faces.NValues / 3, 2400 - 2 * 100);
    EXPECT_TRUE(Surface(back).Closed());

    // A model that does not load ends the view before it starts and writes nothing.
    g_Loop = LoopSeen{};
    TriangulationContext none;
    none.CollapseInteractive((dir / "missing.obj").c_str());
    EXPECT_EQ(g_Loop.asked, 0);
    EXPECT_EQ(GlobalTC, nullptr);
    EXPECT_FALSE(fs::exists(dir / "missing_simp.obj"));
    fs::remove_all(dir);
}
