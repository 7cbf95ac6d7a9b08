/*
 * Stores four function addresses in the `CollapseViewHooks` pointers; it draws nothing itself, and
 * calling it again changes nothing.
 */
#include "MC/render/CollapseViewInstall.h"

#include "MC/render/DebugDrawing.h"
#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "MC/surface/CollapseViewHooks.h"

void InstallCollapseViewHooks() {
    CollapseViewHooks::CreateStaticFromRawMesh2 = CreateStaticFromRawMesh2;
    CollapseViewHooks::setShColor = setShColor;
    CollapseViewHooks::DrawPt3D = DrawPt3D;
    CollapseViewHooks::TC_end = TC_end;
}
