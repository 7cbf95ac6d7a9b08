/// The paint layers as layered files at the paint mesh's current texture size: colour or
/// specular of every layer as one layer each of an 8-bit PSD, the current layer over a UV
/// wireframe, the depth of every layer as EXR channels, and all of it at once. Main thread only.
#pragma once

// Every file goes through a temporary file beside it; a map that cannot be made or a file that
// cannot be written is reported with "EXP_ERROR" and the path, and the old file stays.
// Each returns true when its file (all four for `StoreAllLayersToEXRPSD`) was written.

/// At the current UV set's texture size (`PolyMesh::SelRTSize`): a layer "Wireframe" of the
/// UV edges of the current UV set's faces, then layer `layerId`'s colour with its border filled,
/// named by the layer, with its blend mode and opacity.
bool StoreLayerToPSD(int layerId, const char* path);
/// The UV edges of the current UV set's faces in the wireframe colour on a transparent map of
/// the current texture size (texel (x, y) at x + W (H - 1 - y)), owned by the caller (array
/// delete); null when there are no texels or no memory.
unsigned* RenderWireframe();
/// A one-pixel line from (x0, y0) to (x1, y1) in `colour` on 32-bit pixels of `pitch` words a
/// row (pixel (x, y) at x + pitch y), set only where xmin <= x < xmax and ymin <= y < ymax;
/// nothing when both ends are one point. The float is not read.
void SoftLine2(int x0, int y0, int x1, int y1, float, unsigned colour, unsigned* pixels, int pitch, int xmin, int ymin,
               int xmax, int ymax);
/// The colour of every layer in layer order (name, blend mode, opacity), padded together by
/// `AppOptions::BorderEdgesWidth` texels.
bool StoreAllLayersToPSD(const char* path);
/// The same for the specular of every layer.
bool StoreAllSpecLayersToPSD(const char* path);
/// The depth of every layer in mesh units, one float channel named by the layer (rows top-down,
/// texels no face reached 0).
bool StoreAllLayersToEXR(const char* path);
/// The path without its extension, then ".color.psd", ".specular.psd", ".depth.exr" and
/// ".layers_xml" (the layer list, `PolyMesh::StoreLayersInfo`).
bool StoreAllLayersToEXRPSD(const char* path);
