// The cloth mode's commands: start, pause, reset and end the simulation of the raw mesh, and
// exchange the cloth with the retopology mesh (dropping it there opens the retopology tool).
#include "MC/sculpt/ClothSim.h"
#include "MC/surface/CollapseViewHooks.h"
#include "MC/tool/ClothHooks.h"
#include "MC/tool/RawMeshHooks.h"
#include "MC/tool/VoxelInputHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/LayerTreeHooks.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/BaseMesh.h"

namespace {

// The retopology mesh is exchanged at the paint mesh's unit scale and zero shift; the scene's own
// scale and shift come back on every way out.
class UnitSceneScale {
public:
    UnitSceneScale() {
        float cellSize = 0;
        if (LayerTreeHooks::SceneScale != nullptr) LayerTreeHooks::SceneScale(m_Scale, m_Shift, cellSize);
        if (VoxelInputHooks::SetSceneScale != nullptr) VoxelInputHooks::SetSceneScale(1, comms::cVec3::Zero);
    }
    ~UnitSceneScale() {
        if (VoxelInputHooks::SetSceneScale != nullptr) VoxelInputHooks::SetSceneScale(m_Scale, m_Shift);
    }
    UnitSceneScale(const UnitSceneScale&) = delete;
    UnitSceneScale& operator=(const UnitSceneScale&) = delete;

private:
    float m_Scale = 1;
    comms::cVec3 m_Shift = comms::cVec3::Zero;
};

// The raw mesh's preview (the one it replaces freed) and area made again, the handles reset.
void RebuildPreview(VoxelSculptTool& tool) {
    using T = VoxelSculptTool;
    delete T::CurrMesh;
    T::CurrMesh = T::CurrRawMesh != nullptr && CollapseViewHooks::CreateStaticFromRawMesh2 != nullptr
                      ? CollapseViewHooks::CreateStaticFromRawMesh2(T::CurrRawMesh)
                      : nullptr;
    T::MeshSquare = RawMeshProjSquare(T::CurrRawMesh);
    tool.ResetHandlers();
}

} // namespace

// A running cloth is already in world space: starting again begins from its current shape
// without placing it a second time.
void VoxelSculptTool::START_CLOTH() {
    StartClothSimulation(CurrRawMesh, IsClothSimulationStarted() ? comms::cMat4::Identity : LastDrawTM);
}
void VoxelSculptTool::PAUSE_CLOTH() { ToggleClothPause(); }
void VoxelSculptTool::RESET_CLOTH() { ResetClothSimulation(); }
void VoxelSculptTool::END_CLOTH() { StopClothSimulation(); }
void VoxelSculptTool::PICK_RETOPO() { PickClothFromRetopo(); }
// The cloth is given to the retopology mesh, and the retopology tool takes over to edit it.
void VoxelSculptTool::DROP_TO_RETOPO() {
    DropClothToRetopo();
    BasicTool::ActivateTool("RetopoTool");
}

bool VoxelSculptTool::IsClothSimulationStarted() { return mccs.ClothMesh != nullptr; }

void VoxelSculptTool::ToggleClothPause() { mccs.Paused = !mccs.Paused; }

void VoxelSculptTool::ResetClothSimulation() {
    comms::cMeshConatainer* mesh = mccs.ClothMesh;
    if (mesh == nullptr) return;
    // The rest positions carry the whole placement (turn and scale too), not only its position.
    comms::cMat4 unplace;
    if (!comms::cMat4::Invert(mccs.Placement, &unplace)) unplace = comms::cMat4::Identity;
    const int n = mesh->Positions.SetCount(mccs.RestPositions.Count()) ? mccs.RestPositions.Count() : 0;
    for (int i = 0; i < n; ++i) {
        mesh->Positions[i] = mccs.RestPositions[i];
        mesh->Positions[i].TransformCoordinate(unplace);
    }
    RebuildPreview(*this);
    mccs.ClothMesh = nullptr;
}

void VoxelSculptTool::StopClothSimulation() {
    if (mccs.ClothMesh == nullptr) return;
    RebuildPreview(*this);
    mccs.ClothMesh = nullptr;
    Placer.SetParams(comms::cVec3::Zero, comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0), comms::cVec3(0, 0, 1), Placer.Sizes);
}

void VoxelSculptTool::PickClothFromRetopo() {
    if (ClothHooks::RetopoFaceCount == nullptr || ClothHooks::RetopoToMesh == nullptr || ClothHooks::RetopoFaceCount() <= 0)
        return;
    auto* mesh = new comms::cMeshConatainer;
    {
        UnitSceneScale unit;
        ClothHooks::RetopoToMesh(mesh);
    }
    ClearMeshes();
    CurrRawMesh = mesh;
    MeasureRawMesh(*mesh);
    RebuildPreview(*this);
}

void VoxelSculptTool::DropClothToRetopo() {
    if (CurrRawMesh == nullptr || ClothHooks::AddMeshIntoRetopo == nullptr) return;
    if (ClothHooks::DropRetopoUndo != nullptr) ClothHooks::DropRetopoUndo();
    UnitSceneScale unit;
    ClothHooks::AddMeshIntoRetopo(CurrRawMesh);
}
