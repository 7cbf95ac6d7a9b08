/// The interactive collapse view: a model's triangulation drawn in the viewport with the cheapest
/// half-edge collapse proposed; Enter performs it (with Shift 99 more, with Ctrl and Shift 9999
/// more), Escape ends the view (`TriangulationContext::CollapseInteractive`), and the voxel tool's
/// drawing calls `GlobalTCRender` every frame.
#pragma once

struct TriangulationContext;
class HalfEdgeMesh;
class StaticMesh;

/// The context being edited; null while the view is not running.
extern TriangulationContext* GlobalTC;
/// Its half-edge mesh, where the collapses happen.
extern HalfEdgeMesh* GlobalHE;
/// The render mesh of `GlobalTC`, rebuilt by the next frame when null.
extern StaticMesh* GlobalTCMesh;
/// The proposed collapse: vertex `GlobalTCVs` into `GlobalTCVd`; -1 when none is proposed.
extern int GlobalTCVs, GlobalTCVd;

/// Runs the view once on a fresh context over the developer's test model "c:/test210/23.obj";
/// a call while it runs does nothing.
void GlobalTCInterctive();
/// One frame of the view: draws the mesh, the proposed and the picked edge with their costs, and
/// performs the collapses Enter asks for. Returns at once while `GlobalTC` is null.
void GlobalTCRender();
