/// The small retopology mesh that the retopology fuzz targets and their seeds work on: two quads
/// side by side over six vertices, with their topology lists and face normals.
#pragma once

class ClusteredMesh;

/// Builds the two quads into an empty mesh.
void BuildFuzzRetopoMesh(ClusteredMesh& mesh);
