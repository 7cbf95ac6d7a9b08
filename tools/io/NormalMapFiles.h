/// Normal-map files of the paint mesh: writing its normals (in the corners' tangent frames or in
/// world space) as an image of the current texture size, with the specular value or the
/// displacement in the alpha channel when the interface asks, and loading an image as a
/// normal-map layer. Main thread only.
#pragma once

#include "tools/io/TangentSpace.h"

namespace comms {
class cImage;
}

/// Writes the normal map to `path` (format by its extension): from the current target's texel
/// store when it has one, else from the faces (with `currentOnly` those of the current material
/// or UV set); the islands are padded. False when the map has no size or the file cannot be
/// written.
bool SaveNormalmap(PolyMesh& mesh, const char* path, bool tangentSpace, bool currentOnly);
/// Unit frames over `faces`, then the tangent-space normal map.
bool CreateTangentSpaceNormalMap(PolyMesh& mesh, FaceCornerTable& faces, const char* path, bool currentOnly);
/// Asks for the channel options (unless `noQuestion`) and loads the image at `path` as a new
/// normal-map layer; 0, or the pressed button's index - 1 when the question was not answered
/// with OK. An image that cannot be loaded changes nothing. The first flag is not used.
int LoadNormalmap(PolyMesh& mesh, const char* path, bool, bool noQuestion);
/// The channel options on 0xAARRGGBB pixels: red and green inverted as asked, then exchanged;
/// alpha made opaque.
void ApplyNormalMapChannels(comms::cImage& image, bool flipRed, bool flipGreen, bool swapRedGreen);
/// Makes layer `layer` the normal-map layer "Normalmap[ext]" (`ColorOp` 26) and paints the
/// loaded image onto its colour with the channel options; the current layer stays current.
void PaintNormalMapLayer(PolyMesh& mesh, comms::cImage& image, int layer, bool flipRed, bool flipGreen,
                         bool swapRedGreen);
