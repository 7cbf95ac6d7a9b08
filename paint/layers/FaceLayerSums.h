/// The composition of a face's layer entries into its surface points
/// (`PolyMesh::CalcFaceAttributesWithLayers`).
#pragma once

class PolyMesh;

/// Recomputes the position (base plus displacement), colour word (specular in the top byte)
/// and opacity of every surface point of the face from its visible entries in stack order, and
/// the emboss of each entry's values. A face without surface points is left alone; a face
/// without entries gets zeros. Safe on worker threads for different faces.
void CalcFaceAttributesWithLayers(PolyMesh& mesh, int face);
