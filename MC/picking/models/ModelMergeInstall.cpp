/*
 * Connects the model merges to the hooks through which the primitives, the raw mesh code, the
 * voxel tool, the layer panel and the layer commands call them. Some hooks forward straight to a
 * member of the volume or layer they receive, others add a null test or fixed arguments, and two
 * hand out the address of a setting. The point import gets a small adapter object that passes
 * points on and closes the underlying reader at its end. The install has to run before a caller
 * goes through these hooks.
 */
#include "MC/picking/models/ModelMerge.h"

#include "MC/picking/models/PaintMeshSubdivision.h"
#include "MC/picking/models/QuadWizardStart.h"
#include "MC/picking/models/Voxelization.h"
#include "MC/primitives/PrimitiveHooks.h"
#include "MC/surface/QuadWizard.h"
#include "MC/surface/VoxelFrame.h"
#include "MC/volume/LayerCommandHooks.h"
#include "MC/tool/CacheButtons.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelInputHooks.h"
#include "MC/tool/RawMeshHooks.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/volume/LayerPanelState.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/PointCloud.h"
#include "framework/meshes/cMeshConatainer.h"

namespace {

// The point import reads through a reader of the cloud registry, which lives for the rest of the
// run: the import's reader only closes it when the import is done with it.
class RegisteredCloud : public PointCloudReader {
public:
    explicit RegisteredCloud(BasicCloud& reader) : Reader(reader) {}
    ~RegisteredCloud() override { Reader.Close(); }
    // Copying is ruled out because each copy would close the same reader again when it is
    // destroyed.
    RegisteredCloud(const RegisteredCloud&) = delete;
    RegisteredCloud& operator=(const RegisteredCloud&) = delete;
    bool Next(comms::cVec3& point) override { return Reader.ReadPoint(point); }
    int Progress() override { return Reader.GetProgress(); }

private:
    BasicCloud& Reader;
};

} // namespace

void InstallModelMergeHooks() {
    PrimitiveHooks::MergeModelSymm = [](VolumeObject& v, comms::cMeshConatainer* mesh, const comms::cMat4& m, int op,
                                        bool pass, bool separate, int negatives, int object) {
        v.MergeModelSymm(mesh, m, op, pass, separate, negatives, object);
    };
    PrimitiveHooks::MergeModelsSymm = [](VolumeObject& v, comms::cList<MergeQueueElement>& list, int op, bool pass,
                                         bool separate, int negatives, int object) {
        v.MergeModelsSymm(list, op, pass, separate, negatives, object);
    };
    PrimitiveHooks::CalcMeshProjSquare = CalcMeshProjSquare;
    RawMeshHooks::CalcMeshProjSquare = CalcMeshProjSquare;
    RawMeshHooks::SubdivideRawMesh = SubdivideThroughPaintMesh;
    // A null model counts as 0 polygons, so the count can be asked for before a model is chosen.
    VoxelToolHooks::RawMeshPolygons = [](comms::cMeshConatainer* mesh) { return mesh != nullptr ? mesh->GetPolyCount() : 0; };
    // Merges the current raw mesh under the matrix it was last drawn with. The fixed arguments ask
    // for no child layers, negative handling 0 and object -1, the whole model. When that model has
    // objects and is voxelized, the ones named as negative are therefore left out. A null
    // CurrRawMesh merges nothing.
    VoxelToolHooks::MergeRawMesh = [](VolumeObject& volume, int op) {
        volume.MergeModelSymm(VoxelSculptTool::CurrRawMesh, VoxelSculptTool::LastDrawTM, op, false, false, 0, -1);
    };
    VoxelToolHooks::MergeModelSymm = [](VolumeObject& v, comms::cMeshConatainer* mesh, const comms::cMat4& m, int mode,
                                        bool pass, bool separate, int negatives, int object) {
        v.MergeModelSymm(mesh, m, mode, pass, separate, negatives, object);
    };
    VoxelToolHooks::MergeModelShellSymm = [](VolumeObject& v, comms::cMeshConatainer* mesh, const comms::cMat4& m,
                                             bool subtract, float inner, float outer, bool separate, int negatives,
                                             int object) {
        v.MergeModelShellSymm(mesh, m, subtract, inner, outer, separate, negatives, object);
    };
    VoxelToolHooks::MergeInstanceSymm = [](VoxTreeBranch& layer, comms::cMeshConatainer* mesh, const comms::cMat4& m) {
        layer.MergeInstanceSymm(mesh, m);
    };
    LayerPanelHooks::AskAboutVoxelization = AskAboutVoxelization;
    LayerPanelHooks::ControlCaching = ControlCaching;
    LayerPanelHooks::DetectPureGeometry = [](VolumeObject& v) { return v.DetectPureGeometry(); };
    using C = LayerCommandHooks;
    // The tool instance is tested at call time, so the command does nothing while no tool exists.
    C::ChooseMergeModel = [] {
        if (VoxelSculptTool::Instance != nullptr) VoxelSculptTool::Instance->SEL_MESH();
    };
    C::CreateSphere = [](VolumeObject& v, const comms::cVec3& centre, float radius) { v.CreateSphere(centre, radius, false, false); };
    C::CloseInnerHoles = [](VolumeObject& v) { v.CloseInnerHoles(); };
    // The caller owns the returned adapter and must delete it, which also closes the reader. Null
    // means that the dialog gave no reader.
    C::GetCloudReaderFromDialog = []() -> PointCloudReader* {
        BasicCloud* reader = BasicCloud::GetReaderFromDialog();
        return reader != nullptr ? new RegisteredCloud(*reader) : nullptr;
    };
    C::FrameUpdate = TestMCubes;
    C::QuadWizard1 = QuadWizard1;
    // The address is handed out, not the value, so both sides read and write the same setting.
    C::UseCUDA = &VoxelSculptTool::UseCUDA;
    C::QuadAfterAction = &QuadAfterAction;
}
