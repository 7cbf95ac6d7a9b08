// Carrying the retopology mesh's UVs into the scene paint mesh: the weight clean-up, corners of
// unsubdivided and subdivided meshes, sharing and splitting of corners, the V flip of the tool's
// path, faces that cannot be matched, the light variant of the automatic unwrap, and the questions
// and undo history of the command.
#include "tests/MC/volume/ModalAnswers.h"

#include "ABF/unwrap/ApplyUV.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/render/AppVertexFormats.h"
#include "paint/mesh/MeshRings.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStorageInstall.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/texels/TexelFixture.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <cmath>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

using A = ModalAnswers;

std::vector<SubdRecord> Records(const DynArray<SubdRecord, 15>& list) {
    std::vector<SubdRecord> out;
    for (int i = 0; i < list.NValues; ++i) out.push_back(list[i]);
    return out;
}

TEST(TestSubW, KeepsPartialWeightsOfEachPairOnceInOrder) {
    PMS.Clear(false);
    const SubdRecord in[] = {
        {5, 1, 0.5f},    // kept
        {5, 2, 0.999f},  // the vertex simply is its source
        {6, 1, 0.001f},  // too small to matter
        {5, 1, 0.25f},   // the pair again
        {7, 3, 0.0011f}, // kept
        {6, 2, 1.0f},    //
        {1, 5, 0.5f},    // the reversed pair is another pair: kept
        {7, 4, 0.9989f}, // kept
    };
    for (const SubdRecord& r : in) PMS.SubdRecords.Add(r);
    TestSubW();
    const std::vector<SubdRecord> out = Records(PMS.SubdRecords);
    const unsigned want[][2] = {{5, 1}, {7, 3}, {1, 5}, {7, 4}};
    ASSERT_EQ(out.size(), 4u);
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].Target, want[i][0]) << i;
        EXPECT_EQ(out[i].Source, want[i][1]) << i;
    }
    EXPECT_FLOAT_EQ(out[0].Weight, 0.5f);
    PMS.Clear(false);
}

TEST(ConvertUV_w_to_Pos, NamesPositionsOnceAndSkipsCornersBeyondTheMesh) {
    PMS.Clear(false);
    // Corners 0 and 1 share position 4, corner 2 lies at 9.
    for (int pos : {4, 4, 9}) {
        VertexUV c{};
        c.PosIndex = pos;
        PMS.AddVertexUV(&c);
    }
    DynArray<SubdRecord, 15> src, dst;
    dst.Add(SubdRecord{1, 1, 1});  // emptied first
    for (const SubdRecord& r : {SubdRecord{2, 0, 0.5f}, SubdRecord{2, 1, 0.25f}, SubdRecord{0, 2, 0.3f},
                                SubdRecord{7, 0, 0.5f}, SubdRecord{2, 8, 0.5f}})
        src.Add(r);
    ConvertUV_w_to_Pos(src, dst);
    const std::vector<SubdRecord> out = Records(dst);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].Target, 9u);
    EXPECT_EQ(out[0].Source, 4u);
    EXPECT_FLOAT_EQ(out[0].Weight, 0.5f);
    EXPECT_EQ(out[1].Target, 4u);
    EXPECT_EQ(out[1].Source, 9u);
    PMS.Clear(false);
}

// The UV of each corner of a face of the scene mesh, in ring order.
std::vector<comms::cVec2> FaceUVs(PolyMesh& m, unsigned face) {
    std::vector<comms::cVec2> out;
    const std::vector<unsigned> ring = RingOf(m, face);
    for (size_t k = 0; k + 1 < ring.size(); ++k) out.emplace_back(m.UVVerts[int(ring[k])].u, m.UVVerts[int(ring[k])].v);
    return out;
}

// The UV a paint position takes from a rule u = x / 10 + 0.05 y, v = y / 10 + 0.1.
comms::cVec2 RuleUV(const comms::cVec3& p) { return comms::cVec2(p.x / 10 + 0.05f * p.y, p.y / 10 + 0.1f); }

struct ApplyUV : ::testing::Test {
    ClusteredMesh R;

    void SetUp() override {
        // The render meshes are rebuilt through the renderer: a recording one.
        if (!A::Start()) GTEST_SKIP() << "no display";
        PMS.Clear(false);
    }
    void TearDown() override {
        A::Stop();
        PMS.Clear(false);
        UndoMaster::RemoveAllFromDisk();
    }
    // Every retopology UV vertex takes the rule's UV of its vertex.
    void RuleLayout() {
        for (int i = 0; i < R.UVVerts.NValues; ++i) R.UVVerts[i].UV = RuleUV(R.Verts[R.UVVerts[i].Vert]);
    }
    // Gives face `face` of the retopology mesh UV vertices of its own (a seam around it).
    void OwnCorners(unsigned face) {
        DynArray<unsigned int, 15> uvs;
        const int n = R.ToDAUV(face, uvs);
        for (int k = 0; k < n; ++k) uvs[k] = unsigned(R.UVVerts.Add(R.UVVerts[int(uvs[k])]));
        R.FromDAUV(face, uvs);
    }
    // Every corner of every face holds the rule's UV of its position.
    void ExpectRule(float tolerance) {
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            const std::vector<unsigned> ring = RingOf(PMS, unsigned(f));
            ASSERT_GE(ring.size(), 4u) << "face " << f << " lost its corners";
            for (size_t k = 0; k + 1 < ring.size(); ++k) {
                const VertexUV& c = PMS.UVVerts[int(ring[k])];
                const comms::cVec2 want = RuleUV(PosOf(PMS.Verts[c.PosIndex]));
                EXPECT_NEAR(c.u, want.x, tolerance) << "face " << f << " corner " << k;
                EXPECT_NEAR(c.v, want.y, tolerance) << "face " << f << " corner " << k;
                EXPECT_FLOAT_EQ(c.U0, c.u);
                EXPECT_FLOAT_EQ(c.V0, c.v);
            }
        }
    }
};

TEST_F(ApplyUV, AnUnsubdividedMeshTakesTheCornerOfTheSameVertex) {
    meshtest::BuildGrid(PMS, 3, 2, 0);
    R.CreateFromPMS(&PMS, false);
    RuleLayout();
    ASSERT_TRUE(ApplyUVLayout(R, false, false, false));
    ExpectRule(1e-6f);
    // One corner per grid position: nothing split the layout.
    EXPECT_EQ(PMS.UVVerts.NValues, 12);
    for (int f = 0; f < 6; ++f) EXPECT_EQ(PMS.ParentList[f], unsigned(f));
    EXPECT_EQ(PMS.SubdRecords.NValues, 0);
    EXPECT_EQ(RingOf(PMS.BaseFaceVerts, 4), RingOf(PMS, 4));
}

TEST_F(ApplyUV, CornersAreSharedOnlyWhereVertexOrientationAndUVAgree) {
    enum Right { Same, Moved, Mirrored };
    struct Case {
        Right right;
        int corners, common;
    };
    // Two quads sharing an edge: six positions. The right quad with corners of its own but the
    // same UVs still shares them; moved away (a seam) it keeps four of its own, and so does a
    // mirror image that meets the left quad on the shared edge with the same UVs.
    const Case cases[] = {{Same, 6, 2}, {Moved, 8, 0}, {Mirrored, 8, 0}};
    for (const Case& c : cases) {
        PMS.Clear(false);
        meshtest::BuildGrid(PMS, 2, 1, 0);
        R.CreateFromPMS(&PMS, false);
        RuleLayout();
        OwnCorners(1);
        for (int i = 6; i < R.UVVerts.NValues; ++i) {
            const comms::cVec3 p = R.Verts[R.UVVerts[i].Vert];
            const comms::cVec2 was = RuleUV(p);
            // The shared edge x = 1 has u = 0.1 + 0.05 y; the mirror turns the quad over about it.
            const float edge = 0.1f + 0.05f * p.y;
            if (c.right == Moved) R.UVVerts[i].UV = was + comms::cVec2(0.5f, 0);
            if (c.right == Mirrored) R.UVVerts[i].UV = comms::cVec2(2 * edge - was.x, was.y);
        }
        ASSERT_TRUE(ApplyUVLayout(R, false, false, false));
        EXPECT_EQ(PMS.UVVerts.NValues, c.corners) << c.right;
        std::set<unsigned> left;
        for (unsigned k : RingOf(PMS, 0)) left.insert(k);
        std::set<unsigned> right;
        for (unsigned k : RingOf(PMS, 1)) right.insert(k);
        int common = 0;
        for (unsigned k : right) common += left.count(k) != 0 ? 1 : 0;
        EXPECT_EQ(common, c.common) << c.right;
    }
}

TEST_F(ApplyUV, TheToolsPathFlipsVAndTheImportsDoesNot) {
    for (bool fromTool : {false, true}) {
        PMS.Clear(false);
        meshtest::BuildGrid(PMS, 1, 1, 0);
        R.CreateFromPMS(&PMS, false);
        for (int i = 0; i < R.UVVerts.NValues; ++i) R.UVVerts[i].UV = comms::cVec2(0.25f, 0.1f);
        ASSERT_TRUE(ApplyUVLayout(R, fromTool, false, false));
        for (const comms::cVec2& uv : FaceUVs(PMS, 0)) {
            EXPECT_FLOAT_EQ(uv.x, 0.25f);
            EXPECT_FLOAT_EQ(uv.y, fromTool ? 0.9f : 0.1f) << fromTool;
        }
    }
}

TEST_F(ApplyUV, TheAlternateCoordinatesAndTheNearestPositionAreUsedWhenAsked) {
    struct Case {
        bool alternate, byPosition;
        float offset;  // how far the retopology vertices lie from the paint ones
        bool swapped;  // whether each paint corner should take the other vertex's UV
    };
    // The retopology mesh numbers vertices 0 and 1 the other way round: matched by number, the
    // paint corner at vertex 0 takes vertex 1's UV; by position (within 0.01) its own.
    const Case cases[] = {
        {false, false, 0, true},
        {false, true, 0, false},
        {false, true, 0.005f, false},
        {false, true, 0.02f, true},  // too far: back to the number
        {true, true, 0, false},
    };
    for (const Case& c : cases) {
        PMS.Clear(false);
        meshtest::BuildGrid(PMS, 1, 1, 0);
        R.CreateFromPMS(&PMS, false);
        std::swap(R.Verts[0], R.Verts[1]);
        for (int i = 0; i < R.Verts.NValues; ++i) R.Verts[i] += comms::cVec3(0, 0, c.offset);
        R.AlternateUV.Clear();
        for (int i = 0; i < R.UVVerts.NValues; ++i) {
            const comms::cVec2 uv = RuleUV(R.Verts[R.UVVerts[i].Vert]);
            R.UVVerts[i].UV = c.alternate ? comms::cVec2(0.9f, 0.9f) : uv;
            R.AlternateUV.Add(c.alternate ? uv : comms::cVec2(0.9f, 0.9f));
        }
        ASSERT_TRUE(ApplyUVLayout(R, false, c.alternate, c.byPosition));
        const std::vector<unsigned> ring = RingOf(PMS, 0);
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
            const VertexUV& corner = PMS.UVVerts[int(ring[k])];
            int from = corner.PosIndex;
            if (c.swapped && from < 2) from = 1 - from;
            const comms::cVec2 want = RuleUV(PosOf(PMS.Verts[from]));
            EXPECT_NEAR(corner.u, want.x, 1e-6f) << c.byPosition << " " << c.offset << " vertex " << corner.PosIndex;
            EXPECT_NEAR(corner.v, want.y, 1e-6f) << c.byPosition << " " << c.offset << " vertex " << corner.PosIndex;
        }
    }
}

// Divides every face of the scene mesh once, as the subdivision does.
void DivideAll() {
    comms::cList<unsigned char> kinds;
    kinds.Add(0, PMS.Verts.NValues * 4 + 64);
    const int faces = PMS.Faces.NValues;
    for (int f = 0; f < faces; ++f) PMS.DivideFace(unsigned(f), false, kinds, false);
}

TEST_F(ApplyUV, SubdividedFacesMixTheirCornersFromTheBaseFace) {
    // Once and twice divided: every new position is a weighted mean of base positions, so the
    // linear rule holds at every corner, the face centres included.
    for (int levels : {1, 2}) {
        PMS.Clear(false);
        meshtest::BuildGrid(PMS, 2, 1, 0);
        R.CreateFromPMS(&PMS, false);
        RuleLayout();
        for (int l = 0; l < levels; ++l) DivideAll();
        ASSERT_EQ(PMS.Faces.NValues, levels == 1 ? 8 : 32);
        ASSERT_TRUE(ApplyUVLayout(R, false, false, false));
        ExpectRule(1e-5f);
        EXPECT_GT(PMS.SubdRecords.NValues, 0) << levels;
        // Every weight joins a corner to a corner of its own base face.
        for (int i = 0; i < PMS.SubdRecords.NValues; ++i) {
            const SubdRecord& r = PMS.SubdRecords[i];
            ASSERT_LT(r.Target, unsigned(PMS.UVVerts.NValues));
            ASSERT_LT(r.Source, unsigned(PMS.UVVerts.NValues));
            EXPECT_GT(r.Weight, 0.0f);
        }
    }
}

TEST_F(ApplyUV, ASubdividedTriangleKeepsCornersOnEveryFace) {
    // A base triangle becomes three quads: compared against the face of the same number, which
    // is a quad, the triangle's layout would have left them without corners.
    for (int p = 0; p < 3; ++p) {
        PMS.AddVertexPos(comms::cVec3(float(p == 1) * 3, float(p == 2) * 3, 0));
        PMS.AddVertexN(comms::cVec3(0, 0, 1));
        VertexUV c{};
        c.PosIndex = c.NormalIndex = p;
        PMS.AddVertexUV(&c);
    }
    for (unsigned c : {0u, 1u, 2u, 0u}) {
        PMS.AddFaceVertex(0, c);
        PMS.BaseFaceVerts.add(0, c);
    }
    PMS.Faces[0].RTIdx = 0;
    PMS.FinalizeFace(0);
    R.CreateFromPMS(&PMS, false);
    RuleLayout();
    DivideAll();
    ASSERT_EQ(PMS.Faces.NValues, 3);
    ASSERT_TRUE(ApplyUVLayout(R, false, false, false));
    ExpectRule(1e-5f);
}

TEST_F(ApplyUV, AFaceTheLayoutCannotReachKeepsItsOwnCorners) {
    meshtest::BuildGrid(PMS, 2, 1, 0);
    R.CreateFromPMS(&PMS, false);
    RuleLayout();
    // The retopology face of quad 1 lost a corner: quad 1 keeps its imported UVs.
    DynArray<unsigned int, 15> uvs;
    R.ToDAUV(1, uvs);
    uvs.NValues = 3;
    R.FromDAUV(1, uvs);
    const std::vector<comms::cVec2> before = FaceUVs(PMS, 1);
    ASSERT_TRUE(ApplyUVLayout(R, false, false, false));
    const std::vector<comms::cVec2> after = FaceUVs(PMS, 1);
    ASSERT_EQ(after.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(after[k].x, before[k].x) << k;
        EXPECT_FLOAT_EQ(after[k].y, before[k].y) << k;
    }
    for (const comms::cVec2& uv : FaceUVs(PMS, 0)) EXPECT_GT(uv.y, 0.09f);  // the rule's v
    EXPECT_EQ(RingOf(PMS.BaseFaceVerts, 1), RingOf(PMS, 1));
}

TEST_F(ApplyUV, TheLightVariantSplitsAtSeamsAndKeepsUnmatchedCorners) {
    PolyMesh mesh;
    meshtest::BuildGrid(mesh, 2, 1, 0);
    R.CreateFromPMS(&mesh, false);
    RuleLayout();
    OwnCorners(1);
    // Vertex 5 (a corner of quad 1 only) is no corner of its retopology face any more.
    DynArray<unsigned int, 15> uvs;
    R.ToDAUV(1, uvs);
    for (int k = 0; k < uvs.NValues; ++k)
        if (R.UVVerts[int(uvs[k])].Vert == 5) R.UVVerts[int(uvs[k])].Vert = 99;
    R.ApplyUVtoPMS(&mesh);
    EXPECT_EQ(mesh.UVVerts.NValues, 8);
    for (int f = 0; f < 2; ++f) {
        const std::vector<unsigned> ring = RingOf(mesh, unsigned(f));
        ASSERT_EQ(ring.size(), 5u) << f;
        EXPECT_EQ(RingOf(mesh.BaseFaceVerts, unsigned(f)), ring);
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
            const VertexUV& c = mesh.UVVerts[int(ring[k])];
            const comms::cVec3 p = PosOf(mesh.Verts[c.PosIndex]);
            // The grid's own UV for the unmatched corner, the rule's for the others.
            const comms::cVec2 want = c.PosIndex == 5 ? comms::cVec2(1.0f, 1.0f) : RuleUV(p);
            EXPECT_NEAR(c.u, want.x, 1e-6f) << f << " " << c.PosIndex;
            EXPECT_NEAR(c.v, want.y, 1e-6f) << f << " " << c.PosIndex;
        }
    }
}

// The command's questions and the undo history it removes.
struct ApplyUVSetCommand : ApplyUV {
    void SetUp() override {
        ApplyUV::SetUp();
        if (IsSkipped()) return;
        InitStdButtons();
        UndoHooks::FreeMegabytes = [] { return 100000; };
        UndoMaster::RemoveAllFromDisk();
        MemoryBinStream s;
        s.WriteDWORD(UndoMaster::Tag("TEST"));
        s.WriteDWORD(1);
        UndoMaster::SaveUndoInfo(s);
        ASSERT_EQ(UndoMaster::UndoLevel, 1);
        meshtest::BuildGrid(PMS, 1, 1, 0);
    }
    void TearDown() override {
        UndoHooks::FreeMegabytes = nullptr;
        ApplyUV::TearDown();
    }
    static bool StepOnDisk() { return access(UndoMaster::StepPath(0).c_str(), F_OK) == 0; }
};

TEST_F(ApplyUVSetCommand, CancelKeepsTheHistoryAndConfirmingRemovesIt) {
    ASSERT_TRUE(StepOnDisk());
    R.CreateFromPMS(&PMS, false);
    for (int i = 0; i < R.UVVerts.NValues; ++i) R.UVVerts[i].UV = comms::cVec2(0.25f, 0.1f);
    A::Script({{A::kEscape}});
    EXPECT_FALSE(R.ApplyUVSet(false, false, false));
    ASSERT_EQ(A::Texts().size(), 1u);
    EXPECT_NE(A::Texts()[0].find(TextManager::GetText("UV_NO_UNDO")), std::string::npos);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_TRUE(StepOnDisk());
    EXPECT_FLOAT_EQ(FaceUVs(PMS, 0)[1].x, 1.0f);  // the grid's own UVs

    A::Script({{A::kEnter}});
    EXPECT_TRUE(R.ApplyUVSet(false, false, false));
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_FALSE(StepOnDisk());
    EXPECT_FLOAT_EQ(FaceUVs(PMS, 0)[1].x, 0.25f);
}

TEST_F(ApplyUVSetCommand, AMeshWithoutUVVerticesOnlySaysSo) {
    A::Script({{A::kEnter}});
    EXPECT_FALSE(R.ApplyUVSet(true, false, false));
    ASSERT_EQ(A::Texts().size(), 1u);
    EXPECT_NE(A::Texts()[0].find(TextManager::GetText("NO_UV_SET_MSG")), std::string::npos);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_FLOAT_EQ(FaceUVs(PMS, 0)[1].x, 1.0f);
}

} // namespace

namespace {

TEST_F(ApplyUV, TheToolsPathRebuildsATexelStoreAtTheNewLayout) {
    // Once unsubdivided, once subdivided: the store is made again for the new corners, with
    // textures of its own, and every cell gets its render mesh back.
    for (bool divide : {false, true}) {
        PMS.Clear(true);
        InstallTexelStorageHooks();
        comms::RegisterAppVertexFormats();
        meshtest::BuildGrid(PMS, 4, 4, 0);
        R.CreateFromPMS(&PMS, false);
        RuleLayout();
        if (divide) DivideAll();
        texeltest::StoreMesh::AddTarget(PMS, 64, 64);
        MRenderTarget* rt = PMS.RenderTargets[0];
        rt->rtSizeX = rt->rtSizeY = 64;
        PMS.CurrLayer = 1;
        rt->Store->CreateFromMesh(&PMS, 0, true);
        PMS.PutFacesInCells();
        PMS.CreateMeshes();
        const ModelPointsScope* old = rt->Store;
        ASSERT_TRUE(ApplyUVLayout(R, true, false, false));
        ASSERT_NE(rt->Store, nullptr);
        EXPECT_NE(rt->Store, old) << divide;
        EXPECT_NE(rt->ColorTexture, -1) << divide;
        int cells = 0;
        hash_context ctx;
        PMS.CellMeshes.start_scan(ctx);
        while (MeshInCell** cell = PMS.CellMeshes.next(ctx)) cells += *cell != nullptr ? 1 : 0;
        EXPECT_GT(cells, 0) << divide;
        // The rule's v, turned over.
        for (int f = 0; f < PMS.Faces.NValues; ++f)
            for (unsigned c : RingOf(PMS, unsigned(f))) {
                const VertexUV& k = PMS.UVVerts[int(c)];
                EXPECT_NEAR(k.v, 1.0f - RuleUV(PosOf(PMS.Verts[k.PosIndex])).y, 1e-5f) << divide;
            }
    }
}

// The paint carried into the new layout and the corners it lands on do not depend on how many
// threads share the faces.
TEST_F(ApplyUV, TheCarriedPaintIsTheSameForOneThreadAndAll) {
    auto apply = [&](int threads) {
        PMS.Clear(true);
        InstallTexelStorageHooks();
        comms::RegisterAppVertexFormats();
        meshtest::BuildGrid(PMS, 8, 8, 0);
        R.Clear();
        R.CreateFromPMS(&PMS, false);
        RuleLayout();
        texeltest::StoreMesh::AddTarget(PMS, 64, 64);
        MRenderTarget* rt = PMS.RenderTargets[0];
        rt->rtSizeX = rt->rtSizeY = 64;
        PMS.CurrLayer = 1;
        rt->Store->CreateFromMesh(&PMS, 0, true);
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            ShortPtArray* list = PMS.Faces[f].PtArray;
            for (int i = 0; list != nullptr && i < list->Count; ++i) {
                const ShortPoint& pt = list->Points()[i];
                texeltest::WritePoint(*rt->Store, pt.X, pt.Y, 1).Color = 0xFF000000u | unsigned(pt.X) << 8 | unsigned(pt.Y);
            }
        }
        PMS.PutFacesInCells();
        PMS.CreateMeshes();
        bool applied = false;
        tbb::task_arena(threads).execute([&] { applied = ApplyUVLayout(R, true, false, false); });
        EXPECT_TRUE(applied);
        std::vector<unsigned> out;
        for (int i = 0; i < PMS.UVVerts.NValues; ++i) {
            out.push_back(unsigned(PMS.UVVerts[i].PosIndex));
            out.push_back(unsigned(std::lround(PMS.UVVerts[i].u * 1e6f)));
            out.push_back(unsigned(std::lround(PMS.UVVerts[i].v * 1e6f)));
        }
        int painted = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const OneLayerPoint2D* p = texeltest::PointAt(*PMS.RenderTargets[0]->Store, x, y, 1);
                out.push_back(p != nullptr ? p->Color : 0xDEADu);
                painted += p != nullptr && (p->Color >> 24) != 0 ? 1 : 0;
            }
        EXPECT_GT(painted, 1000) << "the paint came along";
        return out;
    };
    const std::vector<unsigned> one = apply(1);
    EXPECT_TRUE(apply(tbb::task_arena::automatic) == one);
}

} // namespace
