/// Whole-texture maps of one paint layer or of the composed surface, at the paint mesh's current
/// texture size: reading a layer's colour, specular or depth into a map, writing a map back into
/// a layer, and saving the composed colour and specular as image files. Main thread only.
#pragma once

class PolyMesh;

// `currentOnly`: only the faces of the current material or the current UV set take part.
// Packed maps hold texel (x, y) at x + W (H - 1 - y), float maps at x + W y; the caller owns the
// new[] maps the getters return (null when they cannot be made). With a texel store on the
// current UV set's target the store moves the whole map itself.

/// The layer's colour with 255 x its opacity in the top byte; uncovered texels 0.
unsigned* GetLayerColor(PolyMesh& mesh, int layer, bool currentOnly);
/// The composed specular as opaque grey (all layers together whatever the layer asked, unless the
/// target keeps a texel store); uncovered texels 0.
unsigned* GetLayerSpecular(PolyMesh& mesh, int layer, bool currentOnly);
/// The layer's depth in mesh units, padded 10 texels around the islands; texels beyond hold the
/// all-ones not-a-number.
float* GetLayerDisplacement(PolyMesh& mesh, int layer, bool currentOnly);

/// Paints the map into the layer: only the texels whose map value differs from `previous` (every
/// texel when it is null); faces left without paint lose their record of the layer.
void SetLayerColor(PolyMesh& mesh, int layer, bool currentOnly, unsigned* map, unsigned* previous);
/// The same for the specular value (lowest byte x top byte / 255 of each packed texel).
void SetLayerSpecular(PolyMesh& mesh, int layer, bool currentOnly, unsigned* map, unsigned* previous);
/// Sets the layer's depth along the base normals from a float map; nothing for layer 0 without a
/// texel store. The last map has no effect.
void SetLayerDisplacement(PolyMesh& mesh, int layer, bool currentOnly, float* map, float* extra);

/// Saves the composed colour (alpha 255 x opacity) to an image file of the path's kind; texels no
/// face nor the padding reached stay (128, 128, 128, 128). A file that cannot be written is
/// reported ("EXP_ERROR" and the path) and leaves no file behind.
void SaveTexture(PolyMesh& mesh, const char* path, bool currentOnly);
/// The same for the composed specular as opaque grey.
void SaveSpecular(PolyMesh& mesh, const char* path, bool currentOnly);
