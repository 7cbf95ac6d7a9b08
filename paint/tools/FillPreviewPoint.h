/// The surface point a preview sample shows, as the point record the pen routines and the
/// dependence read: the sample's grid point of its face in the current layer.
#pragma once

class PolyMesh;
struct ModPointInfo;
struct PreviewPoint;

/// Fills `point` for the grid point (tu, tv) of the sample's face; false, `point` untouched,
/// when the face does not exist, has no point grid or the position lies outside it.
bool PreviewSamplePoint(PolyMesh& mesh, const PreviewPoint& sample, ModPointInfo& point);
