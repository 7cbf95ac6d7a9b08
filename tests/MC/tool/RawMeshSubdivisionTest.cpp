// The voxel tool's side of the model subdivision: the hand-over to the paint mesh's round trip
// (null meshes, the levels, the source freed on request) and the subdivide button, which swaps
// the merge model for the subdivided one and rebuilds its preview and areas, and does nothing
// without a model, while the cloth runs or without the paint mesh.
#include "VoxelToolFixture.h"

#include "MC/sculpt/ClothSim.h"
#include "MC/tool/RawMeshHooks.h"
#include "MC/tool/VoxelToolHooks.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

#include <string>

namespace {

using T = VoxelSculptTool;
using Record = comms::cVec<int, 3>;

// One triangle whose first point's x tells meshes apart.
comms::cMeshConatainer* Triangle(float x) {
    auto* m = new comms::cMeshConatainer;
    for (const comms::cVec3& p : {comms::cVec3(x, 0, 0), comms::cVec3(x + 1, 0, 0), comms::cVec3(x, 1, 0)})
        m->Positions.Add(p);
    m->Raw.Add(Record(3, 0, 0));
    for (int i = 0; i < 3; ++i) m->Raw.Add(Record(i, -1, -1));
    return m;
}

struct Calls {
    int count = 0;
    int levels = -99;
    const comms::cMeshConatainer* source = nullptr;
    float sourceX = 0;
};
Calls g_Calls;

class RawMeshSubdivision : public VoxelToolScene {
protected:
    void SetUp() override {
        comms::cRender::SetInstance(&device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        VoxelToolScene::SetUp();
        g_Calls = Calls{};
        VoxelToolHooks::DeleteRawMesh = [](comms::cMeshConatainer* m) { delete m; };
        // The round trip stand-in: a triangle moved by 10 along x, so the result is told apart.
        RawMeshHooks::SubdivideRawMesh = [](comms::cMeshConatainer& mesh, int levels) {
            ++g_Calls.count;
            g_Calls.levels = levels;
            g_Calls.source = &mesh;
            g_Calls.sourceX = mesh.Positions[0].x;
            return Triangle(mesh.Positions[0].x + 10);
        };
        RawMeshHooks::CalcMeshProjSquare = [](const comms::cMeshConatainer& mesh) {
            return comms::cVec3(mesh.Positions[0].x, 2, 3);
        };
    }
    void TearDown() override {
        mccs.ClothMesh = nullptr;
        m_VoxelSculptTool.ClearMeshes();
        RawMeshHooks::SubdivideRawMesh = nullptr;
        RawMeshHooks::CalcMeshProjSquare = nullptr;
        VoxelToolHooks::DeleteRawMesh = nullptr;
        VoxelToolScene::TearDown();
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
    }
    comms::cRecordingDevice device;
};

} // namespace

TEST_F(RawMeshSubdivision, SubdivideMeshHandsTheMeshAndLevelsOverAndKeepsOrFreesTheSource) {
    EXPECT_EQ(T::SubdivideMesh(nullptr, 1, true), nullptr);
    EXPECT_EQ(g_Calls.count, 0) << "a null mesh reaches nothing";

    comms::cMeshConatainer* source = Triangle(1);
    comms::cMeshConatainer* result = T::SubdivideMesh(source, 2, false);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(g_Calls.levels, 2);
    EXPECT_EQ(g_Calls.source, source);
    EXPECT_EQ(result->Positions[0].x, 11.0f);
    EXPECT_EQ(source->Positions[0].x, 1.0f) << "the source survives without deleteSource";
    delete result;

    // With deleteSource the source goes (the sanitizer build sees a leak or a double free).
    result = T::SubdivideMesh(source, 1, true);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(g_Calls.count, 2);
    delete result;

    RawMeshHooks::SubdivideRawMesh = nullptr;
    source = Triangle(1);
    EXPECT_EQ(T::SubdivideMesh(source, 1, false), nullptr) << "no paint mesh, no subdivided mesh";
    delete source;
}

TEST_F(RawMeshSubdivision, TheButtonSwapsTheModelForItsSubdivisionAndRebuildsPreviewAndAreas) {
    m_VoxelSculptTool.OpenRawMesh(Triangle(1), true);
    ASSERT_NE(T::CurrRawMesh, nullptr);
    const comms::cMeshConatainer* old = T::CurrRawMesh;
    const comms::cVec3 scale = T::CurrScale;
    T::CurrScale = comms::cVec3(7, 7, 7);  // the placement is the user's: the button keeps it
    m_VoxelSculptTool.SUBD_MESH();
    EXPECT_EQ(g_Calls.count, 1);
    EXPECT_EQ(g_Calls.levels, 1);
    EXPECT_EQ(g_Calls.source, old);
    ASSERT_NE(T::CurrRawMesh, nullptr);
    EXPECT_EQ(T::CurrRawMesh->Positions[0].x, 11.0f) << "the subdivided mesh is the model now";
    EXPECT_NE(T::CurrMesh, nullptr) << "the preview is rebuilt from it";
    EXPECT_EQ(T::MeshSquare, comms::cVec3(11, 2, 3)) << "areas measured on the new mesh";
    // The box and radius that place the model are the new mesh's.
    EXPECT_EQ(T::MeshAABB, comms::cBounds(comms::cVec3(11, 0, 0), comms::cVec3(12, 1, 0)));
    EXPECT_FLOAT_EQ(T::ObjRadius, 12);
    EXPECT_EQ(T::CurrScale, comms::cVec3(7, 7, 7));
    T::CurrScale = scale;

    // A second press subdivides the subdivided mesh.
    m_VoxelSculptTool.SUBD_MESH();
    EXPECT_EQ(g_Calls.sourceX, 11.0f);
    EXPECT_EQ(T::CurrRawMesh->Positions[0].x, 21.0f);
}

TEST_F(RawMeshSubdivision, TheButtonDoesNothingWithoutModelWhileTheClothRunsOrWithoutThePaintMesh) {
    struct Case {
        const char* name;
        bool model, cloth, hook;
    };
    for (const Case& c : {Case{"no model", false, false, true}, Case{"cloth running", true, true, true},
                          Case{"no paint mesh", true, false, false}}) {
        SCOPED_TRACE(c.name);
        g_Calls = Calls{};
        if (c.model) m_VoxelSculptTool.OpenRawMesh(Triangle(1), true);
        comms::cMeshConatainer* model = T::CurrRawMesh;
        auto* preview = T::CurrMesh;
        if (c.cloth) mccs.ClothMesh = model;
        auto hook = RawMeshHooks::SubdivideRawMesh;
        if (!c.hook) RawMeshHooks::SubdivideRawMesh = nullptr;
        m_VoxelSculptTool.SUBD_MESH();
        RawMeshHooks::SubdivideRawMesh = hook;
        mccs.ClothMesh = nullptr;
        EXPECT_EQ(T::CurrRawMesh, model);
        EXPECT_EQ(T::CurrMesh, preview);
        if (model != nullptr) {
            EXPECT_EQ(model->Positions[0].x, 1.0f);
        }
        if (c.hook) {
            EXPECT_EQ(g_Calls.count, 0);
        }
        m_VoxelSculptTool.ClearMeshes();
    }
}
