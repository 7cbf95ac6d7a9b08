// The cloth mode's commands: start, pause, reset and end, the mode switch's stop, the raw mesh
// freed under a running simulation, and the exchange with the retopology mesh at unit scene scale.
#include "VoxelToolFixture.h"

#include "MC/sculpt/ClothSim.h"
#include "MC/surface/CollapseViewHooks.h"
#include "MC/tool/ClothHooks.h"
#include "MC/tool/RawMeshHooks.h"
#include "MC/tool/ClothPanelInstall.h"
#include "MC/tool/VoxelInputHooks.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/tool/VoxelToolModeHooks.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/BaseMesh.h"

#include <cmath>
#include <string>
#include <vector>

using comms::cVec3;
using T = VoxelSculptTool;

namespace {

// A triangle raw mesh with a fourth, unused vertex.
comms::cMeshConatainer* Triangle() {
    auto* m = new comms::cMeshConatainer;
    for (const cVec3& p : {cVec3(0, 0, 0), cVec3(4, 0, 0), cVec3(0, 0, 4), cVec3(9, 9, 9)}) m->Positions.Add(p);
    m->Raw.Add(comms::cVec<int, 3>(3, 0, 0));
    for (int i : {0, 1, 2}) m->Raw.Add(comms::cVec<int, 3>(i, -1, -1));
    return m;
}

struct Scene {
    float scale = 2.5f;
    cVec3 shift = cVec3(1, 2, 3);
    std::vector<std::string> calls;
};
Scene& TheScene() {
    static Scene s;
    return s;
}

// Records each retopology call with the scene scale it ran at.
std::string At(const char* what) { return std::string(what) + "@" + std::to_string(TheScene().scale); }

class ClothCommands : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        volume = NewVolume("Cloth");
        NewLayer(&RootVTree, volume);
        CurVObj = volume;
        TheScene() = Scene();
        VoxelToolHooks::DeleteRawMesh = [](comms::cMeshConatainer* mesh) { delete mesh; };
        CollapseViewHooks::CreateStaticFromRawMesh2 = [](comms::cMeshConatainer*) { return new StaticMesh; };
        RawMeshHooks::CalcMeshProjSquare = [](const comms::cMeshConatainer& m) { return cVec3(float(m.Positions.Count()), 0, 0); };
        LayerTreeHooks::SceneScale = [](float& scale, cVec3& shift, float& cell) {
            scale = TheScene().scale;
            shift = TheScene().shift;
            cell = 1;
        };
        VoxelInputHooks::SetSceneScale = [](float scale, const cVec3& shift) {
            TheScene().scale = scale;
            TheScene().shift = shift;
        };
        InstallClothAndLayerPanelHooks();
        T::LastDrawTM = comms::cMat4::Identity;
        T::LastDrawTM.Translation(0, 10, 0);
    }
    void TearDown() override {
        mccs.ClothMesh = nullptr;
        mccs.Paused = false;
        m_VoxelSculptTool.ClearMeshes();
        VoxelToolHooks::DeleteRawMesh = nullptr;
        CollapseViewHooks::CreateStaticFromRawMesh2 = nullptr;
        RawMeshHooks::CalcMeshProjSquare = nullptr;
        ClothHooks::RetopoFaceCount = nullptr;
        ClothHooks::RetopoToMesh = nullptr;
        ClothHooks::DropRetopoUndo = nullptr;
        ClothHooks::AddMeshIntoRetopo = nullptr;
        LayerTreeHooks::SceneScale = nullptr;
        VoxelInputHooks::SetSceneScale = nullptr;
        VoxelToolOptionHooks::ClothSimulationRuns = nullptr;
        VoxelToolModeHooks::StopClothSimulation = nullptr;
        T::LastDrawTM = comms::cMat4::Zero;
        T::MeshSquare = cVec3::Zero;
        VoxelToolScene::TearDown();
    }
    void StartOnTriangle() {
        T::CurrRawMesh = Triangle();
        m_VoxelSculptTool.START_CLOTH();
    }
    VolumeObject* volume = nullptr;
};

} // namespace

TEST_F(ClothCommands, StartBakesThePlacementAndPauseOnlyFlipsTheFlag) {
    m_VoxelSculptTool.START_CLOTH();  // no raw mesh: nothing starts
    EXPECT_FALSE(T::IsClothSimulationStarted());
    m_VoxelSculptTool.PAUSE_CLOTH();  // the flag flips even without a simulation
    EXPECT_TRUE(mccs.Paused);
    StartOnTriangle();
    ASSERT_TRUE(T::IsClothSimulationStarted());
    EXPECT_TRUE(VoxelToolOptionHooks::ClothSimulationRuns());
    EXPECT_FALSE(mccs.Paused);
    EXPECT_EQ(mccs.ClothMesh, T::CurrRawMesh);
    EXPECT_EQ(T::CurrRawMesh->Positions[1], cVec3(4, 10, 0));
    EXPECT_EQ(mccs.RestPositions[1], cVec3(4, 10, 0));
    m_VoxelSculptTool.PAUSE_CLOTH();
    m_VoxelSculptTool.PAUSE_CLOTH();
    EXPECT_FALSE(mccs.Paused);
    // Starting again while it runs begins from the current shape, not placed a second time.
    T::CurrRawMesh->Positions[1].y = 7;
    mccs.Paused = true;
    m_VoxelSculptTool.START_CLOTH();
    EXPECT_EQ(T::CurrRawMesh->Positions[1], cVec3(4, 7, 0));
    EXPECT_EQ(mccs.RestPositions[1], cVec3(4, 7, 0));
    EXPECT_FALSE(mccs.Paused);
}

// The reset takes the whole placement baked in at the start back out, turn and scale included:
// the raw mesh comes back as it was, whatever the placer's position.
TEST_F(ClothCommands, ResetCopiesExactlyTheCapturedPositionsWithThePlacementTakenOut) {
    comms::cMat4 turn = comms::cMat4::Identity;
    turn.m[0] = 0, turn.m[1] = 2, turn.m[4] = -2, turn.m[5] = 0, turn.m[10] = 2;  // a quarter turn about z, doubled
    T::LastDrawTM = turn * T::LastDrawTM;
    for (int change : {-1, 0, 2}) {  // the mesh lost a vertex, kept them, gained two
        StartOnTriangle();
        ASSERT_EQ(mccs.RestPositions[1], cVec3(0, 18, 0));
        comms::cList<cVec3>& p = T::CurrRawMesh->Positions;
        if (change < 0) p.SetCount(p.Count() - 1);
        for (int k = 0; k < change; ++k) p.Add(cVec3(50, 50, 50));
        for (int i = 0; i < p.Count(); ++i) p[i].y -= 3;  // the cloth fell
        m_VoxelSculptTool.Placer.Position = cVec3(1, 1, 1);
        StaticMesh* old = T::CurrMesh;
        m_VoxelSculptTool.RESET_CLOTH();
        ASSERT_EQ(p.Count(), 4) << change;
        for (int i : {1, 3}) {
            const cVec3 raw = i == 1 ? cVec3(4, 0, 0) : cVec3(9, 9, 9);
            EXPECT_NEAR(cVec3::Distance(p[i], raw), 0, 1e-4f) << i << " " << change;
        }
        EXPECT_FALSE(T::IsClothSimulationStarted());
        EXPECT_NE(T::CurrMesh, nullptr);
        EXPECT_NE(T::CurrMesh, old);
        EXPECT_EQ(T::MeshSquare, cVec3(4, 0, 0));
        m_VoxelSculptTool.ClearMeshes();
    }
}

TEST_F(ClothCommands, EndKeepsTheShapeAndPutsThePlacerBack) {
    StartOnTriangle();
    T::CurrRawMesh->Positions[0] = cVec3(0, -7, 0);
    CubePlacer& placer = m_VoxelSculptTool.Placer;
    placer.SetParams(cVec3(5, 5, 5), cVec3(0, 1, 0), cVec3(1, 0, 0), cVec3(0, 0, -1), cVec3(2, 3, 4));
    m_VoxelSculptTool.END_CLOTH();
    EXPECT_FALSE(T::IsClothSimulationStarted());
    EXPECT_EQ(T::CurrRawMesh->Positions[0], cVec3(0, -7, 0));
    EXPECT_NE(T::CurrMesh, nullptr);
    EXPECT_EQ(placer.Position, cVec3::Zero);
    EXPECT_EQ(placer.Axes[0], cVec3(1, 0, 0));
    EXPECT_EQ(placer.Axes[1], cVec3(0, 1, 0));
    EXPECT_EQ(placer.Axes[2], cVec3(0, 0, 1));
    EXPECT_EQ(placer.Sizes, cVec3(2, 3, 4));
    // Without a simulation, end and reset change nothing.
    placer.Position = cVec3(5, 5, 5);
    StaticMesh* preview = T::CurrMesh;
    m_VoxelSculptTool.END_CLOTH();
    m_VoxelSculptTool.RESET_CLOTH();
    EXPECT_EQ(placer.Position, cVec3(5, 5, 5));
    EXPECT_EQ(T::CurrMesh, preview);
    EXPECT_EQ(T::CurrRawMesh->Positions[0], cVec3(0, -7, 0));
}

TEST_F(ClothCommands, AModeSwitchStopsTheSimulationAndFreeingTheRawMeshEndsIt) {
    StartOnTriangle();
    ASSERT_NE(VoxelToolModeHooks::StopClothSimulation, nullptr);
    VoxelToolModeHooks::StopClothSimulation();
    EXPECT_FALSE(T::IsClothSimulationStarted());
    EXPECT_NE(T::CurrRawMesh, nullptr);
    // A raw mesh freed while it is simulated takes the simulation with it: the next frame's step
    // must not reach the freed mesh.
    m_VoxelSculptTool.START_CLOTH();
    ASSERT_TRUE(T::IsClothSimulationStarted());
    m_VoxelSculptTool.ClearMeshes();
    EXPECT_FALSE(T::IsClothSimulationStarted());
    VoxelSculptToolState::StepClothSimulation();
}

TEST_F(ClothCommands, TheRetopologyMeshIsTakenAndGivenAtUnitSceneScale) {
    // Without the retopology tool both commands do nothing.
    T::CurrRawMesh = Triangle();
    comms::cMeshConatainer* kept = T::CurrRawMesh;
    m_VoxelSculptTool.PICK_RETOPO();
    m_VoxelSculptTool.DROP_TO_RETOPO();
    EXPECT_EQ(T::CurrRawMesh, kept);
    EXPECT_EQ(TheScene().scale, 2.5f);

    static int faces;
    faces = 0;
    ClothHooks::RetopoFaceCount = [] { return faces; };
    ClothHooks::RetopoToMesh = [](comms::cMeshConatainer* m) {
        TheScene().calls.push_back(At("take") + (TheScene().shift == cVec3::Zero ? " unshifted" : " shifted"));
        comms::cMeshConatainer* t = Triangle();
        m->Positions.Copy(t->Positions);
        m->Raw.Copy(t->Raw);
        delete t;
    };
    ClothHooks::DropRetopoUndo = [] { TheScene().calls.push_back(At("undo")); };
    ClothHooks::AddMeshIntoRetopo = [](comms::cMeshConatainer* m) {
        TheScene().calls.push_back(At("add") + " " + std::to_string(m->Positions.Count()));
    };
    m_VoxelSculptTool.PICK_RETOPO();  // an empty retopology mesh
    EXPECT_EQ(T::CurrRawMesh, kept);
    faces = 1;
    m_VoxelSculptTool.PICK_RETOPO();
    EXPECT_NE(T::CurrRawMesh, nullptr);
    EXPECT_EQ(T::CurrRawMesh->Positions.Count(), 4);
    EXPECT_NE(T::CurrMesh, nullptr);
    EXPECT_EQ(T::MeshSquare, cVec3(4, 0, 0));
    // The taken mesh is placed by its own box and radius.
    EXPECT_EQ(T::MeshAABB, comms::cBounds(cVec3(0, 0, 0), cVec3(9, 9, 9)));
    EXPECT_FLOAT_EQ(T::ObjRadius, std::sqrt(162.0f));
    m_VoxelSculptTool.DROP_TO_RETOPO();
    const std::vector<std::string> expected = {"take@1.000000 unshifted", "undo@2.500000", "add@1.000000 4"};
    EXPECT_EQ(TheScene().calls, expected);
    EXPECT_EQ(TheScene().scale, 2.5f);
    EXPECT_EQ(TheScene().shift, cVec3(1, 2, 3));
    // Without a raw mesh the drop does nothing.
    m_VoxelSculptTool.ClearMeshes();
    m_VoxelSculptTool.DROP_TO_RETOPO();
    EXPECT_EQ(TheScene().calls.size(), 3u);
}
