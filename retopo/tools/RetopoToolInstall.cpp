/*
 * Registers the UV mapping, retopology and baking tools under their names and fills the
 * function-pointer hooks through which lower subsystems call up into them. Installing the hooks
 * only stores pointers; a hook's body runs when a subsystem calls it. Hooks that go through
 * uvtool() look the tool up at each call, so they reach whichever tool it answers then, while
 * those naming m_RetopoTool address that one instance whatever tool is active. Both tool instances
 * and their meshes are therefore shared with the callers rather than copied for them.
 */
#include "retopo/tools/RetopoToolInstall.h"

#include "MC/render/VolumeRenderHooks.h"
#include "MC/render/VoxelRoomHooks.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "MC/tool/ClothHooks.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/tools/BakeTextureTool.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UVView.h"
#include "tools/io/UVSetImportHooks.h"
#include "ui/files/DropMenu.h"
#include "ui/interface/ExchangeReturn.h"
#include "ui/options/NaviHooks.h"
#include "ui/tools/PaintUndoState.h"
#include "ui/tools/SplineHooks.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/Widgets.h"

#include <memory>

void InstallUV_map_Tool() { BasicTool::InstallTool(&m_uv_map_Tool, "uv_mapper_tool"); }

void InstallRetopoTool() { BasicTool::InstallTool(&m_RetopoTool, "RetopoTool"); }

void InstallBakeTextureTool() { BasicTool::InstallTool(&m_BakeTexture, "BakeTexture"); }

void InstallUVToolHooks() {
    RetopoMeshHooks::uvtool = []() -> RetopoToolState* { return uvtool(); };
    RetopoMeshHooks::ExpandClusters = [] { uvtool()->ExpandClusters(); };
    RetopoMeshHooks::DropUndo = UV_Undo::Drop;
    ClothHooks::DropRetopoUndo = [] { UV_Undo::Drop(false); };
    ToolUndoHooks::RefreshUVTool = [] { uvtool()->Mesh.Modified = true; };
    PaintMeshHooks::ClearUVMesh = ClearUVMesh;
    // The temporary tool lives on the heap for this call only; the unique_ptr destroys it when the
    // lambda returns.
    PaintMeshHooks::CycleTemporaryUVTool = [] {
        auto temporary = std::make_unique<UV_map_Tool>();
        temporary->Mesh.Clear();
    };
    UVSetImportHooks::ClearUVPreview = ClearUVPreview;
    NaviPassHooks::MoveUVPrv = MoveUVPrv;
    NaviPassHooks::ScaleUVPrv = [](const comms::cVec2& d) { ScaleUVPrv(d); };
    NaviPassHooks::CheckIfOnCluster = CheckIfOnCluster;
    SplineHooks::Draw2DHandler = Draw2DHandler;
    // The mouse position is read when the hook is called, not when it is installed.
    SplineHooks::GetTransform = [](int part, int x0, int y0, const float centre[2]) {
        return GetTransform(part, comms::cVec2(float(x0), float(y0)),
                            comms::cVec2(float(Widgets::MouseX), float(Widgets::MouseY)), comms::cVec2(centre[0], centre[1]));
    };
    SplineHooks::Construct2DTransform = [](const float centre[2], const float shift[2], float sx, float sy, float degrees) {
        return Construct2DTransform(comms::cVec2(centre[0], centre[1]), comms::cVec2(shift[0], shift[1]), sx, sy, degrees);
    };
    // The navigation and the selection outline mean the UV preview window, not the texture preview.
    ToolSelectionHooks::UvPreviewRect = [](float& x, float& y, float& width, float& height) {
        // The rectangle is written even when the result is false, so the caller must test the
        // result before using it.
        const UVRect r = GetUvPrvRect();
        x = r.x;
        y = r.y;
        width = r.w;
        height = r.h;
        return r.w > 0 && r.h > 0;
    };
    VolumeRenderHooks::DrawRetopoMesh = [] { m_RetopoTool.DrawMesh(); };
    ClothHooks::RetopoFaceCount = [] { return m_RetopoTool.Mesh.Faces.NValues; };
    ClothHooks::RetopoToMesh = [](comms::cMeshConatainer* container) {
        m_RetopoTool.Mesh.ToMesh(container, m_RetopoTool.RetopoExtrusion, nullptr);
    };
    ClothHooks::AddMeshIntoRetopo = [](comms::cMeshConatainer* mesh) {
        m_RetopoTool.Mesh.AddMeshIntoScene(mesh, nullptr, false);
    };
    ExchangeReturnHooks::RetopoToMesh = [](comms::cMeshConatainer* container, const char* name) {
        // A null container or a mesh without faces ends here with false, before the container is
        // touched.
        if (container == nullptr || m_RetopoTool.Mesh.Faces.NValues == 0) return false;
        m_RetopoTool.Mesh.ToMesh(container, m_RetopoTool.RetopoExtrusion, name);
        return true;
    };
    // The mode is the UV_WorkMode value itself, not the sub-mode index that ActivateEnumMode
    // takes.
    VoxelRoomHooks::SetRetopoToolMode = [](int mode) { m_RetopoTool.UV_WorkMode = mode; };
    WholeVolumeHooks::MergeRetopoIntoScene = [](long long mode) {
        // The merge must run between the two calls: PushSel turns MergeOnlySelected on and PopSel
        // gives the old value back. Only one value is saved, so such pairs must not be nested.
        RetopoTool::PushSel(true);
        m_RetopoTool.MergeIntoScene(mode);
        RetopoTool::PopSel();
    };
    DropMenuHooks::ImportRetopoMesh = ImportRetopoMesh;
}
