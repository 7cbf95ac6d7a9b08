// The retopology tool's defaults over those of the UV tool, its work modes and their permission
// answers, its lifecycle, status line, bounds and scene chunk.
#include "retopo/tools/RetopoTool.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/cMath.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/UVUndo.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/SceneFileHooks.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Holds the retopology tool's state and answers the questions the interface asks of it.
// UV_WorkMode drives most of this: the mode tables translate it to and from menu positions, and
// the AllowSel methods switch on it, together with the Tweak flags and modifier keys, to decide
// what can be picked. Activate and DeActivate bracket the scene's scan structure, while SaveData
// and LoadData must handle the mesh and strokes in the same order. PushSel and PopSel temporarily
// change MergeOnlySelected, which the merges read when choosing their faces.
RetopoTool m_RetopoTool;
EnterAngle EAN;
AskDPNM DPParam;
// A single slot, not a stack: a second PushSel before PopSel overwrites the saved value, so the
// calls must not be nested.
bool rtp_push_ss = false;

// Entry i is the work mode of the i-th name without an asterisk in GetSubModesEnum, fifteen in
// both. TopToolAddPolygones comes first and is mode 3, so a change to either order must be made in
// both places.
const int RetopoTool::kSubModeTable[15] = {3, 13, 4, 14, 15, 12, 7, 5, 9, 10, 8, 6, 11, 1, 2};
// The same order without mode 15, which NextMode therefore never steps onto.
const int RetopoTool::tpidx[14] = {3, 13, 4, 14, 12, 7, 5, 9, 10, 8, 6, 11, 1, 2};

namespace {

const CtrlFSliderRange kCreaseRange{0, 180, 0, 1, 0};

} // namespace

void EnterAngle::RegisterMemberList() {
    // The cast only removes const for the macro; kCreaseRange is a const object, so nothing may
    // write through this pointer.
    REG_MEMBER_EX(CtrlFSlider, CreaseAngle, "CreaseAngle", const_cast<CtrlFSliderRange*>(&kCreaseRange), 0xFFFFFFFF);
}

void AskDPNM::RegisterMemberList() {
    REG_MEMBER(_bool, BakeLocalOcclusion);
    REG_MEMBER(_float, RayCastingLength);
}

RetopoTool::RetopoTool() {
    Active = false;
    SceneUnderlay = true;
    Mesh.DrawWires = true;
    Mesh.RetopoMode = true;
    UV_WorkMode = 3;
    // With only the vertex flag on, modes 6 and 13 start out picking vertices, not faces or edges.
    TweakVerts = true;
    TweakFaces = TweakEdges = TweakEdgeLoops = TweakEdgeRings = false;
    SoftSplines = true;
}

void RetopoTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
}

unsigned RetopoTool::GetSaveMagic() { return UndoMaster::Tag("RTP1"); }

void RetopoTool::SaveData(BinStream& stream) {
    Mesh.StoreInfo(stream);
    Strokes.Store(&stream);
}

void RetopoTool::LoadData(BinStream& stream) {
    // Without a readable mesh the strokes that follow it in the stream are not attempted. Damaged
    // strokes only cause a warning, and the loaded mesh is still cleaned up and expanded.
    if (!Mesh.RestoreInfo(stream)) {
        comms::cLog::Warning("The retopology mesh of \"%s\" is damaged: not loaded", LoadedSceneName());
        return;
    }
    if (!Strokes.Restore(&stream))
        comms::cLog::Warning("The retopology strokes of \"%s\" are damaged: not loaded", LoadedSceneName());
    Mesh.Cleanup(false);
    ExpandClusters();
}

bool RetopoTool::CanLoadData(BinStream& stream) { return ChunkReadable(stream, true); }

void RetopoTool::Activate() {
    // Only a mesh without faces is reset, so reactivating the tool keeps existing work.
    if (Mesh.Faces.NValues == 0) {
        Mesh.Clear();
        CheckPalColors(PalColors.NValues + 256);
    }
    PMS.CreateOcScan();
    Mesh.Modified = true;
    Active = true;
}

void RetopoTool::DeActivate() {
    if (UvPreview != nullptr) {
        UvPreview->Destroy();
        // Cleared so that a second DeActivate does not destroy the preview again.
        UvPreview = nullptr;
    }
    PMS.ClearOcScan();
    Active = false;
}

IconInfo RetopoTool::GetIconInfo() {
    IconInfo info;
    info.Index = 23;
    return info;
}

void RetopoTool::CreateInterface(BaseWidget*) {
    // The tool has no editable members: no panel, and no tool menu either.
}

int RetopoTool::GetToolsetHash() { return UV_WorkMode + PenFrameState::SymmetryMask + int(uvBrush); }

int RetopoTool::GetToolsListHash() {
    const int uv = int(uvFaces) + 2 * int(uvEdges) + 4 * int(uvVerts) + 8 * int(uvBrush) + 16 * int(uvBody) +
                   32 * int(uvTweak);
    // For modes 0 to 15 the part below the uv flags reaches at most 72 (mode 12 with all three
    // Tweak flags), so it cannot run into the multiples of 256.
    return UV_WorkMode + 4 * int(TweakEdges) + 8 * int(TweakFaces) + 16 * int(TweakVerts) +
           (UV_WorkMode == 12 ? 32 : 0) + 256 * uv;
}

bool RetopoTool::AllowRectSelection() {
    return UV_WorkMode == 0 || UV_WorkMode == 1 || UV_WorkMode == 2 || UV_WorkMode == 13;
}

void RetopoTool::GetAutostoreData(_str& section, _str& key) {
    section.Assign("Retopo");
    key.Assign("mesh");
}

Enumerator* RetopoTool::GetSubModesEnum() {
    Enumerator* e = ENUM.Get("RETOPOMODES");
    // The names are added only while the list is empty, so repeated calls do not duplicate them.
    if (e != nullptr && e->GetAmount() == 0) {
        for (const char* entry :
             {"*Create", "TopToolAddPolygones", "TopToolSelectAndOperate", "TopToolAddQuads", "TopToolAddPoints",
              "TopToolAddCaps", "TopToolDrawStrokes", "TopToolTweakWithBrush", "*Tweak", "TopToolDeletePolygones",
              "TopToolDeleteEdges", "TopToolCollapseEdges", "TopToolSplitEdges", "TopToolTweakVerts",
              "TopToolSlideEdges", "*UV", "TopToolMarkSeams", "TopToolMarkEdgeLoops"})
            e->Add(entry);
    }
    return e;
}

void RetopoTool::ActivateEnumMode(int i) {
    // An index outside the table leaves the current mode as it is.
    if (i >= 0 && i < 15) UV_WorkMode = kSubModeTable[i];
}

int RetopoTool::GetActiveEnumMode() {
    const int* end = kSubModeTable + 15;
    const int* at = std::find(kSubModeTable, end, UV_WorkMode);
    // A mode missing from the table, such as 0, is reported as position 0.
    return at == end ? 0 : int(at - kSubModeTable);
}

bool RetopoTool::NextMode(int step) {
    const int* end = tpidx + 14;
    const int* at = std::find(tpidx, end, UV_WorkMode);
    // Adding 28, twice the table length, keeps steps back from going negative: from index 0 a step
    // of -1 gives 27, and 27 % 14 is 13, the last entry. The test below leaves the mode unchanged
    // when it is not in the table or the sum is still negative.
    const int k = int(at - tpidx) + step + 28;
    if (at != end && k >= 0) UV_WorkMode = tpidx[k % 14];
    return true;
}

bool RetopoTool::CanDrawInFreeSpace() { return UV_WorkMode == 12 || UV_map_Tool::CanDrawInFreeSpace(); }

bool RetopoTool::AllowSelVerts() {
    switch (UV_WorkMode) {
    case 3: case 12: case 14: return true;
    case 6: case 13: return TweakVerts;
    default: return false;
    }
}

bool RetopoTool::AllowSelFaces() {
    switch (UV_WorkMode) {
    // In this mode faces can be picked only once PolyLine holds at least two entries.
    case 3: return PolyLine.NValues > 1;
    case 5: return true;
    case 6: case 13: return TweakFaces;
    default: return false;
    }
}

bool RetopoTool::AllowSelEdges() {
    switch (UV_WorkMode) {
    case 1: case 2: case 3: case 4: case 8: case 9: case 10: case 11: return true;
    case 6: case 13: return TweakEdges || TweakEdgeLoops || TweakEdgeRings;
    default: return false;
    }
}

bool RetopoTool::AllowSelEdgeLoops() {
    switch (UV_WorkMode) {
    case 1: return _SHIFT();
    case 2: return true;
    case 6: return TweakEdgeLoops;
    case 9: case 11: return TweakEdgeLoops || _CTRL();
    default: return false;
    }
}

bool RetopoTool::AllowSelEdgeRings() {
    switch (UV_WorkMode) {
    case 6: case 9: return TweakEdgeRings;
    case 8: return true;
    case 10: return TweakEdgeLoops || _CTRL();
    default: return false;
    }
}

void RetopoTool::CollectInfo(char* text) {
    static const char* labels[5] = {nullptr};
    // The labels are looked up on the first call and the pointers reused from then on.
    if (labels[0] == nullptr) {
        const char* ids[5] = {"Verts", "Faces", "Triangles", "Quads", "NGons"};
        for (int k = 0; k < 5; ++k) labels[k] = TextManager::GetText(ids[k]);
    }
    const bool selected = Mesh.SelFaces.NValues > 0;
    int faces = 0, triangles = 0, quads = 0, ngons = 0, total = 0;
    DynArray<unsigned int, 15> ring;
    auto count = [&](unsigned int f) {
        const int n = Mesh.ToDA(f, ring);
        if (n == 0) return;
        ++faces;
        if (n == 3) ++triangles;
        else if (n == 4) ++quads;
        else if (n >= 5) ++ngons;
        // A polygon of n corners splits into n - 2 triangles, so a quad adds 2 and a seven-sided
        // face adds 5.
        total += n - 2;
    };
    if (selected) {
        for (int k = 0; k < Mesh.SelFaces.NValues; ++k) count(Mesh.SelFaces[k]);
    } else {
        for (int f = 0; f < Mesh.Faces.NValues; ++f)
            if (Mesh.Faces[f].Visible) count(unsigned(f));
    }
    // Free slots stay in the array and are subtracted: 100 entries with 8 free give 92. The figure
    // covers the whole mesh even when the face counts cover only a selection.
    const int verts = Mesh.Verts.NValues - Mesh.FreeVerts.NValues;
    // Both formats consume the same arguments in the same order, so they must be changed together.
    const char* format = selected ? "{CY}%s: %d [%d %s, %d %s, %d %s]{C} %s: %d  {CY}%s: %d{C}"
                                  : "%s: %d [%d %s, %d %s, %d %s] %s: %d  %s: %d";
    char line[512];
    std::snprintf(line, sizeof line, format, labels[1], faces, triangles, labels[2], quads, labels[3], ngons, labels[4],
                  labels[0], verts, labels[2], total);
    // Appends to what is there: the caller's buffer must already be terminated and have room for
    // up to 511 more characters plus the terminator.
    std::strcat(text, line);
}

ToolBox RetopoTool::GetActiveAABB() {
    using comms::cVec3;
    const float inf = comms::cMath::Infinity;
    // The box starts inside out, so the first point sets both ends. With no points it is returned
    // that way, Min above Max.
    ToolBox box{cVec3(inf, inf, inf), cVec3(-inf, -inf, -inf)};
    auto grow = [&](const cVec3& p) {
        for (int a = 0; a < 3; ++a) {
            box.Min[a] = std::min(box.Min[a], p[a]);
            box.Max[a] = std::max(box.Max[a], p[a]);
        }
    };
    for (int k = 0; k < PMS.Verts.NValues; ++k) {
        const VertexPos& v = PMS.Verts[k];
        grow(cVec3(v.x, v.y, v.z) * PMS.Scale);
    }
    // Computing a volume's cell bounds reports them as the scene's active box.
    const AABoundBox kept = PMS.Bounds;
    for (int q = 0; q < VORenderQueue::LastVisTree.NValues; ++q) {
        VolumeObject* volume = VORenderQueue::LastVisTree[q].Volume;
        if (volume == nullptr) continue;
        volume->CalcCellsAABB();
        const int* c = volume->CellBounds;
        cVec3 lo(float(c[0] * volume->CellSize), float(c[1] * volume->CellSize), float(c[2] * volume->CellSize));
        // The upper cell index is inclusive, so one is added to reach its far side: cells 2 to 5
        // of size 0.5 span 1.0 to 3.0.
        cVec3 hi(float((c[3] + 1) * volume->CellSize), float((c[4] + 1) * volume->CellSize),
                 float((c[5] + 1) * volume->CellSize));
        if (CurVObj != nullptr) {
            CurVObj->TransformPt(lo);
            CurVObj->TransformPt(hi);
        }
        grow(lo);
        grow(hi);
    }
    PMS.Bounds = kept;
    return box;
}

void RetopoTool::PushSel(bool selectedOnly) {
    rtp_push_ss = MergeOnlySelected;
    MergeOnlySelected = selectedOnly;
}

void RetopoTool::PopSel() { MergeOnlySelected = rtp_push_ss; }

void RetopoTool::UseCurrMesh() {
    // Runs while Mesh still has its old contents; the next line replaces them with the scene's.
    UV_Undo::Drop(false);
    Mesh.CreateFromPMS(&PMS, false);
}

void RetopoTool::ShowRtpGroups() {
    // An open window is only shifted, so there is never a second one for the same groups.
    if (GroupsWindow != nullptr) {
        AutoShift(GroupsWindow);
        return;
    }
    PenInterface* pen = PenInterface::instance();
    if (pen == nullptr) return;
    // The groups get their mesh before the editor window is built on them.
    Mesh.Groups.SetParent(&Mesh);
    const Rct rect{300, float(PenInterface::MenuHeight + 16), 300, 300};
    GroupsWindow = pen->CreateClassEditorWindow(&Mesh.Groups, "RetopoGroups", "RetopoGroups", rect, true, 80, 640, 80,
                                                2500, true, false, 0, 25);
    if (GroupsWindow == nullptr) return;
    // The address of the field is registered, not the window itself, so the field must stay in
    // place as long as the registration lasts.
    BaseWidget::AddImportantWidget(&GroupsWindow);
    AutoShift(GroupsWindow);
}
