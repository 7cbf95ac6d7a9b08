// The retopology tool's defaults over those of the UV tool.
#include "retopo/tools/RetopoTool.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/cLog.h"
#include "ui/tools/SceneFileHooks.h"
#include "ui/tools/UndoMaster.h"

RetopoTool m_RetopoTool;

RetopoTool::RetopoTool() {
    Active = false;
    SceneUnderlay = true;
    Mesh.DrawWires = true;
    Mesh.RetopoMode = true;
    UV_WorkMode = 3;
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
    if (!Mesh.RestoreInfo(stream)) {
        comms::cLog::Warning("The retopology mesh of \"%s\" is damaged: not loaded", LoadedSceneName());
        return;
    }
    if (!Strokes.Restore(&stream))
        comms::cLog::Warning("The retopology strokes of \"%s\" are damaged: not loaded", LoadedSceneName());
    Mesh.Cleanup(false);
    ExpandClusters();
}
