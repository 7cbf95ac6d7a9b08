/// Vector displacement map files: per texel the full offset of the painted surface from its
/// base layer (object space, tangent space or absolute position) as three channels of a 16-bit
/// TIFF (extension ".TIF" exactly) or a 32-bit float TIFF or EXR file, and such a file read back
/// into the current layer. Main thread only; the boxes are modal.
#pragma once

class PolyMesh;

/// Spaces of the vectors: 0 object space (x, y, -z), 1 the corners' tangent frames, 2 the
/// absolute position of the composed surface.
enum VectorDispSpace { VDISP_OBJECT = 0, VDISP_TANGENT = 1, VDISP_ABSOLUTE = 2 };

/// Writes the map of the composed surface (`layer` -1: every face; otherwise only while the
/// layer at stack position `layer` is visible) in `space` with value type `type` (the
/// displacement value types) and returns the coefficient. The corner frames are left inverted.
/// A file that cannot be written is reported with its path and leaves no file behind.
float SaveLayersVectorDisplacement(PolyMesh& mesh, const char* path, int layer, int space, int type);
/// Reads a three-channel map written with `coefficient`, `space` and `type` into the current
/// layer (with `currentOnly` only the faces of the current material or UV set). A file that
/// cannot be read or has fewer than three channels is reported and changes nothing.
void LoadLayerVDisplacement(PolyMesh& mesh, const char* path, float coefficient, bool currentOnly, int space,
                            int type);
