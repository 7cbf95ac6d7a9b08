// The retopology tool's defaults over those of the UV tool.
#include "retopo/tools/RetopoTool.h"

#include "ClassEngine/reflection/MemberRegistration.h"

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
