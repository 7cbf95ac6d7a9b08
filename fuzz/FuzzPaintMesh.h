/// The small painted paint mesh that the scene-file fuzz targets and their seeds work on: two
/// quads with UVs, one material, one render target and a layer on both faces.
#pragma once

class PolyMesh;

/// Builds the two quads into an empty mesh.
void BuildFuzzPaintMesh(PolyMesh& mesh);
