/// Displacement map files of the paint mesh: a layer's depth (or all layers', or the distance of
/// the painted surface from its smooth mid-polygon surface) written as a 16-bit TIFF (".tif"), a
/// 32-bit float TIFF or EXR (".tiff", ".exr") or an 8-bit grey image (any other extension), and
/// such a file read back into the current layer. Main thread only; the boxes are modal.
#pragma once

#include <string>

class PolyMesh;

/// Value types of the 32-bit files ("VMAPTYPE"): with v the depth in mesh units and M the range,
/// "GREYBASED" stores 0.5 v / M + 0.5, "ZEROBASED" v, "ZEROBASED_NORM" v / M, "ZEROBASED_ABS"
/// v + 0.5.
enum DispValueType { GREYBASED = 0, ZEROBASED = 1, ZEROBASED_NORM = 2, ZEROBASED_ABS = 3 };

/// True when the upper-cased extension contains ".TIF" or ".EXR": a one-channel TIFF or EXR.
bool CheckDispExt(const char* path);
/// 16 for the extension ".TIF" exactly (any case), else 32.
int GetDispBits(const char* path);

/// Set around a series of exports: the 16- and 32-bit writers then show no coefficient message.
extern bool SkipHeightMBox;

/// Writes the current layer's depth (-1: all layers, the composed surface against its base;
/// without a texel store the current layer is then left at 0) and returns the coefficient, the
/// range of the written values in the user's units. A file that cannot be written is reported
/// ("EXP_ERROR" and the path) and leaves no file behind.
float SaveLayerDisplacement(PolyMesh& mesh, const char* path, bool currentOnly, int type);
/// `SaveLayerDisplacement` with the current layer -1, which is restored afterwards.
float SaveAllLayersDisplacement(PolyMesh& mesh, const char* path, bool currentOnly, int type);
/// Writes the signed distances that the surface points' `Opacity` holds (left there by the
/// interpolation of the mid-polygon surface) and sets every `Opacity` back to 1. Returns 1 for
/// the 16- and 32-bit files (stored as "GREYBASED"), the range in user units for 8-bit ones.
float SaveMidPolyDisplacement(PolyMesh& mesh, const char* path, bool currentOnly);
/// Reads a map written with `coefficient` and `type` into the current layer. A file that cannot
/// be read, or whose size is not the current texture size, is reported with its name and changes
/// no face.
void LoadLayerDisplacement(PolyMesh& mesh, const char* path, float coefficient, bool currentOnly, int type);
/// The coefficient message: `text` (of "EXP_COEF") with `value` in the place of its first
/// floating-point conversion ("%f", "%.3g", ...); "%%" is a percent sign, any other "%" stays as
/// written, and a text without a conversion gets the value appended.
std::string FormatCoefficient(const char* text, float value);
/// Saving the mid-polygon mesh as OBJ writes nothing.
void SaveBigObjFile(PolyMesh& mesh, const char* path, int, bool);
