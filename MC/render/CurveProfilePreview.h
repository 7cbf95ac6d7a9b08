/// The preview of a curve profile being imported: drawn by the import's dialog as an extra
/// post-render drawer over the frozen scene.
#pragma once

/// Draws `TempCurvMesh` nine times, scaled by 50 and stepped vertically by 50 x `cuimp.StepY`
/// about the origin, rebuilding `TempCurvMeshInstances`; nothing without a preview mesh.
void DrawTempCurvMesh();
